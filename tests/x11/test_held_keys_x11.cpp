// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "platform/random_source.h"
#include "state/program_state.h"
#include "ui/keyboard_input.h"
#include "ui/start_window.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <memory>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>

using namespace Qt::StringLiterals;

// Held keys on a real X server: the whole program (its windows and menu
// stops as main() wires them, on fakes) under Xvfb, keys held down through XTest with the
// server's own auto-repeat, while the machine is busy. Each held key must act
// exactly once, whatever Qt makes of the repeats. Run by run_on_xvfb.sh.

namespace {

// Every draw is 0.5, so each exercise is the same and "1" is always a wrong
// answer; the draws are counted, so a worksheet filled twice shows.
class CountingRandomSource final : public RandomSource {
public:
    int draws = 0;
    void reseed(float) override { }
    double next() override
    {
        ++draws;
        return 0.5;
    }
};

// Busy processes, one per core (two to four), for as long as it lives.
class BusyMachine {
public:
    BusyMachine()
    {
        const int count = qBound(2, QThread::idealThreadCount(), 4);
        for (int i = 0; i < count; ++i) {
            auto& busy = m_processes.emplace_back(std::make_unique<QProcess>());
            busy->setStandardOutputFile(QProcess::nullDevice());
            // Ended with the test also when the test itself is killed (a
            // time-out), so that no busy process outlives it.
            busy->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            busy->start(u"yes"_s, {});
        }
        for (auto& busy : m_processes)
            busy->waitForStarted();
    }
    ~BusyMachine()
    {
        for (auto& busy : m_processes) {
            busy->kill();
            busy->waitForFinished();
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Whether a key release has reached a widget since it was made.
class ReleaseWatch final : public QObject {
public:
    ReleaseWatch() { qApp->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        seen = seen || (event->type() == QEvent::KeyRelease && watched->isWidgetType());
        return false;
    }
};

// The X key name of the keys the test taps: Enter, Space, digits, letters.
QString xdotoolName(Qt::Key key)
{
    if (key == Qt::Key_Return)
        return u"Return"_s;
    if (key == Qt::Key_Space)
        return u"space"_s;
    return QString(QChar(key)).toLower();
}

bool xdotool(const QStringList& arguments) { return QProcess::execute(u"xdotool"_s, arguments) == 0; }

// Where a case starts from.
enum class Scene {
    StartColumn1,
    StartColumn2,
    StartColumn3,
    // The highlight on the last key of the first column, then on the menu
    // entries "Stampa schede", "Istruzioni" and "Autore".
    StartLastKey,
    StartMenu,
    StartMenuIstruzioni,
    StartMenuAutore,
    NumberKeypad,
    Verifica,
    SymbolKeypad,
    HelpOffer,
    ThirdNo,
    InterventionNotice,
    EndNotice,
    Ricomincia,
    WorksheetFind,
    WorksheetOrder,
    WorksheetControls,
};

QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : u"-"_s;
}

} // namespace

Q_DECLARE_METATYPE(Scene)

class TestHeldKeysX11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void heldKeyActsOnce_data();
    void heldKeyActsOnce();
    void tappedKeyActsEachTime_data();
    void tappedKeyActsEachTime();

private:
    QWidget* window(const char* name) const;
    template <typename T = QWidget> T* find(const char* window, const QString& name) const;
    QString text(const char* window, const QString& name) const;
    QString observed() const;
    // A key tapped through XTest on the focused control of the active window.
    void click(Qt::Key key);
    bool activate(QWidget* window);
    void reach(Scene scene);
    void answerWrongly();

