// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Assistive technology (a screen reader, a switch-access tool) works the
// program's keys through their accessible actions, "Press" above all,
// which click a key with no key or mouse event. Qt's own button actions
// click any enabled key, also one whose window stands behind a modal
// window, where no click of the mouse and no key of the keyboard reaches.
// Once installed, the accessible side of every button (push buttons,
// option buttons; not tool buttons) is the program's own: read as Qt's
// buttons are read (name, role, states, the same action list), with
// actions that act only where a click could. A button that is hidden or
// disabled, or whose window is neither the modal window in front nor a
// window opened from it, ignores every action. Install it once, after the
// application object is made and before anything asks for a key's
// accessible side.
void installAccessiblePressGuard();
