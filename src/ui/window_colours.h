// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

struct ProgramState;

// The peach fills of the program's keys: the normal one, and the highlight
// of the key with the focus.
inline constexpr QColor kPeachFill(255, 224, 192);
inline constexpr QColor kPeachHighlight(255, 192, 128);

// The two fills of the exercise window's keys: the normal fill
// RGB(255, 224, 192) and the highlight of the key with the focus
// RGB(255, 192, 128), kept in the program state as colour text.
void ImpostaColori(ProgramState& s);

// A colour kept as text is the decimal text of R + 256 G + 65536 B; a text
// that is not such a number gives black.
QColor colourFromText(const QString& text);
QString colourToText(const QColor& colour);
