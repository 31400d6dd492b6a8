// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/series_log.h"

#include "exercise/line_labels.h"

namespace {

// Pads the given part so that it ends seven characters after " = ".
QString givenPadding(ExerciseKind kind, qsizetype length)
{
    // The given part is a symbol here: one character gets 6 spaces and two get 5, filling seven
    // columns; any other length gets none.
    if (kind == ExerciseKind::Number)
        return QString(length == 1 ? 6 : length == 2 ? 5 : 0, QLatin1Char(' '));
    // The given part is a number here, so "125" gets 7 - 3 = 4 spaces.
    return QString(length >= 2 && length <= 7 ? 7 - length : 0, QLatin1Char(' '));
}

} // namespace

QString logQuestionPart(const ShownExercise& exercise, const AlignmentSpaces& spaces)
{
    const QString given = exercise.given().trimmed();
    return spaces.composition + exercise.texts.composition + QStringLiteral(" = ")
        + givenPadding(exercise.kind, given.size()) + given;
}

QString logWrongAnswerPart(const QString& pupilAnswer, const AlignmentSpaces& spaces)
{
    return spaces.answer + pupilAnswer.trimmed() + QLatin1Char('*');
}

QString logCompletionPart(const ShownExercise& exercise, Completion completion, const QString& pupilAnswer,
    const AlignmentSpaces& spaces, const QString& alignedSeconds)
{
    const QString& padding = exercise.kind == ExerciseKind::Number ? spaces.number : spaces.symbol;
    // Either mark, blank or "^", takes one character, so the seconds line up whoever gave the
    // answer.
    const QString answer = completion == Completion::RightAnswer
        ? pupilAnswer.trimmed() + QLatin1Char(' ')
        : exercise.expected().trimmed() + QLatin1Char('^');
    return padding + answer + QLatin1Char(' ') + kSecondsLabel + alignedSeconds + QLatin1Char(')');
}

QString logUncheckedPart(qsizetype lineLength)
{
    // lineLength must count the whole line so far, wrong answers included: after a bare question
    // part of 41 characters, 95 - 41 - 14 leaves 40 spaces before the label.
    return spaces(kFinalAnswerColumn - lineLength - kUncheckedLabel.size()) + kUncheckedLabel;
}
