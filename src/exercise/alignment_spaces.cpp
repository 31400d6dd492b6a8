// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/alignment_spaces.h"

#include "state/program_state.h"

#include <algorithm>

namespace {

constexpr int kCompositionWidth = 31;
constexpr int kAnswerWidth = 11;
constexpr int kLogLineWidth = 95;

QString spaces(qsizetype count) { return QString(std::max<qsizetype>(count, 0), u' '); }

} // namespace

void CalcolaSpazi(ProgramState& s)
{
    // An exercise number outside the log (never set so by the exercise
    // window) aligns against an empty line instead of reading past the array.
    const bool inLog = s.intNumeroEsercizio >= 0 && s.intNumeroEsercizio < kLineCount;
    const qsizetype lineLength = inLog ? s.strEserciziEseguiti[s.intNumeroEsercizio].size() : 0;

    s.strSpaziComposizione = spaces(kCompositionWidth - s.strComposizione.size());
    s.strSpaziRisposta = spaces(kAnswerWidth - s.strRispostaAlunno.trimmed().size());
    s.strSpaziRisultato = spaces(kLogLineWidth - (lineLength + s.strRisultato.trimmed().size()));
    s.strSpaziSimbolo = spaces(kLogLineWidth - (lineLength + s.strSimboloRisultato.trimmed().size()));
}
