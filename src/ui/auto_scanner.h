// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/scan_timer.h"

#include <QObject>

#include <chrono>
#include <memory>

class MenuStops;
class QKeyEvent;

// Automatic scanning, for a pupil who can press a single switch, made and
// handed the keyboard's switch by the keyboard's owner (keyboard_input.h)
// while scanning is on:
// - the highlight steps by itself in the active window, one step per
//   interval: each step is Space on the highlight, so it goes where Space
//   would go, the menu entries included (see menu_stops.h) but for those
//   left out of scanning;
// - the first step after a choice, or after anything else moved the
//   highlight (a new panel or window), waits one and a half intervals;
// - the switch is Space or Enter, whichever a switch interface sends: its
//   press is Enter on the highlight, its release Enter's release; a held
//   switch chooses once;
// - no step is taken while no window of the program is active or the active
//   one is minimised: the highlight stays where it was, and the steps go on
//   from there when the window is active again.
class AutoScanner final : public QObject {
    Q_OBJECT

public:
    // The menu stops must outlive the scanner; the steps are timed by `timer`.
    AutoScanner(std::chrono::milliseconds interval, MenuStops& stops, std::unique_ptr<ScanTimer> timer,
        QObject* parent = nullptr);

    // A key press or release from the keyboard; returns whether it was the
    // switch, which the scanner takes.
    bool switchKey(const QKeyEvent& key);
    // A window was activated, deactivated, minimised or restored.
    void windowChanging();

Q_SIGNALS:
    // After each step that moved the highlight, for whoever watches the pace.
    void stepped();

private:
    void switchPressed(const QKeyEvent& key);
    void switchReleased(const QKeyEvent& key);
    void step();
    void waitAfterChange();
    void resumeOrPause();
    bool canStep() const;

    std::chrono::milliseconds m_interval;
    MenuStops& m_stops;
    std::unique_ptr<ScanTimer> m_timer;
    qint64 m_dueMs = 0;
};
