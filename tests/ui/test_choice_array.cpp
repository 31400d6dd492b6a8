// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choice_array.h"

#include "gui_test_main.h"
#include "peach_fills.h"

#include <QFrame>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two arrays of three buttons, each in its own frame. Choosing in the first
// array moves the focus to the first button of the second, as the start
// window's columns do; the second array's choice returns to the first.
struct TwoColumns {
    QWidget window;
    QFrame* frameA = new QFrame(&window);
    QFrame* frameB = new QFrame(&window);
    QList<QPushButton*> a;
    QList<QPushButton*> b;
    std::unique_ptr<ChoiceArray> arrayA;
    std::unique_ptr<ChoiceArray> arrayB;
    QList<int> chosenA;
    QList<int> chosenB;
    QList<bool> focusedWhenChosenB;
    QList<int> followUpsA;

    enum class Hold { None, AHoldsB };

    explicit TwoColumns(ChoiceArray::Behaviour behaviourA = {}, Hold hold = Hold::None)
    {
        frameA->setGeometry(0, 0, 100, 200);
        frameB->setGeometry(100, 0, 100, 200);
        for (int i = 0; i < 3; ++i) {
            a.append(new QPushButton(u"A%1"_s.arg(i), frameA));
            a[i]->setGeometry(10, 10 + 60 * i, 80, 50);
            b.append(new QPushButton(u"B%1"_s.arg(i), frameB));
            b[i]->setGeometry(10, 10 + 60 * i, 80, 50);
        }
        ChoiceArray::Behaviour behaviourB;
        behaviourB.fills = { kHighlightFill, kNormalFill };
        behaviourB.choose = [this](int i) {
            chosenB.append(i);
            focusedWhenChosenB.append(b[i]->hasFocus());
            arrayA->focusButton(0);
        };
        arrayB = std::make_unique<ChoiceArray>(b, behaviourB);
        behaviourA.fills = { kHighlightFill, kNormalFill };
        behaviourA.choose = [this](int i) {
            chosenA.append(i);
            arrayB->focusButton(0);
        };
        behaviourA.followUp = [this](int i) { followUpsA.append(i); };
        if (hold == Hold::AHoldsB)
            behaviourA.alsoHolds = arrayB.get();
        arrayA = std::make_unique<ChoiceArray>(a, behaviourA);
    }

    void show()
    {
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        a[0]->setFocus();
        QVERIFY(a[0]->hasFocus());
    }

    QWindow* handle() { return window.windowHandle(); }
};

// A key as the keyboard sends it to the focused control: a press and, for a
// held key, repeated press and release pairs flagged as repeats.
void sendKey(QEvent::Type type, Qt::Key key, const QString& text = QString(), bool autoRepeat = false,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

void holdKey(Qt::Key key, const QString& text, int repeats)
{
    sendKey(QEvent::KeyPress, key, text);
    for (int r = 0; r < repeats; ++r) {
        sendKey(QEvent::KeyRelease, key, text, true);
        sendKey(QEvent::KeyPress, key, text, true);
    }
    sendKey(QEvent::KeyRelease, key, text);
}

// A key event as the platform delivers it (or the accessibility bridge's
// copy of it): with the key's scan code, a time stamp and a repeat flag.
void sendPlatformKey(QEvent::Type type, quint32 scanCode, quint64 timestamp, bool autoRepeat = false)
{
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, scanCode, 0, 0, u" "_s, autoRepeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

QColor fill(const QPushButton* button) { return button->palette().color(QPalette::Button); }

} // namespace

class TestChoiceArray : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void highlightFollowsTheFocus();
    void keyDestroyedWithTheFocusIsNoButtonToTheArray();
    void spaceMovesToTheNextButton_data();
    void spaceMovesToTheNextButton();
    void spaceWithEveryOtherButtonUnavailableStays();
    void spaceOfTheNextButtonRuleDoesNotTest();
    void digitKeysMoveTheHighlight_data();
    void digitKeysMoveTheHighlight();
    void digitOfAnUnavailableButtonMovesNothing();
    void enterChoosesTheFocusedButton();
    void mousePressHighlightsAndChooses();
    void disabledFrameTakesNoMouse();
    void heldSpaceMovesOnce();
    void heldDigitActsOnce();
    void pressAfterReleaseActsUnlessFlagged_data();
    void pressAfterReleaseActsUnlessFlagged();
    void heldKeyDoesNotActInTheNextArray();
    void keyReleasedInAnotherArrayKeepsThisOneBlocked();
    void acceptedKeyAlsoHoldsTheArrayItNames();
    void mousePressCanBlockTheNextKey();
    void tabStillMovesBetweenControls();
};

