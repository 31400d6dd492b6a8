// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"

#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"

#include "gui_test_main.h"
#include "pdf_words.h"
#include "private_cups_server.h"
#include "recording_message_box.h"
#include "scheduler_stopping_printer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// A print whose first line is `tag`, so that its page can be told apart
// from the pages of earlier rows.
using Print = std::function<void(PrinterService&, MessageBox&, const QString& tag)>;

// A report of two lines: the font, the heading (5), size and bold, a
// position and a text per line, the end: 13 operations.
constexpr int kReportOperations = 1 + 5 + 2 + 2 * 2 + 1;

void printReport(PrinterService& printer, MessageBox& messages, const QString& tag)
{
    ProgramState s;
    s.intNumeroEsercizio = 2;
    s.strEserciziEseguiti[1] = tag;
    s.strEserciziEseguiti[2] = QStringLiteral("Esercizio2 4 k 2 u = 4.002 u");
    StampaEsercizio(s, printer, messages);
}

// A teacher copy of three lines: the font, the heading (6), the size of
// the copy, a position and a text per line, the end: 15 operations.
constexpr int kWorksheetOperations = 1 + 6 + 1 + 2 * 3 + 1;

void printWorksheet(PrinterService& printer, MessageBox& messages, const QString& tag)
{
    WorksheetState s;
    s.intCopiaScheda = WorksheetCopy::Teacher;
    s.intNumeroOperazioni = 3;
    s.strRigheStampa[1] = tag;
    for (int i = 2; i <= 3; ++i)
        s.strRigheStampa[size_t(i)] = QStringLiteral("Riga%1 3 h 5 da = ...... u (R. 350)").arg(i);
    StampaScheda(s, printer, messages, QStringLiteral("Trova il numero"), QStringLiteral("Simboli ordinati"));
}

// The words of the newest job document, or nothing before the first job.
QStringList wordsOfTheLastJob(const PrivateCupsServer& cups)
{
    const QStringList jobs = cups.jobDocuments();
    QStringList texts;
    if (!jobs.isEmpty()) {
        for (const PdfWord& word : wordsOf(jobs.last()))
            texts.append(word.text);
    }
    return texts;
}

// How the scheduler goes away: it ends as asked, it is killed as in a
// crash, or it hangs and answers nothing until it is let go on.
enum class Stop { Terminated, Killed, Frozen };

const char* stopName(Stop how)
{
    switch (how) {
    case Stop::Terminated:
        return "stopped";
    case Stop::Killed:
        return "killed";
    case Stop::Frozen:
        return "frozen";
    }
    return "";
}

QStringList pdfFilesOfTheWorkingFolder() { return QDir::current().entryList({ QStringLiteral("*.pdf") }); }

} // namespace

Q_DECLARE_METATYPE(Print)
Q_DECLARE_METATYPE(Stop)

// The scheduler stopped, killed as in a crash, or frozen in the middle of a
// print, at each operation of the page in turn, with the real printer service on a scheduler of the test's
// own: the print reports the printing problem, no job reaches the queue and
// no PDF file stands in for it; once the scheduler runs again, the next
// print goes through. A print to "File PDF" goes through at once.
class TestCupsStoppedMidPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void schedulerStoppedAtEachOperation_data();
    void schedulerStoppedAtEachOperation();
    void frozenSchedulerAtStartLeavesThePdfPrinter();

private:
    void stopScheduler(Stop how);
    static void verifyPrintedToPdf(const QtPrinterService& service, const RecordingMessageBox& messages,
        const QString& tag, const QString& firstWord, qint64 milliseconds);

    PrivateCupsServer m_cups;
};

void TestCupsStoppedMidPrint::initTestCase()
{
    m_cups.startWithQueues({ QStringLiteral("Aula1") }, QStringLiteral("Aula1"));
}

void TestCupsStoppedMidPrint::stopScheduler(Stop how)
{
    switch (how) {
    case Stop::Terminated:
        m_cups.stop();
        break;
    case Stop::Killed:
        m_cups.crash();
        break;
    case Stop::Frozen:
        m_cups.freeze();
        break;
    }
}

// The page of a print to "File PDF" is in its file at once (within 2 s,
// where asking the frozen scheduler held the print back for a minute),
// and the notice says where; the file is removed for the rows that follow.
void TestCupsStoppedMidPrint::verifyPrintedToPdf(const QtPrinterService& service,
    const RecordingMessageBox& messages, const QString& tag, const QString& firstWord, qint64 milliseconds)
{
    QVERIFY2(milliseconds < 2000, qPrintable(QStringLiteral("%1 ms").arg(milliseconds)));
    const QString pdf = service.lastPdfFile();
    QVERIFY2(QFileInfo(pdf).isFile(), qPrintable(service.errorString()));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text,
        QStringLiteral("La stampa è stata salvata nel file %1 nella cartella %2")
            .arg(QFileInfo(pdf).fileName(), QDir::currentPath()));
    QStringList words;
    for (const PdfWord& word : wordsOf(pdf))
        words.append(word.text);
    QCOMPARE(words.value(0), firstWord);
    QVERIFY(words.contains(tag));
    QVERIFY(QFile::remove(pdf));
}

