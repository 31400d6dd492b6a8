// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/alignment_spaces.h"

#include "state/program_state.h"

#include <algorithm>

namespace {

constexpr int kCompositionWidth = 31;
constexpr int kAnswerWidth = 11;

} // namespace

QString spaces(qsizetype count) { return QString(std::max<qsizetype>(count, 0), u' '); }

AlignmentSpaces CalcolaSpazi(const ProgramState& s, const ExerciseTexts& exercise, const QString& pupilAnswer)
{
    // An exercise number outside the log (never set so by the exercise
    // window) aligns against an empty line instead of reading past the array.
    const bool inLog = s.intNumeroEsercizio >= 0 && s.intNumeroEsercizio < kLineCount;
    const qsizetype lineLength = inLog ? s.strEserciziEseguiti[s.intNumeroEsercizio].size() : 0;

    AlignmentSpaces a;
    a.composition = spaces(kCompositionWidth - exercise.composition.size());
    a.answer = spaces(kAnswerWidth - pupilAnswer.trimmed().size());
    a.number = spaces(kFinalAnswerColumn - (lineLength + exercise.number.trimmed().size()));
    a.symbol = spaces(kFinalAnswerColumn - (lineLength + exercise.symbol.trimmed().size()));
    return a;
}