    std::unique_ptr<ProgramState> m_state;
    CountingRandomSource m_random;
    FakeServices m_fakes;
    std::unique_ptr<Program> m_program;
    ProgramWindows* m_windows = nullptr;
    // The draws one worksheet of 30 lines takes.
    int m_drawsPerSheet = 0;
};

void TestHeldKeysX11::init()
{
    m_state = std::make_unique<ProgramState>();
    m_program = std::make_unique<Program>(*m_state, m_fakes.windowServices(m_random));
    m_windows = &m_program->windows();
    QVERIFY(QTest::qWaitForWindowExposed(m_windows->start()));
    QVERIFY(activate(m_windows->start()));
    QVERIFY(QTest::qWaitFor([this] { return m_windows->start()->coveredControlsBuilt(); }));
}

void TestHeldKeysX11::cleanup()
{
    m_windows = nullptr;
    m_program.reset();
    m_state.reset();
}

QWidget* TestHeldKeysX11::window(const char* name) const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

template <typename T> T* TestHeldKeysX11::find(const char* windowName, const QString& name) const
{
    QWidget* w = window(windowName);
    return w ? w->findChild<T*>(name) : nullptr;
}

QString TestHeldKeysX11::text(const char* windowName, const QString& name) const
{
    const auto* label = find<QLabel>(windowName, name);
    return label ? label->text().trimmed() : u"-"_s;
}

// What the pupil sees: the active window, the key with the focus, and what
// that window shows of the choices made.
QString TestHeldKeysX11::observed() const
{
    QWidget* active = QApplication::activeWindow();
    const QString name = active ? active->objectName() : u"-"_s;
    QString seen = name + u" focus="_s + focusName();
    if (const QAction* entry = m_program->keyboard().menuStops().highlightedEntry())
        seen += u" entry="_s + entry->objectName();
    if (name == u"FrmInizio"_s) {
        seen += u" Label1="_s + text("FrmInizio", u"Label1"_s) + u" Label2="_s
            + text("FrmInizio", u"Label2"_s);
    } else if (name == u"frmOperativo"_s) {
        QString panel;
        for (const char* p : { "FraTastierino", "FraSimboli", "fraAiuto", "fraIntervento", "fraAvviso" }) {
            if (find<QFrame>("frmOperativo", QLatin1String(p))->isEnabled())
                panel += QLatin1String(p);
        }
        seen += u" panel="_s + panel + u" answer="_s + text("frmOperativo", u"LblRisultato"_s)
            + text("frmOperativo", u"lblRisultatoS"_s) + u" correction="_s
            + text("frmOperativo", u"lblCorrezione"_s) + text("frmOperativo", u"lblCorrezioneS"_s)
            + u" done="_s + text("frmOperativo", u"LblOperazione"_s);
    } else if (name == u"FrmStampaSchedeTre"_s) {
        seen += u" Label2="_s + text("FrmStampaSchedeTre", u"Label2"_s) + u" sheets="_s
            + QString::number(m_drawsPerSheet ? m_random.draws / m_drawsPerSheet : 0);
    }
    return seen;
}

// A tap through XTest, as the keyboard sends it; returns once a widget has had
// the release. With a screen reader listening, Qt's accessibility bridge
// hands each key to the program only after the reader has seen it.
void TestHeldKeysX11::click(Qt::Key key)
{
    const ReleaseWatch release;
    QVERIFY(xdotool({ u"key"_s, xdotoolName(key) }));
    QVERIFY(QTest::qWaitFor([&release] { return release.seen; }, 10000));
}

bool TestHeldKeysX11::activate(QWidget* w)
{
    w->activateWindow();
    w->raise();
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000);
}

void TestHeldKeysX11::answerWrongly()
{
    click(Qt::Key_1);
    QCOMPARE(focusName(), u"Option2(12)"_s);
    click(Qt::Key_Return);
    QTRY_COMPARE(focusName(), u"Option3(0)"_s);
}

