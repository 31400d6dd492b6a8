// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"
#include "exercise_window_setup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kPresses = 10000;

// The resident memory of this process now, in megabytes.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1
        ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
        : 0;
}

} // namespace

// The growth of the resident memory while a keyboard pupil works through
// whole series on the exercise window: the digits of each right answer,
// Enter on "Verifica", Enter on "Avanti", and at each end notice (the panel
// in front, enabled) Enter on "Ricomincia". What a
// key leaves behind for good (caches that never hit, for instance) shows
// as growth; the first series warms the caches up and is not counted.
class BenchSeriesMemory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void residentGrowthOverSeries();

private:
    QTemporaryDir m_workDir;
};

void BenchSeriesMemory::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    QDir::setCurrent(m_workDir.path());
}

void BenchSeriesMemory::residentGrowthOverSeries()
{
    BenchExerciseWindow exercise;
    QVERIFY(exercise.open());
    QWidget* window = exercise.window.get();
    auto* verify = window->findChild<QPushButton*>(QStringLiteral("Option2(12)"));
    auto* next = window->findChild<QPushButton*>(QStringLiteral("Option2(13)"));
    auto* restart = window->findChild<QPushButton*>(QStringLiteral("optAvviso(1)"));
    QVERIFY(verify && verify->text() == u"Verifica" && next && next->text() == u"Avanti" && restart
        && restart->text() == u"Ricomincia");

    int presses = 0;
    int series = 0;
    int answers = 0;
    int refusedRestarts = 0;
    const auto press = [&](Qt::Key key) {
        QTest::keyPress(window->windowHandle(), key);
        QTest::keyRelease(window->windowHandle(), key);
        ++presses;
    };
    // One exercise answered right, the next one asked for, or a new series
    // at the end notice. The pupil's moves of the focus between the keys
    // are not counted as presses.
    const auto step = [&] {
        if (restart->isEnabled()) {
            restart->setFocus();
            press(Qt::Key_Return);
            // "Ricomincia" chose a new series only if its notice went away.
            ++(restart->isEnabled() ? refusedRestarts : series);
            return;
        }
        if (QApplication::focusWidget() == next) {
            press(Qt::Key_Return);
            return;
        }
        // The number keypad types the decimal comma; the thousands points
        // come by themselves.
        for (QChar c : exercise.window->series().strRispostaEsatta.trimmed()) {
            if (c.isDigit())
                press(Qt::Key(Qt::Key_0 + c.digitValue()));
            else if (c == u',')
                press(Qt::Key_Comma);
        }
        verify->setFocus();
        press(Qt::Key_Return);
        ++answers;
    };
    while (series == 0)
        step();

    const double before = residentMegabytes();
    const int counted = presses;
    const int countedSeries = series;
    answers = 0;
    while (presses - counted < kPresses)
        step();
    const double after = residentMegabytes();
    // Now and then the first digit of an answer typed this fast is lost and
    // the answer is wrong; the help offer that follows takes the next Enter
    // and the series goes on.
    QVERIFY(series - countedSeries >= 10);
    QCOMPARE(refusedRestarts, 0);

    std::printf("BENCH series memory: %d key presses, %d answers over %d series, resident %.1f MB before, "
                "%.1f MB after\n",
        presses - counted, answers, series - countedSeries, before, after);
    reportFigure(QStringLiteral("resident memory growth over %1 key presses of whole series").arg(kPresses),
        after - before, QStringLiteral("MB"), 1.0);

    // Where growth comes from: what emptying Qt's pixmap cache (where the
    // style keeps the keys' drawn bevels) gives back to the system.
    QPixmapCache::clear();
    malloc_trim(0);
    std::printf("BENCH   context: resident %.1f MB after emptying Qt's pixmap cache\n", residentMegabytes());
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeriesMemory bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_series_memory.moc"
