// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_press_guard.h"

#include "state/program_state.h"
#include "ui/frm_autore.h"
#include "ui/frm_inizio.h"
#include "ui/frm_istruzioni.h"
#include "ui/window_platform.h"

#include "gui_test_main.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// An accessible action (a screen reader's or a switch tool's "Press")
// acts only where a click could: never on a key whose window stands behind
// a modal window, nor on a hidden or disabled key. Otherwise a key reads
// and acts as Qt's own buttons do.

namespace {

QAccessibleActionInterface* actionsOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->actionInterface() : nullptr;
}

// Runs an action as assistive technology does, and lets Qt's animated
// click (100 ms) end.
void act(QWidget* widget, const QString& action)
{
    QAccessibleActionInterface* actions = actionsOf(widget);
    QVERIFY(actions);
    actions->doAction(action);
    QTest::qWait(250);
}

void press(QWidget* widget) { act(widget, QAccessibleActionInterface::pressAction()); }

// What a reader learns of a button: its name, role, actions and states.
QString readingOf(QWidget* button)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    if (!iface)
        return u"none"_s;
    const QAccessible::State s = iface->state();
    return u"%1 | role %2 | %3 | checkable %4 checked %5 default %6 focusable %7 focused %8 disabled %9"_s
        .arg(iface->text(QAccessible::Name))
        .arg(int(iface->role()))
        .arg(iface->actionInterface()->actionNames().join(u','))
        .arg(s.checkable)
        .arg(s.checked)
        .arg(s.defaultButton)
        .arg(s.focusable)
        .arg(s.focused)
        .arg(s.disabled);
}

// The kinds of buttons the program has, each in a window of its own.
using MakeButton = std::function<QAbstractButton*(QWidget& window)>;

const QList<std::pair<QString, MakeButton>>& buttonKinds()
{
    static const QList<std::pair<QString, MakeButton>> kinds {
        { u"named key"_s,
            [](QWidget& w) {
                auto* b = new QPushButton(u"V a i"_s, &w);
                b->setAccessibleName(u"Vai"_s);
                return b;
            } },
        { u"caption with a shortcut mark"_s,
            [](QWidget& w) { return new QPushButton(u"&Stampa && esci"_s, &w); } },
        { u"default key"_s,
            [](QWidget& w) {
                auto* b = new QPushButton(u"OK"_s, &w);
                b->setDefault(true);
                return b;
            } },
        { u"disabled key"_s,
            [](QWidget& w) {
                auto* b = new QPushButton(u"Avanti"_s, &w);
                b->setEnabled(false);
                return b;
            } },
        { u"focused key"_s,
            [](QWidget& w) {
                auto* b = new QPushButton(u"Esci"_s, &w);
                b->setFocus();
                return b;
            } },
        { u"chosen option button"_s,
            [](QWidget& w) {
                auto* b = new QRadioButton(u"20"_s, &w);
                b->setChecked(true);
                return b;
            } },
    };
    return kinds;
}

// The start window with what the pupil sees on it.
class StartWindow {
public:
    StartWindow()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("start window not shown");
        window->finishCurtains();
        QApplication::setActiveWindow(window);
    }
    ~StartWindow() { delete window; }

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
        return u"focus=%1 Label1=%2 Label2=%3 Frame2=%4 Frame3=%5 Vai=%6 closing=%7 shown=%8"_s
            .arg(focus ? focus->objectName() : u"-"_s, label(u"Label1"_s), label(u"Label2"_s))
            .arg(window->findChild<QFrame*>(u"Frame2"_s)->isEnabled())
            .arg(window->findChild<QFrame*>(u"Frame3"_s)->isEnabled())
            .arg(vai.count())
            .arg(closing.count())
            .arg(window->isVisible());
    }

    ProgramState state;
    QPointer<FrmInizio> window = new FrmInizio(state);
    QSignalSpy vai { window.data(), &FrmInizio::exerciseRequested };
    QSignalSpy closing { window.data(), &FrmInizio::closing };
};

// Opens the instructions or the about window over the start window, as the
// program does.
QPointer<QWidget> openModal(const QString& which, QWidget* start)
{
    QPointer<QWidget> modal = which == u"Istruzioni"_s ? static_cast<QWidget*>(new FrmIstruzioni(start))
                                                       : static_cast<QWidget*>(new FrmAutore(start));
    showModal(modal);
    if (!QTest::qWaitForWindowExposed(modal))
        qWarning("modal window not shown");
    QApplication::setActiveWindow(modal);
    return modal;
}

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
    void hiddenOrDisabledKeyIgnoresEveryAction_data();
    void hiddenOrDisabledKeyIgnoresEveryAction();

private:
    // How Qt's own accessible buttons read each kind, taken before the
    // guard is installed.
    QMap<QString, QString> m_qtReadings;
};

void TestAccessiblePressGuard::initTestCase()
{
    for (const auto& [kind, make] : buttonKinds()) {
        QWidget window;
        QAbstractButton* button = make(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        m_qtReadings[kind] = readingOf(button);
    }
    installAccessiblePressGuard();
}

void TestAccessiblePressGuard::keysReadAsQtsOwnButtons_data()
{
    QTest::addColumn<int>("kind");
    for (int i = 0; i < buttonKinds().size(); ++i)
        QTest::newRow(qPrintable(buttonKinds()[i].first)) << i;
}

void TestAccessiblePressGuard::keysReadAsQtsOwnButtons()
{
    QFETCH(int, kind);
    const auto& [name, make] = buttonKinds()[kind];
    QWidget window;
    QAbstractButton* button = make(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QCOMPARE(readingOf(button), m_qtReadings[name]);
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
    }
}

void TestAccessiblePressGuard::pressBehindAModalWindowChangesNothing()
{
    QFETCH(QString, modal);
    QFETCH(QStringList, chosenBefore);
    QFETCH(QString, key);
    StartWindow start;
    for (const QString& name : std::as_const(chosenBefore))
        start.enter(name);
    QPointer<QWidget> front = openModal(modal, start.window);
    const QString before = start.observed();

    QAccessibleActionInterface* actions = actionsOf(start.key(key));
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press(start.key(key));
    QCOMPARE(start.observed(), before);
    QVERIFY(front);
    QCOMPARE(QApplication::activeModalWidget(), front.data());
    // Nor does setting the focus, the other action a key offers.
    act(start.key(key), QAccessibleActionInterface::setFocusAction());
    QCOMPARE(start.observed(), before);

    // Once the modal window is closed, the same press acts.
    front->close();
    QTRY_VERIFY(front.isNull());
    QApplication::setActiveWindow(start.window);
    press(start.key(key));
    QVERIFY2(start.observed() != before, qPrintable(before));
}

void TestAccessiblePressGuard::keyOfTheModalWindowActs()
{
    StartWindow start;
    QPointer<QWidget> front = openModal(u"Istruzioni"_s, start.window);
    press(front->findChild<QPushButton*>(u"Command1"_s));
    QTRY_VERIFY(front.isNull());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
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
