// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Clock;
class MessageBox;
class RandomSource;
struct ProgramState;
struct WorksheetState;

// Both copies of one worksheet operation, written into entry intRigaScheda
// of the shared strEserciziEseguiti (pupil line) and of the worksheet's
// strRigheDocenti (teacher line)
// from the exercise just generated. The lines are laid out for a
// fixed-width font: the composition ends in column 30, and a teacher line
// is its pupil line followed by the answer in brackets. An index outside
// the line arrays builds nothing.

// Pupil line: composition, " = ......" and the symbol of the answer's place.
// The teacher copy adds "(R. " and the expected number, formatted once more.
void RigaTrovaNumero(ProgramState& s, WorksheetState& sheet, MessageBox& messages);

// Pupil line: composition, " = ", the expected number and "  ... " for the
// symbol. The teacher copy adds "(R." and the symbol with its leading blanks.
void RigaTrovaSimbolo(ProgramState& s, WorksheetState& sheet);

// Builds line intRigaScheda by the find choice intTrova: the number, the
// symbol, or either, drawn into intSceltaCasuale for this line; any
// other value builds nothing. The random source is reseeded from the clock
// first.
void Visualizza(
    ProgramState& s, WorksheetState& sheet, RandomSource& random, const Clock& clock, MessageBox& messages);

// Fills lines 1 to count of both copies, each a fresh exercise of the
// generator. The pupil lines share their array with the series log, so the
// log entries 1 to count are overwritten.
void fillWorksheet(ProgramState& s, WorksheetState& sheet, int count, RandomSource& random,
    const Clock& clock, MessageBox& messages);
