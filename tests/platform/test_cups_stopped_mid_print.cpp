#include "platform/qt_printer_service.h"

#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "printing/worksheet_print.h"
#include "state/program_state.h"

#include "gui_test_main.h"
#include "pdf_words.h"
#include "private_cups_server.h"
#include "recording_message_box.h"
#include "scheduler_stopping_printer.h"

#include <QDir>

#include <functional>

namespace {

using Print = std::function<void(PrinterService&, MessageBox&)>;

// A report of two lines: the font, the heading (5), size and bold, a
// position and a text per line, the end: 13 operations.
constexpr int kReportOperations = 1 + 5 + 2 + 2 * 2 + 1;

void printReport(PrinterService& printer, MessageBox& messages)
{
    ProgramState s;
    s.intNumeroEsercizio = 2;
    s.strEserciziEseguiti[1] = QStringLiteral("Esercizio1 3 h 5 da = 350 u");
    s.strEserciziEseguiti[2] = QStringLiteral("Esercizio2 4 k 2 u = 4.002 u");
    StampaEsercizio(s, printer, messages);
}

// A teacher copy of three lines: the font, the heading (6), the size of
// the copy, a position and a text per line, the end: 15 operations.
constexpr int kWorksheetOperations = 1 + 6 + 1 + 2 * 3 + 1;

void printWorksheet(PrinterService& printer, MessageBox& messages)
{
    ProgramState s;
    s.intCopiaScheda = 2;
    s.intNumeroOperazioni = 3;
    for (int i = 1; i <= 3; ++i)
        s.strRigheStampa[size_t(i)] = QStringLiteral("Riga%1 3 h 5 da = ...... u (R. 350)").arg(i);
    StampaScheda(s, printer, messages, QStringLiteral("Trova il numero"), QStringLiteral("Simboli ordinati"));
}

QStringList wordTexts(const QString& pdf)
{
    QStringList texts;
    for (const PdfWord& word : wordsOf(pdf))
        texts.append(word.text);
    return texts;
}

QStringList pdfFilesOfTheWorkingFolder() { return QDir::current().entryList({ QStringLiteral("*.pdf") }); }

} // namespace

Q_DECLARE_METATYPE(Print)

// The scheduler stopped in the middle of a print, at each operation of the
// page in turn, with the real printer service on a scheduler of the test's
// own: the print reports the printing problem, no job reaches the queue and
// no PDF file stands in for it; once the scheduler runs again, the next
// print goes through.
class TestCupsStoppedMidPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void schedulerStoppedAtEachOperation_data();
    void schedulerStoppedAtEachOperation();

private:
    PrivateCupsServer m_cups;
};

void TestCupsStoppedMidPrint::initTestCase()
{
    if (const QString why = m_cups.start(); !why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no scheduler of our own can run here: ") + why));
    QVERIFY(m_cups.addPdfQueue(QStringLiteral("Aula1")));
    QVERIFY(m_cups.run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), QStringLiteral("Aula1") }));
}

// A row that failed with the scheduler stopped leaves it to the next one.
void TestCupsStoppedMidPrint::init()
{
    if (!m_cups.running())
        QCOMPARE(m_cups.start(), QString());
}

void TestCupsStoppedMidPrint::schedulerStoppedAtEachOperation_data()
{
    QTest::addColumn<Print>("print");
    QTest::addColumn<QString>("firstWord");
    QTest::addColumn<int>("stopAt");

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
        for (int stopAt = 1; stopAt <= p.operations; ++stopAt) {
            QTest::addRow("%s, stopped before operation %d of %d", p.name, stopAt, p.operations)
                << p.print << QString::fromLatin1(p.firstWord) << stopAt;
        }
    }
}

void TestCupsStoppedMidPrint::schedulerStoppedAtEachOperation()
{
    QFETCH(Print, print);
    QFETCH(QString, firstWord);
    QFETCH(int, stopAt);

    QtPrinterService service;
    QCOMPARE(service.currentPrinterName(), QStringLiteral("Aula1"));
    const qsizetype jobsBefore = m_cups.jobDocuments().size();
    SchedulerStoppingPrinter printer(service, m_cups, stopAt);
    RecordingMessageBox messages;
    print(printer, messages);

    QVERIFY(printer.stopped);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, kMessaggioProblemaStampa);
    QVERIFY(!service.errorString().isEmpty());
    // The page was not sent to the PDF printer instead.
    QCOMPARE(service.lastPdfFile(), QString());
    QCOMPARE(pdfFilesOfTheWorkingFolder(), QStringList());
    QCOMPARE(service.currentPrinterName(), QStringLiteral("Aula1"));

    QCOMPARE(m_cups.start(), QString());
    QCOMPARE(m_cups.jobDocuments().size(), jobsBefore);

    // The same service prints again, to the same queue, once it is back.
    messages.messages.clear();
    print(service, messages);
    QVERIFY2(messages.messages.isEmpty(), qPrintable(service.errorString()));
    const QStringList jobs = m_cups.jobDocuments();
    QCOMPARE(jobs.size(), jobsBefore + 1);
    QCOMPARE(wordTexts(jobs.last()).value(0), firstWord);
    QCOMPARE(pdfFilesOfTheWorkingFolder(), QStringList());
}

COMPONI_GUI_TEST_MAIN(TestCupsStoppedMidPrint)
#include "test_cups_stopped_mid_print.moc"
