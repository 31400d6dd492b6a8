#pragma once

#include <QString>

struct ProgramState;

// Reads intLivello and intCifre from "<strNomeFile>.dat" in the working
// folder. When the file is missing or unreadable both become 1 and the file
// is rewritten at once; the result is then false, so the start window can
// show the fallback values.
bool LeggiLivelli(ProgramState& s, const QString& strNomeFile);

// Replaces "<strNomeEseguibile>.dat" with intLivello and intCifre. A failed
// write leaves the old file untouched and the values in memory; the result
// says whether the file was written.
bool SalvaLivelli(const ProgramState& s);
