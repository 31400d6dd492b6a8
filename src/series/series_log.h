// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/shown_exercise.h"

#include <QString>

// The pieces of a series log line (one line of strEserciziEseguiti per
// exercise), laid out for a fixed-width font. Each piece takes the alignment
// strings that CalcolaSpazi has computed for the line built so far.

// Written when the exercise is shown: the composition ending in column 31,
// " = " and the given part (the answer's symbol for the number kind, the
// number for the symbol kind) ending in column 41.
QString logQuestionPart(const ShownExercise& exercise, const AlignmentSpaces& spaces);

// Appended at every wrong answer: the pupil's answer in a field of 11 and "*".
QString logWrongAnswerPart(const QString& pupilAnswer, const AlignmentSpaces& spaces);

enum class Completion { RightAnswer, Intervention };

// Appended once when the exercise is completed: the final answer ending in
// column 95, then " " for the pupil's right answer or "^" for the answer the
// program gave, and the seconds right-aligned in four (strSpaziSecondi and
// strTempoParziale): " (sec.  12)".
QString logCompletionPart(const ShownExercise& exercise, Completion completion, const QString& pupilAnswer,
    const AlignmentSpaces& spaces, const QString& alignedSeconds);

// Appended when the exercise is left with "Avanti" before it is completed:
// "non verificato" where the final answer stands, ending in column 95,
// after the parts written so far (lineLength characters).
QString logUncheckedPart(qsizetype lineLength);
