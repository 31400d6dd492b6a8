// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

class QEvent;
class QKeyEvent;
class QWidget;

// Tells a new press of a key from a repeat of a key that is held down.
//
// Qt flags the repeats it makes itself (Wayland) and those X11 repeats whose
// press is already queued behind the release. X11 sends each repeat as a
// release and a press of the same key stamped with one server time, and on
// a busy machine many pairs reach Qt unflagged. The watcher reads the X
// server's key events before Qt does and drops the press of such a pair, so
// that no part of the program, nor a screen reader, ever sees it; a press
// that follows a real release has a later time and passes. The server's time
// is read there because it is lost later: while a screen reader listens to
// the keyboard, Qt's accessibility bridge hands every key event to it and
// posts the program a copy afterwards, with the scan code and the repeat
// flag kept but the time stamp 0, late and often several at once.
//
// So a press is a repeat exactly when it carries the repeat flag, in the
// window that had the key first and in any window its action opened.
//
// The keyboard's owner (keyboard_input.h) installs the watcher for the run.
class HeldKeys final : public QAbstractNativeEventFilter {
public:
    // Whether a key press repeats a key that has been held down since an
    // earlier press.
    static bool isRepeat(const QKeyEvent& press);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The last key event the server sent: whether it was a release, its key
    // code and its time.
    bool m_lastWasRelease = false;
    quint8 m_lastKeyCode = 0;
    quint32 m_lastTime = 0;
};

// Whether a key event comes from the keyboard, where a window's own key
// handling takes it over: as the platform delivers it (spontaneous), or as
// the accessibility bridge's copy of it, which is not spontaneous but keeps
// the key's scan code. Key events the program sends itself have none.
bool isKeyboardEvent(const QEvent& event);

// A control that keeps its usual keys (a plain button, which Space and Enter
// press) but acts on a held key once: the repeats of a key held since an
// earlier press, here or in the window that opened this one, do nothing.
void ignoreHeldKeys(QWidget* control);
