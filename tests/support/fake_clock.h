#pragma once

#include "platform/clock.h"

// A clock that shows whatever time the test sets.
class FakeClock final : public Clock {
public:
    float now = 0.0f;

    float secondsSinceMidnight() const override { return now; }
};
