// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"
#include "app/scanning_control.h"
#include "state/program_state.h"
#include "ui/auto_scanner.h"
#include "ui/frm_inizio.h"
#include "ui/frm_operativo.h"
#include "ui/menu_stops.h"
#include "ui/options_window.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "menu_entry.h"
#include "switch_event.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <memory>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace {

QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }
QString levelsFile() { return programName() + u".dat"_s; }
QString settingsFile() { return programName() + u".ini"_s; }

QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One run of the program on fakes, with the command line's scanning pace.
struct Run {
    ProgramState state;
    FakeServices fakes { 20 };
    MenuStops stops;
    ScanningControl scanning;
    ProgramWindows windows;

    explicit Run(std::optional<milliseconds> commandLine = std::nullopt)
        : scanning(stops, commandLine)
        , windows(state, fakes.windowServices(), &scanning)
    {
        windows.show();
        if (!QTest::qWaitForWindowExposed(windows.start()))
            qWarning("start window not shown");
        QApplication::setActiveWindow(windows.start());
        windows.start()->finishCurtains();
    }

    OptionsWindow* openOptions()
    {
        clickMenuEntry(windows.start(), u"mnuOpzioni"_s);
        OptionsWindow* options = windows.options();
        if (options && QTest::qWaitForWindowExposed(options))
            QApplication::setActiveWindow(options);
        return options;
    }

    // Space and Enter, as a switch user types them: " " and "\r".
    static void type(const QString& keys)
    {
        for (const QChar key : keys) {
            QWidget* window = QApplication::activeWindow();
            QVERIFY(window);
            QTest::keyClick(window->windowHandle(), key == u'\r' ? Qt::Key_Return : Qt::Key_Space);
        }
    }

    QString startText(const QString& name) const
    {
        const auto* label = windows.start()->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
};

} // namespace

// The options window in the whole program: each choice applies at once to
// the windows and is kept for the next run.
class TestProgramOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void choicesApplyAtOnceAndHoldInTheNextRun();
    void commandLinePaceHoldsForItsRun();
    void walkingThroughChangesNothing();
    void theSwitchChangesThePaceItScansAt();
};

void TestProgramOptions::init()
{
    QFile::remove(levelsFile());
    QFile::remove(settingsFile());
}

void TestProgramOptions::choicesApplyAtOnceAndHoldInTheNextRun()
{
    {
        Run run;
        QVERIFY(!run.scanning.scanner());
        QVERIFY(run.openOptions());
        // The seventh unit system, two digits, the chime off, full screen,
        // the letters and colours as they are, a step every 2 seconds; then
        // "Chiudi".
        Run::type(u"      \r \r \r \r\r\r    \r\r"_s);
        QTRY_VERIFY(!run.windows.options());

        QCOMPARE(readBytes(levelsFile()), QByteArray(" 7  2 \r\n"));
        QCOMPARE(readBytes(settingsFile()),
            QByteArray(
                "[Opzioni]\nsuono=no\nscansione=2\nschermo_intero=si\nlettere=normali\ncolori=pesca\n"));
        // The start window shows the new unit system and digits.
        QCOMPARE(run.windows.start()->windowTitle(), u"SISTEMA METRICO: composizione"_s);
        QCOMPARE(
            run.windows.start()->unitNames().simplified(), u"grammi, decigrammi, centigrammi, milligrammi"_s);
        QCOMPARE(run.startText(u"lblCifre"_s), u"2 cifre"_s);
        QCOMPARE(run.state.intCoeffMax, qint16(19));
        QTRY_VERIFY(run.windows.start()->isFullScreen());
        QCOMPARE(run.scanning.interval(), std::optional(milliseconds(2000)));
        QVERIFY(run.scanning.scanner());

        // A right answer is silent now, in an exercise window that opens full
        // screen. The scanner would step while the test types: it stops, for
        // this run only.
        run.scanning.choose(std::nullopt);
        QApplication::setActiveWindow(run.windows.start());
        Run::type(u"\r\r\r"_s);
        FrmOperativo* exercise = run.windows.exercise();
        QVERIFY(exercise);
        QVERIFY(QTest::qWaitForWindowExposed(exercise));
        QApplication::setActiveWindow(exercise);
        QTRY_VERIFY(exercise->isFullScreen());
        const QString answer = QString(run.state.strRisultato).remove(u'.');
        for (const QChar c : answer)
            QTest::keyClick(
                exercise->windowHandle(), c == u',' ? Qt::Key_Comma : Qt::Key(Qt::Key_0 + c.digitValue()));
        QTest::keyClick(exercise->windowHandle(), Qt::Key_V);
        QTest::keyClick(exercise->windowHandle(), Qt::Key_Return);
        QCOMPARE(run.state.intRisposteEsatte, qint16(1));
        QCOMPARE(run.fakes.sound.played, QStringList());
    }
    // The next run starts as the last one was set up.
    Run next;
    QCOMPARE(next.state.intLivello, qint16(7));
    QCOMPARE(next.state.intCifre, qint16(2));
    QTRY_VERIFY(next.windows.start()->isFullScreen());
    QCOMPARE(next.scanning.interval(), std::optional(milliseconds(2000)));
    QVERIFY(next.scanning.scanner());
    QCOMPARE(readBytes(settingsFile()),
        QByteArray("[Opzioni]\nsuono=no\nscansione=2\nschermo_intero=si\nlettere=normali\ncolori=pesca\n"));
}

