// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "exercise_script.h"
#include "fake_services.h"
#include "gui_test_main.h"
#include "scripted_random_source.h"
#include "started_program.h"
#include "state/program_state.h"
#include "ui/exercise_window.h"
#include "ui/report_window.h"
#include "ui/start_window.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// The program's windows as main() makes them, with fakes for the
// exercise window's clock, random source, messages and sound.
struct Run {
    ProgramState state;
    ScriptedRandomSource random;
    FakeServices fakes;
    Program program { state, fakes.windowServices(random) };
    ProgramWindows& windows = program.windows();
    QPointer<StartWindow> start = windows.start();

    Run()
    {
        if (!waitForStartWindow(start))
            qWarning("start window not shown");
    }

    QPushButton* startKey(const char* name) const
    {
        return start->findChild<QPushButton*>(QLatin1String(name));
    }

    // "numero", "simboli ordinati" (the first time), "Vai" with the mouse.
    void vai()
    {
        if (state.intTrova == FindChoice::None) {
            QTest::mouseClick(startKey("Option1(0)"), Qt::LeftButton);
            QTest::mouseClick(startKey("Option2(0)"), Qt::LeftButton);
        }
        QTest::mouseClick(startKey("Option3(0)"), Qt::LeftButton);
    }

    // "Vai" on the exercise 3 k 5 h 1 da 7 u; its window, or null where it
    // did not show.
    ExerciseWindow* openExercise()
    {
        queueExercise(random, state, { 3, 5, 1, 7 }, 23);
        vai();
        ExerciseWindow* window = windows.exercise();
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
};

} // namespace

class TestExerciseWindowNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vaiOpensTheExerciseWindow();
    void vaiAgainOnlyBringsItForward();
    void closingShowsTheStartWindow_data();
    void closingShowsTheStartWindow();
    void startWindowExitClosesTheExerciseWindow();
    void reportOpensWithoutBlockingTheSeries();
    void reportEsciLoadsAClosedExerciseWindowAgain();
    void symbolSeriesLeftWithAvantiEndsAfter20();
};

void TestExerciseWindowNavigation::vaiOpensTheExerciseWindow()
{
    Run p;
    queueExercise(p.random, p.state, { 3, 5, 1, 7 }, 23);
    p.vai();
    ExerciseWindow* window = p.windows.exercise();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QCOMPARE(p.state.intNumeroEsercizio, qint16(1));
    // The order band repeats the start window's unit names.
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("Label1"))->text().endsWith(p.start->unitNames()));
    QVERIFY(p.start->isVisible());
}

void TestExerciseWindowNavigation::vaiAgainOnlyBringsItForward()
{
    Run p;
    QPointer<ExerciseWindow> first = p.openExercise();
    QVERIFY(first);
    first->findChild<QPushButton*>(QStringLiteral("Option2(4)"))->setFocus();

    QApplication::setActiveWindow(p.start);
    p.vai();
    QCOMPARE(p.windows.exercise(), first.data());
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
    // Not loaded again: no new exercise was drawn.
    QCOMPARE(p.random.remaining(), 0);
    QCOMPARE(first->findChild<QLabel*>(QStringLiteral("LblOperazione"))->text(), QStringLiteral("1"));
}

void TestExerciseWindowNavigation::closingShowsTheStartWindow_data()
{
    QTest::addColumn<bool>("byEsci");
    QTest::newRow("Esci") << true;
    QTest::newRow("close box") << false;
}

void TestExerciseWindowNavigation::closingShowsTheStartWindow()
{
    QFETCH(bool, byEsci);
    Run p;
    QPointer<ExerciseWindow> window = p.openExercise();
    QVERIFY(window);
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
    if (byEsci) {
        // "Esci" is usable once the exercise is done.
        const QString answer = QString(window->series().strRispostaEsatta).remove(u'.');
        for (QChar c : answer) {
            const int key = c == u',' ? NumberKey::Comma : c.digitValue();
            QTest::mouseClick(
                window->findChild<QPushButton*>(QStringLiteral("Option2(%1)").arg(key)), Qt::LeftButton);
        }
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Option2(12)")), Qt::LeftButton);
        QPushButton* esci = window->findChild<QPushButton*>(QStringLiteral("Option2(14)"));
        QVERIFY(esci->isEnabled());
        QTest::mouseClick(esci, Qt::LeftButton);
    } else {
        window->close();
    }
    QTRY_VERIFY(window.isNull());
    QTRY_COMPARE(QApplication::activeWindow(), p.start.data());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option1(0)"));
    QCOMPARE(p.state.intNumeroEsercizio, qint16(0));

    // A new window, and a new series, the next time.
    queueExercise(p.random, p.state, { 3, 5, 1, 1 }, 13);
    p.vai();
    QVERIFY(p.windows.exercise());
    QCOMPARE(p.state.intNumeroEsercizio, qint16(1));
}

