// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random_source.h"

#include <QRandomGenerator>

#include <cstdint>
#include <random>

// The program's random source: a 64-bit Mersenne Twister whose state a
// reseed stirs rather than replaces, so that the thirty exercises of a
// worksheet, all drawn within one tick of the clock, still differ. Its
// first seed comes from the system, through the generator Qt already uses
// for its hash tables at start-up.
class MixingRandomSource final : public RandomSource {
public:
    explicit MixingRandomSource(std::uint64_t initialSeed = QRandomGenerator::system()->generate64());

    void reseed(float seed) override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};