// A pace given on the command line holds over the stored one, and is not
// stored when another choice is made; a scanning choice replaces it.
void TestProgramOptions::commandLinePaceHoldsForItsRun()
{
    writeBytes(settingsFile(), "[Opzioni]\nscansione=3\n");
    Run run(milliseconds(1000));
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(1000)));
    QVERIFY(run.openOptions());
    OptionsWindow* options = run.windows.options();
    QCOMPARE(options->findChild<QLabel*>(u"lblScansione"_s)->text(),
        u"Scansione automatica: un passo ogni 1 secondo, chiesta all'avvio per questa volta"_s);
    // The pace in force chosen again: it still holds for this run only.
    options->findChild<QWidget*>(u"optScansione(2)"_s)->setFocus();
    Run::type(u"\r"_s);
    QVERIFY(run.scanning.fromCommandLine());
    QVERIFY(!QFile::exists(settingsFile()) || readBytes(settingsFile()).contains("scansione=3"));
    QCOMPARE(options->findChild<QLabel*>(u"lblScansione"_s)->text(),
        u"Scansione automatica: un passo ogni 1 secondo, chiesta all'avvio per questa volta"_s);
    // The chime off.
    options->findChild<QWidget*>(u"optSuono(1)"_s)->setFocus();
    Run::type(u"\r"_s);
    QCOMPARE(readBytes(settingsFile()),
        QByteArray("[Opzioni]\nsuono=no\nscansione=3\nschermo_intero=no\nlettere=normali\ncolori=pesca\n"));
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(1000)));
    // "Spenta": scanning stops now and is stored off. Back on the group the
    // pace was chosen in, the first Enter only ends the group's hold of the
    // Enter that chose there, as in every group of keys.
    options->findChild<QWidget*>(u"optScansione(0)"_s)->setFocus();
    Run::type(u"\r\r"_s);
    QCOMPARE(run.scanning.interval(), std::nullopt);
    QVERIFY(!run.scanning.scanner());
    QCOMPARE(readBytes(settingsFile()),
        QByteArray("[Opzioni]\nsuono=no\nscansione=no\nschermo_intero=no\nlettere=normali\ncolori=pesca\n"));
}

// Enter on every choice in force, down to "Chiudi": no settings file is
// made and the levels file stays as it was; the chime still plays.
void TestProgramOptions::walkingThroughChangesNothing()
{
    Run run;
    const QByteArray levels = readBytes(levelsFile());
    QVERIFY(run.openOptions());
    Run::type(u"\r\r\r\r\r\r\r\r"_s);
    QTRY_VERIFY(!run.windows.options());
    QVERIFY(!QFile::exists(settingsFile()));
    QCOMPARE(readBytes(levelsFile()), levels);
    QVERIFY(!run.windows.start()->isFullScreen());
    QVERIFY(!run.scanning.scanner());
}

// With scanning on, the switch itself chooses another pace and then no
// scanning: the scanner that took the press makes way for one at the new
// pace, which passes the release on, and then for none.
void TestProgramOptions::theSwitchChangesThePaceItScansAt()
{
    Run run(milliseconds(1000));
    QVERIFY(run.openOptions());
    OptionsWindow* options = run.windows.options();
    options->findChild<QWidget*>(u"optScansione(4)"_s)->setFocus();
    sendSwitch(QEvent::KeyPress, Qt::Key_Return, false, 1000);
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(2000)));
    QVERIFY(run.scanning.scanner());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"cmdChiudi"_s);
    sendSwitch(QEvent::KeyRelease, Qt::Key_Return, false, 1100);
    QCOMPARE(readBytes(settingsFile()),
        QByteArray("[Opzioni]\nsuono=si\nscansione=2\nschermo_intero=no\nlettere=normali\ncolori=pesca\n"));

    // Back on the group the last press chose in, the first press only ends
    // the group's hold of that press, as in every group of keys.
    options->findChild<QWidget*>(u"optScansione(0)"_s)->setFocus();
    sendSwitch(QEvent::KeyPress, Qt::Key_Return, false, 2000);
    sendSwitch(QEvent::KeyRelease, Qt::Key_Return, false, 2100);
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(2000)));
    sendSwitch(QEvent::KeyPress, Qt::Key_Return, false, 3000);
    sendSwitch(QEvent::KeyRelease, Qt::Key_Return, false, 3100);
    QCOMPARE(run.scanning.interval(), std::nullopt);
    QVERIFY(!run.scanning.scanner());
    QCOMPARE(readBytes(settingsFile()),
        QByteArray("[Opzioni]\nsuono=si\nscansione=no\nschermo_intero=no\nlettere=normali\ncolori=pesca\n"));
    // Without scanning, Enter is a key again: on "Chiudi" it closes.
    QCOMPARE(QApplication::focusWidget()->objectName(), u"cmdChiudi"_s);
    QTest::keyClick(options->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!run.windows.options());
}

COMPONI_GUI_TEST_MAIN(TestProgramOptions)
#include "test_program_options.moc"
