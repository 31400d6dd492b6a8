// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ProgramState;

// Computes the four alignment strings of the series log from the
// composition, the pupil's answer, the current log line (the entry
// intNumeroEsercizio of strEserciziEseguiti) and the expected answer.
void CalcolaSpazi(ProgramState& s);
