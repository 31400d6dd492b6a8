// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet_window.h"

#include "platform/qt_printer_service.h"
#include "printing/print_messages.h"

#include "gui_test_main.h"
#include "pdf_words.h"
#include "private_cups_server.h"
#include "scheduler_stopping_printer.h"
#include "worksheet_window_fixture.h"

#include <QPushButton>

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

} // namespace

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

private:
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

COMPONI_GUI_TEST_MAIN(TestWorksheetWindowCups)
#include "test_worksheet_window_cups.moc"
