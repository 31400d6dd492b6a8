// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer_service.h"

#include <QList>
#include <QString>

// A line of the series log or of a worksheet copy as the print sends it:
// its words ("(sec.", "non verificato", "(R.") apart from its measures, so
// that a print in capitals letters the words and leaves the unit symbols in
// their case. The pieces together are the line.
QList<LinePiece> exerciseLinePieces(const QString& line);
