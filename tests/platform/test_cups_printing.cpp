// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"

#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "state/program_state.h"
#include "ui/printer_choice_window.h"

#include "gui_test_main.h"
#include "private_cups_server.h"
#include "recording_message_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Prints a series of twenty exercises through QtPrinterService to a private CUPS scheduler, then
// checks both what the teacher is told and what reaches the queues. StampaEsercizio() gets the
// series, the service and a recording message box; the documents held by the scheduler or the PDF
// file on disk are turned back into text to be searched. All slots share one scheduler, started
// before the first of them, so jobs pile up and each test compares counts with those taken before
// its own print.
ProgramState seriesOfTwenty()
{
    ProgramState state;
    state.intNumeroEsercizio = 20;
    for (int i = 1; i <= 20; ++i)
        state.strEserciziEseguiti[size_t(i)] = QStringLiteral("Esercizio %1: 3 h 5 da = 350 u").arg(i);
    return state;
}

// Runs pdftotext with "-" as its output, which sends the text to standard output. If the program
// cannot be started the result is empty, and the searches of the callers fail.
QString textOf(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Printing through a real spooler: a scheduler of the test's own with two
// PDF queues.
class TestCupsPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void spoolerQueuesComeBeforeThePdfPrinter();
    void reportGoesToTheQueueChosenInTheWindow();
    void queueInTroubleGivesThePrintingProblem_data();
    void queueInTroubleGivesThePrintingProblem();
    void pdfPrinterChosenBesideQueuesTellsWhereTheFileIs();
    // Has to stay the last slot: Qt Test runs slots in the order declared here, and this one stops
    // the shared scheduler without starting it again.
    void stoppedSpoolerGivesThePrintingProblem();

private:
    PrivateCupsServer m_cups;
};

void TestCupsPrinting::initTestCase()
{
    // Aula1, given again as the second argument, is the queue a new service is expected to have as
    // its current one.
    m_cups.startWithQueues({ QStringLiteral("Aula1"), QStringLiteral("Aula2") }, QStringLiteral("Aula1"));
}

void TestCupsPrinting::spoolerQueuesComeBeforeThePdfPrinter()
{
    QtPrinterService printer;
    // The order matters to the other tests, which choose Aula2 by its index 1.
    QCOMPARE(printer.printerNames(),
        (QStringList {
            QStringLiteral("Aula1"), QStringLiteral("Aula2"), QtPrinterService::kPdfPrinterName }));
    QCOMPARE(printer.currentPrinterName(), QStringLiteral("Aula1"));
    QCOMPARE(printer.currentPrinter(), 0);
}

void TestCupsPrinting::reportGoesToTheQueueChosenInTheWindow()
{
    QtPrinterService printer;
    PrinterChoiceWindow window(printer);
    window.show();
    auto* list = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    // The queues come as the scheduler answers, after "File PDF".
    QTRY_COMPARE(list->count(), 3);
    QCOMPARE(list->itemText(1), QStringLiteral("Aula2"));

    // The list has to be open and on screen before it is sent a key.
    list->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(list->view()->window()));
    // This only moves the highlight; the Return key that follows makes the choice, as a teacher at
    // the keyboard would.
    list->view()->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCOMPARE(printer.currentPrinterName(), QStringLiteral("Aula2"));

    // Taken just before printing, since earlier slots may have left jobs in the scheduler.
    const qsizetype jobsBefore = m_cups.jobDocuments().size();
    RecordingMessageBox messages;
    StampaEsercizio(seriesOfTwenty(), printer, messages);
    QVERIFY2(messages.texts() == QStringList { queueNotice(QStringLiteral("Aula2")) },
        qPrintable(printer.errorString()));

    const QStringList jobs = m_cups.jobDocuments();
    QCOMPARE(jobs.size(), jobsBefore + 1);
    // The newest job is taken to be the last of the list; the count above has shown that exactly
    // one was added.
    const QString text = textOf(jobs.last());
    QVERIFY(text.contains(QLatin1String("SCUOLA ELEMENTARE DI")));
    QVERIFY(text.contains(QLatin1String("Componi i seguenti valori")));
    QVERIFY(text.contains(QLatin1String("Esercizio 20: 3 h 5 da = 350 u")));
    // Without "-W all" lpstat lists only jobs not yet completed, and a short print may be done
    // before the question is asked.
    const QString queued = m_cups.output(QStringLiteral("lpstat"),
        { QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), QStringLiteral("Aula2") });
    QVERIFY2(queued.contains(QLatin1String("Aula2-")), qPrintable(queued));
}

