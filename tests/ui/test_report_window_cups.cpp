// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report_window.h"

#include "platform/qt_printer_service.h"
#include "printing/print_messages.h"
#include "state/program_state.h"
#include "ui/printer_choice_window.h"
#include "ui/shared_printer_choice.h"

#include "combo_choice.h"
#include "gui_test_main.h"
#include "menu_entry.h"
#include "pdf_words.h"
#include "private_cups_server.h"
#include "recording_message_box.h"

#include <QPointer>
#include <QPushButton>

namespace {

// Prints the report window's page through a private scheduler, then checks what the user is told
// and what reached the queue. The scheduler is started once for the class, while each test gets a
// new printer service, printer choice and window over the same series. Both tests pick Aula2
// through the menu and press the print button; one reads back the job's PDF, the other stops the
// scheduler first and expects the problem message. Nothing starts the scheduler again, so that
// second test has to stay last.
QString logLine(int i) { return QStringLiteral("Esercizio%1 3 h 5 da = 350 u").arg(i); }

ProgramState seriesOfTwenty()
{
    ProgramState state;
    state.intNumeroEsercizio = 20;
    // Entries are filled from index 1; index 0 is left alone. The number is joined to its word, so
    // Esercizio1 can be looked up as a whole word and is not confused with Esercizio10.
    for (int i = 1; i <= 20; ++i)
        state.strEserciziEseguiti[size_t(i)] = logLine(i);
    return state;
}

} // namespace

// The report window printing through a real spooler: a scheduler of the
// test's own with two PDF queues, the second chosen in the printer window
// that the report window's menu opens.
class TestReportWindowCups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reportReachesTheQueueChosenFromTheMenu();
    void stoppedSpoolerGivesThePrintingProblem();

private:
    void openPrinterMenu();
    void print();

    PrivateCupsServer m_cups;
    ProgramState m_state = seriesOfTwenty();
    std::unique_ptr<QtPrinterService> m_printer;
    std::unique_ptr<SharedPrinterChoice> m_choice;
    RecordingMessageBox m_messages;
    QPointer<ReportWindow> m_window;
};

void TestReportWindowCups::initTestCase()
{
    m_cups.startWithQueues({ QStringLiteral("Aula1"), QStringLiteral("Aula2") }, QStringLiteral("Aula1"));
}

void TestReportWindowCups::init()
{
    m_printer = std::make_unique<QtPrinterService>();
    m_choice = std::make_unique<SharedPrinterChoice>(*m_printer);
    // The message box lives as long as the class, so messages of an earlier test would upset the
    // checks on emptiness and count.
    m_messages.messages.clear();
    m_window = new ReportWindow(m_state, *m_printer, m_messages, *m_choice);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_messages.messages.isEmpty());
}

void TestReportWindowCups::cleanup()
{
    // Reverse order of init(): the window was built on the choice and the printer, and the choice
    // on the printer. If the window is already gone the pointer is null, and deleting null does
    // nothing.
    delete m_window.data();
    m_choice.reset();
    m_printer.reset();
}

void TestReportWindowCups::openPrinterMenu() { clickMenuEntry(m_window, QStringLiteral("mnuScegli")); }

void TestReportWindowCups::print()
{
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
}

void TestReportWindowCups::reportReachesTheQueueChosenFromTheMenu()
{
    openPrinterMenu();
    PrinterChoiceWindow* printerWindow = m_choice->window();
    QVERIFY(printerWindow);
    QVERIFY(QTest::qWaitForWindowExposed(printerWindow));
    auto* list = printerWindow->findChild<QComboBox*>(QStringLiteral("Combo1"));
    // The queues come as the scheduler answers, after "File PDF".
    QTRY_COMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), QStringLiteral("Aula1"));
    QCOMPARE(list->itemText(1), QStringLiteral("Aula2"));
    QCOMPARE(list->itemText(2), QtPrinterService::kPdfPrinterName);

    chooseInList(list, 1);
    QCOMPARE(m_printer->currentPrinterName(), QStringLiteral("Aula2"));
    // Counted first, so that the test asks for one new job whatever the scheduler already holds.
    const qsizetype jobsBefore = m_cups.jobDocuments().size();
    print();
    QVERIFY2(m_messages.texts() == QStringList { queueNotice(QStringLiteral("Aula2")) },
        qPrintable(m_messages.texts().join(u' ') + m_printer->errorString()));

    const QStringList jobs = m_cups.jobDocuments();
    QCOMPARE(jobs.size(), jobsBefore + 1);
    QStringList texts;
    for (const PdfWord& word : wordsOf(jobs.last()))
        texts.append(word.text);
    const QStringList heading { QStringLiteral("SCUOLA"), QStringLiteral("ELEMENTARE"), QStringLiteral("DI"),
        QStringLiteral("Componi") };
    QCOMPARE(texts.mid(0, 4), heading);
    QVERIFY(texts.contains(QStringLiteral("Esercizio1")));
    QVERIFY(texts.contains(QStringLiteral("Esercizio20")));
    // Without "-W all" lpstat lists only unfinished jobs, and a fast queue may have completed this
    // one. Job names are the queue's name, a hyphen and a number.
    const QString queued = m_cups.output(QStringLiteral("lpstat"),
        { QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), QStringLiteral("Aula2") });
    QVERIFY2(queued.contains(QLatin1String("Aula2-")), qPrintable(queued));
}

void TestReportWindowCups::stoppedSpoolerGivesThePrintingProblem()
{
    openPrinterMenu();
    auto* list = m_choice->window()->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QTRY_COMPARE(list->count(), 3);
    chooseInList(list, 1);
    QCOMPARE(m_printer->currentPrinterName(), QStringLiteral("Aula2"));
    // Stopped only after the choice, because the list is filled from the scheduler's answer.
    m_cups.stop();

    print();
    QCOMPARE(m_messages.messages.size(), 1);
    QCOMPARE(m_messages.messages[0].text, kPrintProblemMessage);
    QVERIFY(m_window && m_window->isVisible());
}

COMPONI_GUI_TEST_MAIN(TestReportWindowCups)
#include "test_report_window_cups.moc"
