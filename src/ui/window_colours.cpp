// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_colours.h"

#include "state/program_state.h"

// Writes and reads colours as decimal text with red in the lowest byte, then green, then blue: the
// normal peach fill (255, 224, 192) becomes "12640511".
void ImpostaColori(ProgramState& s)
{
    s.strColoreNormale = colourToText(kPeachFill);
    s.strColoreEvidenzia = colourToText(kPeachHighlight);
}

QColor colourFromText(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // Empty or non-numeric text, or a number beyond three bytes, gives black.
    if (!ok || value > 0xFFFFFF)
        return Qt::black;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString colourToText(const QColor& colour)
{
    return QString::number(colour.red() + 256 * colour.green() + 65536 * colour.blue());
}
