// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class MessageBox;
class PrinterService;
struct WorksheetState;

// The two heading lines of a worksheet: the pupil's class and name line at
// 1000, 900 twips in 13 points, then at 1000, 1300 in 12 points the find
// title, eight spaces and the order title. False when the printer failed.
bool IntestazioneScheda(PrinterService& printer, const QString& findTitle, const QString& orderTitle);

// Prints lines 1 to intNumeroOperazioni of strRigheStampa as one page in the
// printer's Courier font, under the heading, each line in pieces
// (exerciseLinePieces: in capitals the unit symbols keep their case): the
// pupil copy (intCopiaScheda 1) in 12 points, the teacher copy in 10. The lines stand in three blocks
// of ten from 2000, 6400 and 10900 twips down, 400 twips apart. Without a
// Courier font nothing is printed and the Courier message is shown; when
// the printer fails the print stops there, unfinished, with the printing
// problem message.
void StampaScheda(const WorksheetState& sheet, PrinterService& printer, MessageBox& messages,
    const QString& findTitle, const QString& orderTitle);
