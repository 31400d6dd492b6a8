// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The fills a key must show, written out here rather than taken from the
// program: normal, and highlighted while the key has the focus.
inline constexpr QColor kNormalFill(255, 224, 192);
inline constexpr QColor kHighlightFill(255, 192, 128);