// Each row pairs the command that breaks the queue with the one that undoes it; both take the name
// of the queue.
void TestCupsPrinting::queueInTroubleGivesThePrintingProblem_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("mend");
    QTest::addColumn<QString>("message");

    QTest::newRow("queue stopped") << QStringLiteral("cupsdisable") << QStringLiteral("cupsenable")
                                   << kPrintProblemMessage;
    // A queue that refuses the job is named, so that the teacher knows
    // which printer to look at or to leave.
    QTest::newRow("queue rejects jobs")
        << QStringLiteral("cupsreject") << QStringLiteral("cupsaccept")
        << QStringLiteral(
               "Problema di stampa nella stampante utilizzata. La stampante Aula2 ha rifiutato la stampa.");
}

void TestCupsPrinting::queueInTroubleGivesThePrintingProblem()
{
    QFETCH(QString, trouble);
    QFETCH(QString, mend);
    QFETCH(QString, message);
    QtPrinterService printer;
    printer.setCurrentPrinter(1);
    // The queue breaks after it was chosen, so the print meets the trouble and not the choice.
    QVERIFY(m_cups.run(trouble, { QStringLiteral("Aula2") }));
    const qsizetype jobsBefore = m_cups.jobDocuments().size();

    RecordingMessageBox messages;
    StampaEsercizio(seriesOfTwenty(), printer, messages);
    // Mends the queue before any result is checked: a failed check leaves the slot at once, and
    // Aula2 would stay broken for the slots after it.
    QVERIFY(m_cups.run(mend, { QStringLiteral("Aula2") }));

    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, message);
    QCOMPARE(messages.messages[0].icon, MessageBox::Icon::Critical);
    QVERIFY(!printer.errorString().isEmpty());
    // The failed print must leave no document behind in the scheduler.
    QCOMPARE(m_cups.jobDocuments().size(), jobsBefore);

    // The queue works again: the next print goes through.
    messages.messages.clear();
    // Uses the same service object again, to show that an error does not stick to it.
    StampaEsercizio(seriesOfTwenty(), printer, messages);
    QVERIFY2(messages.texts() == QStringList { queueNotice(printer.currentPrinterName()) },
        qPrintable(printer.errorString()));
    // One more than at the start, not two: only the second print counts.
    QCOMPARE(m_cups.jobDocuments().size(), jobsBefore + 1);
}

void TestCupsPrinting::stoppedSpoolerGivesThePrintingProblem()
{
    QtPrinterService printer;
    // Chooses a queue while the scheduler still answers, so that the service is left holding a
    // printer that then disappears.
    printer.setCurrentPrinter(1);
    QCOMPARE(printer.currentPrinterName(), QStringLiteral("Aula2"));
    m_cups.stop();

    RecordingMessageBox messages;
    StampaEsercizio(seriesOfTwenty(), printer, messages);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, kPrintProblemMessage);
    // With the scheduler gone only "File PDF" can be listed. The chosen Aula2 is no longer among
    // the names, hence the index -1 below.
    QCOMPARE(printer.printerNames(), QStringList { QtPrinterService::kPdfPrinterName });
    QCOMPARE(printer.currentPrinter(), -1);
}

// With printers on the system, a print to "File PDF" is the teacher's
// choice: the notice tells where the file is, and nothing reaches a queue.
void TestCupsPrinting::pdfPrinterChosenBesideQueuesTellsWhereTheFileIs()
{
    QtPrinterService printer;
    // Looks the index up by name, as it depends on the number of queues: with two of them it is 2.
    printer.setCurrentPrinter(int(printer.printerNames().indexOf(QtPrinterService::kPdfPrinterName)));
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
    const qsizetype jobsBefore = m_cups.jobDocuments().size();

    RecordingMessageBox messages;
    StampaEsercizio(seriesOfTwenty(), printer, messages);
    const QString pdf = printer.lastPdfFile();
    // Checked before the message, so that a failed print shows the error of the service.
    QVERIFY2(QFileInfo(pdf).isFile(), qPrintable(printer.errorString()));
    QCOMPARE(messages.messages.size(), 1);
    // The notice names file and folder apart, and the folder is the current working one.
    QCOMPARE(messages.messages[0].text,
        QStringLiteral("La stampa è stata salvata nel file %1 nella cartella %2")
            .arg(QFileInfo(pdf).fileName(), QDir::currentPath()));
    QCOMPARE(messages.messages[0].icon, MessageBox::Icon::Information);
    QVERIFY(textOf(pdf).contains(QLatin1String("Esercizio 20: 3 h 5 da = 350 u")));
    QCOMPARE(m_cups.jobDocuments().size(), jobsBefore);
    // Removes the file from the working folder, so that repeated runs do not pile up prints.
    QVERIFY(QFile::remove(pdf));
}

COMPONI_GUI_TEST_MAIN(TestCupsPrinting)
#include "test_cups_printing.moc"
