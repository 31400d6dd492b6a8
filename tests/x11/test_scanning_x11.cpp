// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_state.h"
#include "ui/auto_scanner.h"
#include "ui/keyboard_input.h"
#include "ui/start_window.h"

#include "gui_test_main.h"

#include <QPointer>
#include <QProcess>

using namespace Qt::StringLiterals;

// The switch held down on a real X server while automatic scanning runs: the
// server's own auto-repeat sends its repeats as release and press pairs,
// and the steps go on meanwhile. The switch must choose once, on the key it
// was pressed on, and none of its repeats may choose where the highlight
// goes. Run by run_on_xvfb.sh.
class TestScanningX11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heldSwitchChoosesOnce_data();
    void heldSwitchChoosesOnce();
};

void TestScanningX11::heldSwitchChoosesOnce_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Space") << u"space"_s;
    QTest::newRow("Enter") << u"Return"_s;
}

void TestScanningX11::heldSwitchChoosesOnce()
{
    QFETCH(QString, key);
    ProgramState state;
    QPointer<StartWindow> start = new StartWindow(state);
    start->setAttribute(Qt::WA_DeleteOnClose);
    start->show();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    start->activateWindow();
    start->raise();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == start; }, 5000));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"Option1(0)"_s);

    // Steps of 0.2 s: the highlight moves twice over the second column while
    // the switch is held on "numero" for 0.7 s.
    KeyboardInput keyboard;
    const MenuStops& stops = keyboard.menuStops();
    AutoScanner& scanner = keyboard.startScanning(std::chrono::milliseconds(200));
    int steps = 0;
    connect(&scanner, &AutoScanner::stepped, this, [&steps] { ++steps; });
    QCOMPARE(QProcess::execute(u"xdotool"_s, { u"keydown"_s, key }), 0);
    QTest::qWait(700);
    QCOMPARE(QProcess::execute(u"xdotool"_s, { u"keyup"_s, key }), 0);
    QTest::qWait(100);

    QCOMPARE(state.intTrova, FindChoice::Number);
    QCOMPARE(state.intOrdine, OrderChoice::None);
    QVERIFY(!start->findChild<QWidget*>(u"Frame3"_s)->isEnabled());
    QVERIFY2(steps >= 2, qPrintable(QString::number(steps)));
    // On the second column's keys, or on a menu entry after them.
    const QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused ? focused->objectName().startsWith(u"Option2("_s) : stops.highlightedEntry() != nullptr);
    delete start;
}

COMPONI_GUI_TEST_MAIN(TestScanningX11)
#include "test_scanning_x11.moc"
