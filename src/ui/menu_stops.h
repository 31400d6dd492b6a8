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
//   mouse, or a new panel or window starts a new round from there;
// - while automatic scanning steps, an entry left out of scanning is no
//   stop (see leaveOutOfScanning).
// Part of the keyboard's owner (keyboard_input.h), which hands it the keys
// as the platform sends them; automatic scanning drives it through space()
// and enter() instead. Space and Enter act on a key through the calls of
// switch_keys.h, as the key itself would take them.
class MenuStops final : public QObject {
    Q_OBJECT

public:
    explicit MenuStops(QObject* parent = nullptr);

    // A key press from the keyboard, before it reaches the widget it was
    // sent to; returns whether the menu stops took it.
    bool keyPressed(QKeyEvent& key);
    // Whether automatic scanning is stepping.
    void setScanning(bool scanning) { m_scanning = scanning; }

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

private:
    bool spaceOnKey(QWidget* key, bool releaseNow);
    bool stepOverMenu();
    bool enterMenu();
    void leaveMenu();
    void chooseEntry();
    void focusChanged(QWidget* now);
    QList<QAction*> menuEntries() const;

    bool m_scanning = false;
    // Set while Space moves the highlight, which is no change of its own.
    bool m_stepping = false;
    // The keys Space reached since the last change.
    QList<QPointer<QWidget>> m_reached;
    QPointer<QMenuBar> m_menu;
    int m_entry = 0;
    QPointer<QWidget> m_keyBeforeMenu;
};

// A menu entry that automatic scanning steps over: an entry for the teacher
// ("Opzioni", which can switch scanning off) that a pupil scanning with one
// switch must not choose by chance. The mouse, Space and Enter, and a
// screen reader still reach it.
void leaveOutOfScanning(QAction* entry);
