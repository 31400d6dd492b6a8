// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deferred_icon_style.h"
#include "gui_test_main.h"
#include "state/program_state.h"
#include "ui/start_window.h"
#include "ui/window_platform.h"

#include <QFile>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

QByteArrayList mappedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return { "(no memory map)" };
    QByteArrayList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            plugins.append(line.mid(line.lastIndexOf('/') + 1));
    }
    return plugins;
}

QImage imageOf(const QIcon& icon) { return icon.pixmap(QSize(16, 16), 1.0).toImage(); }

// A new style of the kind the program's style stands in for.
std::unique_ptr<QStyle> plainStyle()
{
    const auto* program = qobject_cast<const QProxyStyle*>(QApplication::style());
    return std::unique_ptr<QStyle>(program ? QStyleFactory::create(program->baseStyle()->name()) : nullptr);
}

} // namespace

// The program's style: the desktop's own, whose menu bar extension icon is
// read only when it is drawn.
class TestDeferredIconStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startWindowLoadsNoImagePlugin();
    void extensionButtonShowsTheStyleIcon();
    void otherIconsAreTheStyleOnes();
};

void TestDeferredIconStyle::initTestCase()
{
    QApplication::setStyle(new DeferredIconStyle);
    QCOMPARE(mappedImagePlugins(), QByteArrayList());
}

// The start window, menu bar and window icon included, shown and painted;
// then the window icon's pictures read, as a window system that shows
// them reads them.
void TestDeferredIconStyle::startWindowLoadsNoImagePlugin()
{
    ProgramState state;
    StartWindow window(state);
    window.setWindowIcon(programIcon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(mappedImagePlugins(), QByteArrayList());
    QCOMPARE(window.windowIcon().availableSizes().size(), 8);
    QVERIFY(!imageOf(window.windowIcon()).isNull());
    QCOMPARE(mappedImagePlugins(), QByteArrayList());
}

// Too narrow for its entries, the menu bar shows its extension button with
// the chevron of the style it stands in for.
void TestDeferredIconStyle::extensionButtonShowsTheStyleIcon()
{
    QWidget window;
    auto* bar = new QMenuBar(&window);
    for (const char* entry : { "Stampa schede", "Istruzioni", "Autore", "Opzioni" })
        bar->addAction(QString::fromLatin1(entry));
    bar->setGeometry(0, 0, 120, bar->sizeHint().height());
    window.resize(120, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(extension);
    QTRY_VERIFY(extension->isVisible());
    const std::unique_ptr<QStyle> plain = plainStyle();
    QVERIFY(plain);
    const QImage chevron = imageOf(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    QVERIFY(!chevron.isNull());
    QCOMPARE(imageOf(extension->icon()), chevron);
}

void TestDeferredIconStyle::otherIconsAreTheStyleOnes()
{
    const std::unique_ptr<QStyle> plain = plainStyle();
    QVERIFY(plain);
    for (const auto which :
        { QStyle::SP_MessageBoxInformation, QStyle::SP_DialogOkButton, QStyle::SP_ArrowDown })
        QCOMPARE(imageOf(QApplication::style()->standardIcon(which)), imageOf(plain->standardIcon(which)));
}

COMPONI_GUI_TEST_MAIN(TestDeferredIconStyle)
#include "test_deferred_icon_style.moc"
