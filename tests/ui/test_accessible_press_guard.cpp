// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_press_guard.h"

#include "app/program.h"
#include "state/program_state.h"
#include "ui/about_window.h"
#include "ui/exercise_window.h"
#include "ui/instructions_window.h"
#include "ui/start_window.h"
#include "ui/window_platform.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "started_program.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// An accessible action (a screen reader's or a switch tool's "Press")
// acts only where a click could: never on a key whose window stands behind
// a modal window or behind the exercise window of a series, nor on a hidden
// or disabled key. Otherwise a key reads and acts as Qt's own buttons do.

namespace {

// The accessible side of a control, found as the bus finds it: a menu
// entry through its menu bar, a key by itself.
QAccessibleInterface* accessibleOf(QObject* control)
{
    if (auto* entry = qobject_cast<QAction*>(control)) {
        QMenuBar* bar = qobject_cast<QMainWindow*>(entry->associatedObjects().value(0)->parent())->menuBar();
        return QAccessible::queryAccessibleInterface(bar)->child(int(bar->actions().indexOf(entry)));
    }
    return QAccessible::queryAccessibleInterface(control);
}

QAccessibleActionInterface* actionsOf(QObject* control)
{
    QAccessibleInterface* iface = accessibleOf(control);
    return iface ? iface->actionInterface() : nullptr;
}

// Runs an action as assistive technology does, and lets Qt's animated
// click (100 ms) end.
void act(QObject* control, const QString& action)
{
    QAccessibleActionInterface* actions = actionsOf(control);
    QVERIFY(actions);
    actions->doAction(action);
    QTest::qWait(250);
}

void press(QObject* control) { act(control, QAccessibleActionInterface::pressAction()); }

// Runs every action the control offers (a key also offers to take the
// focus), which must offer a press; none may change what observed() reads.
void everyActionChangesNothing(QObject* control, const std::function<QString()>& observed)
{
    QAccessibleActionInterface* actions = actionsOf(control);
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    const QString before = observed();
    for (const QString& action : actions->actionNames()) {
        act(control, action);
        QCOMPARE(observed(), before);
    }
}

// What a reader learns of a control: its name, shortcut, role, place,
// actions and states.
QString readingOf(QObject* control)
{
    QAccessibleInterface* iface = accessibleOf(control);
    if (!iface)
        return u"none"_s;
    const QAccessible::State s = iface->state();
    const QRect at = iface->rect();
    return u"%1 | %2 | role %3 | %4,%5 %6x%7 | %8 | checkable %9 checked %10 default %11 focusable %12 "
           u"focused %13 disabled %14 invisible %15 hot %16"_s
               .arg(iface->text(QAccessible::Name), iface->text(QAccessible::Accelerator))
               .arg(int(iface->role()))
               .arg(at.x())
               .arg(at.y())
               .arg(at.width())
               .arg(at.height())
               .arg(iface->actionInterface()->actionNames().join(u','))
               .arg(s.checkable)
               .arg(s.checked)
               .arg(s.defaultButton)
               .arg(s.focusable)
               .arg(s.focused)
               .arg(s.disabled)
               .arg(s.invisible)
               .arg(s.hotTracked);
}

// The kinds of keys and menu entries the program has, each in a window of
// its own.
using MakeControl = std::function<QObject*(QMainWindow& window)>;

QAction* menuEntry(QMainWindow& window, const QString& caption)
{
    window.menuBar()->addAction(u"Stampa schede"_s);
    return window.menuBar()->addAction(caption);
}

const QList<std::pair<QString, MakeControl>>& controlKinds()
{
    static const QList<std::pair<QString, MakeControl>> kinds {
        { u"named key"_s,
            [](QMainWindow& w) {
                auto* b = new QPushButton(u"V a i"_s, &w);
                b->setAccessibleName(u"Vai"_s);
                return b;
            } },
        { u"caption with a shortcut mark"_s,
            [](QMainWindow& w) { return new QPushButton(u"&Stampa && esci"_s, &w); } },
        { u"default key"_s,
            [](QMainWindow& w) {
                auto* b = new QPushButton(u"OK"_s, &w);
                b->setDefault(true);
                return b;
            } },
        { u"disabled key"_s,
            [](QMainWindow& w) {
                auto* b = new QPushButton(u"Avanti"_s, &w);
                b->setEnabled(false);
                return b;
            } },
        { u"focused key"_s,
            [](QMainWindow& w) {
                auto* b = new QPushButton(u"Esci"_s, &w);
                b->setFocus();
                return b;
            } },
        { u"chosen option button"_s,
            [](QMainWindow& w) {
                auto* b = new QRadioButton(u"20"_s, &w);
                b->setChecked(true);
                return b;
            } },
        { u"check box"_s, [](QMainWindow& w) { return new QCheckBox(u"&Suono"_s, &w); } },
        { u"menu entry"_s, [](QMainWindow& w) { return menuEntry(w, u"Istruzioni"_s); } },
        { u"menu entry with a shortcut mark"_s, [](QMainWindow& w) { return menuEntry(w, u"&Autore"_s); } },
        { u"highlighted menu entry"_s,
            [](QMainWindow& w) {
                QAction* entry = menuEntry(w, u"Istruzioni"_s);
                w.menuBar()->setActiveAction(entry);
                return entry;
            } },
        { u"disabled menu entry"_s,
            [](QMainWindow& w) {
                QAction* entry = menuEntry(w, u"Opzioni"_s);
                entry->setEnabled(false);
                return entry;
            } },
    };
    return kinds;
}

// The start window with what the pupil sees on it.
class StartFixture {
public:
    StartFixture()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("start window not shown");
        window->finishCurtains();
        QApplication::setActiveWindow(window);
    }
    ~StartFixture() { delete window; }

