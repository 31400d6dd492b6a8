// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct ProgramState;

// The levels file is read and written only as a regular file of the working
// folder, or created where the name is free: a symbolic link, a FIFO, a
// device, a socket or a folder of that name counts as unreadable and is
// never written, not even through a link to a file beside it.

// Reads intLivello and intCifre from "<fileName>.dat" in the working
// folder. When the file is missing or unreadable both become 1 and the file
// is rewritten at once; the result is then false, so the start window can
// show the fallback values.
bool LeggiLivelli(ProgramState& s, const QString& fileName);

// Replaces "<strNomeEseguibile>.dat" with intLivello and intCifre: as a
// whole where the folder takes a new file, in place where only the file
// itself may be written. A failed write leaves the values in memory (and,
// where the folder takes a new file, the old file untouched); the result
// says whether the file was written.
bool SalvaLivelli(const ProgramState& s);
