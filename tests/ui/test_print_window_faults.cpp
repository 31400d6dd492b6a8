// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report_window.h"
#include "ui/worksheet_window.h"

#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "series/series_state.h"
#include "state/program_state.h"
#include "ui/shared_printer_choice.h"

#include "fake_printer.h"
#include "gui_test_main.h"
#include "recording_message_box.h"
#include "worksheet_window_fixture.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// A whole report of 20 lines: the font, the heading (5), size and bold,
// a position and a text per line, the end of the document.
constexpr int kReportOperations = 1 + 5 + 2 + 2 * 20 + 1;
// A whole worksheet of 30 lines: the font, the heading (6), the size of
// the copy, a position and a text per line, the end of the document.
constexpr int kWorksheetOperations = 1 + 6 + 1 + 2 * 30 + 1;

// The shared state, the series' values and the worksheet's values.
struct Work {
    ProgramState state;
    SeriesState series;
    WorksheetState sheet;
};

// What a print must leave as it found it, one "name = value" entry each,
// so that a difference names the variable and the line it is in.
QStringList printedState(const ProgramState& s, const SeriesState& series, const WorksheetState& sheet)
{
    QStringList entries;
    const std::pair<const char*, qint16> numbers[]
        = { { "intNumeroEsercizio", s.intNumeroEsercizio }, { "intRisposteEsatte", series.intRisposteEsatte },
              { "intRisposteErrate", series.intRisposteErrate }, { "intTentativi", series.intTentativi },
              { "intNumeroOperazioni", sheet.intNumeroOperazioni }, { "intRigaScheda", sheet.intRigaScheda },
              { "intCopiaScheda", qint16(sheet.intCopiaScheda) }, { "intTrova", qint16(s.intTrova) },
              { "intOrdine", qint16(s.intOrdine) }, { "intSceltaCasuale", qint16(s.intSceltaCasuale) } };
    for (const auto& [name, value] : numbers)
        entries.append(QStringLiteral("%1 = %2").arg(QLatin1String(name)).arg(value));
    const std::pair<const char*, const QString&> texts[] = { { "strTrova", s.strTrova },
        { "strTempoTotale", series.strTempoTotale }, { "strTempoParziale", series.strTempoParziale } };
    for (const auto& [name, value] : texts)
        entries.append(QStringLiteral("%1 = %2").arg(QLatin1String(name), value));
    const std::pair<const char*, const LineArray&> arrays[]
        = { { "strEserciziEseguiti", s.strEserciziEseguiti }, { "strRigheDocenti", sheet.strRigheDocenti },
              { "strRigheStampa", sheet.strRigheStampa } };
    for (const auto& [name, lines] : arrays) {
        for (int i = 0; i < kLineCount; ++i)
            entries.append(
                QStringLiteral("%1(%2) = %3").arg(QLatin1String(name)).arg(i).arg(lines[size_t(i)]));
    }
    return entries;
}

QStringList labelTexts(const QWidget* window)
{
    QStringList texts;
    for (int i = 1; i <= 30; ++i)
        texts.append(window->findChild<QLabel*>(QStringLiteral("LblOp(%1)").arg(i))->text());
    return texts;
}

QStringList printedState(const Work& work) { return printedState(work.state, work.series, work.sheet); }

// A series of 20 exercises just finished, with its log and its counters,
// after a worksheet.
Work finishedSeries()
{
    Work w;
    w.state.intNumeroEsercizio = 20;
    w.series.intRisposteEsatte = 17;
    w.series.intRisposteErrate = 4;
    w.series.intTentativi = 1;
    w.series.strTempoTotale = QStringLiteral("312");
    for (int i = 1; i <= 20; ++i) {
        w.state.strEserciziEseguiti[size_t(i)]
            = QStringLiteral("%1)  3 h  5 da  =  350 u      %2  sec.").arg(i, 2).arg(i + 9);
    }
    w.state.strEserciziEseguiti[0] = QStringLiteral("riga zero");
    w.sheet.strRigheDocenti[3] = QStringLiteral("docenti di prima");
    w.sheet.strRigheStampa[7] = QStringLiteral("stampa di prima");
    return w;
}

// A failed print shows one box: the printing problem.
void verifyOneProblemMessage(const RecordingMessageBox& box)
{
    QCOMPARE(box.messages.size(), 1);
    QCOMPARE(box.messages[0].text, kPrintProblemMessage);
    QCOMPARE(box.messages[0].icon, MessageBox::Icon::Critical);
}

} // namespace

// Both print windows on a printer that fails from one operation of the
// page on, for every operation of a whole print in turn: the window shows
// the printing problem once, stays open, keeps the series and the
// worksheet, and prints the whole page once the printer works again.
class TestPrintWindowFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportPrinterFailingFromEachOperation_data();
    void reportPrinterFailingFromEachOperation();
    void worksheetPrinterFailingFromEachOperation_data();
    void worksheetPrinterFailingFromEachOperation();
    void refusedDocumentNamesThePrinter();
};

void TestPrintWindowFaults::reportPrinterFailingFromEachOperation_data()
{
    QTest::addColumn<int>("failAt");
    for (int failAt = 1; failAt <= kReportOperations; ++failAt)
        QTest::addRow("report, operation %d of %d", failAt, kReportOperations) << failAt;
}