// A row that failed with the scheduler stopped or frozen leaves it to the
// next one.
void TestCupsStoppedMidPrint::init()
{
    m_cups.thaw();
    if (!m_cups.running())
        QCOMPARE(m_cups.start(), QString());
}

void TestCupsStoppedMidPrint::schedulerStoppedAtEachOperation_data()
{
    QTest::addColumn<Print>("print");
    QTest::addColumn<QString>("firstWord");
    QTest::addColumn<Stop>("how");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<bool>("toPdf");

    const struct {
        const char* name;
        Print print;
        const char* firstWord;
        int operations;
    } prints[] = {
        { "report", printReport, "SCUOLA", kReportOperations },
        { "worksheet", printWorksheet, "Classe", kWorksheetOperations },
    };
    for (const auto& p : prints) {
        for (const Stop how : { Stop::Terminated, Stop::Killed }) {
            for (int stopAt = 1; stopAt <= p.operations; ++stopAt) {
                QTest::addRow("%s, %s before operation %d of %d", p.name, stopName(how), stopAt, p.operations)
                    << p.print << QString::fromLatin1(p.firstWord) << how << stopAt << false;
            }
        }
        // A frozen scheduler makes each print wait for its answer a while:
        // before the first operation and before the page is sent.
        for (const int stopAt : { 1, p.operations }) {
            QTest::addRow(
                "%s, %s before operation %d of %d", p.name, stopName(Stop::Frozen), stopAt, p.operations)
                << p.print << QString::fromLatin1(p.firstWord) << Stop::Frozen << stopAt << false;
        }
        // "File PDF" needs no print system: a frozen scheduler neither
        // holds its print back nor stops it.
        for (const int stopAt : { 1, p.operations }) {
            QTest::addRow("%s to File PDF, %s before operation %d of %d", p.name, stopName(Stop::Frozen),
                stopAt, p.operations)
                << p.print << QString::fromLatin1(p.firstWord) << Stop::Frozen << stopAt << true;
        }
    }
}

void TestCupsStoppedMidPrint::schedulerStoppedAtEachOperation()
{
    QFETCH(Print, print);
    QFETCH(QString, firstWord);
    QFETCH(Stop, how);
    QFETCH(int, stopAt);
    QFETCH(bool, toPdf);
    const QString tag = QStringLiteral("Stampa%1%2").arg(int(how)).arg(stopAt) + firstWord;

    QtPrinterService service;
    QCOMPARE(service.currentPrinterName(), QStringLiteral("Aula1"));
    if (toPdf)
        service.setCurrentPrinter(int(service.printerNames().indexOf(QtPrinterService::kPdfPrinterName)));
    SchedulerStoppingPrinter printer(
        service, [this, how] { stopScheduler(how); }, stopAt);
    RecordingMessageBox messages;
    QElapsedTimer clock;
    clock.start();
    print(printer, messages, tag);
    const qint64 milliseconds = clock.elapsed();

    QVERIFY(printer.stopped);
    if (toPdf) {
        verifyPrintedToPdf(service, messages, tag, firstWord, milliseconds);
        return;
    }
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, kPrintProblemMessage);
    QVERIFY(!service.errorString().isEmpty());
    // The page was not sent to the PDF printer instead.
    QCOMPARE(service.lastPdfFile(), QString());
    QCOMPARE(pdfFilesOfTheWorkingFolder(), QStringList());
    QCOMPARE(service.currentPrinterName(), QStringLiteral("Aula1"));

    // Nor did it reach the queue, not even once the scheduler is back.
    if (how == Stop::Frozen)
        m_cups.thaw();
    else
        QCOMPARE(m_cups.start(), QString());
    QVERIFY(!wordsOfTheLastJob(m_cups).contains(tag));

    // The same service prints again, to the same queue.
    messages.messages.clear();
    print(service, messages, tag);
    QVERIFY2(messages.texts() == QStringList { queueNotice(QStringLiteral("Aula1")) },
        qPrintable(service.errorString()));
    const QStringList words = wordsOfTheLastJob(m_cups);
    QCOMPARE(words.value(0), firstWord);
    QVERIFY(words.contains(tag));
    QCOMPARE(pdfFilesOfTheWorkingFolder(), QStringList());
}

// A program started while the scheduler hangs does not hang with it: it
// finds no system printer, as when there is no print service at all.
void TestCupsStoppedMidPrint::frozenSchedulerAtStartLeavesThePdfPrinter()
{
    m_cups.freeze();
    {
        QtPrinterService service;
        QCOMPARE(service.currentPrinterName(), QtPrinterService::kPdfPrinterName);
        QCOMPARE(service.printerNames(), QStringList { QtPrinterService::kPdfPrinterName });
    }
    m_cups.thaw();
    QtPrinterService service;
    QCOMPARE(service.currentPrinterName(), QStringLiteral("Aula1"));
    QCOMPARE(
        service.printerNames(), (QStringList { QStringLiteral("Aula1"), QtPrinterService::kPdfPrinterName }));
}

COMPONI_GUI_TEST_MAIN(TestCupsStoppedMidPrint)
#include "test_cups_stopped_mid_print.moc"
