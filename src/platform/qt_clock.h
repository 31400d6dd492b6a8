#pragma once

#include "platform/clock.h"

class QtClock final : public Clock {
public:
    float secondsSinceMidnight() const override;
};
