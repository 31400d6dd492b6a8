// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet_window.h"

#include "ui/printer_choice_window.h"

#include "platform/qt_printer_service.h"
#include "printing/print_messages.h"

#include "combo_choice.h"
#include "gui_test_main.h"
#include "pdf_words.h"
#include "private_cups_server.h"
#include "scheduler_stopping_printer.h"
#include "worksheet_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

QStringList linesOf(const LineArray& lines) { return QStringList(lines.begin(), lines.end()); }

// What the worksheet window holds of a worksheet of 30 lines.
struct Worksheet {
    explicit Worksheet(const WorksheetFixture& w)
        : pupil(linesOf(w.state.strEserciziEseguiti))
        , teacher(linesOf(w.sheet.strRigheDocenti))
        , print(linesOf(w.sheet.strRigheStampa))
        , operations(w.sheet.intNumeroOperazioni)
        , copy(int(w.sheet.intCopiaScheda))
    {
    }
    QStringList pupil;
    QStringList teacher;
    QStringList print;
    int operations;
    int copy;
};

void verifySame(const Worksheet& after, const Worksheet& before)
{
    QCOMPARE(after.pupil, before.pupil);
    QCOMPARE(after.teacher, before.teacher);
    QCOMPARE(after.print, before.print);
    QCOMPARE(after.operations, before.operations);
    QCOMPARE(after.copy, before.copy);
}

// How the scheduler goes while the teacher works: it hangs (its process
// stopped), it is killed as in a crash, or there is none from the start.
enum class Gone { Frozen, Killed, Absent };

// The printer window's look-up asks the scheduler for a few milliseconds:
// the scheduler goes at a random moment of this span after the window
// opened, before, during or after the look-up's questions.
constexpr int kGoingSpanMicroseconds = 300'000;
// A print to a queue of a scheduler that hangs ends with the printing
// problem within this time.
constexpr qint64 kQueueBoundMs = 12000;
// Each step of the teacher's is answered within this time, whatever the
// scheduler does meanwhile: any question to a frozen scheduler takes three
// seconds before it is given up, so a step that asked one goes beyond it.
// (Alone on the machine, each step takes a few tens of milliseconds.)
constexpr qint64 kAnswerBoundMs = 2500;

double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

} // namespace

Q_DECLARE_METATYPE(Gone)

// The worksheet window printing a pupil copy of 30 lines through a real
// spooler, a scheduler of the test's own, which stops at one moment of the
// print: the window shows the printing problem, keeps the worksheet and
// prints it once the scheduler runs again.
class TestWorksheetWindowCups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void schedulerStoppedDuringThePrint_data();
    void schedulerStoppedDuringThePrint();
    void fileChosenWhileTheSchedulerGoes_data();
    void fileChosenWhileTheSchedulerGoes();
    void queuePrintOnAFrozenScheduler_data();
    void queuePrintOnAFrozenScheduler();

private:
    // One teacher's round: how long each step took, and what went wrong.
    struct Round {
        qint64 choosingMs = -1;
        qint64 printingMs = -1;
        qint64 closingMs = -1;
        QString fault;
    };
    Round printToFileRound(Gone how, int goingAfterMicroseconds, int choosingAfterMilliseconds);

    PrivateCupsServer m_cups;
};

void TestWorksheetWindowCups::initTestCase()
{
    m_cups.startWithQueues({ QStringLiteral("Aula1") }, QStringLiteral("Aula1"));
}

// A row that failed with the scheduler stopped leaves it to the next one.
void TestWorksheetWindowCups::init()
{
    if (!m_cups.running())
        QCOMPARE(m_cups.start(), QString());
}

void TestWorksheetWindowCups::schedulerStoppedDuringThePrint_data()
{
    // Operation 1 is the font, 4 the class and name line, 9 and 10 the
    // position and text of line 1, 67 and 68 those of line 30, 69 the end.
    QTest::addColumn<int>("stopAt");
    QTest::newRow("before the font is chosen") << 1;
    QTest::newRow("before the class and name line") << 4;
    QTest::newRow("before the text of line 1") << 10;
    QTest::newRow("between the position and the text of line 30") << 68;
    QTest::newRow("every line collected, before the page is sent") << 69;
}

