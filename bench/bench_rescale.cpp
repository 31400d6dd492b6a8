// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"
#include "exercise_window_setup.h"

#include "state/program_state.h"
#include "ui/layout_scaler.h"
#include "ui/start_window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kSamples = 201;

enum class Repaint { Outside, Included };

// The time one resize of a shown window takes to be handled, in
// milliseconds: the window is made alternately 30 % larger and back to its
// own size. A resize of a shown window is handled at once (its layout and
// the scaler run inside resize()); the repaint it schedules follows when
// events are next processed, inside or outside the timing.
double medianResize(QWidget& window, Repaint repaint = Repaint::Outside)
{
    const QSize own = window.size();
    const QSize larger = own * 1.3;
    bool grow = true;
    return medianMilliseconds(
        kSamples,
        [&] {
            window.resize(grow ? larger : own);
            grow = !grow;
            if (repaint == Repaint::Included)
                QCoreApplication::processEvents();
        },
        [] { QCoreApplication::processEvents(); });
}

// A bare window of the same size with as many plain child widgets as the
// window has, placed once and never moved: what a resize costs without any
// rescaling.
double medianBareResize(const QWidget& like)
{
    QWidget bare;
    const qsizetype children = like.findChildren<QWidget*>().size();
    for (qsizetype i = 0; i < children; ++i)
        (new QWidget(&bare))->setGeometry(int(i % 40) * 10, int(i / 40) * 10, 8, 8);
    bare.resize(like.size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 0;
    return medianResize(bare);
}

} // namespace

// Rescaling a window's controls when the window is resized, against the
// same resize of a bare window with as many children.
class BenchRescale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exerciseWindow();
    void startWindow();

private:
    // Resizes the window, checks its scaler follows every resize, and
    // reports the time per resize.
    void measure(QWidget& window, const QString& measure);

    QTemporaryDir m_workDir;
};

void BenchRescale::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    QDir::setCurrent(m_workDir.path());
}

void BenchRescale::measure(QWidget& window, const QString& name)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* scaler = window.findChild<LayoutScaler*>();
    QVERIFY(scaler);
    int rescales = 0;
    connect(scaler, &LayoutScaler::rescaled, this, [&rescales] { ++rescales; });

    const double figure = medianResize(window);
    QVERIFY2(rescales >= kSamples, "the scaler did not follow every resize");
    const double repainted = medianResize(window, Repaint::Included);
    const double baseline = medianBareResize(window);
    QVERIFY(baseline > 0);
    report(
        { name, QStringLiteral("bare window"), figure, baseline, QStringLiteral("ms"), std::nullopt, 2.0 });
    std::printf("BENCH   context: the same resize with the repaint of the whole window %.3f ms\n", repainted);
}

void BenchRescale::exerciseWindow()
{
    BenchExerciseWindow exercise;
    QVERIFY(exercise.open());
    measure(*exercise.window, QStringLiteral("exercise window rescaled on a resize"));
}

void BenchRescale::startWindow()
{
    ProgramState state;
    StartWindow window(state);
    measure(window, QStringLiteral("start window rescaled on a resize"));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchRescale bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_rescale.moc"
