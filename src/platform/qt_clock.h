// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/clock.h"

// Adds no fields, so each call reads the time anew.
class QtClock final : public Clock {
public:
    double secondsSinceMidnight() const override;
};
