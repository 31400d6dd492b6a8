// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/held_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Held keys are stopped at two depths: the native filter compares each X key event with the one
// before it and swallows the press of a matching pair, while HeldKeyFilter, placed on a single
// control, swallows presses already flagged as repeats.
class HeldKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && HeldKeys::isRepeat(static_cast<const QKeyEvent&>(*event));
    }
};

} // namespace

bool HeldKeys::isRepeat(const QKeyEvent& press) { return press.isAutoRepeat(); }

// Only the X server's key events are read; every other event passes.
bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event that another client sent, so it is masked off before the
    // type is compared.
    const int type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // After key 38 is released at 5000, a press of 38 at 5000 is dropped and one at 5001 passes.
    const bool repeat = type == XCB_KEY_PRESS && m_lastWasRelease && key->detail == m_lastKeyCode
        && key->time == m_lastTime;
    m_lastWasRelease = type == XCB_KEY_RELEASE;
    m_lastKeyCode = key->detail;
    m_lastTime = key->time;
    return repeat;
}

bool isKeyboardEvent(const QEvent& event)
{
    return event.spontaneous() || static_cast<const QKeyEvent&>(event).nativeScanCode() != 0;
}

// The filter is the control's child, so it is deleted with it.
void ignoreHeldKeys(QWidget* control) { control->installEventFilter(new HeldKeyFilter(control)); }