    // A key, or an entry of the menu bar ("mnuSchede").
    QObject* control(const QString& name) const
    {
        if (name.startsWith(u"mnu"_s))
            return window->findChild<QAction*>(name);
        return window->findChild<QPushButton*>(name);
    }
    QPushButton* key(const QString& name) const { return window->findChild<QPushButton*>(name); }
    void enter(const QString& name) const
    {
        key(name)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }
    QString label(const QString& name) const { return window->findChild<QLabel*>(name)->text().trimmed(); }
    QString observed() const
    {
        if (!window)
            return u"closed"_s;
        QWidget* focus = window->focusWidget();
        return u"focus=%1 Label1=%2 Label2=%3 Frame2=%4 Frame3=%5 Vai=%6 closing=%7 shown=%8 "
               u"menu=%9,%10,%11"_s
                   .arg(focus ? focus->objectName() : u"-"_s, label(u"Label1"_s), label(u"Label2"_s))
                   .arg(window->findChild<QFrame*>(u"Frame2"_s)->isEnabled())
                   .arg(window->findChild<QFrame*>(u"Frame3"_s)->isEnabled())
                   .arg(vai.count())
                   .arg(closing.count())
                   .arg(window->isVisible())
                   .arg(worksheets.count())
                   .arg(instructions.count())
                   .arg(about.count());
    }

    ProgramState state;
    QPointer<StartWindow> window = new StartWindow(state);
    QSignalSpy vai { window.data(), &StartWindow::exerciseRequested };
    QSignalSpy closing { window.data(), &StartWindow::closing };
    QSignalSpy worksheets { window.data(), &StartWindow::worksheetsRequested };
    QSignalSpy instructions { window.data(), &StartWindow::instructionsRequested };
    QSignalSpy about { window.data(), &StartWindow::aboutRequested };
};

// Opens the instructions or the about window over the start window, as the
// program does.
QPointer<QWidget> openModal(const QString& which, QWidget* start)
{
    QPointer<QWidget> modal = which == u"Istruzioni"_s ? static_cast<QWidget*>(new InstructionsWindow(start))
                                                       : static_cast<QWidget*>(new AboutWindow(start));
    showModal(modal);
    if (!QTest::qWaitForWindowExposed(modal))
        qWarning("modal window not shown");
    QApplication::setActiveWindow(modal);
    return modal;
}

// The whole program as main() assembles it, on fakes, with a series open:
// the start window's find and order chosen and "Vai" pressed, the exercise
// window in front and the start window behind it.
class SeriesFixture {
public:
    SeriesFixture()
    {
        if (!waitForStartWindow(start()))
            qWarning("start window not shown");
        start()->finishCurtains();
        for (const char* key : { "Option1(0)", "Option2(0)", "Option3(0)" })
            press(start()->findChild<QPushButton*>(QLatin1String(key)));
        if (!windows.exercise() || !QTest::qWaitForWindowExposed(windows.exercise()))
            qWarning("exercise window not shown");
        else
            QApplication::setActiveWindow(windows.exercise());
    }

    StartWindow* start() const { return windows.start(); }

    // A key of the start window, or an entry of its menu bar ("mnuSchede").
    QObject* control(const QString& name) const
    {
        if (name.startsWith(u"mnu"_s))
            return start()->findChild<QAction*>(name);
        return start()->findChild<QPushButton*>(name);
    }

