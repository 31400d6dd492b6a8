#include "platform/qt_clock.h"

#include <QTime>

float QtClock::secondsSinceMidnight() const
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}
