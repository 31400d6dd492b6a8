// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"
#include "platform/qt_message_box.h"
#include "state/program_state.h"
#include "ui/auto_scanner.h"
#include "ui/keyboard_input.h"
#include "ui/start_window.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "highlight_name.h"
#include "started_program.h"
#include "switch_event.h"
#include "virtual_scan_timer.h"
#include "worksheet_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds kInterval { 100 };

// Waits for the highlight to stand on `wanted`, touching nothing.
bool waitFor(const MenuStops& stops, const QString& wanted)
{
    const QDeadlineTimer deadline(5000);
    while (highlightName(stops) != wanted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return highlightName(stops) == wanted;
}

// The start window of the program, shown and active, its highlight on "numero".
struct StartFixture {
    ProgramState state;
    FakeServices fakes;
    ProgramWindows windows { state, fakes.windowServices() };
    QPointer<StartWindow> window = windows.start();

    StartFixture()
    {
        windows.show();
        if (!waitForStartWindow(window))
            qWarning("start window not shown");
    }
};

} // namespace

class TestAutoScanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingMovesWithoutScanning();
    void keysThenMenuEntries();
    void optionsLeftOutOfScanningOnly();
    void heldSwitchChoosesOnce_data();
    void heldSwitchChoosesOnce();
    void windowsOfOneKeyChosenBySwitch_data();
    void windowsOfOneKeyChosenBySwitch();
    void messageBoxChosenBySwitch_data();
    void messageBoxChosenBySwitch();
    void pausesWhileInactiveOrMinimised();
};

void TestAutoScanner::nothingMovesWithoutScanning()
{
    StartFixture start;
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Option1(0)"_s);
    QTest::qWait(int(5 * kInterval.count()));
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Option1(0)"_s);
}

// In the start window's first column Space goes round the three choices;
// once each has had its turn, the menu's entries follow (but for
// "Opzioni", left out of scanning), then the choices again. The picture
// shows an entry highlighted.
void TestAutoScanner::keysThenMenuEntries()
{
    StartFixture start;
    const QImage menuBefore = start.window->menuBar()->grab().toImage();
    KeyboardInput keyboard;
    const MenuStops& stops = keyboard.menuStops();
    AutoScanner& scanner = keyboard.startScanning(kInterval);
    QStringList seen;
    connect(&scanner, &AutoScanner::stepped, this, [&] { seen << highlightName(stops); });
    QVERIFY(waitFor(stops, u"mnuIstruzioni"_s));
    QDir folder(QStringLiteral(COMPONI_SCREENSHOT_DIR));
    QVERIFY(folder.mkpath(u"."_s));
    QVERIFY(start.window->grab().save(folder.filePath(u"scansione_menu.png"_s)));
    QVERIFY(QApplication::focusWidget() == nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 8, 3000);
    QCOMPARE(seen,
        QStringList({ u"Option1(1)"_s, u"Option1(2)"_s, u"mnuSchede"_s, u"mnuIstruzioni"_s, u"mnuAutore"_s,
            u"Option1(0)"_s, u"Option1(1)"_s, u"Option1(2)"_s }));
    // Back on the keys, the menu shows no entry highlighted.
    QCOMPARE(start.window->menuBar()->grab().toImage(), menuBefore);
}

// A pupil scanning with one switch never stands on "Opzioni", which could
// switch scanning off: round after round the scanner passes from "Autore"
// back to the keys. Once scanning is off, Space reaches the entry again and
// Enter opens the options.
void TestAutoScanner::optionsLeftOutOfScanningOnly()
{
    StartFixture start;
    KeyboardInput keyboard;
    auto owned = std::make_unique<VirtualScanTimer>();
    VirtualScanTimer& time = *owned;
    AutoScanner& scanner = keyboard.startScanning(kInterval, std::move(owned));
    MenuStops& stops = keyboard.menuStops();
    QStringList seen;
    connect(&scanner, &AutoScanner::stepped, this, [&] { seen << highlightName(stops); });
    QVERIFY(time.runUntil([&] { return seen.size() == 24; }));
    const QStringList round { u"Option1(1)"_s, u"Option1(2)"_s, u"mnuSchede"_s, u"mnuIstruzioni"_s,
        u"mnuAutore"_s, u"Option1(0)"_s };
    QCOMPARE(seen, round + round + round + round);

    keyboard.stopScanning();
    QStringList walked;
    for (int step = 0; step < 12 && highlightName(stops) != u"mnuOpzioni"_s; ++step) {
        stops.space();
        walked << highlightName(stops);
    }
    QCOMPARE(walked,
        QStringList({ u"Option1(1)"_s, u"Option1(2)"_s, u"mnuSchede"_s, u"mnuIstruzioni"_s, u"mnuAutore"_s,
            u"mnuOpzioni"_s }));
    QVERIFY(!start.windows.options());
    stops.enter();
    QTRY_VERIFY(start.windows.options());
}

