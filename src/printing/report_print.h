// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/alignment_spaces.h"

#include <QString>

#include <functional>
#include <optional>

class MessageBox;
class PrinterService;
struct ProgramState;

// The longest line the series log holds: the final answer ends in column
// 95 and is followed by " " or "^", " (sec.", the seconds in four
// characters and ")".
inline constexpr int kLongestLogLine = kFinalAnswerColumn + 1 + 6 + 4 + 1;

// The size of the log lines, on paper and on the report window alike: the
// largest from 10 points down to 7, in half points, at which `fits` holds
// (the longest line fits its width); none when not even 7 points does.
inline constexpr double kSmallestLogPoints = 7.0;
std::optional<double> logLineSize(const std::function<bool(double points)>& fits);

// The two heading lines of the report: the school line at 1000, 1000 twips
// in 16 points, the title one line below it. False when the printer failed.
bool IntestazioneEsercizio(PrinterService& printer);

// Prints the series log, lines 1 to intNumeroEsercizio, as one page on the
// current printer in its Courier font, bold: lines 1-10 from 2000 twips
// down, the following ones from 9000, 400 twips apart. The lines start at
// 1000 twips from the left, in pieces (exerciseLinePieces: in capitals
// the unit symbols keep their case), in the log line size (logLineSize) at
// which the longest possible line fits the printable width; on a page too
// narrow for that they start at the left edge. Without a Courier font
// nothing is printed and the Courier message is shown; on a page where no
// line of 7 points fits, or when the printer fails, the printing problem
// is shown and no line is cut: the print stops before it.
void StampaEsercizio(const ProgramState& state, PrinterService& printer, MessageBox& messages);
