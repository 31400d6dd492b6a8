// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// What a window has to tell a pupil who cannot see it, said by a screen
// reader. Qt has no announcement of its own for this, so the news becomes
// the accessible description of the key with the focus, which is what Orca
// speaks: with the key's name when the focus moves to it, as a message of
// its own when the description of the focused key changes, and again when
// the pupil asks where the focus is.
//
// One action of the pupil gives one piece of news: the window sets it while
// the action runs (say), and it is given to the key that holds the focus
// when the action is over, or at once to a key the action moves the focus
// to. A key that loses the focus loses the news, so moving on with Space
// says the keys alone.
class SpokenNews final : public QObject {
    Q_OBJECT

public:
    explicit SpokenNews(QWidget* window);

    // The news of the action under way, instead of what was set before in it.
    void say(const QString& news);

Q_SIGNALS:
    // The action is over and its news given: the next action has news of its own.
    void delivered();

private:
    void focusChanged(QWidget* old, QWidget* now);
    void deliver();
    void give(QWidget* key);

    QWidget* m_window;
    QString m_pending;
    bool m_scheduled = false;
    // The key that carries the news, and whether it carries the latest.
    QPointer<QWidget> m_holder;
    bool m_given = false;
};
