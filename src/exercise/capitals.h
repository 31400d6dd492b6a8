// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A text as it shows in capital letters: every word in capitals ("è" gives
// "È"), save the unit symbols, whose case is their meaning (m is not M). A
// word is taken for a symbol when it is one (see isUnitSymbol) and stands
// as a symbol does: alone, after a number or another symbol, or before a
// symbol ("3 k  5 h", "k h da u", "da"); "da 0,5 a 5" is Italian, and takes
// capitals, and so do the letters of a word written spaced out ("C h i u d
// i"), symbols or not. A name the system reads by its case keeps it: a file
// name ("componi.dat"), a web or e-mail address, a command-line option and
// the command before it ("componi --scansione"), a manual page asked for by name ("man componi").
// The blanks stay as they are, and a text already in capitals
// is left as it is.
QString inCapitals(const QString& text);
