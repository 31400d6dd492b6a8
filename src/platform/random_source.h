// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A uniform pseudo-random source on [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Mixes a seed (a clock reading) into the running state. Two reseeds
    // with the same seed must still lead to different draws.
    virtual void reseed(float seed) = 0;
    // The next number r, 0 <= r < 1.
    virtual double next() = 0;
};
