#pragma once

#include "platform/clock.h"

class QtClock final : public Clock {
public:
    double secondsSinceMidnight() const override;
};
