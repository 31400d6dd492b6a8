// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_random_source.h"

#include <QTest>

void ScriptedRandomSource::reseed(float seed)
{
    ++m_reseeds;
    m_lastSeed = seed;
}

double ScriptedRandomSource::next()
{
    if (m_values.isEmpty()) {
        QTest::qFail("the scripted random source ran out of numbers", __FILE__, __LINE__);
        return 0.0;
    }
    return m_values.takeFirst();
}

double ScriptedRandomSource::forDraw(int value, int range)
{
    // The middle of the interval [(value - 1) / range, value / range).
    return (value - 0.5) / range;
}
