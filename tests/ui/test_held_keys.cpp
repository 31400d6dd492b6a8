// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/held_keys.h"
#include "ui/keyboard_input.h"

#include "gui_test_main.h"

#include <QAbstractEventDispatcher>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <memory>

using namespace Qt::StringLiterals;

// The X server's key events as the watcher reads them before Qt: the press
// of a server repeat (the same key and time as the release just before it)
// is dropped, every other event passes on.

namespace {

// One event of a row: "p65@1500" is a press of key code 65 at server time
// 1500, "r" a release.
xcb_key_press_event_t serverEvent(const QString& written)
{
    xcb_key_press_event_t event {};
    event.response_type = written.startsWith(u'p') ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    const QStringList parts = written.mid(1).split(u'@');
    event.detail = quint8(parts.at(0).toUInt());
    event.time = parts.at(1).toUInt();
    return event;
}

// The events of a row that reach Qt, as the row writes them.
QStringList passing(const QStringList& events)
{
    QStringList passed;
    for (const QString& written : events) {
        xcb_key_press_event_t event = serverEvent(written);
        qintptr result = 0;
        if (!QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result))
            passed << written;
    }
    return passed;
}

} // namespace

class TestHeldKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The watcher as the program installs it, with the keyboard's owner.
    void initTestCase() { m_keyboard = std::make_unique<KeyboardInput>(); }
    void serverRepeatsAreDropped_data();
    void serverRepeatsAreDropped();
    void otherEventsPass();
    void repeatFlagTellsARepeat_data();
    void repeatFlagTellsARepeat();

private:
    std::unique_ptr<KeyboardInput> m_keyboard;
};

void TestHeldKeys::serverRepeatsAreDropped_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("passed");

    QTest::newRow("held key: one press, the releases and the last release")
        << u"p65@1000 r65@1500 p65@1500 r65@1520 p65@1520 r65@1533"_s.split(u' ')
        << u"p65@1000 r65@1500 r65@1520 r65@1533"_s.split(u' ');
    QTest::newRow("key tapped three times: every press")
        << u"p10@1000 r10@1012 p10@3500 r10@3512 p10@6000 r10@6012"_s.split(u' ')
        << u"p10@1000 r10@1012 p10@3500 r10@3512 p10@6000 r10@6012"_s.split(u' ');
    QTest::newRow("pressed again one millisecond after the release")
        << u"p36@1000 r36@1080 p36@1081"_s.split(u' ') << u"p36@1000 r36@1080 p36@1081"_s.split(u' ');
    QTest::newRow("another key pressed as the first is released")
        << u"p65@1000 r65@1200 p36@1200"_s.split(u' ') << u"p65@1000 r65@1200 p36@1200"_s.split(u' ');
    QTest::newRow("another key released in between") << u"p65@1000 r65@1200 r36@1200 p65@1200"_s.split(u' ')
                                                     << u"p65@1000 r65@1200 r36@1200 p65@1200"_s.split(u' ');
    QTest::newRow("held key, then the same key tapped")
        << u"p65@1000 r65@1500 p65@1500 r65@1510 p65@4000 r65@4012"_s.split(u' ')
        << u"p65@1000 r65@1500 r65@1510 p65@4000 r65@4012"_s.split(u' ');
}

void TestHeldKeys::serverRepeatsAreDropped()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, passed);
    // A release of its own first, so that no row follows on the one before.
    passing({ u"r1@1"_s });
    QCOMPARE(passing(events), passed);
}

// Events of other kinds, and of other platforms, are not the watcher's.
void TestHeldKeys::otherEventsPass()
{
    passing({ u"r65@1500"_s });
    xcb_key_press_event_t event = serverEvent(u"p65@1500"_s);
    qintptr result = 0;
    QVERIFY(!QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &event, &result));
    xcb_generic_event_t motion {};
    motion.response_type = XCB_MOTION_NOTIFY;
    QVERIFY(
        !QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &motion, &result));
}

// What reaches the program: a press is a repeat by its flag alone; the
// bridge's copies (time stamp 0, the scan code kept) keep the flag.
void TestHeldKeys::repeatFlagTellsARepeat_data()
{
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint64>("timestamp");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("fromKeyboard");

    QTest::newRow("bridge's copy of a press") << 65u << quint64(0) << false << false << true;
    QTest::newRow("bridge's copy of a repeat") << 65u << quint64(0) << true << true << true;
    QTest::newRow("the program's own key") << 0u << quint64(0) << false << false << false;
    QTest::newRow("the program's own repeat") << 0u << quint64(0) << true << true << false;
}

void TestHeldKeys::repeatFlagTellsARepeat()
{
    QFETCH(quint32, scanCode);
    QFETCH(quint64, timestamp);
    QFETCH(bool, flagged);
    QFETCH(bool, repeat);
    QFETCH(bool, fromKeyboard);

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, scanCode, 0, 0, u" "_s, flagged);
    press.setTimestamp(timestamp);
    QCOMPARE(HeldKeys::isRepeat(press), repeat);
    QCOMPARE(isKeyboardEvent(press), fromKeyboard);
}

COMPONI_GUI_TEST_MAIN(TestHeldKeys)
#include "test_held_keys.moc"