// Brings the program to the scene with synthetic keys, as a pupil would.
void TestHeldKeysX11::reach(Scene scene)
{
    StartWindow* start = m_windows->start();
    switch (scene) {
    case Scene::StartColumn1:
        QCOMPARE(focusName(), u"Option1(0)"_s);
        return;
    case Scene::StartColumn2:
        click(Qt::Key_Return);
        QCOMPARE(focusName(), u"Option2(0)"_s);
        return;
    case Scene::StartColumn3:
        click(Qt::Key_Return);
        click(Qt::Key_Return);
        QCOMPARE(focusName(), u"Option3(0)"_s);
        return;
    case Scene::StartLastKey:
    case Scene::StartMenu:
    case Scene::StartMenuIstruzioni:
    case Scene::StartMenuAutore: {
        const int spaces = 2 + int(scene) - int(Scene::StartLastKey);
        for (int n = 0; n < spaces; ++n)
            click(Qt::Key_Space);
        QCOMPARE(focusName(), scene == Scene::StartLastKey ? u"Option1(2)"_s : u"-"_s);
        return;
    }
    case Scene::NumberKeypad:
    case Scene::Verifica:
    case Scene::HelpOffer:
    case Scene::ThirdNo:
    case Scene::InterventionNotice:
    case Scene::EndNotice:
    case Scene::Ricomincia:
    case Scene::SymbolKeypad:
        if (scene == Scene::SymbolKeypad)
            start->findChild<QWidget*>(u"Option1(1)"_s)->setFocus();
        click(Qt::Key_Return);
        click(Qt::Key_Return);
        click(Qt::Key_Return);
        break;
    case Scene::WorksheetFind:
    case Scene::WorksheetOrder:
    case Scene::WorksheetControls: {
        const QList<QAction*> entries = start->menuBar()->actions();
        entries.at(0)->trigger();
        QWidget* sheet = nullptr;
        QTRY_VERIFY((sheet = window("FrmStampaSchedeTre")));
        QVERIFY(activate(sheet));
        QCOMPARE(focusName(), u"Option1(0)"_s);
        if (scene != Scene::WorksheetFind) {
            click(Qt::Key_Return);
            QCOMPARE(focusName(), u"Option2(0)"_s);
            // A worksheet made by the mouse, which leaves the focus and the
            // guards as they are; Enter would move on to Opt1.
            const int before = m_random.draws;
            QTest::mouseClick(sheet->findChild<QWidget*>(u"Option2(0)"_s), Qt::LeftButton);
            m_drawsPerSheet = m_random.draws - before;
            QVERIFY(m_drawsPerSheet > 0);
            m_random.draws = m_drawsPerSheet;
            if (scene == Scene::WorksheetControls) {
                sheet->findChild<QWidget*>(u"Opt1(0)"_s)->setFocus();
                QCOMPARE(focusName(), u"Opt1(0)"_s);
            }
        }
        return;
    }
    }

    QWidget* exercise = nullptr;
    QTRY_VERIFY((exercise = window("frmOperativo")));
    QVERIFY(activate(exercise));
    switch (scene) {
    case Scene::Verifica:
        click(Qt::Key_1);
        QCOMPARE(focusName(), u"Option2(12)"_s);
        break;
    case Scene::HelpOffer:
        answerWrongly();
        break;
    case Scene::ThirdNo:
    case Scene::InterventionNotice:
        for (int attempt = 0; attempt < 2; ++attempt) {
            answerWrongly();
            click(Qt::Key_2);
            click(Qt::Key_Return);
            QTRY_VERIFY(find<QFrame>("frmOperativo", u"FraTastierino"_s)->isEnabled());
        }
        answerWrongly();
        click(Qt::Key_2);
        QCOMPARE(focusName(), u"Option3(1)"_s);
        if (scene == Scene::InterventionNotice) {
            click(Qt::Key_Return);
            QTRY_COMPARE(focusName(), u"optOK"_s);
        }
        break;
    case Scene::EndNotice:
    case Scene::Ricomincia:
        // Nineteen exercises passed with "Avanti", the last one answered by the program.
        for (int skipped = 0; skipped < 19; ++skipped)
            click(Qt::Key_A);
        answerWrongly();
        click(Qt::Key_Return);
        QTRY_VERIFY(find<QFrame>("frmOperativo", u"fraAvviso"_s)->isEnabled());
        QCOMPARE(focusName(), u"optAvviso(0)"_s);
        if (scene == Scene::Ricomincia)
            click(Qt::Key_Space);
        break;
    default:
        break;
    }
}

