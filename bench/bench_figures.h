// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <optional>

// One figure of the program beside the same measure of a bare baseline,
// taken in the same run, with the targets it is held to.
struct Comparison {
    QString measure;
    QString baselineName;
    double figure = 0;
    double baseline = 0;
    QString unit;
    std::optional<double> maxRatio;
    std::optional<double> maxFigure;
};

// Prints one line: the figure, its baseline, their ratio and, for each
// target, whether it is met.
void report(const Comparison& c);

// Prints one line for a figure that has a target of its own and no
// baseline.
void reportFigure(const QString& measure, double figure, const QString& unit, double maxFigure);

double median(QList<double> values);
// The value at that fraction (0.9 for the 90th percentile) of the sorted values.
double percentile(QList<double> values, double fraction);

// The median over `samples` timings of one call of `run`, in milliseconds,
// after a few calls that warm caches and lazy initialisation. `between`
// runs outside the timing after each call (to undo what the call did).
template <typename Run, typename Between> double medianMilliseconds(int samples, Run&& run, Between&& between)
{
    constexpr int kWarmUp = 5;
    QList<double> timings;
    for (int i = 0; i < kWarmUp + samples; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        const qint64 ns = timer.nsecsElapsed();
        between();
        if (i >= kWarmUp)
            timings.append(double(ns) / 1e6);
    }
    return median(timings);
}

template <typename Run> double medianMilliseconds(int samples, Run&& run)
{
    return medianMilliseconds(samples, run, [] {});
}
