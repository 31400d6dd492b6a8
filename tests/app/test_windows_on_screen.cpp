#include "app/program_windows.h"

#include "fake_clock.h"
#include "fake_printer.h"
#include "gui_test_main.h"
#include "menu_entry.h"
#include "platform/mixing_random_source.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"
#include "state/program_state.h"
#include "ui/frm_inizio.h"

#include <QMainWindow>
#include <QScreen>

#include <functional>

// Every window of the program opened as a user opens it, on a screen too
// small for the windows' design sizes: a 1920x1080 screen at twice the
// pixel size (QT_SCALE_FACTOR=2, set with the screen by the test's
// environment) is 960x540 in the program's own units. Each window must lie
// whole on the screen's free area, title bar and frame included, in its
// middle.
class TestWindowsOnScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screenIsScaledHd();
    void windowOpensWholeOnScreen_data();
    void windowOpensWholeOnScreen();
};

namespace {

// A window of the program is opened from the windows already open; opens
// the window and returns its object name.
using Opener = std::function<QString(FrmInizio*)>;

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

QString openExercise(FrmInizio* start)
{
    Q_EMIT start->vaiScelto();
    return QStringLiteral("frmOperativo");
}

QString openReport(FrmInizio* start)
{
    openExercise(start);
    clickMenuEntry(shownMainWindow(QStringLiteral("frmOperativo")), QStringLiteral("mnuVisualizza"));
    return QStringLiteral("FrmStampaEsercizioTre");
}

QString openWorksheets(FrmInizio* start)
{
    clickMenuEntry(start, QStringLiteral("mnuSchede"));
    return QStringLiteral("FrmStampaSchedeTre");
}

} // namespace

void TestWindowsOnScreen::screenIsScaledHd()
{
    const QScreen* screen = QApplication::primaryScreen();
    QCOMPARE(screen->geometry().size() * screen->devicePixelRatio(), QSize(1920, 1080));
    QCOMPARE(screen->devicePixelRatio(), 2.0);
}

void TestWindowsOnScreen::windowOpensWholeOnScreen_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("start") << Opener([](FrmInizio*) { return QStringLiteral("FrmInizio"); });
    QTest::newRow("exercise") << Opener(openExercise);
    QTest::newRow("report") << Opener(openReport);
    QTest::newRow("printer choice from the report") << Opener([](FrmInizio* start) {
        openReport(start);
        clickMenuEntry(shownMainWindow(QStringLiteral("FrmStampaEsercizioTre")), QStringLiteral("mnuScegli"));
        return QStringLiteral("frmSceltaStampante");
    });
    QTest::newRow("worksheets") << Opener(openWorksheets);
    QTest::newRow("printer choice from the worksheets") << Opener([](FrmInizio* start) {
        openWorksheets(start);
        clickMenuEntry(shownMainWindow(QStringLiteral("FrmStampaSchedeTre")), QStringLiteral("mnuStampante"));
        return QStringLiteral("frmSceltaStampante");
    });
    QTest::newRow("about") << Opener([](FrmInizio* start) {
        clickMenuEntry(start, QStringLiteral("mnuAutore"));
        return QStringLiteral("frmAutore");
    });
}

void TestWindowsOnScreen::windowOpensWholeOnScreen()
{
    QFETCH(Opener, open);
    ProgramState state;
    FakeClock clock;
    MixingRandomSource random(1);
    RecordingMessageBox messages;
    RecordingSoundPlayer sound;
    FakePrinter printer;
    ProgramWindows windows(state, { random, clock, messages, sound, printer });
    windows.show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.start()));

    const QString name = open(windows.start());
    QWidget* window = shownWindow(name);
    QVERIFY2(window, qPrintable(name));
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(frame.height() > window->height(), "the window has a frame with a title bar");
    QVERIFY2(available.contains(frame),
        qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a free area of %5x%6")
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(frame.width())
                       .arg(frame.height())
                       .arg(available.width())
                       .arg(available.height())));
    QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(frame.center().y() - available.center().y()) <= 1);
}

COMPONI_GUI_TEST_MAIN(TestWindowsOnScreen)
#include "test_windows_on_screen.moc"