void TestChoiceArray::highlightFollowsTheFocus()
{
    TwoColumns w;
    w.show();
    QCOMPARE(fill(w.a[0]), kHighlightFill);
    QCOMPARE(fill(w.a[1]), kNormalFill);
    w.a[1]->setFocus();
    QCOMPARE(fill(w.a[0]), kNormalFill);
    QCOMPARE(fill(w.a[1]), kHighlightFill);
    w.b[2]->setFocus();
    QCOMPARE(fill(w.a[1]), kNormalFill);
    QCOMPARE(fill(w.b[2]), kHighlightFill);
}

// A key destroyed while it has the focus, as its window goes, takes its
// last focus-out in its own destructor, when it is no longer a button:
// neither its array nor its fills may use it as one then (the sanitizer
// build catches any such use). The other keys keep their fills.
void TestChoiceArray::keyDestroyedWithTheFocusIsNoButtonToTheArray()
{
    TwoColumns w;
    w.show();
    w.a[1]->setFocus();
    delete w.a.takeAt(1);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(fill(w.a[0]), kNormalFill);
    QCOMPARE(fill(w.a[1]), kNormalFill);
}

void TestChoiceArray::spaceMovesToTheNextButton_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<int>("to");
    QTest::newRow("first to second") << 0 << -1 << 1;
    QTest::newRow("third back to first") << 2 << -1 << 0;
    QTest::newRow("skips a disabled second") << 0 << 1 << 2;
    QTest::newRow("skips a disabled first when wrapping") << 2 << 0 << 1;
}

void TestChoiceArray::spaceMovesToTheNextButton()
{
    QFETCH(int, from);
    QFETCH(int, disabled);
    QFETCH(int, to);
    TwoColumns w;
    w.show();
    if (disabled >= 0)
        w.a[disabled]->setEnabled(false);
    w.a[from]->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Space);
    QVERIFY(w.a[to]->hasFocus());
    QCOMPARE(fill(w.a[to]), kHighlightFill);
    QCOMPARE(fill(w.a[from]), kNormalFill);
    QVERIFY(w.chosenA.isEmpty());
    QVERIFY(w.followUpsA.isEmpty());
}

void TestChoiceArray::spaceWithEveryOtherButtonUnavailableStays()
{
    TwoColumns w;
    w.show();
    w.a[0]->setEnabled(false);
    w.a[2]->hide();
    w.a[1]->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Space);
    QVERIFY(w.a[1]->hasFocus());
    QTest::keyClick(w.handle(), Qt::Key_Space);
    QVERIFY(w.a[1]->hasFocus());
}

void TestChoiceArray::spaceOfTheNextButtonRuleDoesNotTest()
{
    ChoiceArray::Behaviour behaviour;
    behaviour.space = ChoiceArray::SpaceRule::NextButton;
    QList<int> spaced;
    behaviour.afterSpace = [&spaced](int j) { spaced.append(j); };
    TwoColumns w(behaviour);
    w.show();
    w.a[1]->setEnabled(false);
    QTest::keyClick(w.handle(), Qt::Key_Space);
    // The disabled button cannot take the focus, but the Space went to it.
    QCOMPARE(spaced, QList<int> { 1 });
    QVERIFY(w.a[0]->hasFocus());
}

