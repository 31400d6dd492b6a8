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

COMPONI_GUI_TEST_MAIN(TestExerciseWindowNavigation)
#include "test_exercise_window_navigation.moc"
