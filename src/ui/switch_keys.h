// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Space and Enter on a window's controls that belong to no choice array, so
// that a pupil or teacher with a single switch (or only those two keys)
// reaches every one of them: Space moves the focus to the next control of
// the window that can take it, in the order the controls were made and back
// to the first (a choice array's buttons included, which then follow their
// own rules); Enter presses a button, or chooses the next entry of a list
// box. A held key acts once. Other keys keep their usual meaning.
//
// Installed once a window has made its controls.
void installSwitchKeys(QWidget* window);

// Whether Space on the control moves the focus to the next control (a
// choice array's button, or a control of a window with switch keys),
// rather than pressing it.
bool movesOnSpace(const QWidget* control);
