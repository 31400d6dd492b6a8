// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The faces the windows are designed with. Their names are handed to
// fontconfig, which resolves them on Debian: Arial to Liberation Sans,
// Courier New to Liberation Mono. MS Sans Serif is drawn with Arial's
// metric twin, Liberation Sans, which keeps its captions' widths.
enum class FontFace { Arial, MsSansSerif, CourierNew, Courier };

QFont programFont(FontFace face, double points, bool bold = false);

// The two arrows drawn from the Wingdings face (characters 231 and 234)
// are these Unicode arrows; DejaVu Sans has them.
inline const QString kArrowLeft = QString(QChar(0x2B05));
inline const QString kArrowDown = QString(QChar(0x2B07));
