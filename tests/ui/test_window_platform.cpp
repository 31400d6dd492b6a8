// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_platform.h"

#include "gui_test_main.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

using namespace Qt::StringLiterals;

// Exercises showWindow, showModal and bringForward on real widgets and checks the names arrayName
// builds for elements of a control array. The window tests follow one pattern: create, show, wait
// until the window system has exposed the window, then read its geometry or send it clicks.
// Waiting matters because showing is asynchronous, and a frame read too early may not be the final
// one. No widget is shared between the tests.
class TestWindowPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowIsMadeOnFirstUseAndFreedWhenClosed();
    void modalWindowBlocksTheOthersUntilClosed();
    void firstShowingPlacesTheWindowWholeOnScreen_data();
    void firstShowingPlacesTheWindowWholeOnScreen();
    void windowShownAgainStaysWhereTheUserPutIt();
    void arrayElementNames();
};

void TestWindowPlatform::windowIsMadeOnFirstUseAndFreedWhenClosed()
{
    // A QPointer turns null when its widget is deleted, so slot.isNull() further down proves that
    // closing freed the window and did not merely hide it.
    QPointer<QWidget> slot;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return new QWidget;
    };
    QWidget* first = showWindow(slot, make);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(showWindow(slot, make), first);
    QCOMPARE(made, 1);
    QVERIFY(first->isVisible());

    // The deletion may wait for the event loop, hence QTRY_VERIFY. From here on first must not be
    // used.
    first->close();
    QTRY_VERIFY(slot.isNull());
    QWidget* second = showWindow(slot, make);
    QCOMPARE(made, 2);
    QVERIFY(second->isVisible());
    second->close();
    QTRY_VERIFY(slot.isNull());
}

void TestWindowPlatform::modalWindowBlocksTheOthersUntilClosed()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    int clicks = 0;
    struct Counting : QWidget {
        int* clicks;
        explicit Counting(int* c)
            : clicks(c)
        {
        }
        void mousePressEvent(QMouseEvent*) override { ++*clicks; }
    };
    auto* area = new Counting(&clicks);
    area->setParent(&owner);
    area->setGeometry(0, 0, 50, 50);
    area->show();

    QPointer<QWidget> modal = new QWidget;
    showModal(modal);
    QVERIFY(QTest::qWaitForWindowExposed(modal));
    // Sent to the window handle, so the click passes Qt's modal check as a user's click would. The
    // point (10, 10) lies inside the 50 by 50 counting area.
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks, 0);

    modal->close();
    QTRY_VERIFY(modal.isNull());
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks, 1);
}

// Sizes are given as parts of the screen's free area, whatever screen the
// test runs on.
void TestWindowPlatform::firstShowingPlacesTheWindowWholeOnScreen_data()
{
    QTest::addColumn<QSizeF>("design");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("smaller than the screen") << QSizeF(0.5, 0.5) << false << false;
    QTest::newRow("taller than the screen") << QSizeF(0.5, 1.3) << false << true;
    QTest::newRow("wider than the screen") << QSizeF(1.4, 0.5) << false << true;
    QTest::newRow("larger both ways") << QSizeF(1.2, 1.2) << false << true;
    QTest::newRow("fixed size that fits") << QSizeF(0.4, 0.3) << true << false;
}

void TestWindowPlatform::firstShowingPlacesTheWindowWholeOnScreen()
{
    QFETCH(QSizeF, design);
    QFETCH(bool, fixed);
    QFETCH(bool, shrinks);
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    const QSize size(
        qRound(available.width() * design.width()), qRound(available.height() * design.height()));
    QWidget window;
    if (fixed)
        window.setFixedSize(size);
    else
        window.resize(size);

    bringForward(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect frame = window.frameGeometry();
    QVERIFY2(available.contains(frame),
        qPrintable(
            u"frame %1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // Integer centres of odd and even lengths can differ by one pixel, so exact equality would be
    // too strict.
    QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(frame.center().y() - available.center().y()) <= 1);
    QCOMPARE(window.size() != size, shrinks);
    // With the design 1.4 by 0.5 the frame must span the free width and the window must lose
    // width, while its height stays as designed.
    if (shrinks) {
        // The largest size that fits: the frame touches the screen's edges
        // where the design size did not fit.
        QCOMPARE(frame.width() == available.width(), design.width() > 1);
        QCOMPARE(frame.height() == available.height(), design.height() > 1);
        QCOMPARE(window.width() == size.width(), design.width() <= 1);
        QCOMPARE(window.height() == size.height(), design.height() <= 1);
    }
}

void TestWindowPlatform::windowShownAgainStaysWhereTheUserPutIt()
{
    QWidget window;
    window.resize(200, 100);
    bringForward(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The offset takes the window away from the place bringForward first gave it, so a second
    // placement would show up as a different position.
    const QPoint moved = window.pos() + QPoint(-30, 20);
    window.move(moved);
    window.hide();
    bringForward(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), moved);
}

void TestWindowPlatform::arrayElementNames()
{
    // The index goes in brackets straight after the name, and index 0 is written out too.
    QCOMPARE(arrayName("Option2", 12), u"Option2(12)"_s);
    QCOMPARE(arrayName("Label6", 0), u"Label6(0)"_s);
}

COMPONI_GUI_TEST_MAIN(TestWindowPlatform)
#include "test_window_platform.moc"