void TestChoiceArray::digitKeysMoveTheHighlight_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("focused");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("3 on the main keyboard") << int(Qt::Key_3) << int(Qt::NoModifier) << 2 << true;
    QTest::newRow("2 on the main keyboard") << int(Qt::Key_2) << int(Qt::NoModifier) << 1 << true;
    QTest::newRow("3 on the numeric pad") << int(Qt::Key_3) << int(Qt::KeypadModifier) << 2 << true;
    QTest::newRow("1 on the numeric pad") << int(Qt::Key_1) << int(Qt::KeypadModifier) << 0 << true;
    QTest::newRow("0 changes nothing") << int(Qt::Key_0) << int(Qt::NoModifier) << 0 << false;
    QTest::newRow("4 changes nothing") << int(Qt::Key_4) << int(Qt::NoModifier) << 0 << false;
    QTest::newRow("a letter changes nothing") << int(Qt::Key_A) << int(Qt::NoModifier) << 0 << false;
    QTest::newRow("an arrow changes nothing") << int(Qt::Key_Down) << int(Qt::NoModifier) << 0 << false;
    QTest::newRow("numeric pad without Num Lock")
        << int(Qt::Key_End) << int(Qt::KeypadModifier) << 0 << false;
}

void TestChoiceArray::digitKeysMoveTheHighlight()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, focused);
    QFETCH(bool, accepted);
    TwoColumns w;
    w.show();
    QTest::keyClick(w.handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(w.a[focused]->hasFocus());
    QCOMPARE(fill(w.a[focused]), kHighlightFill);
    QVERIFY(w.chosenA.isEmpty());
    QCOMPARE(w.followUpsA, accepted ? QList<int> { 0 } : QList<int> {});
}

void TestChoiceArray::digitOfAnUnavailableButtonMovesNothing()
{
    TwoColumns w;
    w.show();
    w.a[2]->setEnabled(false);
    QTest::keyClick(w.handle(), Qt::Key_3);
    QVERIFY(w.a[0]->hasFocus());
    // Still an accepted key: the follow-up runs.
    QCOMPARE(w.followUpsA, QList<int> { 0 });
}

void TestChoiceArray::enterChoosesTheFocusedButton()
{
    TwoColumns w;
    w.show();
    w.a[1]->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Return);
    QCOMPARE(w.chosenA, QList<int> { 1 });
    QCOMPARE(w.followUpsA, QList<int> { 1 });
    QVERIFY(w.b[0]->hasFocus());
    QTest::keyClick(w.handle(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.chosenB, QList<int> { 0 });
}

void TestChoiceArray::mousePressHighlightsAndChooses()
{
    TwoColumns w;
    w.show();
    w.b[0]->setFocus();
    QTest::mousePress(w.a[2], Qt::LeftButton);
    QCOMPARE(w.chosenA, QList<int> { 2 });
    QTest::mouseRelease(w.a[2], Qt::LeftButton);
    QVERIFY(!w.a[2]->isDown());
    QVERIFY(!w.a[2]->isChecked());
    // The choice moved the focus on to the other column.
    QVERIFY(w.b[0]->hasFocus());

    // The press gives the button the focus (and the highlight) before it chooses.
    QTest::mouseClick(w.b[1], Qt::LeftButton);
    QCOMPARE(w.chosenB, QList<int> { 1 });
    QCOMPARE(w.focusedWhenChosenB, QList<bool> { true });
    QVERIFY(!w.b[1]->isDown());
}

void TestChoiceArray::disabledFrameTakesNoMouse()
{
    TwoColumns w;
    w.show();
    w.frameB->setEnabled(false);
    QTest::mouseClick(w.b[1], Qt::LeftButton);
    QVERIFY(w.chosenB.isEmpty());
    QVERIFY(!w.arrayB->canTakeFocus(1));
    QVERIFY(w.a[0]->hasFocus());
}

