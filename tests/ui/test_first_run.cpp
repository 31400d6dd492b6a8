// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"

#include "fake_services.h"
#include "fifo_reader_probe.h"
#include "gui_test_main.h"
#include "started_program.h"
#include "state/program_state.h"
#include "ui/exercise_window.h"
#include "ui/start_window.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QScopeGuard>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the program's own windows on faked services and judges them by what reaches the screen, the
// state and the fakes. One test puts a FIFO where the levels file belongs and checks that the
// start window still appears. The other goes by key clicks from the start window to an answered
// exercise. Both build the state first, then the fakes, then the windows that use them. The
// helpers find the visible exercise window and read labels by object name.
ExerciseWindow* exerciseWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* exercise = qobject_cast<ExerciseWindow*>(window); exercise && exercise->isVisible())
            return exercise;
    return nullptr;
}

// A missing label gives a text with its name in it, so a failed comparison shows which label was
// not found instead of crashing on null.
QString labelText(QWidget* window, const QString& name)
{
    const auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : u"<no label %1>"_s.arg(name);
}

} // namespace

// The whole program on a first run: no levels file of its own, no choice made.
class TestFirstRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startWindowOpensAtOnceWithAFifoForTheLevelsFile();
    void vaiByDigitKeysGivesAnExerciseThatCanBeAnswered();
};

// The start window reads the levels file as it is made: a FIFO of that name
// is never opened, so the window does not wait for a writer.
void TestFirstRun::startWindowOpensAtOnceWithAFifoForTheLevelsFile()
{
    const QString levelsFile = QCoreApplication::applicationName() + u".dat"_s;
    // The name is relative, so the FIFO lands in the working directory. mkfifo fails if anything
    // of that name already exists, which stops the test here.
    QCOMPARE(mkfifo(QFile::encodeName(levelsFile).constData(), 0666), 0);
    // A failed check returns from the function early, and the guard removes the FIFO on that path
    // too. Declared before the probe and the windows, it runs after both are gone.
    const auto removeFifo = qScopeGuard([&] { QFile::remove(levelsFile); });
    const FifoReaderProbe probe(levelsFile);

    ProgramState state;
    FakeServices fakes(20);
    ProgramWindows windows(state, fakes.windowServices());
    windows.show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.start()));
    QVERIFY2(!probe.readerFound(), "the start window opened the FIFO");
    QCOMPARE(state.intLivello, qint16(1));
    QCOMPARE(state.intCifre, qint16(1));
    struct stat status { };
    // lstat looks at the entry without opening it or following a link, so a regular file written
    // over the FIFO would show.
    QCOMPARE(lstat(QFile::encodeName(levelsFile).constData(), &status), 0);
    QVERIFY2(S_ISFIFO(status.st_mode), "the FIFO is still in the file's place");
}

void TestFirstRun::vaiByDigitKeysGivesAnExerciseThatCanBeAnswered()
{
    ProgramState state;
    FakeServices fakes(20);
    fakes.clock.now = 9 * 3600.0;
    ProgramWindows windows(state, fakes.windowServices());
    windows.show();
    StartWindow* start = windows.start();
    QVERIFY(waitForStartWindow(start));
    const auto* curtains = start->findChild<QTimer*>(u"timerTendine"_s);
    QVERIFY(curtains);
    // Keys are sent once this timer has stopped; the ten seconds keep a timer that never stops
    // from hanging the test.
    QDeadlineTimer deadline(10000);
    while (curtains->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    // Digit keys move from column to column without choosing; Enter in the
    // last column is "Vai".
    QTest::keyClick(start->windowHandle(), Qt::Key_2);
    QTest::keyClick(start->windowHandle(), Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(start->windowHandle(), Qt::Key_Return);
    QCOMPARE(state.intTrova, FindChoice::None);
    QCOMPARE(state.intOrdine, OrderChoice::None);
    // Looked up with no wait: the window must already be visible when the click on Enter returns.
    ExerciseWindow* exercise = exerciseWindow();
    QVERIFY(exercise);
    QVERIFY(QTest::qWaitForWindowExposed(exercise));
    QApplication::setActiveWindow(exercise);

    // The number to find: the composition and the unit it is asked in.
    QVERIFY(!labelText(exercise, u"lblNumero1"_s).trimmed().isEmpty());
    QVERIFY(!labelText(exercise, u"Label11"_s).trimmed().isEmpty());
    QVERIFY(!state.strRisultato.isEmpty());
    QCOMPARE(labelText(exercise, u"LblRisultato"_s), u"?"_s);

    // Points are dropped and the comma stays, so a result of 1.234,5 is typed as 1 2 3 4 , 5.
    const QString answer = QString(state.strRisultato).remove(u'.');
    for (const QChar c : answer)
        QTest::keyClick(
            exercise->windowHandle(), c == u',' ? Qt::Key_Comma : Qt::Key(Qt::Key_0 + c.digitValue()));
    QTest::keyClick(exercise->windowHandle(), Qt::Key_V);
    QTest::keyClick(exercise->windowHandle(), Qt::Key_Return);
    QCOMPARE(labelText(exercise, u"LblEsito"_s), u"Esatto"_s);
    QCOMPARE(exercise->series().intRisposteEsatte, qint16(1));
    QCOMPARE(labelText(exercise, u"lblRisEsatte"_s).trimmed(), u"1"_s);
    QCOMPARE(fakes.sound.played.size(), 1);
    QVERIFY(fakes.messages.messages.isEmpty());
}

COMPONI_GUI_TEST_MAIN(TestFirstRun)
#include "test_first_run.moc"
