// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct ProgramState;

// The level after intLivello, a system of the same kind: the start window
// cycles the decimal systems 1 -> 2 -> 3 -> 1, and each kind of measure
// that "Opzioni" chooses in its own systems, the lengths 4 -> 5 -> 6 -> 4,
// the masses 7 -> ... -> 10 -> 7, the capacities 11 -> 12 -> 11. A level
// outside 1..12, possible only from an edited levels file, keeps going up
// by one; past the largest Integer it starts again at 1.
qint16 nextLevel(qint16 level);

// The digit count after intCifre: 1 -> 2 -> 1; any other count keeps going
// up by one, and starts again at 1 past the largest Integer.
qint16 nextDigitCount(qint16 digitCount);

// Sets intCoeffMax from intCifre (9 for one digit, 19 for two) and gives the
// caption of the digits label. Any other digit count changes nothing.
std::optional<QString> applyDigitCount(ProgramState& s);

// The find choice k (0 number, 1 symbol, 2 either): intTrova and strTrova.
void applyFindChoice(ProgramState& s, int k);

// The order choice k (0 ordered, 1 unordered, 2 both): intOrdine and strUsaSimboli.
void applyOrderChoice(ProgramState& s, int k);
