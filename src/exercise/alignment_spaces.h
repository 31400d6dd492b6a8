// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct ProgramState;

// The column in which the final answer of a series log line ends.
inline constexpr int kFinalAnswerColumn = 95;

// count spaces; none for a count of 0 or less.
QString spaces(qsizetype count);

// The texts of one exercise that its log line shows.
struct ExerciseTexts {
    QString composition; // strComposizione
    QString number; // strRisultato
    QString symbol; // strSimboloRisultato
};

// The four alignment strings of the series log, as CalcolaSpazi gives them
// to the series log builder.
struct AlignmentSpaces {
    QString composition; // strSpaziComposizione
    QString answer; // strSpaziRisposta
    QString number; // strSpaziRisultato
    QString symbol; // strSpaziSimbolo
};

// Computes the four alignment strings of the series log from the given
// exercise's composition, number and symbol, the pupil's answer
// (strRispostaAlunno, which the series engine keeps) and the current log
// line (the entry intNumeroEsercizio of strEserciziEseguiti). The exercise
// is the caller's, not the state's exercise record: other windows may have
// rewritten that since the exercise was shown.
AlignmentSpaces CalcolaSpazi(
    const ProgramState& s, const ExerciseTexts& exercise, const QString& pupilAnswer);