void TestChoiceArray::heldSpaceMovesOnce()
{
    TwoColumns w;
    w.show();
    holdKey(Qt::Key_Space, u" "_s, 5);
    QVERIFY(w.a[1]->hasFocus());
    holdKey(Qt::Key_Space, u" "_s, 3);
    QVERIFY(w.a[2]->hasFocus());
}

void TestChoiceArray::heldDigitActsOnce()
{
    TwoColumns w;
    w.show();
    sendKey(QEvent::KeyPress, Qt::Key_3, u"3"_s);
    QVERIFY(w.a[2]->hasFocus());
    w.a[1]->setFocus();
    // While 3 is still held, its repeats do nothing.
    sendKey(QEvent::KeyRelease, Qt::Key_3, u"3"_s, true);
    sendKey(QEvent::KeyPress, Qt::Key_3, u"3"_s, true);
    QVERIFY(w.a[1]->hasFocus());
    QCOMPARE(w.followUpsA.size(), 1);
    sendKey(QEvent::KeyRelease, Qt::Key_3, u"3"_s);
    QTest::keyClick(w.handle(), Qt::Key_3);
    QVERIFY(w.a[2]->hasFocus());
}

// Space pressed, released and pressed again, as the arrays receive it. The
// X server's repeats never come unflagged this far (held_keys.h drops their
// presses), so the flag alone tells a repeat: with a screen reader listening
// every key event is the accessibility bridge's copy, with the scan code but
// time stamp 0, and a press after a release is a new press, whatever the
// time stamps say.
void TestChoiceArray::pressAfterReleaseActsUnlessFlagged_data()
{
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint64>("releasedAt");
    QTest::addColumn<quint64>("pressedAgainAt");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<int>("focused");

    constexpr quint32 kSpaceScanCode = 65;
    QTest::newRow("copies from the accessibility bridge, time stamps 0: a new press")
        << kSpaceScanCode << quint64(0) << quint64(0) << false << 2;
    QTest::newRow("copy of a flagged repeat") << kSpaceScanCode << quint64(0) << quint64(0) << true << 1;
    QTest::newRow("from the platform, later time: a new press")
        << kSpaceScanCode << quint64(10500) << quint64(12500) << false << 2;
    QTest::newRow("flagged by Qt (Wayland, a queued X11 pair)")
        << kSpaceScanCode << quint64(10500) << quint64(10500) << true << 1;
    QTest::newRow("no scan code (the program's own keys): a new press")
        << 0u << quint64(0) << quint64(0) << false << 2;
}

void TestChoiceArray::pressAfterReleaseActsUnlessFlagged()
{
    QFETCH(quint32, scanCode);
    QFETCH(quint64, releasedAt);
    QFETCH(quint64, pressedAgainAt);
    QFETCH(bool, flagged);
    QFETCH(int, focused);

    TwoColumns w;
    w.show();
    sendPlatformKey(QEvent::KeyPress, scanCode, releasedAt ? releasedAt - 100 : 0);
    QVERIFY(w.a[1]->hasFocus());
    sendPlatformKey(QEvent::KeyRelease, scanCode, releasedAt, flagged);
    sendPlatformKey(QEvent::KeyPress, scanCode, pressedAgainAt, flagged);
    QVERIFY(w.a[focused]->hasFocus());
}

// Enter chooses in the first array, which moves the focus to the second:
// the held Enter's repeats reach the second array and do nothing there.
void TestChoiceArray::heldKeyDoesNotActInTheNextArray()
{
    TwoColumns w;
    w.show();
    holdKey(Qt::Key_Return, u"\r"_s, 5);
    QCOMPARE(w.chosenA, QList<int> { 0 });
    QVERIFY(w.chosenB.isEmpty());
    QVERIFY(w.b[0]->hasFocus());
}

