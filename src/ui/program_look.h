// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/settings_file.h"

#include <QColor>
#include <QString>

class QWidget;

// How every window of the program shows its words and colours: as the
// windows are designed (the default, which changes nothing), in capitals,
// in high contrast, or both. The windows keep their designed texts and
// colours; the look in force is laid over them wherever they show, in every
// window open now and in every window opened later: each text of a label,
// key, menu entry and window title is shown in capitals (see inCapitals),
// each palette and each face a key paints in the colours of the scheme.
// Switched back, every window shows its designed texts and colours again.
void showLetters(Settings::Letters letters);
void showColours(Settings::Colours colours);
Settings::Letters lettersShown();
Settings::Colours coloursShown();

// The high-contrast colours: black text on white (21:1), the highlighted
// key navy with white text (16:1 against a plain key's white, 16:1 for its
// caption). A disabled key's caption and a disabled menu entry are mid grey
// on white: still read (4.95:1), and told from the black of an enabled one
// at a glance (4.24:1 between the two); a label keeps its black in a
// disabled frame, as it keeps its colour there in the designed look.
inline constexpr QColor kContrastFill(255, 255, 255);
inline constexpr QColor kContrastText(0, 0, 0);
inline constexpr QColor kContrastHighlight(0, 0, 128);
inline constexpr QColor kContrastHighlightedText(255, 255, 255);
inline constexpr QColor kContrastGreyed(112, 112, 112);

// A designed text as the letters in force show it.
QString shownText(const QString& written);
// The text a control shows as the window wrote it, before the letters in
// force changed it.
QString writtenText(const QWidget* control);
// A designed fill as the colours in force show it: in high contrast the
// highlight fill is navy and every other fill white.
QColor shownFill(const QColor& designed);
// A designed text colour over a fill as the colours in force show it (the
// fill as shownFill gives it): black, or white over the highlight.
QColor shownTextColour(const QColor& designed, const QColor& shownFillBehind);
// The caption colour of a disabled key.
QColor shownGreyed(const QColor& designed);
