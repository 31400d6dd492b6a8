#pragma once

#include <QString>

class MessageBox;
class PrinterService;
struct ProgramState;

// The two heading lines of the report: the school line at 1000, 1000 twips
// in 16 points, the title one line below it. False when the printer failed.
bool IntestazioneEsercizio(PrinterService& printer);

// Prints the series log, lines 1 to intNumeroEsercizio, as one page on the
// current printer in its Courier font: lines 1-10 from 2000 twips down,
// the following ones from 9000, 400 twips apart. Without a Courier font
// nothing is printed and the Courier message is shown; when the printer
// fails the print stops there and the printing problem is shown.
void StampaEsercizio(const ProgramState& state, PrinterService& printer, MessageBox& messages);
