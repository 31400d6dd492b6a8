// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QComboBox;
class QWidget;

// Space and Enter on a window's controls that belong to no choice array, so
// that a pupil or teacher with a single switch (or only those two keys)
// reaches every one of them: Space moves the focus to the next control of
// the window that can take it, in the order the controls were made and back
// to the first (a choice array's buttons included, which then follow their
// own rules); Enter presses a button, or chooses the next entry of a list
// box. A held key acts once. Other keys keep their usual meaning.
//
// Installed once a window has made its controls. A list box's entry is
// chosen through `chooseEntry`, as the window takes a choice made in the
// list itself.
using EntryChoice = std::function<void(QComboBox* list, int entry)>;
void installSwitchKeys(QWidget* window, EntryChoice chooseEntry = {});

// Whether Space on the control moves the focus to the next control (a
// choice array's button, or a control of a window with switch keys),
// rather than pressing it.
bool movesOnSpace(const QWidget* control);

// Space, Enter and the release of either on a key, as calls: what the key
// does with them from the keyboard. Space is for a key it moves from; Enter
// on a key of no array and no switch keys (the about window's "Chiudi",
// the exercise window's "OK") clicks it.
void spaceOn(QWidget* key);
void enterOn(QWidget* key);
void releaseOn(QWidget* key);