void TestChoiceArray::keyReleasedInAnotherArrayKeepsThisOneBlocked()
{
    TwoColumns w;
    w.show();
    QTest::keyClick(w.handle(), Qt::Key_Return);
    QCOMPARE(w.chosenA, QList<int> { 0 });
    QVERIFY(w.b[0]->hasFocus());
    QVERIFY(w.arrayA->isKeyDownBlocked());
    QVERIFY(!w.arrayB->isKeyDownBlocked());

    // Back on the first array (by the second array's choice): its first
    // Enter is ignored and its release clears the guard; the next one acts.
    QTest::mouseClick(w.b[2], Qt::LeftButton);
    QVERIFY(w.a[0]->hasFocus());
    QTest::keyClick(w.handle(), Qt::Key_Return);
    QCOMPARE(w.chosenA, QList<int> { 0 });
    QVERIFY(!w.arrayA->isKeyDownBlocked());
    QVERIFY(w.a[0]->hasFocus());
    QTest::keyClick(w.handle(), Qt::Key_Return);
    QCOMPARE(w.chosenA, QList<int>({ 0, 0 }));
}

// Enter chooses in the first array, which moves the focus to the second,
// named as held with it: a second key pressed there before Enter is
// released does nothing; after the release the second array acts again.
// The other arrays are not held.
void TestChoiceArray::acceptedKeyAlsoHoldsTheArrayItNames()
{
    TwoColumns w({}, TwoColumns::Hold::AHoldsB);
    w.show();
    sendKey(QEvent::KeyPress, Qt::Key_Return, u"\r"_s);
    QCOMPARE(w.chosenA, QList<int> { 0 });
    QVERIFY(w.b[0]->hasFocus());
    QVERIFY(w.arrayB->isKeyDownBlocked());
    sendKey(QEvent::KeyPress, Qt::Key_2, u"2"_s);
    QVERIFY(w.b[0]->hasFocus());
    sendKey(QEvent::KeyRelease, Qt::Key_2, u"2"_s);
    sendKey(QEvent::KeyRelease, Qt::Key_Return, u"\r"_s);
    QVERIFY(!w.arrayB->isKeyDownBlocked());
    QTest::keyClick(w.handle(), Qt::Key_2);
    QVERIFY(w.b[1]->hasFocus());

    TwoColumns unheld;
    unheld.show();
    sendKey(QEvent::KeyPress, Qt::Key_Return, u"\r"_s);
    QVERIFY(unheld.b[0]->hasFocus());
    QVERIFY(!unheld.arrayB->isKeyDownBlocked());
    sendKey(QEvent::KeyPress, Qt::Key_2, u"2"_s);
    QVERIFY(unheld.b[1]->hasFocus());
    sendKey(QEvent::KeyRelease, Qt::Key_2, u"2"_s);
    sendKey(QEvent::KeyRelease, Qt::Key_Return, u"\r"_s);
}

void TestChoiceArray::mousePressCanBlockTheNextKey()
{
    ChoiceArray::Behaviour behaviour;
    behaviour.mousePressBlocksKeyDown = true;
    TwoColumns w(behaviour);
    w.show();
    QTest::mouseClick(w.a[1], Qt::LeftButton);
    QCOMPARE(w.chosenA, QList<int> { 1 });
    QVERIFY(w.arrayA->isKeyDownBlocked());
    w.a[0]->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_3);
    QVERIFY(w.a[0]->hasFocus());
    QTest::keyClick(w.handle(), Qt::Key_3);
    QVERIFY(w.a[2]->hasFocus());
}

void TestChoiceArray::tabStillMovesBetweenControls()
{
    TwoColumns w;
    w.show();
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    QVERIFY(w.b[0]->hasFocus());
    QVERIFY(w.chosenA.isEmpty());
}

COMPONI_GUI_TEST_MAIN(TestChoiceArray)
#include "test_choice_array.moc"
