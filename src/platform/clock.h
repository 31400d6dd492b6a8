#pragma once

// The time of day, as the exercises are timed and the random source seeded.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, single precision (a reading taken just before
    // midnight is larger than one taken just after it).
    virtual float secondsSinceMidnight() const = 0;
};
