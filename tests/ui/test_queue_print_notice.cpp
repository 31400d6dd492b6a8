// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_message_box.h"
#include "platform/qt_printer_service.h"
#include "state/program_state.h"
#include "ui/report_window.h"
#include "ui/shared_printer_choice.h"

#include "gui_test_main.h"
#include "private_cups_server.h"
#include "worksheet_window_fixture.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// What the teacher meets after pressing a print key: the message box the
// program shows, its text, and whether one key closed it.
struct Notice {
    QString text;
    bool closedByTheKey = false;
};

// Presses the print key and answers the first message box that shows with
// one press of `key`, saving a picture of the box first.
Notice printAndAnswer(QPushButton* print, Qt::Key key, const QString& picture)
{
    Notice notice;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        QApplication::setActiveWindow(box);
        notice.text = box->text();
        box->grab().save(picture);
        QTest::keyClick(box->windowHandle(), key);
        notice.closedByTheKey = !box->isVisible();
        if (!notice.closedByTheKey)
            box->reject();
    });
    poll.start();
    QTest::mouseClick(print, Qt::LeftButton);
    return notice;
}

} // namespace

// A print sent to a queue of the system ends with a notice that names the
// queue, as a print that became a file names the file, so that the teacher
// knows the page left and does not print it twice; Space or Enter closes
// it. Both print windows, through a scheduler of the test's own.
class TestQueuePrintNotice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printSays_data();
    void printSays();

private:
    PrivateCupsServer m_cups;
    QDir m_folder { QStringLiteral(COMPONI_SCREENSHOT_DIR) };
};

void TestQueuePrintNotice::initTestCase()
{
    QVERIFY(m_folder.mkpath(u"."_s));
    m_cups.startWithQueues({ u"Aula1"_s, u"Aula2"_s }, u"Aula2"_s);
}

void TestQueuePrintNotice::printSays_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("key");
    for (const char* window : { "report", "worksheet" }) {
        QTest::addRow("%s, closed by Space", window) << QString::fromLatin1(window) << Qt::Key_Space;
        QTest::addRow("%s, closed by Enter", window) << QString::fromLatin1(window) << Qt::Key_Return;
    }
}

void TestQueuePrintNotice::printSays()
{
    QFETCH(QString, window);
    QFETCH(Qt::Key, key);
    QtPrinterService printer;
    QCOMPARE(printer.currentPrinterName(), u"Aula2"_s);
    const qsizetype jobsBefore = m_cups.jobDocuments().size();
    const QString picture = m_folder.filePath(u"avviso_stampa_coda_%1.png"_s.arg(window));

    Notice notice;
    if (window == u"report"_s) {
        ProgramState state;
        state.intNumeroEsercizio = 1;
        state.strEserciziEseguiti[1] = u"1)  3 h  5 da  = 350 u   Esatto     4 sec."_s;
        SharedPrinterChoice choice(printer);
        QtMessageBox messages;
        ReportWindow report(state, printer, messages, choice);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        notice = printAndAnswer(report.findChild<QPushButton*>(u"Command1(1)"_s), key, picture);
    } else {
        QtMessageBox messages;
        WorksheetFixture sheet(printer, {}, &messages);
        QVERIFY(sheet.show());
        sheet.viewThirtyPupilLines();
        notice = printAndAnswer(sheet.get<QPushButton>(u"CmdStampaSchedaAlunni"_s), key, picture);
    }

    QCOMPARE(notice.text, u"La stampa è stata inviata alla stampante Aula2."_s);
    QVERIFY(notice.closedByTheKey);
    // One job, in the queue the notice names.
    QTRY_COMPARE(m_cups.jobDocuments().size(), jobsBefore + 1);
    const QString queued = m_cups.output(u"lpstat"_s, { u"-W"_s, u"all"_s, u"-o"_s, u"Aula2"_s });
    QVERIFY2(queued.count(u"Aula2-"_s) == jobsBefore + 1, qPrintable(queued));
}

COMPONI_GUI_TEST_MAIN_WITH_MESSAGE_BOXES(TestQueuePrintNotice)

#include "test_queue_print_notice.moc"
