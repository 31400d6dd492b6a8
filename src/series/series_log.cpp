// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/series_log.h"

#include "state/program_state.h"

namespace {

// Pads the given part so that it ends seven characters after " = ".
QString givenPadding(ExerciseKind kind, qsizetype length)
{
    if (kind == ExerciseKind::Number)
        return QString(length == 1 ? 6 : length == 2 ? 5 : 0, QLatin1Char(' '));
    return QString(length >= 2 && length <= 7 ? 7 - length : 0, QLatin1Char(' '));
}

} // namespace

QString logQuestionPart(const ProgramState& s, ExerciseKind kind)
{
    const QString given = (kind == ExerciseKind::Number ? s.strSimboloRisultato : s.strRisultato).trimmed();
    return s.strSpaziComposizione + s.strComposizione + QStringLiteral(" = ")
        + givenPadding(kind, given.size()) + given;
}

QString logWrongAnswerPart(const ProgramState& s)
{
    return s.strSpaziRisposta + s.strRispostaAlunno.trimmed() + QLatin1Char('*');
}

QString logCompletionPart(const ProgramState& s, ExerciseKind kind, Completion completion)
{
    const bool number = kind == ExerciseKind::Number;
    const QString& spaces = number ? s.strSpaziRisultato : s.strSpaziSimbolo;
    const QString answer = completion == Completion::RightAnswer
        ? s.strRispostaAlunno.trimmed() + QLatin1Char(' ')
        : (number ? s.strRisultato : s.strSimboloRisultato).trimmed() + QLatin1Char('^');
    return spaces + answer + QStringLiteral(" (sec.") + s.strSpaziSecondi + s.strTempoParziale
        + QLatin1Char(')');
}
