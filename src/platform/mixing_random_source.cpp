// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mixing_random_source.h"

#include <bit>

MixingRandomSource::MixingRandomSource(std::uint64_t initialSeed)
    : m_engine(initialSeed)
{
}

void MixingRandomSource::reseed(float seed)
{
    // The next output of the running state carries everything drawn so far;
    // the clock reading is folded into it, never substituted for it.
    const std::uint64_t clockBits = std::bit_cast<std::uint32_t>(seed) * 0x9E3779B97F4A7C15ull;
    m_engine.seed(m_engine() ^ clockBits);
}

double MixingRandomSource::next()
{
    // The top 53 bits make a double in [0, 1) that can never round up to 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}
