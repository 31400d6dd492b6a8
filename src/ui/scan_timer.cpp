// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scan_timer.h"

// Routes the timeout of a precise single-shot timer to timedOut and starts the clock that
// elapsedMs reads.
RealScanTimer::RealScanTimer()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timedOut(); });
    m_clock.start();
}
