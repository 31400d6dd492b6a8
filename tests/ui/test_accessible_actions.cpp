// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start_window.h"

#include "exercise_window_fixture.h"
#include "fake_printer.h"
#include "gui_test_main.h"
#include "worksheet_window_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFrame>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// A screen reader or a switch tool chooses a key through its accessible
// "press" action, which clicks the button with no key or mouse event. In
// every choice array (and on "OK") that must do what Enter on the focused
// key does: each case is run once with Enter and once with the action, from
// the same start, and both must end where the table says.

namespace {

// The two ways a case chooses its key: a Return key event after focusing it, or the press action
// of its accessible interface.
enum class Way { Enter, Action };

// The "-" tells "no widget has the focus" apart from a focused widget without an objectName, which
// gives an empty text.
QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : u"-"_s;
}

// One window of the program on fakes, brought to a case's start.
class Scene {
public:
    // Virtual because the test owns its scenes through unique_ptr<Scene>, and destroying one must
    // also destroy the window and fakes of the derived class.
    virtual ~Scene() = default;
    virtual QWidget* window() const = 0;
    // What the pupil sees after the choice.
    virtual QString observed() const = 0;

    // key() gives null for an unknown name, while label() and enabled() use what they find at
    // once, so their names must exist in the window.
    QPushButton* key(const QString& name) const { return window()->findChild<QPushButton*>(name); }
    QString label(const QString& name) const { return window()->findChild<QLabel*>(name)->text().trimmed(); }
    bool enabled(const QString& name) const { return window()->findChild<QWidget*>(name)->isEnabled(); }

    void enter(const QString& name) const
    {
        // The key event goes to the window, which passes it to the focused widget, so the focus
        // must be on the key before Return is sent.
        key(name)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window()->windowHandle(), Qt::Key_Return);
    }
    void choose(const QString& name, Way way) const
    {
        if (way == Way::Enter) {
            enter(name);
            return;
        }
        // A failed QVERIFY here returns from choose() only. The failure is recorded, and the
        // caller still goes on to its own comparison.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(key(name));
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Qt's press action is an animated click, which clicks after 100 ms.
        QTest::qWait(250);
    }
};

class StartScene final : public Scene {
public:
    StartScene()
    {
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            qWarning("start window not shown");
        QApplication::setActiveWindow(&m_window);
    }
    // The scene is const to its users, but Qt needs a mutable widget to send events to, hence the
    // const_cast.
    QWidget* window() const override { return const_cast<StartWindow*>(&m_window); }
    QString observed() const override
    {
        // Booleans print as 1 or 0, so a freshly chosen first column reads "Frame2=1 Frame3=0".
        // Vai counts the exerciseRequested signals, so a key that chose twice would show Vai=2.
        return u"focus=%1 Label1=%2 Label2=%3 Frame2=%4 Frame3=%5 Vai=%6"_s
            .arg(focusName(), label(u"Label1"_s), label(u"Label2"_s))
            .arg(enabled(u"Frame2"_s))
            .arg(enabled(u"Frame3"_s))
            .arg(m_vai.count());
    }

private:
    // Declaration order is construction order: the window is built on the state and the spy on the
    // window, so the three must stay in this order.
    ProgramState m_state;
    StartWindow m_window { m_state };
    QSignalSpy m_vai { &m_window, &StartWindow::exerciseRequested };
};

