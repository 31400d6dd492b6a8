// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

// The entries of a window's menu bar as stops of Space, so that Space and
// Enter alone reach every function of the program:
// - Space moves the highlight as the key with the focus says (its array's
//   rule, or the window's switch keys). Once every key Space reaches has
//   had its turn since the highlight last moved otherwise, the window's
//   enabled menu entries follow instead, one a Space, and after the last
//   the key Space would have gone to, where a new round starts;
// - Enter on a highlighted entry chooses it; any other key leaves the menu
//   and keeps its meaning;
// - a held Space or Enter acts once; the highlight moving by a choice, the
//   mouse, or a new panel or window starts a new round from there.
// Made once for the whole run; it takes the keys as the platform sends
// them. Automatic scanning drives it through space() and enter() instead.
class MenuStops final : public QObject {
    Q_OBJECT

public:
    explicit MenuStops(QObject* parent = nullptr);

    // Space on the highlight; returns whether the highlight moved.
    bool space();
    // Enter on the highlight: chooses the highlighted entry, or presses
    // Enter on the key with the focus.
    void enter();
    // The menu entry the highlight stands on, or null while it is on a key.
    QAction* highlightedEntry() const;

    // Space, or Enter of either keyboard, with no modifier held.
    static bool isPlainSpace(const QKeyEvent& key);
    static bool isPlainEnter(const QKeyEvent& key);

Q_SIGNALS:
    // The highlight moved by anything but Space: a choice, the mouse, or a
    // new panel or window.
    void highlightChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool spaceOnKey(QWidget* key, const QKeyEvent& press, bool releaseNow);
    bool stepOverMenu();
    bool enterMenu();
    void leaveMenu();
    void chooseEntry();
    void focusChanged(QWidget* now);
    static QList<QAction*> menuEntries();

    // Set while Space moves the highlight, which is no change of its own.
    bool m_stepping = false;
    // The keys Space reached since the last change.
    QList<QPointer<QWidget>> m_reached;
    QPointer<QMenuBar> m_menu;
    int m_entry = 0;
    QPointer<QWidget> m_keyBeforeMenu;
};
