// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"

#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kRuns = 21;

struct FirstUse {
    QList<double> chime;
    QList<double> printer;
};

// One run of a first-use program; false when it failed.
bool runOnce(const QString& program, FirstUse& into)
{
    QProcess process;
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3 || fields[0] != "first-use")
        return false;
    into.chime.append(fields[1].toDouble());
    into.printer.append(fields[2].toDouble());
    return true;
}

} // namespace

// The first chime and the first printer call of a run through the modules
// the program opens then, against the same calls on the Qt adapters linked
// into the program, whose libraries were loaded at start. Each run is a
// fresh process, without a sound server or a print scheduler.
class BenchFirstUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstChimeAndPrinterCall();
};

void BenchFirstUse::firstChimeAndPrinterCall()
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FirstUse modules;
    FirstUse linked;
    for (int i = 0; i < kRuns; ++i) {
        QVERIFY(runOnce(QStringLiteral(FIRST_USE_PROGRAM), modules));
        QVERIFY(runOnce(QStringLiteral(FIRST_USE_LINKED_PROGRAM), linked));
    }
    std::printf(
        "BENCH first use: %d runs each, median; what the start no longer pays, the first use does\n", kRuns);
    std::printf("BENCH   first chime: through the module %.3f ms, linked in %.3f ms\n", median(modules.chime),
        median(linked.chime));
    std::printf("BENCH   first printer call: through the module %.3f ms, linked in %.3f ms\n",
        median(modules.printer), median(linked.printer));
}

QTEST_GUILESS_MAIN(BenchFirstUse)
#include "bench_first_use.moc"