class ExerciseScene final : public Scene {
public:
    // A trova of 1 asks for the number and 2 for the symbol. open() then queues 3 k 5 h 1 da 7 u,
    // whose number is 3.517.
    explicit ExerciseScene(qint16 trova)
        : m_fixture(trova)
    {
        m_fixture.open();
    }
    QWidget* window() const override { return m_fixture.window; }
    QString observed() const override
    {
        // The number and symbol labels are joined, and one not yet filled shows "?". So "5?" is a
        // 5 typed on the number keypad, and "?k" is a k chosen on the symbol keypad.
        return u"focus=%1 panel=%2 answer=%3%4 correction=%5%6 wrong=%7"_s.arg(focusName(),
            m_fixture.panelInFront(), label(u"LblRisultato"_s), label(u"lblRisultatoS"_s),
            label(u"lblCorrezione"_s), label(u"lblCorrezioneS"_s), label(u"lblRisErrate"_s));
    }
    // Types 1, which is not 3.517, and checks it with Option2(12), the Verifica key of the number
    // keypad. It suits only a scene that asks for the number.
    void wrongAnswer() const
    {
        QTest::keyClick(window()->windowHandle(), Qt::Key_1);
        enter(u"Option2(12)"_s);
    }

private:
    ExerciseWindowFixture m_fixture;
};

class WorksheetScene final : public Scene {
public:
    WorksheetScene()
    {
        if (!m_sheet.show())
            qWarning("worksheet window not active");
    }
    QWidget* window() const override { return m_sheet.window; }
    QString observed() const override
    {
        return u"focus=%1 Label1=%2 Label2=%3 Frame1=%4 line1=%5"_s
            .arg(focusName(), label(u"Label1"_s), label(u"Label2"_s))
            .arg(enabled(u"Frame1"_s))
            .arg(!m_sheet.line(1).trimmed().isEmpty());
    }

private:
    // The sheet fixture is built on the printer, so the printer must be declared first.
    FakePrinter m_printer;
    WorksheetFixture m_sheet { m_printer };
};

using MakeScene = std::function<std::unique_ptr<Scene>()>;
// Brings a scene to the case's start; then `key` is chosen.
using Steps = std::function<void(Scene&)>;

} // namespace

// These macros specialise a Qt template, so they stand outside the unnamed namespace. They let the
// functions travel through the test table's columns.
Q_DECLARE_METATYPE(MakeScene)
Q_DECLARE_METATYPE(Steps)

class TestAccessibleActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pressActionIsEnter_data();
    void pressActionIsEnter();
    void mouseClickStillChoosesOnce();
};

