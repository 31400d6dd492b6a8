// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "menu_entry.h"
#include "started_program.h"
#include "state/program_state.h"
#include "ui/start_window.h"
#include "ui/window_platform.h"

#include <QDir>
#include <QIcon>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

// Every window of the program opened as a user opens it, on a screen too
// small for the windows' design sizes: a 1920x1080 screen at twice the
// pixel size (QT_SCALE_FACTOR=2, set with the screen by the test's
// environment) is 960x540 in the program's own units. Each window must lie
// whole on the screen's free area, title bar and frame included, in its
// middle, and show the program's icon.
class TestProgramWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { m_program.reset(); }
    void screenIsScaledHd();
    void windowOpensWholeOnScreen_data();
    void windowOpensWholeOnScreen();
    void windowShowsTheProgramIcon_data();
    void windowShowsTheProgramIcon();

private:
    // Starts the program and opens the window that open names; null when
    // it does not show.
    QWidget* openWindow(const std::function<QString(StartWindow*)>& open);

    struct Run {
        ProgramState state;
        FakeServices fakes;
        Program program { state, fakes.windowServices() };
        ProgramWindows& windows = program.windows();
    };
    std::unique_ptr<Run> m_program;
};

namespace {

// A window of the program is opened from the windows already open; opens
// the window and returns its object name.
using Opener = std::function<QString(StartWindow*)>;

QWidget* shownWindow(const QString& name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

QMainWindow* shownMainWindow(const QString& name) { return qobject_cast<QMainWindow*>(shownWindow(name)); }

QString openExercise(StartWindow* start)
{
    Q_EMIT start->exerciseRequested();
    return QStringLiteral("frmOperativo");
}

QString openReport(StartWindow* start)
{
    openExercise(start);
    clickMenuEntry(shownMainWindow(QStringLiteral("frmOperativo")), QStringLiteral("mnuVisualizza"));
    return QStringLiteral("FrmStampaEsercizioTre");
}

QString openWorksheets(StartWindow* start)
{
    clickMenuEntry(start, QStringLiteral("mnuSchede"));
    return QStringLiteral("FrmStampaSchedeTre");
}

} // namespace

void TestProgramWindows::screenIsScaledHd()
{
    const QScreen* screen = QApplication::primaryScreen();
    QCOMPARE(screen->geometry().size() * screen->devicePixelRatio(), QSize(1920, 1080));
    QCOMPARE(screen->devicePixelRatio(), 2.0);
}

void TestProgramWindows::windowOpensWholeOnScreen_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("start") << Opener([](StartWindow*) { return QStringLiteral("FrmInizio"); });
    QTest::newRow("exercise") << Opener(openExercise);
    QTest::newRow("report") << Opener(openReport);
    QTest::newRow("printer choice from the report") << Opener([](StartWindow* start) {
        openReport(start);
        clickMenuEntry(shownMainWindow(QStringLiteral("FrmStampaEsercizioTre")), QStringLiteral("mnuScegli"));
        return QStringLiteral("frmSceltaStampante");
    });
    QTest::newRow("worksheets") << Opener(openWorksheets);
    QTest::newRow("printer choice from the worksheets") << Opener([](StartWindow* start) {
        openWorksheets(start);
        clickMenuEntry(shownMainWindow(QStringLiteral("FrmStampaSchedeTre")), QStringLiteral("mnuStampante"));
        return QStringLiteral("frmSceltaStampante");
    });
    QTest::newRow("about") << Opener([](StartWindow* start) {
        clickMenuEntry(start, QStringLiteral("mnuAutore"));
        return QStringLiteral("frmAutore");
    });
    QTest::newRow("options") << Opener([](StartWindow* start) {
        clickMenuEntry(start, QStringLiteral("mnuOpzioni"));
        return QStringLiteral("frmOpzioni");
    });
}

QWidget* TestProgramWindows::openWindow(const std::function<QString(StartWindow*)>& open)
{
    m_program = std::make_unique<Run>();
    if (!waitForStartWindow(m_program->windows.start()))
        return nullptr;
    QWidget* window = shownWindow(open(m_program->windows.start()));
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void TestProgramWindows::windowOpensWholeOnScreen()
{
    QFETCH(Opener, open);
    QWidget* window = openWindow(open);
    QVERIFY(window);

    // A window manager frames the window after it is shown, and the
    // window is placed again then.
    const QRect available = window->screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(window->frameGeometry()) && window->frameGeometry() != window->geometry(),
        qPrintable(QStringLiteral("frame %1,%2 %3x%4 (inside %5x%6) on a free area of %7x%8")
                       .arg(window->frameGeometry().x())
                       .arg(window->frameGeometry().y())
                       .arg(window->frameGeometry().width())
                       .arg(window->frameGeometry().height())
                       .arg(window->width())
                       .arg(window->height())
                       .arg(available.width())
                       .arg(available.height())));
    QVERIFY2(window->frameGeometry().top() < window->geometry().top(), "the window has a title bar");
    QTRY_VERIFY(qAbs(window->frameGeometry().center().x() - available.center().x()) <= 1);
    QTRY_VERIFY(qAbs(window->frameGeometry().center().y() - available.center().y()) <= 1);

    // How the window looks at the size it opened at, once the start
    // window's curtains have opened.
    if (const auto* curtains = window->findChild<QTimer*>(QStringLiteral("timerTendine")))
        QTRY_VERIFY(!curtains->isActive());
    QDir folder(QStringLiteral(COMPONI_SCREENSHOT_DIR));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString platform = QGuiApplication::platformName();
    QVERIFY(window->grab().save(folder.filePath(
        QStringLiteral("hd_screen_at_2x_%1_%2.png")
            .arg(platform,
                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))))));
}

void TestProgramWindows::windowShowsTheProgramIcon_data() { windowOpensWholeOnScreen_data(); }

void TestProgramWindows::windowShowsTheProgramIcon()
{
    QFETCH(Opener, open);
    QWidget* window = openWindow(open);
    QVERIFY(window);
    const QIcon icon = window->windowHandle()->icon();
    // The sizes drawn at build time, the smallest for a title bar, the
    // largest for a window switcher.
    for (const int size : { 16, 32, 48, 256 }) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(QSize(size, size), 1.0).toImage(),
            programIcon().pixmap(QSize(size, size), 1.0).toImage());
    }
}

COMPONI_GUI_TEST_MAIN(TestProgramWindows)
#include "test_program_windows.moc"
