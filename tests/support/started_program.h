// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/start_window.h"

#include <QApplication>
#include <QTest>

// Waits for the start window as a user first meets it: shown, active, and
// with the controls it builds right after its first frame. False when it
// does not get there.
inline bool waitForStartWindow(StartWindow* start)
{
    if (!QTest::qWaitForWindowExposed(start))
        return false;
    start->activateWindow();
    QApplication::setActiveWindow(start);
    return QTest::qWaitFor([start] { return start->coveredControlsBuilt(); });
}
