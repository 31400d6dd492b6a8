// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The peach fills of the program's keys: the normal one, and the highlight
// of the key with the focus.
inline constexpr QColor kPeachFill(255, 224, 192);
inline constexpr QColor kPeachHighlight(255, 192, 128);