void TestAutoScanner::heldSwitchChoosesOnce_data()
{
    QTest::addColumn<Qt::Key>("switchKey");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

// Held on "numero", the switch chooses it once: the highlight goes on to the
// second column and stays on its first key, which a second choice would
// have chosen in turn.
void TestAutoScanner::heldSwitchChoosesOnce()
{
    QFETCH(Qt::Key, switchKey);
    StartFixture start;
    KeyboardInput keyboard;
    const MenuStops& stops = keyboard.menuStops();
    keyboard.startScanning(kInterval);
    QCOMPARE(highlightName(stops), u"Option1(0)"_s);
    sendSwitch(QEvent::KeyPress, switchKey, false);
    for (int i = 0; i < 5; ++i) {
        sendSwitch(QEvent::KeyRelease, switchKey, true);
        sendSwitch(QEvent::KeyPress, switchKey, true);
    }
    sendSwitch(QEvent::KeyRelease, switchKey, false);
    QCOMPARE(start.state.intTrova, FindChoice::Number);
    QCOMPARE(highlightName(stops), u"Option2(0)"_s);
    QCOMPARE(start.state.intOrdine, OrderChoice::None);
    QVERIFY(!start.window->findChild<QWidget*>(u"Frame3"_s)->isEnabled());
}

void TestAutoScanner::windowsOfOneKeyChosenBySwitch_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("switchKey");
    QTest::newRow("Istruzioni, Enter") << u"mnuIstruzioni"_s << u"frmIstruzioni"_s << Qt::Key_Return;
    QTest::newRow("Istruzioni, Space") << u"mnuIstruzioni"_s << u"frmIstruzioni"_s << Qt::Key_Space;
    QTest::newRow("Autore, Enter") << u"mnuAutore"_s << u"frmAutore"_s << Qt::Key_Return;
    QTest::newRow("Autore, Space") << u"mnuAutore"_s << u"frmAutore"_s << Qt::Key_Space;
}

// The instructions and the about window open from the menu by the switch;
// their one key is never pressed by a step, only by the switch.
void TestAutoScanner::windowsOfOneKeyChosenBySwitch()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(Qt::Key, switchKey);
    StartFixture start;
    KeyboardInput keyboard;
    const MenuStops& stops = keyboard.menuStops();
    keyboard.startScanning(kInterval);
    QVERIFY(waitFor(stops, entry));
    QTest::keyClick(start.window->windowHandle(), switchKey);
    QPointer<QWidget> opened = QApplication::activeModalWidget();
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), window);
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    QApplication::setActiveWindow(opened);
    QCOMPARE(highlightName(stops), u"Command1"_s);
    QTest::qWait(int(5 * kInterval.count()));
    QVERIFY(opened);
    QCOMPARE(highlightName(stops), u"Command1"_s);
    QTest::keyClick(opened->windowHandle(), switchKey);
    QTRY_VERIFY(opened.isNull());
    // Back on the start window, whose menu entry the switch chose.
    QCOMPARE(stops.highlightedEntry(), nullptr);
}

void TestAutoScanner::messageBoxChosenBySwitch_data()
{
    QTest::addColumn<Qt::Key>("switchKey");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

// A message waits for the switch: no step presses its "OK".
void TestAutoScanner::messageBoxChosenBySwitch()
{
    QFETCH(Qt::Key, switchKey);
    StartFixture start;
    KeyboardInput keyboard;
    keyboard.startScanning(kInterval);
    QtMessageBox messages(start.window);
    bool openAfterSteps = false;
    bool closedBySwitch = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QApplication::setActiveWindow(box);
        QTest::qWait(int(5 * kInterval.count()));
        openAfterSteps = box->isVisible();
        QTest::keyClick(box->windowHandle(), switchKey);
        closedBySwitch = QApplication::activeModalWidget() != box;
        if (!closedBySwitch)
            box->reject();
    });
    messages.show(u"Scheda stampata."_s, MessageBox::Icon::Information, u"Componi"_s);
    QVERIFY(openAfterSteps);
    QVERIFY(closedBySwitch);
}

// Inactive or minimised, the window takes no step; active again, it goes
// on from the key it stood on, after one and a half intervals.
void TestAutoScanner::pausesWhileInactiveOrMinimised()
{
    FakePrinter printer;
    WorksheetFixture sheet(printer);
    QVERIFY(sheet.show());
    KeyboardInput keyboard;
    const MenuStops& stops = keyboard.menuStops();
    auto owned = std::make_unique<VirtualScanTimer>();
    VirtualScanTimer& time = *owned;
    AutoScanner& scanner = keyboard.startScanning(kInterval, std::move(owned));
    QSignalSpy steps(&scanner, &AutoScanner::stepped);
    const auto standsOn
        = [&](const QString& key) { return [&stops, key] { return highlightName(stops) == key; }; };
    QVERIFY(time.runUntil(standsOn(u"Option1(1)"_s)));
    // The first step after a pause, as the time runs on from where it stood.
    const auto firstStepAfter = [&time] {
        const qint64 before = time.elapsedMs();
        return time.runToTimeout() ? time.elapsedMs() - before : -1;
    };
    const auto never = [] { return false; };

    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    steps.clear();
    QVERIFY(!time.runUntil(never, 5));
    QCOMPARE(steps.size(), 0);
    QCOMPARE(sheet.window->focusWidget()->objectName(), u"Option1(1)"_s);

    QApplication::setActiveWindow(sheet.window);
    QVERIFY(!time.runUntil(never, 0));
    QCOMPARE(highlightName(stops), u"Option1(1)"_s);
    QCOMPARE(firstStepAfter(), qint64(150));
    QCOMPARE(highlightName(stops), u"Option1(2)"_s);

    sheet.window->showMinimized();
    QTRY_VERIFY(sheet.window->isMinimized());
    steps.clear();
    QVERIFY(!time.runUntil(never, 5));
    QCOMPARE(steps.size(), 0);
    sheet.window->showNormal();
    QApplication::setActiveWindow(sheet.window);
    QVERIFY(!time.runUntil(never, 0));
    QCOMPARE(firstStepAfter(), qint64(150));
    QCOMPARE(highlightName(stops), u"Option1(0)"_s);
}

COMPONI_GUI_TEST_MAIN_WITH_MESSAGE_BOXES(TestAutoScanner)

#include "test_auto_scanner.moc"
