// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

// A key of the physical keyboard as the keypads see it: the Qt::Key value of
// the key-down event and whether it came from the numeric keypad
// (Qt::KeypadModifier). Letters are their upper-case keys whatever the shift
// state, as QKeyEvent::key() gives them. The window builds one from its event:
//   KeyPress { event->key(), event->modifiers().testFlag(Qt::KeypadModifier) }
struct KeyPress {
    int key = 0;
    bool keypad = false;
};

// 0..9 for a digit key (a Qt::Key value) of the main row or of the numeric
// keypad, -1 otherwise.
constexpr int digitOf(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1; }

// Enter of the main keyboard or of the numeric keypad.
constexpr bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
