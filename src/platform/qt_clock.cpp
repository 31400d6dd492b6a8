// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_clock.h"

#include <QTime>

// Divides the milliseconds since local midnight by 1000, so 00:01:30.250 gives 90.25.
double QtClock::secondsSinceMidnight() const { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
