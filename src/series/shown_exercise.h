// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/alignment_spaces.h"
#include "series/exercise_display.h"

// The exercise on screen, taken once when Visualizza shows it: its kind and
// its texts. The start window and the worksheet window rewrite the find
// choice and the shared exercise record while it is on screen; the exercise
// is still checked, corrected and logged as it was shown.
struct ShownExercise {
    ExerciseKind kind = ExerciseKind::Number;
    ExerciseTexts texts;

    // What the pupil has to find: the number or the symbol.
    const QString& expected() const { return kind == ExerciseKind::Number ? texts.number : texts.symbol; }
    // What the question gives beside the composition: the other one.
    const QString& given() const { return kind == ExerciseKind::Number ? texts.symbol : texts.number; }
};
