// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/scan_timer.h"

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

private:
    qint64 m_nowMs = 0;
    qint64 m_dueMs = 0;
    bool m_active = false;
};