void TestExerciseWindowNavigation::startWindowExitClosesTheExerciseWindow()
{
    Run p;
    QPointer<ExerciseWindow> window = p.openExercise();
    QVERIFY(window);
    QTest::mouseClick(p.startKey("Option3(2)"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QTRY_VERIFY(p.start.isNull());
}

void TestExerciseWindowNavigation::reportOpensWithoutBlockingTheSeries()
{
    Run p;
    QPointer<ExerciseWindow> window = p.openExercise();
    QVERIFY(window);
    QAction* menu = window->findChild<QAction*>(QStringLiteral("mnuVisualizza"));
    menu->trigger();
    QPointer<ReportWindow> report = p.windows.report();
    QVERIFY(report);
    QVERIFY(QTest::qWaitForWindowExposed(report));
    QVERIFY(!report->isModal());
    QTRY_COMPARE(QApplication::activeWindow(), report.data());
    // Only brought forward while it is open.
    menu->trigger();
    QCOMPARE(p.windows.report(), report.data());

    // The series goes on meanwhile.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Option2(3)")), Qt::LeftButton);
    QCOMPARE(window->series().strRispostaAlunno, QStringLiteral("3"));

    // "ESCI" of the report brings the exercise window back.
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    QTRY_VERIFY(report.isNull());
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
}

void TestExerciseWindowNavigation::reportEsciLoadsAClosedExerciseWindowAgain()
{
    Run p;
    QPointer<ExerciseWindow> window = p.openExercise();
    QVERIFY(window);
    window->findChild<QAction*>(QStringLiteral("mnuVisualizza"))->trigger();
    QPointer<ReportWindow> report = p.windows.report();
    QVERIFY(QTest::qWaitForWindowExposed(report));

    // The exercise window is closed while the report stays open.
    window->close();
    QTRY_VERIFY(window.isNull());
    QTRY_COMPARE(QApplication::activeWindow(), p.start.data());
    QVERIFY(report && report->isVisible());

    // "ESCI" loads it again, as "Vai" would: a new series from exercise 1.
    queueExercise(p.random, p.state, { 3, 5, 1, 1 }, 13);
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    QTRY_VERIFY(report.isNull());
    QPointer<ExerciseWindow> again = p.windows.exercise();
    QVERIFY(again);
    QVERIFY(QTest::qWaitForWindowExposed(again));
    QTRY_COMPARE(QApplication::activeWindow(), again.data());
    QCOMPARE(p.random.remaining(), 0);
    QCOMPARE(p.state.intNumeroEsercizio, qint16(1));
    QCOMPARE(again->findChild<QLabel*>(QStringLiteral("LblOperazione"))->text(), QStringLiteral("1"));
    QVERIFY(p.start->isVisible());
}

// A click as a pupil makes it: through the window, on a key that is
// enabled and drawn in front.
void clickAsPupil(QPushButton* key)
{
    QVERIFY(key);
    QVERIFY2(key->isEnabled() && key->isEnabledTo(key->window()), qPrintable(key->objectName()));
    QWidget* window = key->window();
    const QPoint at = key->mapTo(window, key->rect().center());
    QCOMPARE(window->childAt(at), key);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

// "Trova il simbolo" (in the first unit system), every exercise left with
// "Avanti" as soon as a symbol is chosen: after the 20th the end notice, and
// "Stampa" shows the report of 20 lines, each saying that its exercise was
// not checked.
void TestExerciseWindowNavigation::symbolSeriesLeftWithAvantiEndsAfter20()
{
    Run p;
    QTest::mouseClick(p.startKey("Option1(1)"), Qt::LeftButton);
    QTest::mouseClick(p.startKey("Option2(0)"), Qt::LeftButton);
    QCOMPARE(p.state.intTrova, FindChoice::Symbol);
    for (int n = 1; n <= 21; ++n)
        queueExercise(p.random, p.state, { 3, 5, 1, 7 }, 23, ExerciseKind::Symbol);
    QTest::mouseClick(p.startKey("Option3(0)"), Qt::LeftButton);
    QPointer<ExerciseWindow> window = p.windows.exercise();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
    const auto key = [&window](const QString& name) { return window->findChild<QPushButton*>(name); };
    QLabel* number = window->findChild<QLabel*>(QStringLiteral("LblOperazione"));

    for (int n = 1; n <= 20; ++n) {
        QCOMPARE(number->text(), QString::number(n));
        clickAsPupil(key(QStringLiteral("Option1(1)")));
        clickAsPupil(key(QStringLiteral("Option1(5)")));
        QVERIFY(number->text().toInt() <= 20);
    }
    QCOMPARE(number->text(), QStringLiteral("20"));
    QCOMPARE(p.state.intNumeroEsercizio, qint16(20));
    // The 21st exercise was never drawn.
    QCOMPARE(p.random.remaining(), 5);

    clickAsPupil(key(QStringLiteral("optAvviso(0)")));
    QPointer<ReportWindow> report = p.windows.report();
    QVERIFY(report);
    QVERIFY(QTest::qWaitForWindowExposed(report));
    for (int line = 1; line <= 20; ++line) {
        const QString text = report->findChild<QLabel*>(QStringLiteral("LblOp(%1)").arg(line))->text();
        QCOMPARE(text,
            QStringLiteral("      3 u    5 d    1 c    7 m  =   3.517") + QString(40, u' ')
                + QStringLiteral("non verificato"));
    }
    QCOMPARE(report->findChild<QLabel*>(QStringLiteral("LblOp(21)"))->text(), QString());
    // The end notice stays behind the report.
    QVERIFY(key(QStringLiteral("optAvviso(1)"))->isEnabled());
}

COMPONI_GUI_TEST_MAIN(TestExerciseWindowNavigation)
#include "test_exercise_window_navigation.moc"