void TestWorksheetWindowCups::schedulerStoppedDuringThePrint()
{
    QFETCH(int, stopAt);
    QtPrinterService service;
    QCOMPARE(service.currentPrinterName(), QStringLiteral("Aula1"));
    SchedulerStoppingPrinter printer(
        service, [this] { m_cups.stop(); }, stopAt);
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    w.viewThirtyPupilLines();
    const Worksheet before(w);
    const qsizetype jobsBefore = m_cups.jobDocuments().size();

    w.click("CmdStampaSchedaAlunni");
    QVERIFY(printer.stopped);
    QCOMPARE(w.messages.messages.size(), 1);
    QCOMPARE(w.messages.messages[0].text, kPrintProblemMessage);
    QVERIFY(!service.errorString().isEmpty());
    QCOMPARE(service.lastPdfFile(), QString());
    QVERIFY(w.window && w.window->isVisible());
    verifySame(Worksheet(w), before);

    QCOMPARE(m_cups.start(), QString());
    QCOMPARE(m_cups.jobDocuments().size(), jobsBefore);
    w.messages.messages.clear();
    w.click("CmdStampaSchedaAlunni");
    QVERIFY2(w.messages.texts() == QStringList { queueNotice(QStringLiteral("Aula1")) },
        qPrintable(w.messages.texts().join(u' ') + service.errorString()));
    const QStringList jobs = m_cups.jobDocuments();
    QCOMPARE(jobs.size(), jobsBefore + 1);
    // The whole worksheet made before the failure is on the page: its
    // words, in whatever order the reader takes the columns.
    QStringList words;
    for (const PdfWord& word : wordsOf(jobs.last()))
        words.append(word.text);
    QStringList expected { QStringLiteral("Classe"), QStringLiteral("Nome"), QStringLiteral("e"),
        QStringLiteral("cognome") };
    expected << w.text("Label1").split(u' ') << w.text("Label2").split(u' ');
    for (int i = 1; i <= 30; ++i)
        expected << before.print[i].split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(words.value(0), QStringLiteral("Classe"));
    words.sort();
    expected.sort();
    QCOMPARE(words, expected);
    verifySame(Worksheet(w), before);
}

void TestWorksheetWindowCups::fileChosenWhileTheSchedulerGoes_data()
{
    QTest::addColumn<Gone>("how");
    QTest::newRow("frozen") << Gone::Frozen;
    QTest::newRow("killed") << Gone::Killed;
    QTest::newRow("absent") << Gone::Absent;
}

// The teacher opens the printer window, so that its look-up starts,
// chooses "File PDF", closes the window and views the pupil copy; the
// scheduler hangs, crashes or is not there at all, at a random moment from
// the window's opening on; then the teacher prints. Every round the file is
// there at once, and the window goes on taking keys.
void TestWorksheetWindowCups::fileChosenWhileTheSchedulerGoes()
{
    QFETCH(Gone, how);
    constexpr int kRounds = 50;
    if (how == Gone::Absent)
        m_cups.stop();
    QRandomGenerator random(20261219);
    QList<qint64> printing;
    QList<qint64> choosing;
    for (int round = 0; round < kRounds; ++round) {
        const int goingAfter = int(random.bounded(kGoingSpanMicroseconds));
        const int choosingAfter = int(random.bounded(200));
        const Round r = printToFileRound(how, goingAfter, choosingAfter);
        const QString where = QStringLiteral("round %1, the scheduler going %2 us and the choice %3 ms after "
                                             "the window opened: choice %4 ms, print %5 ms, closing %6 ms. ")
                                  .arg(round)
                                  .arg(goingAfter)
                                  .arg(choosingAfter)
                                  .arg(r.choosingMs)
                                  .arg(r.printingMs)
                                  .arg(r.closingMs);
        QVERIFY2(r.printingMs >= 0 && r.fault.isEmpty(), qPrintable(where + r.fault));
        QVERIFY2(r.choosingMs < kAnswerBoundMs, qPrintable(where));
        QVERIFY2(r.printingMs < kAnswerBoundMs, qPrintable(where));
        QVERIFY2(r.closingMs < kAnswerBoundMs, qPrintable(where));
        if (r.printingMs > 150)
            qInfo("slow: %s", qPrintable(where));
        printing.append(r.printingMs);
        choosing.append(r.choosingMs);
    }
    qInfo("%d rounds, scheduler %s: the PDF in its file %.0f ms (median), %lld ms (most) after the key; "
          "the choice of \"File PDF\" taken in %.0f ms (median), %lld ms (most)",
        kRounds, QTest::currentDataTag(), median(printing),
        *std::max_element(printing.begin(), printing.end()), median(choosing),
        *std::max_element(choosing.begin(), choosing.end()));
}

