// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/scan_timer.h"

#include <QCoreApplication>

// Automatic scanning's time as the test moves it: it stands still until the
// test runs it on to the end of the scanner's wait, when the step is taken.
class VirtualScanTimer final : public ScanTimer {
public:
    qint64 elapsedMs() const override { return m_nowMs; }
    void start(qint64 ms) override
    {
        m_dueMs = m_nowMs + ms;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // Runs the time on to the end of the wait and times out; false, with the
    // time standing, when no wait runs.
    bool runToTimeout()
    {
        if (!m_active)
            return false;
        m_nowMs = m_dueMs;
        m_active = false;
        timedOut();
        return true;
    }

    // Lets the scanner step, touching nothing, until `done` holds: the
    // events posted so far are handled, and those they post in turn (a
    // window's activation, the moves of focus it brings), before each look
    // and each step. False when it does not hold within `steps` steps, or
    // the scanner stopped waiting.
    template <typename Done> bool runUntil(Done done, int steps = 100)
    {
        handlePendingEvents();
        for (int step = 0; step < steps && !done() && runToTimeout(); ++step)
            handlePendingEvents();
        return done();
    }

private:
    static void handlePendingEvents()
    {
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    qint64 m_nowMs = 0;
    qint64 m_dueMs = 0;
    bool m_active = false;
};
