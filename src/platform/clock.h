// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The time of day, as the exercises are timed and the random source seeded.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, in double precision so that whole seconds
    // counted between two readings are right at any time of day (a reading
    // taken just before midnight is larger than one taken just after it).
    virtual double secondsSinceMidnight() const = 0;
};
