// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/clock.h"

// A clock that shows whatever time the test sets.
class FakeClock final : public Clock {
public:
    double now = 0.0;

    double secondsSinceMidnight() const override { return now; }
};