void TestHeldKeysX11::heldKeyActsOnce_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString started
        = u"frmOperativo focus=Option2(0) panel=FraTastierino answer=?? correction= done=1"_s;
    QTest::newRow("start window, Space on the first column")
        << Scene::StartColumn1 << u"space"_s << u"FrmInizio focus=Option1(1) Label1= Label2="_s;
    QTest::newRow("start window, Space on the second column")
        << Scene::StartColumn2 << u"space"_s
        << u"FrmInizio focus=Option2(1) Label1=Trova il numero Label2="_s;
    QTest::newRow("start window, Space on the third column")
        << Scene::StartColumn3 << u"space"_s
        << u"FrmInizio focus=Option3(1) Label1=Trova il numero Label2=Usa i simboli ordinati"_s;
    QTest::newRow("start window, Enter on the first column")
        << Scene::StartColumn1 << u"Return"_s
        << u"FrmInizio focus=Option2(0) Label1=Trova il numero Label2="_s;
    QTest::newRow("start window, Enter on the second column")
        << Scene::StartColumn2 << u"Return"_s
        << u"FrmInizio focus=Option3(0) Label1=Trova il numero Label2=Usa i simboli ordinati"_s;
    QTest::newRow("start window, Enter on Vai") << Scene::StartColumn3 << u"Return"_s << started;
    QTest::newRow("start window, Space from the last key into the menu")
        << Scene::StartLastKey << u"space"_s << u"FrmInizio focus=- entry=mnuSchede Label1= Label2="_s;
    QTest::newRow("start window, Space on a menu entry")
        << Scene::StartMenu << u"space"_s << u"FrmInizio focus=- entry=mnuIstruzioni Label1= Label2="_s;
    // Enter on an entry opens its window, where the same key held down
    // chooses nothing (Enter would close the about and instructions windows).
    QTest::newRow("start window, Enter on the menu entry Stampa schede")
        << Scene::StartMenu << u"Return"_s << u"FrmStampaSchedeTre focus=Option1(0) Label2= sheets=0"_s;
    QTest::newRow("start window, Enter on the menu entry Istruzioni")
        << Scene::StartMenuIstruzioni << u"Return"_s << u"frmIstruzioni focus=Command1"_s;
    QTest::newRow("start window, Enter on the menu entry Autore")
        << Scene::StartMenuAutore << u"Return"_s << u"frmAutore focus=Command1"_s;
    QTest::newRow("number keypad, a digit")
        << Scene::NumberKeypad << u"5"_s
        << u"frmOperativo focus=Option2(12) panel=FraTastierino answer=5? correction= done=1"_s;
    QTest::newRow("number keypad, Space")
        << Scene::NumberKeypad << u"space"_s
        << u"frmOperativo focus=Option2(1) panel=FraTastierino answer=?? correction= done=1"_s;
    QTest::newRow("symbol keypad, Space")
        << Scene::SymbolKeypad << u"space"_s
        << u"frmOperativo focus=Option1(1) panel=FraSimboli answer=?? correction= done=1"_s;
    QTest::newRow("Verifica after a wrong answer, Enter")
        << Scene::Verifica << u"Return"_s
        << u"frmOperativo focus=Option3(0) panel=fraAiuto answer=1? correction= done=1"_s;
    QTest::newRow("help offer, Space")
        << Scene::HelpOffer << u"space"_s
        << u"frmOperativo focus=Option3(1) panel=fraAiuto answer=1? correction= done=1"_s;
    QTest::newRow("third NO, Enter")
        << Scene::ThirdNo << u"Return"_s
        << u"frmOperativo focus=optOK panel=fraIntervento answer=1? correction= done=1"_s;
    QTest::newRow("end notice, Space")
        << Scene::EndNotice << u"space"_s
        << u"frmOperativo focus=optAvviso(1) panel=fraAvviso answer=1? correction=5,55 done=20"_s;
    QTest::newRow("end notice, Enter on Stampa opening the report")
        << Scene::EndNotice << u"Return"_s << u"FrmStampaEsercizioTre focus=Command1(0)"_s;
    QTest::newRow("end notice, Enter on Ricomincia") << Scene::Ricomincia << u"Return"_s << started;
    QTest::newRow("worksheet, Space on the find choices")
        << Scene::WorksheetFind << u"space"_s << u"FrmStampaSchedeTre focus=Option1(1) Label2= sheets=0"_s;
    QTest::newRow("worksheet, Enter on the find choices")
        << Scene::WorksheetFind << u"Return"_s
        << u"FrmStampaSchedeTre focus=Option2(0) Label2=CALCOLA IL NUMERO sheets=0"_s;
    QTest::newRow("worksheet, Space on the order choices")
        << Scene::WorksheetOrder << u"space"_s
        << u"FrmStampaSchedeTre focus=Option2(1) Label2=Simboli ordinati sheets=1"_s;
    QTest::newRow("worksheet, Enter on the order choices")
        << Scene::WorksheetOrder << u"Return"_s
        << u"FrmStampaSchedeTre focus=Opt1(0) Label2=Simboli ordinati sheets=2"_s;
    QTest::newRow("worksheet, Space on the number of operations")
        << Scene::WorksheetControls << u"space"_s
        << u"FrmStampaSchedeTre focus=Opt1(1) Label2=Simboli ordinati sheets=1"_s;
}

