// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Assistive technology (a screen reader, a switch-access tool) works the
// program's keys and menu entries through their accessible actions,
// "Press" above all, which click a key or choose an entry with no key or
// mouse event. Qt's own actions do so on any enabled key or entry, also on
// one whose window stands behind a modal window, where no click of the
// mouse and no key of the keyboard reaches. Once installed, the accessible
// side of every button (push buttons, option buttons, check boxes; not
// tool buttons) and of every entry of a menu bar or menu is the program's
// own: read as Qt reads them (name, shortcut, role, place, states, the
// same action list), with actions that act only where a click could. A
// key that is hidden or disabled, an entry that is disabled, anything in a
// window that is reported as not showing (a window covered by the one in
// front of it, see accessible_roles.h), and anything whose window is
// neither the modal window in front nor a window opened from it, ignore
// every action. Install it once, after the application
// object is made and before anything asks for an accessible side.
void installAccessiblePressGuard();