void TestPrintWindowFaults::reportPrinterFailingFromEachOperation()
{
    QFETCH(int, failAt);
    const Work work = finishedSeries();
    const ProgramState& state = work.state;
    const QStringList before = printedState(work);
    FakePrinter printer;
    RecordingMessageBox messages;
    SharedPrinterChoice choice(printer);
    // The window deletes itself when it closes; a print must not close it.
    QPointer<ReportWindow> window = new ReportWindow(state, printer, messages, choice);
    const auto cleanup = qScopeGuard([&window] { delete window.data(); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList shownBefore = labelTexts(window);
    QVERIFY(messages.messages.isEmpty());
    auto* print = window->findChild<QPushButton*>(QStringLiteral("Command1(1)"));

    printer.failAt = failAt;
    QTest::mouseClick(print, Qt::LeftButton);
    verifyOneProblemMessage(messages);
    // The print stopped at the operation that failed.
    QCOMPARE(printer.attempts, failAt);
    QVERIFY(!printer.operations.contains(QStringLiteral("end")));
    QVERIFY(window && window->isVisible());
    QCOMPARE(printedState(work), before);
    QCOMPARE(labelTexts(window), shownBefore);

    FakePrinter working;
    RecordingMessageBox unused;
    StampaEsercizio(state, working, unused);
    QCOMPARE(working.operations.size(), kReportOperations);

    printer.failAt = 0;
    printer.operations.clear();
    messages.messages.clear();
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
    QCOMPARE(printer.operations, working.operations);
    QCOMPARE(printedState(work), before);
}

void TestPrintWindowFaults::worksheetPrinterFailingFromEachOperation_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<int>("failAt");
    for (const char* copy : { "Alunni", "Docenti" }) {
        for (int failAt = 1; failAt <= kWorksheetOperations; ++failAt) {
            QTest::addRow("%s copy, operation %d of %d", copy, failAt, kWorksheetOperations)
                << QString::fromLatin1(copy) << failAt;
        }
    }
}

void TestPrintWindowFaults::worksheetPrinterFailingFromEachOperation()
{
    QFETCH(QString, copy);
    QFETCH(int, failAt);
    FakePrinter printer;
    // The series' values are the series engine's, which the worksheet
    // window cannot reach; they are compared with the rest all the same.
    const Work finished = finishedSeries();
    WorksheetFixture w(printer, [&finished](ProgramState& s, WorksheetState&) {
        s.intNumeroEsercizio = finished.state.intNumeroEsercizio;
    });
    QVERIFY(w.show());
    // Numbers or symbols at random, in or out of order: both kinds of line.
    w.click("Option1", 2);
    w.click("Option2", 2);
    w.click("Opt1", 2);
    w.click(w.get(QStringLiteral("CmdVisualizzaScheda") + copy));
    QPushButton* print = w.get<QPushButton>(QStringLiteral("CmdStampaScheda") + copy);
    QVERIFY(print->isVisible());
    const QStringList before = printedState(w.state, finished.series, w.sheet);
    const QStringList shownBefore = labelTexts(w.window);
    QCOMPARE(shownBefore.last(), w.sheet.strRigheStampa[30]);
    QVERIFY(w.messages.messages.isEmpty());

    printer.failAt = failAt;
    w.click(print);
    verifyOneProblemMessage(w.messages);
    QCOMPARE(printer.attempts, failAt);
    QVERIFY(!printer.operations.contains(QStringLiteral("end")));
    QVERIFY(w.window && w.window->isVisible());
    QVERIFY(print->isVisible());
    QCOMPARE(printedState(w.state, finished.series, w.sheet), before);
    QCOMPARE(labelTexts(w.window), shownBefore);

    FakePrinter working;
    RecordingMessageBox unused;
    StampaScheda(w.sheet, working, unused, w.text("Label1"), w.text("Label2"));
    QCOMPARE(working.operations.size(), kWorksheetOperations);

    printer.failAt = 0;
    printer.operations.clear();
    w.messages.messages.clear();
    w.click(print);
    QCOMPARE(w.messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
    QCOMPARE(printer.operations, working.operations);
    QCOMPARE(printedState(w.state, finished.series, w.sheet), before);
}

// A printer that refuses the page when it is sent: both windows show the
// printing problem and the name of the printer that refused it.
void TestPrintWindowFaults::refusedDocumentNamesThePrinter()
{
    const QString refused = QStringLiteral(
        "Problema di stampa nella stampante utilizzata. La stampante Aula 3 ha rifiutato la stampa.");
    FakePrinter printer;
    printer.printers[0].name = QStringLiteral("Aula 3");
    printer.refuses = true;

    const ProgramState state = finishedSeries().state;
    RecordingMessageBox messages;
    SharedPrinterChoice choice(printer);
    QPointer<ReportWindow> report = new ReportWindow(state, printer, messages, choice);
    const auto cleanup = qScopeGuard([&report] { delete report.data(); });
    report->show();
    QVERIFY(QTest::qWaitForWindowExposed(report));
    printer.failAt = kReportOperations;
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, refused);
    QCOMPARE(messages.messages[0].icon, MessageBox::Icon::Critical);

    printer.operations.clear();
    printer.attempts = 0;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    w.viewThirtyPupilLines();
    printer.failAt = kWorksheetOperations;
    w.click("CmdStampaSchedaAlunni");
    QCOMPARE(w.messages.messages.size(), 1);
    QCOMPARE(w.messages.messages[0].text, refused);
}

COMPONI_GUI_TEST_MAIN(TestPrintWindowFaults)
#include "test_print_window_faults.moc"
