// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

// Automatic scanning, for a pupil who can press a single switch. Made once
// for the whole run (off unless asked for):
// - the highlight steps by itself in the active window, one step per
//   interval: each step is Space on the key with the focus, so it goes
//   where Space would go and wraps as Space does. Once every key Space
//   reaches has had its turn, the entries of the window's menu bar follow,
//   one a step, then the keys again;
// - the first step after a choice, or after anything else moved the
//   highlight (a new panel or window), waits one and a half intervals;
// - the switch is Space or Enter, whichever a switch interface sends: its
//   press is Enter on the highlighted key (or triggers the highlighted menu
//   entry), its release Enter's release; a held switch chooses once;
// - no step is taken while no window of the program is active or the active
//   one is minimised: the highlight stays where it was, and the steps go on
//   from there when the window is active again.
class AutoScanner final : public QObject {
    Q_OBJECT

public:
    explicit AutoScanner(std::chrono::milliseconds interval, QObject* parent = nullptr);

    // The menu entry the highlight stands on, or null while it is on a key.
    QAction* highlightedEntry() const;

Q_SIGNALS:
    // After each step that moved the highlight, for whoever watches the pace.
    void stepped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switchPressed(const QKeyEvent& key);
    void switchReleased(const QKeyEvent& key);
    void step();
    bool stepOverKeys();
    bool stepOverMenu();
    bool enterMenu();
    void leaveMenu();
    void highlightMoved(QWidget* now);
    void waitAfterChange();
    void resumeOrPause();
    bool canStep() const;
    QList<QAction*> menuEntries() const;

    std::chrono::milliseconds m_interval;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_dueMs = 0;
    // Set while a step moves the highlight, which is no change of its own.
    bool m_stepping = false;
    // The keys the steps reached since the last change.
    QList<QPointer<QWidget>> m_reached;
    QPointer<QMenuBar> m_menu;
    int m_entry = 0;
    QPointer<QWidget> m_keyBeforeMenu;
};