    // What a press could change: the windows shown, the one in front, the
    // start window's focus and choice band, the series under way and the
    // levels file.
    QString observed() const
    {
        QStringList shown;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown << window->objectName();
        shown.sort();
        const QWidget* active = QApplication::activeWindow();
        const QWidget* focus = start() ? start()->focusWidget() : nullptr;
        const auto label = [this](const char* name) {
            return start() ? start()->findChild<QLabel*>(QLatin1String(name))->text().trimmed() : u"-"_s;
        };
        QFile levels(state.strNomeEseguibile + u".dat"_s);
        const QByteArray levelsText = levels.open(QIODevice::ReadOnly) ? levels.readAll() : "none";
        return u"shown=%1 active=%2 focus=%3 Label1=%4 Label2=%5 exercise=%6 levels=%7"_s.arg(
            shown.join(u','), active ? active->objectName() : u"-"_s, focus ? focus->objectName() : u"-"_s,
            label("Label1"), label("Label2"),
            windows.exercise() ? QString::number(state.intNumeroEsercizio) : u"-"_s,
            QString::fromLatin1(levelsText.toPercentEncoding()));
    }

    ProgramState state;
    FakeServices fakes;
    Program program { state, fakes.windowServices() };
    ProgramWindows& windows = program.windows();
};

} // namespace

class TestAccessiblePressGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keysReadAsQtsOwnButtons_data();
    void keysReadAsQtsOwnButtons();
    void pressBehindAModalWindowChangesNothing_data();
    void pressBehindAModalWindowChangesNothing();
    void keyOfTheModalWindowActs();
    void pressBehindTheExerciseWindowChangesNothing_data();
    void pressBehindTheExerciseWindowChangesNothing();
    void hiddenOrDisabledKeyIgnoresEveryAction_data();
    void hiddenOrDisabledKeyIgnoresEveryAction();

private:
    // How Qt's own accessible buttons read each kind, taken before the
    // guard is installed.
    QMap<QString, QString> m_qtReadings;
};