TestWorksheetWindowCups::Round TestWorksheetWindowCups::printToFileRound(
    Gone how, int goingAfterMicroseconds, int choosingAfterMilliseconds)
{
    Round round;
    if (how != Gone::Absent) {
        m_cups.thaw();
        if (!m_cups.running() && !m_cups.start().isEmpty())
            return round;
    }
    const pid_t scheduler = pid_t(m_cups.processId());
    QElapsedTimer clock;
    {
        QtPrinterService service;
        WorksheetFixture w(service);
        if (!w.show())
            return round;
        w.window->findChild<QAction*>(QStringLiteral("mnuStampante"))->trigger();
        std::thread going([how, scheduler, goingAfterMicroseconds] {
            std::this_thread::sleep_for(std::chrono::microseconds(goingAfterMicroseconds));
            if (how != Gone::Absent)
                ::kill(scheduler, how == Gone::Frozen ? SIGSTOP : SIGKILL);
        });
        PrinterChoiceWindow* choice = w.printerChoice.window();
        QTest::qWait(choosingAfterMilliseconds);
        clock.start();
        chooseInList(
            choice->findChild<QComboBox*>(QStringLiteral("Combo1")), QtPrinterService::kPdfPrinterName);
        round.choosingMs = clock.elapsed();
        QTest::mouseClick(choice->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        w.click("Option1", 0);
        w.click("Option2", 0);
        w.click("Opt1", 0);
        w.click("CmdVisualizzaSchedaAlunni");
        going.join();
        clock.restart();
        w.click("CmdStampaSchedaAlunni");
        round.printingMs = clock.elapsed();
        const QString file = service.lastPdfFile();
        if (file.isEmpty())
            round.fault = service.errorString() + u' ' + w.messages.texts().join(u' ');
        else if (w.messages.texts() != QStringList { pdfFileNotice(file, false) })
            round.fault = QStringLiteral("notice: ") + w.messages.texts().join(u' ');
        else if (const QList<PdfWord> words = wordsOf(file); words.isEmpty() || words[0].text != u"Classe")
            round.fault = QStringLiteral("the file does not hold the worksheet");
        QFile::remove(file);
        // The window takes the next key at once.
        const QWidget* before = w.focused();
        w.key(Qt::Key_Tab);
        if (w.focused() == before)
            round.fault += QStringLiteral(" Tab moved no focus");
        clock.restart();
    }
    round.closingMs = clock.elapsed();
    return round;
}

void TestWorksheetWindowCups::queuePrintOnAFrozenScheduler_data()
{
    QTest::addColumn<int>("freezingAfterMs");
    QTest::newRow("frozen before the key") << -1;
    for (const int after : { 0, 5, 20, 60 })
        QTest::addRow("frozen %d ms after the key", after) << after;
}

// The teacher prints to the queue while the scheduler hangs: the printing
// problem comes within a bound, and meanwhile the window takes every key
// (a Tab every 100 ms moves the focus on at once).
void TestWorksheetWindowCups::queuePrintOnAFrozenScheduler()
{
    QFETCH(int, freezingAfterMs);
    m_cups.thaw();
    QtPrinterService service;
    QCOMPARE(service.currentPrinterName(), QStringLiteral("Aula1"));
    WorksheetFixture w(service);
    QVERIFY(w.show());
    w.viewThirtyPupilLines();
    const pid_t scheduler = pid_t(m_cups.processId());
    if (freezingAfterMs < 0)
        m_cups.freeze();

    QElapsedTimer clock;
    QList<qint64> answeredKeys;
    QTimer keys;
    keys.setInterval(100);
    connect(&keys, &QTimer::timeout, w.window, [&] {
        const QWidget* before = w.focused();
        w.key(Qt::Key_Tab);
        if (w.focused() != before)
            answeredKeys.append(clock.elapsed());
    });
    std::thread freezing([scheduler, freezingAfterMs] {
        if (freezingAfterMs < 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(freezingAfterMs));
        ::kill(scheduler, SIGSTOP);
    });
    clock.start();
    keys.start();
    w.click("CmdStampaSchedaAlunni");
    const qint64 toMessage = clock.elapsed();
    keys.stop();
    freezing.join();
    m_cups.thaw();

    // A print that reached the scheduler before it stopped is the one
    // case that goes through.
    const QStringList expected { kPrintProblemMessage };
    if (w.messages.texts() != expected)
        QCOMPARE(w.messages.texts(), QStringList { queueNotice(QStringLiteral("Aula1")) });
    QVERIFY2(toMessage < kQueueBoundMs, qPrintable(QString::number(toMessage)));
    qint64 longestGap = answeredKeys.value(0, toMessage);
    for (qsizetype i = 1; i < answeredKeys.size(); ++i)
        longestGap = qMax(longestGap, answeredKeys[i] - answeredKeys[i - 1]);
    qInfo("%s after %lld ms; %d keys answered meanwhile, at most %lld ms apart",
        qPrintable(w.messages.texts().join(u' ')), toMessage, int(answeredKeys.size()), longestGap);
    if (toMessage > 1000)
        QVERIFY2(longestGap < 500, qPrintable(QString::number(longestGap)));
}

COMPONI_GUI_TEST_MAIN(TestWorksheetWindowCups)
#include "test_worksheet_window_cups.moc"
