// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Turns timings into the BENCH lines the benchmarks print on stdout, and reduces sample lists to
// one median or percentile. A verdict is only text in the line: a missed target returns nothing to
// the caller, so it fails no run by itself.
QString verdict(bool met) { return met ? QStringLiteral("met") : QStringLiteral("MISSED"); }

} // namespace

void report(const Comparison& c)
{
    const double ratio = c.baseline > 0 ? c.figure / c.baseline : 0;
    // The two-string arg() call fills %3 and %4 in one pass, and the unit goes into both places of
    // %3.
    QString line = QStringLiteral("%1: componi %2 %3, %4 %5 %3, ratio %6x")
                       .arg(c.measure)
                       .arg(c.figure, 0, 'f', 3)
                       .arg(c.unit, c.baselineName)
                       .arg(c.baseline, 0, 'f', 3)
                       .arg(ratio, 0, 'f', 2);
    if (c.maxRatio)
        line += QStringLiteral("; target <= %1x %2").arg(*c.maxRatio).arg(verdict(ratio <= *c.maxRatio));
    if (c.maxFigure)
        line += QStringLiteral("; target <= %1 %2 %3")
                    .arg(*c.maxFigure)
                    .arg(c.unit, verdict(c.figure <= *c.maxFigure));
    std::printf("BENCH %s\n", qPrintable(line));
    std::fflush(stdout);
}

void reportFigure(const QString& measure, double figure, const QString& unit, double maxFigure)
{
    std::printf("BENCH %s: componi %.3f %s; target <= %g %s %s\n", qPrintable(measure), figure,
        qPrintable(unit), maxFigure, qPrintable(unit), qPrintable(verdict(figure <= maxFigure)));
    std::fflush(stdout);
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 3, 10 gives mid 2 and (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double percentile(QList<double> values, double fraction)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // The nearest rank: the smallest value that at least this fraction of
    // the values does not exceed.
    const auto rank = qsizetype(std::ceil(fraction * double(values.size())));
    // Ranks count from 1: 21 values at 0.9 give ceil(18.9) = 19, index 18. The clamp keeps
    // fraction 0, rank 0, at the first value.
    return values[std::clamp<qsizetype>(rank - 1, 0, values.size() - 1)];
}
