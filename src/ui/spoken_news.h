// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// What a window has to tell a pupil who cannot see it, said by a screen
// reader. Qt 6.4 has no announcement of its own, and the change of a name
// or a description reaches Orca without its text (it cannot speak it), so:
// - an action that moves the focus gives the news to the key it moves the
//   focus to, as its accessible description, which Orca speaks after the
//   key's name; the key keeps it until it loses the focus, so Orca's "where
//   am I" says it again, and moving on with Space says the keys alone;
// - an action that leaves the focus where it was shows the news as a
//   notification (an empty widget of one pixel, named by the news, that
//   appears), which Orca speaks as it appears, and which is hidden again
//   as soon as the focus moves, so that no old news stays showing.
// Each piece of news goes out one way only, and so is said once.
//
// One action of the pupil gives one piece of news: the window sets it while
// the action runs (say), and it goes out when the action is over.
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
    // The key that carries the news gives it up.
    void take();

    QWidget* m_window;
    QWidget* m_notification;
    QString m_pending;
    bool m_scheduled = false;
    // Whether the focus moved to a key of the window during the action, and
    // whether the news waits for the focus to come back to the window.
    bool m_focusMoved = false;
    bool m_waiting = false;
    // The key that carries the news.
    QPointer<QWidget> m_holder;
    // Where the focus was when the last action was over.
    QPointer<QWidget> m_settledFocus;
};