void TestAccessiblePressGuard::initTestCase()
{
    for (const auto& [kind, make] : controlKinds()) {
        QMainWindow window;
        QObject* control = make(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        m_qtReadings[kind] = readingOf(control);
    }
    installAccessiblePressGuard();
}

void TestAccessiblePressGuard::keysReadAsQtsOwnButtons_data()
{
    QTest::addColumn<int>("kind");
    for (int i = 0; i < controlKinds().size(); ++i)
        QTest::newRow(qPrintable(controlKinds()[i].first)) << i;
}

void TestAccessiblePressGuard::keysReadAsQtsOwnButtons()
{
    QFETCH(int, kind);
    const auto& [name, make] = controlKinds()[kind];
    QMainWindow window;
    QObject* control = make(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QVERIFY(!m_qtReadings[name].isEmpty());
    QCOMPARE(readingOf(control), m_qtReadings[name]);
}

void TestAccessiblePressGuard::pressBehindAModalWindowChangesNothing_data()
{
    QTest::addColumn<QString>("modal");
    QTest::addColumn<QStringList>("chosenBefore");
    QTest::addColumn<QString>("key");

    const QStringList nothing;
    const QStringList find { u"Option1(0)"_s };
    const QStringList findAndOrder { u"Option1(0)"_s, u"Option2(0)"_s };
    for (const QString& modal : { u"Istruzioni"_s, u"Autore"_s }) {
        QTest::addRow("'numero' behind %s", qPrintable(modal)) << modal << nothing << u"Option1(0)"_s;
        QTest::addRow("'simboli ordinati' behind %s", qPrintable(modal)) << modal << find << u"Option2(0)"_s;
        QTest::addRow("'Vai' behind %s", qPrintable(modal)) << modal << findAndOrder << u"Option3(0)"_s;
        QTest::addRow("'Esci' behind %s", qPrintable(modal)) << modal << nothing << u"Option3(2)"_s;
        for (const char* entry : { "mnuSchede", "mnuIstruzioni", "mnuAutore" })
            QTest::addRow("menu entry %s behind %s", entry, qPrintable(modal))
                << modal << nothing << QString::fromLatin1(entry);
    }
}

void TestAccessiblePressGuard::pressBehindAModalWindowChangesNothing()
{
    QFETCH(QString, modal);
    QFETCH(QStringList, chosenBefore);
    QFETCH(QString, key);
    StartFixture start;
    for (const QString& name : std::as_const(chosenBefore))
        start.enter(name);
    QPointer<QWidget> front = openModal(modal, start.window);
    const QString before = start.observed();

    QObject* control = start.control(key);
    everyActionChangesNothing(control, [&start] { return start.observed(); });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(front);
    QCOMPARE(QApplication::activeModalWidget(), front.data());

    // Once the modal window is closed, the same press acts.
    front->close();
    QTRY_VERIFY(front.isNull());
    QApplication::setActiveWindow(start.window);
    press(control);
    QVERIFY2(start.observed() != before, qPrintable(before));
}

void TestAccessiblePressGuard::keyOfTheModalWindowActs()
{
    StartFixture start;
    QPointer<QWidget> front = openModal(u"Istruzioni"_s, start.window);
    press(front->findChild<QPushButton*>(u"Command1"_s));
    QTRY_VERIFY(front.isNull());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestAccessiblePressGuard::pressBehindTheExerciseWindowChangesNothing_data()
{
    QTest::addColumn<QString>("control");
    for (const char* entry : { "mnuSchede", "mnuIstruzioni", "mnuAutore", "mnuOpzioni" })
        QTest::addRow("menu entry %s", entry) << QString::fromLatin1(entry);
    QTest::newRow("'simbolo'") << u"Option1(1)"_s;
    QTest::newRow("'Reimposta'") << u"Option3(1)"_s;
    QTest::newRow("'Esci'") << u"Option3(2)"_s;
}

// While a series is open, the start window stands behind the exercise
// window, where no click reaches, and its menu entries and keys take no
// press: no window opens over the series, the levels file keeps the series'
// unit system.
void TestAccessiblePressGuard::pressBehindTheExerciseWindowChangesNothing()
{
    QFETCH(QString, control);
    SeriesFixture program;
    QVERIFY(program.windows.exercise());
    QVERIFY(program.windows.exercise()->isActiveWindow());
    QVERIFY(QAccessible::queryAccessibleInterface(program.start())->state().invisible);

    QObject* target = program.control(control);
    everyActionChangesNothing(target, [&program] { return program.observed(); });
    if (QTest::currentTestFailed())
        return;

    // Once the series is closed, the start window is in front and the same
    // press acts.
    program.windows.exercise()->close();
    QTRY_VERIFY(!program.windows.exercise());
    QApplication::setActiveWindow(program.start());
    QTRY_VERIFY(!QAccessible::queryAccessibleInterface(program.start())->state().invisible);
    const QString inFront = program.observed();
    press(target);
    QVERIFY2(program.observed() != inFront, qPrintable(inFront));
}

void TestAccessiblePressGuard::hiddenOrDisabledKeyIgnoresEveryAction_data()
{
    QTest::addColumn<std::function<void(QPushButton*, QFrame*)>>("state");
    QTest::addColumn<bool>("acts");
    using State = std::function<void(QPushButton*, QFrame*)>;
    QTest::newRow("shown and usable") << State([](QPushButton*, QFrame*) {}) << true;
    QTest::newRow("hidden") << State([](QPushButton* key, QFrame*) { key->hide(); }) << false;
    QTest::newRow("in a hidden frame") << State([](QPushButton*, QFrame* frame) { frame->hide(); }) << false;
    QTest::newRow("disabled") << State([](QPushButton* key, QFrame*) { key->setEnabled(false); }) << false;
    QTest::newRow("in a disabled frame")
        << State([](QPushButton*, QFrame* frame) { frame->setEnabled(false); }) << false;
}

void TestAccessiblePressGuard::hiddenOrDisabledKeyIgnoresEveryAction()
{
    QFETCH(std::function<void(QPushButton*, QFrame*)>, state);
    QFETCH(bool, acts);
    QWidget window;
    window.resize(300, 200);
    auto* frame = new QFrame(&window);
    frame->setGeometry(0, 0, 300, 100);
    auto* key = new QPushButton(u"Avanti"_s, frame);
    key->setGeometry(10, 10, 100, 40);
    auto* other = new QPushButton(u"Esci"_s, &window);
    other->setGeometry(10, 120, 100, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    other->setFocus();
    // The actions are asked for while the key can still be reached, as a
    // tool that read the window a moment before does.
    QAccessibleActionInterface* actions = actionsOf(key);
    QVERIFY(actions);
    const QStringList names = actions->actionNames();
    state(key, frame);
    QSignalSpy clicks(key, &QPushButton::clicked);
    for (const QString& action : names)
        act(key, action);
    QCOMPARE(clicks.count(), acts ? 1 : 0);
    QCOMPARE(key->hasFocus(), acts);
}

COMPONI_GUI_TEST_MAIN(TestAccessiblePressGuard)
#include "test_accessible_press_guard.moc"
