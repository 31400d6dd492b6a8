// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random_source.h"

#include <QList>

// Returns the numbers the test queued, in order, so a test can force any
// pattern and coefficient. Running out of numbers fails the current test.
class ScriptedRandomSource final : public RandomSource {
public:
    void queue(std::initializer_list<double> values) { m_values.append(QList<double>(values)); }
    void queue(double value) { m_values.append(value); }
    qsizetype remaining() const { return m_values.size(); }
    int reseedCount() const { return m_reseeds; }
    float lastSeed() const { return m_lastSeed; }

    void reseed(float seed) override;
    double next() override;

    // The number r whose draw Int(r * range) + 1 gives `value` (1..range).
    static double forDraw(int value, int range);

private:
    QList<double> m_values;
    int m_reseeds = 0;
    float m_lastSeed = 0.0f;
};
