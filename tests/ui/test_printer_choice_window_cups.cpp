// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printer_choice_window.h"

#include "platform/qt_printer_service.h"
#include "ui/shared_printer_choice.h"

#include "combo_choice.h"
#include "gui_test_main.h"
#include "private_cups_server.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kQueuesAndFile = u"Aula1,Aula2,"_s + QtPrinterService::kPdfPrinterName;
const QString kSilent = u"La stampante predefinita non è nota.\nIl sistema di stampa non risponde."_s;
const QString kDefaultAula1 = u"La stampante predefinita è \nAula1"_s;
// The window waits for nothing: any question to a frozen scheduler takes
// three seconds before it is given up.
constexpr qint64 kOpeningBoundMs = 2500;

QComboBox* list(QWidget* window) { return window->findChild<QComboBox*>(u"Combo1"_s); }
QString entries(QWidget* window)
{
    QStringList names;
    for (int i = 0; i < list(window)->count(); ++i)
        names.append(list(window)->itemText(i));
    return names.join(u',');
}
QString defaultText(QWidget* window) { return window->findChild<QLabel*>(u"Label1"_s)->text(); }

void close(QWidget* window)
{
    QTest::mouseClick(window->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    QVERIFY(!window->isVisible());
}

} // namespace

// The printer choice with a scheduler of the test's own that hangs (its
// process stopped): the window opens at once with "File PDF", says that the
// print system does not answer, and lists the queues again once the
// scheduler is back and the window opens again.
class TestPrinterChoiceWindowCups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void frozenSchedulerHoldsNothingBack();
    void fileChosenWhileFrozenStaysChosen();
    void closingWhileALookUpWaitsEndsAtOnce();

private:
    // Opens the window as the print windows do, and says how long it took
    // to be on the screen.
    qint64 open(SharedPrinterChoice& choice);

    PrivateCupsServer m_cups;
};

void TestPrinterChoiceWindowCups::initTestCase()
{
    m_cups.startWithQueues({ u"Aula1"_s, u"Aula2"_s }, u"Aula1"_s);
}

void TestPrinterChoiceWindowCups::cleanup() { m_cups.thaw(); }

qint64 TestPrinterChoiceWindowCups::open(SharedPrinterChoice& choice)
{
    QElapsedTimer clock;
    clock.start();
    choice.show();
    if (!QTest::qWaitForWindowExposed(choice.window()))
        qWarning("the printer window is not shown");
    return clock.elapsed();
}

void TestPrinterChoiceWindowCups::frozenSchedulerHoldsNothingBack()
{
    QtPrinterService printer;
    SharedPrinterChoice choice(printer);
    m_cups.freeze();

    const qint64 opening = open(choice);
    PrinterChoiceWindow* window = choice.window();
    QCOMPARE(entries(window), QtPrinterService::kPdfPrinterName);
    QCOMPARE(list(window)->currentIndex(), 0);
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(defaultText(window), kSilent, 15000);
    qInfo("frozen scheduler: the window was on the screen after %lld ms with \"File PDF\"; it said that "
          "the print system does not answer %lld ms later",
        opening, clock.elapsed());
    QVERIFY2(opening < kOpeningBoundMs, qPrintable(QString::number(opening)));

    // Back, the scheduler is asked again when the window opens again: its
    // queues come before "File PDF", its default is named, and it is the
    // printer of the next print, as nothing was chosen.
    m_cups.thaw();
    close(window);
    const qint64 reopening = open(choice);
    QTRY_COMPARE(entries(window), kQueuesAndFile);
    QTRY_COMPARE(defaultText(window), kDefaultAula1);
    qInfo("thawed: reopened in %lld ms, the queues listed again: %s", reopening, qPrintable(entries(window)));
    QCOMPARE(list(window)->currentIndex(), 0);
    QCOMPARE(printer.currentPrinterName(), u"Aula1"_s);
    QCOMPARE(window->findChild<QLabel*>(u"Label2"_s)->text(), QString());
}

void TestPrinterChoiceWindowCups::fileChosenWhileFrozenStaysChosen()
{
    QtPrinterService printer;
    SharedPrinterChoice choice(printer);
    m_cups.freeze();
    open(choice);
    PrinterChoiceWindow* window = choice.window();

    // Choosing waits for nothing either.
    QElapsedTimer clock;
    clock.start();
    chooseInList(list(window), 0);
    QVERIFY2(clock.elapsed() < kOpeningBoundMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
    QCOMPARE(window->findChild<QLabel*>(u"Label2"_s)->text(), u"La stampante scelta è \nFile PDF"_s);
    QTRY_COMPARE_WITH_TIMEOUT(defaultText(window), kSilent, 15000);

    m_cups.thaw();
    close(window);
    open(choice);
    QTRY_COMPARE(entries(window), kQueuesAndFile);
    QTRY_COMPARE(defaultText(window), kDefaultAula1);
    QCOMPARE(list(window)->currentText(), QtPrinterService::kPdfPrinterName);
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
}

// The program closes its windows and its printer service while the look-up
// of the window waits for the frozen scheduler: nothing waits for the
// look-up, and its late answer reaches nothing that is gone.
void TestPrinterChoiceWindowCups::closingWhileALookUpWaitsEndsAtOnce()
{
    m_cups.freeze();
    QElapsedTimer clock;
    {
        auto printer = std::make_unique<QtPrinterService>();
        SharedPrinterChoice choice(*printer);
        open(choice);
        QCOMPARE(entries(choice.window()), QtPrinterService::kPdfPrinterName);
        clock.start();
    }
    const qint64 closing = clock.elapsed();
    qInfo("closed %lld ms after the window opened its look-up", closing);
    QVERIFY2(closing < 500, qPrintable(QString::number(closing)));
    // The look-up gives up on the scheduler and its answer comes back.
    QTest::qWait(4000);
}

COMPONI_GUI_TEST_MAIN(TestPrinterChoiceWindowCups)
#include "test_printer_choice_window_cups.moc"
