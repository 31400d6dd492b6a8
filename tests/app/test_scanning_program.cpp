// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_printer_service.h"
#include "state/program_state.h"
#include "ui/auto_scanner.h"
#include "ui/start_window.h"

#include "fake_clock.h"
#include "gui_test_main.h"
#include "highlight_name.h"
#include "pdf_words.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"
#include "scan_timing.h"
#include "started_program.h"
#include "virtual_scan_timer.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

// The whole program worked by a teacher or pupil with one switch and
// automatic scanning on 0.1 s steps: the test presses the switch only when
// the highlight stands on what it wants, and times every step, in a virtual
// time in which each must come exactly when due.
class TestScanningProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void worksheetPrintedAndProgramClosed_data();
    void worksheetPrintedAndProgramClosed();
};

namespace {

constexpr std::chrono::milliseconds kInterval { 100 };

} // namespace

void TestScanningProgram::worksheetPrintedAndProgramClosed_data()
{
    QTest::addColumn<Qt::Key>("switchKey");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

void TestScanningProgram::worksheetPrintedAndProgramClosed()
{
    QFETCH(Qt::Key, switchKey);

    ProgramState state;
    FakeClock clock;
    MixingRandomSource random(20261218);
    RecordingMessageBox messages;
    RecordingSoundPlayer sound;
    // Without a print scheduler the PDF printer is the current one.
    QtPrinterService printer;
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
    QPointer<StartWindow> start;
    // Read back once scanning has ended: reading it runs a tool that would
    // hold up the event loop, and with it the steps being timed.
    QString pdf;
    {
        Program program(state, { random, clock, messages, sound, printer });
        ProgramWindows& windows = program.windows();
        const MenuStops& stops = program.keyboard().menuStops();
        auto ownTime = std::make_unique<VirtualScanTimer>();
        VirtualScanTimer& time = *ownTime;
        AutoScanner& scanner = program.keyboard().startScanning(kInterval, std::move(ownTime));
        ScanTiming timing(scanner, kInterval, [&time] { return time.elapsedMs(); });
        start = windows.start();
        QVERIFY(waitForStartWindow(start));

        QStringList seen;
        const auto choose = [&](const QString& wanted) {
            time.runUntil([&] {
                if (seen.isEmpty() || seen.last() != highlightName(stops))
                    seen << highlightName(stops);
                return highlightName(stops) == wanted;
            });
            QVERIFY2(highlightName(stops) == wanted,
                qPrintable(wanted + u" never highlighted: "_s + seen.join(u' ')));
            seen.clear();
            timing.press(switchKey);
        };

        // The start window's menu entries follow its keys.
        choose(u"mnuSchede"_s);
        QPointer<QWidget> sheet = QApplication::activeWindow();
        QVERIFY(sheet);
        QCOMPARE(sheet->objectName(), u"FrmStampaSchedeTre"_s);
        for (const QString& key : { u"Option1(2)"_s, u"Option2(2)"_s, u"Opt1(1)"_s,
                 u"CmdVisualizzaSchedaAlunni"_s, u"CmdStampaSchedaAlunni"_s }) {
            choose(key);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(windows.worksheet().intNumeroOperazioni, qint16(20));
        QCOMPARE(messages.messages.size(), 1);
        pdf = printer.lastPdfFile();
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(u"Scheda alunni"_s), qPrintable(pdf));
        QVERIFY2(messages.messages[0].text.contains(QFileInfo(pdf).fileName()),
            qPrintable(messages.messages[0].text));
        // "ESCI" closes the worksheet window; on the start window the
        // columns lead to "Esci", which ends the program.
        choose(u"cmdEsci"_s);
        QTRY_VERIFY(sheet.isNull());
        // The desktop gives the start window back the focus, which the
        // offscreen platform leaves to the test.
        QApplication::setActiveWindow(start);
        for (const QString& key : { u"Option1(0)"_s, u"Option2(0)"_s, u"Option3(2)"_s }) {
            choose(key);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(start.isNull());
        qInfo("%s", qPrintable(timing.report()));
        QVERIFY2(timing.allOnTime(), qPrintable(timing.report()));
        QVERIFY(timing.firstSteps() >= 5);
    }
    for (const QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));

    QStringList printed;
    for (const PdfWord& word : wordsOf(pdf))
        printed << word.text;
    const QString words = printed.join(u' ');
    QVERIFY2(words.startsWith(
                 u"Classe Nome e cognome Trova il numero o il simbolo Simboli ordinati e non ordinati"_s),
        qPrintable(words));
    // One "=" a line: twenty operations.
    QCOMPARE(printed.count(u"="_s), 20);
}

COMPONI_GUI_TEST_MAIN(TestScanningProgram)
#include "test_scanning_program.moc"
