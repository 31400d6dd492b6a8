// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random_source.h"

#include <cstdint>
#include <random>

// The program's random source: a 64-bit Mersenne Twister whose state a
// reseed stirs rather than replaces, so that the thirty exercises of a
// worksheet, all drawn within one tick of the clock, still differ.
class MixingRandomSource final : public RandomSource {
public:
    explicit MixingRandomSource(std::uint64_t initialSeed = std::random_device {}());

    void reseed(float seed) override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};
