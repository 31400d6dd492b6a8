// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/exercise_line_pieces.h"

#include "exercise/line_labels.h"

// Cuts the line at the nearest label each time round: "5 m (sec. 12)" gives "5 m " flagged true,
// "(sec." flagged false and " 12)" flagged true. An empty line gives no pieces.
QList<LinePiece> exerciseLinePieces(const QString& line)
{
    QList<LinePiece> pieces;
    qsizetype from = 0;
    while (from < line.size()) {
        // The first word of the line from here on, if any.
        qsizetype word = line.size();
        qsizetype wordLength = 0;
        for (const QString& label : kLineLabels) {
            const qsizetype at = line.indexOf(label, from);
            if (at >= 0 && at < word) {
                word = at;
                wordLength = label.size();
            }
        }
        if (word > from)
            pieces.append({ line.mid(from, word - from), true });
        if (wordLength > 0)
            pieces.append({ line.mid(word, wordLength), false });
        // With no label left, word is the line's end and wordLength 0, which ends the loop.
        from = word + wordLength;
    }
    return pieces;
}
