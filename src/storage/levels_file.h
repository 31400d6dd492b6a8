// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct ProgramState;

// The levels file is read and written only as a regular file of the working
// folder, or created where the name is free: a symbolic link, a FIFO, a
// device, a socket or a folder of that name counts as unreadable and is
// never written, not even through a link to a file beside it.

// Reads intLivello and intCifre from "<fileName>.dat" in the working
// folder, first removing what a save killed half-way left beside it. When
// the file is missing or unreadable both become 1 and the file is rewritten
// at once; the result is then false, so the start window can show the
// fallback values.
bool LeggiLivelli(ProgramState& s, const QString& fileName);

// The choice a save writes: the other value of the file stays as the file
// holds it, since another copy of the program in the same folder may have
// changed it.
enum class LevelsChoice { UnitSystem, Digits };

// Writes intLivello or intCifre into "<strNomeEseguibile>.dat" (both where
// the file holds no two values), over what the file holds at that moment
// and as changeOwnFile() in own_file.h writes: a kill or a full disk leaves
// the old file or the new one. A failed write leaves the values in memory;
// the result says whether the file was written.
bool SalvaLivelli(const ProgramState& s, LevelsChoice changed);
