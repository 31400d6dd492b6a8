// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

QFont programFont(FontFace face, double points, bool bold)
{
    struct Face {
        const char* family;
        QFont::StyleHint hint;
    };
    static constexpr Face faces[] = {
        { "Arial", QFont::SansSerif },
        // Asked for by Arial's name: fontconfig would give DejaVu Sans, a
        // sixth wider, and the captions designed for MS Sans Serif would not fit.
        { "Arial", QFont::SansSerif },
        { "Courier New", QFont::Monospace },
        { "Courier", QFont::Monospace },
    };
    const Face& f = faces[static_cast<int>(face)];
    QFont font(QString::fromLatin1(f.family));
    font.setStyleHint(f.hint);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
