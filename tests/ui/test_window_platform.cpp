#include "ui/window_platform.h"

#include "gui_test_main.h"

#include <QPointer>
#include <QScreen>

using namespace Qt::StringLiterals;

class TestWindowPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowIsMadeOnFirstUseAndFreedWhenClosed();
    void modalWindowBlocksTheOthersUntilClosed();
    void windowOpensCentred();
    void arrayElementNames();
};

void TestWindowPlatform::windowIsMadeOnFirstUseAndFreedWhenClosed()
{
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
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks, 0);

    modal->close();
    QTRY_VERIFY(modal.isNull());
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks, 1);
}

void TestWindowPlatform::windowOpensCentred()
{
    QWidget window;
    window.resize(300, 200);
    centreOnScreen(&window);
    QCOMPARE(window.frameGeometry().center(), window.screen()->availableGeometry().center());
}

void TestWindowPlatform::arrayElementNames()
{
    QCOMPARE(arrayName("Option2", 12), u"Option2(12)"_s);
    QCOMPARE(arrayName("Label6", 0), u"Label6(0)"_s);
}

COMPONI_GUI_TEST_MAIN(TestWindowPlatform)
#include "test_window_platform.moc"