// Rows hold functions that make and prepare a scene, not scenes, because each row is run twice and
// both runs need a fresh window.
void TestAccessibleActions::pressActionIsEnter_data()
{
    QTest::addColumn<MakeScene>("make");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const MakeScene start = [] { return std::make_unique<StartScene>(); };
    const MakeScene numbers = [] { return std::make_unique<ExerciseScene>(1); };
    const MakeScene symbols = [] { return std::make_unique<ExerciseScene>(2); };
    const MakeScene sheet = [] { return std::make_unique<WorksheetScene>(); };
    const Steps nothing = [](Scene&) {};
    const Steps findChosen = [](Scene& s) { s.enter(u"Option1(0)"_s); };
    const Steps orderChosen = [](Scene& s) {
        s.enter(u"Option1(0)"_s);
        s.enter(u"Option2(0)"_s);
    };
    // The cast is unchecked: this step, like thirdOffer below, may only be paired with a scene
    // made by numbers or symbols. The rows here use numbers.
    const Steps wrong = [](Scene& s) { static_cast<ExerciseScene&>(s).wrongAnswer(); };
    const Steps typed = [](Scene& s) { QTest::keyClick(s.window()->windowHandle(), Qt::Key_1); };
    // Three wrong answers, each followed by NO (Option3(1)) to the help offer. The third refusal
    // brings the notice whose optOK key the row then chooses.
    const Steps thirdOffer = [](Scene& s) {
        auto& e = static_cast<ExerciseScene&>(s);
        for (int attempt = 0; attempt < 2; ++attempt) {
            e.wrongAnswer();
            e.enter(u"Option3(1)"_s);
        }
        e.wrongAnswer();
        e.enter(u"Option3(1)"_s);
    };
    const Steps sheetFindChosen = [](Scene& s) { s.enter(u"Option1(1)"_s); };

    QTest::newRow("start, first column")
        << start << nothing << u"Option1(0)"_s
        << u"focus=Option2(0) Label1=Trova il numero Label2= Frame2=1 Frame3=0 Vai=0"_s;
    QTest::newRow("start, second column")
        << start << findChosen << u"Option2(1)"_s
        << u"focus=Option3(0) Label1=Trova il numero Label2=Usa i simboli non ordinati Frame2=1 Frame3=1 Vai=0"_s;
    QTest::newRow("start, Vai")
        << start << orderChosen << u"Option3(0)"_s
        << u"focus=Option3(0) Label1=Trova il numero Label2=Usa i simboli ordinati Frame2=1 "
           u"Frame3=1 Vai=1"_s;
    QTest::newRow("start, Reimposta") << start << orderChosen << u"Option3(1)"_s
                                      << u"focus=Option1(0) Label1= Label2= Frame2=0 Frame3=0 Vai=0"_s;
    QTest::newRow("number keypad, a digit")
        << numbers << nothing << u"Option2(5)"_s
        << u"focus=Option2(5) panel=FraTastierino answer=5? correction= wrong="_s;
    QTest::newRow("number keypad, Verifica on a wrong answer")
        << numbers << typed << u"Option2(12)"_s
        << u"focus=Option3(0) panel=fraAiuto answer=1? correction= wrong=1"_s;
    QTest::newRow("help offer, NO")
        << numbers << wrong << u"Option3(1)"_s
        << u"focus=Option2(0) panel=FraTastierino answer=?? correction= wrong=1"_s;
    // Accepting help adds an error of its own: one wrong answer plus the help makes wrong=2. In
    // the next row three wrong answers and the intervention make 4.
    QTest::newRow("help offer, SI")
        << numbers << wrong << u"Option3(0)"_s
        << u"focus=Option2(13) panel=FraTastierino answer=1? correction=3.517 wrong=2"_s;
    QTest::newRow("intervention notice, OK")
        << numbers << thirdOffer << u"optOK"_s
        << u"focus=Option2(13) panel=FraTastierino answer=1? correction=3.517 wrong=4"_s;
    QTest::newRow("symbol keypad, a symbol")
        << symbols << nothing << u"Option1(0)"_s
        << u"focus=Option1(4) panel=FraSimboli answer=?k correction= wrong="_s;
    QTest::newRow("worksheet, find choice")
        << sheet << nothing << u"Option1(1)"_s
        << u"focus=Option2(0) Label1=Trova il simbolo Label2=CALCOLA IL SIMBOLO Frame1=0 line1=0"_s;
    QTest::newRow("worksheet, order choice")
        << sheet << sheetFindChosen << u"Option2(0)"_s
        << u"focus=Opt1(0) Label1=Trova il simbolo Label2=Simboli ordinati Frame1=1 line1=0"_s;
}

// Each way is compared with the table, not with the other way, so two equally wrong results still
// fail. The scene dies at the end of each pass, before the next window opens and takes the
// application's focus.
void TestAccessibleActions::pressActionIsEnter()
{
    QFETCH(MakeScene, make);
    QFETCH(Steps, before);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    for (Way way : { Way::Enter, Way::Action }) {
        const std::unique_ptr<Scene> scene = make();
        before(*scene);
        scene->choose(key, way);
        QCOMPARE(scene->observed(), expected);
    }
}

// A mouse press chooses; the button's own click at the release must not
// choose a second time.
void TestAccessibleActions::mouseClickStillChoosesOnce()
{
    ExerciseScene scene(1);
    QTest::mouseClick(scene.key(u"Option2(5)"_s), Qt::LeftButton);
    // Leaves time for events still pending after the release. A second choice would have made the
    // answer "55".
    QTest::qWait(50);
    QCOMPARE(scene.label(u"LblRisultato"_s), u"5"_s);
}

COMPONI_GUI_TEST_MAIN(TestAccessibleActions)
#include "test_accessible_actions.moc"