// The key is held for about 25 repeats of the server's auto-repeat.
void TestHeldKeysX11::heldKeyActsOnce()
{
    QFETCH(Scene, scene);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    reach(scene);
    if (QTest::currentTestFailed())
        return;
    {
        const BusyMachine busy;
        QVERIFY(xdotool({ u"keydown"_s, key }));
        QTest::qWait(700);
        QVERIFY(xdotool({ u"keyup"_s, key }));
        QTest::qWait(300);
    }
    QTRY_COMPARE(observed(), expected);
}

void TestHeldKeysX11::tappedKeyActsEachTime_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QString>("expected");

    QTest::newRow("start window, Space twice")
        << Scene::StartColumn1 << u"space"_s << 2 << u"FrmInizio focus=Option1(2) Label1= Label2="_s;
    QTest::newRow("start window, Enter twice")
        << Scene::StartColumn1 << u"Return"_s << 2
        << u"FrmInizio focus=Option3(0) Label1=Trova il numero Label2=Usa i simboli ordinati"_s;
    QTest::newRow("number keypad, a digit three times")
        << Scene::NumberKeypad << u"1"_s << 3
        << u"frmOperativo focus=Option2(12) panel=FraTastierino answer=111? correction= done=1"_s;
    // Both keys have had their turn: the second Space goes on to the menu.
    QTest::newRow("help offer, Space twice")
        << Scene::HelpOffer << u"space"_s << 2
        << u"frmOperativo focus=- entry=mnuVisualizza panel=fraAiuto answer=1? correction= done=1"_s;
    QTest::newRow("end notice, Space twice")
        << Scene::EndNotice << u"space"_s << 2
        << u"frmOperativo focus=- entry=mnuVisualizza panel=fraAvviso answer=1? correction=5,55 done=20"_s;
}

// Single taps of one key, as a keyboard or a switch sends them (with a
// screen reader listening, too): each one acts.
void TestHeldKeysX11::tappedKeyActsEachTime()
{
    QFETCH(Scene, scene);
    QFETCH(QString, key);
    QFETCH(int, taps);
    QFETCH(QString, expected);

    reach(scene);
    if (QTest::currentTestFailed())
        return;
    for (int tap = 0; tap < taps; ++tap) {
        QVERIFY(xdotool({ u"key"_s, key }));
        QTest::qWait(300);
    }
    QTRY_COMPARE(observed(), expected);
}

COMPONI_GUI_TEST_MAIN(TestHeldKeysX11)
#include "test_held_keys_x11.moc"
