// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spoken_form.h"

#include "exercise/unit_systems.h"
#include "series/attempt.h"
#include "ui/fonts.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

// Turns captions, symbols and whole exercises into the Italian words a screen reader says.
// spokenForm works on the text alone, while spokenUnit and spokenParts look symbols up in the unit
// system of the level and fall back to spokenForm when the lookup fails. The question, the answer
// and the correction are put together from these three.
QString spokenForm(const QString& caption)
{
    const QString shown = caption.trimmed();
    if (shown.isEmpty())
        return u"vuoto"_s;
    if (shown == u",")
        return u"virgola"_s;
    if (shown == kEmptyAnswer)
        return u"risposta vuota"_s;
    if (shown == kArrowLeft)
        return u"freccia a sinistra"_s;
    if (shown == kArrowDown)
        return u"freccia in giù"_s;

    static const QRegularExpression wordGap(u"\\s{2,}"_s);
    // Three letters at least, so that two symbols one blank apart ("k h")
    // are never taken for a word.
    static const QRegularExpression spacedLetters(u"^(\\p{L} ){2,}\\p{L}$"_s);
    QStringList words = shown.split(wordGap);
    for (QString& word : words) {
        if (spacedLetters.match(word).hasMatch())
            word.remove(u' ');
    }
    // A lone tab or line break is no word gap, so simplified turns it into a blank here.
    return words.join(u' ').simplified();
}

QString spokenUnit(qint16 level, const QString& symbol, const QString& count)
{
    const std::optional<UnitName> name = unitName(level, symbol);
    if (!name)
        return spokenForm(symbol);
    // The count is compared as text: "1" gives the singular, but "1,0" and the default empty count
    // give the plural.
    return count.trimmed() == u"1" ? name->one : name->many;
}

QString spokenParts(qint16 level, const QString& composition)
{
    const QStringList words = composition.simplified().split(u' ', Qt::SkipEmptyParts);
    // Coefficients and symbols must pair up: "11 dal 4 l" has four words, so two parts. An odd
    // number of words, or none, is said as it stands.
    if (words.isEmpty() || words.size() % 2 != 0)
        return spokenForm(composition);
    QStringList parts;
    for (qsizetype i = 0; i < words.size(); i += 2) {
        const QString& coefficient = words.at(i);
        // One unknown symbol gives up the parts already built, so the result never mixes unit
        // names with raw symbols.
        if (!unitName(level, words.at(i + 1)))
            return spokenForm(composition);
        parts << coefficient + u' ' + spokenUnit(level, words.at(i + 1), coefficient);
    }
    // The last part is set aside for the "e": three parts give "a, b e c", two give "a e b", and
    // one stands alone.
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(u", "_s) + u" e "_s + last;
}

namespace {

// The answer of a kind, the number with its unit or the unit of the number.
QString spokenMeasure(const SpokenExercise& exercise, const QString& answer)
{
    // The number chooses singular or plural: it is the answer in the number kind and the given
    // value in the symbol kind.
    return exercise.kind == ExerciseKind::Number
        ? spokenForm(answer) + u' ' + spokenUnit(exercise.level, exercise.given, answer)
        : spokenForm(exercise.given) + u' ' + spokenUnit(exercise.level, answer, exercise.given);
}

} // namespace

QString spokenQuestion(const SpokenExercise& exercise)
{
    const QString parts = spokenParts(exercise.level, exercise.composition);
    return exercise.kind == ExerciseKind::Number
        ? parts + u": trova il numero, in "_s + spokenUnit(exercise.level, exercise.given)
        : parts + u": trova il simbolo di "_s + spokenForm(exercise.given);
}

QString spokenAnswer(const SpokenExercise& exercise, const QString& answer)
{
    // Caught before the prefix is added, since the spoken form of this mark already begins with
    // "risposta".
    if (answer.trimmed() == kEmptyAnswer)
        return spokenForm(answer);
    return u"risposta "_s
        + (exercise.kind == ExerciseKind::Number ? spokenMeasure(exercise, answer)
                                                 : spokenUnit(exercise.level, answer, exercise.given));
}

QString spokenCorrection(const SpokenExercise& exercise, const QString& correction)
{
    return u"Intervengo io: "_s + spokenParts(exercise.level, exercise.composition) + u" uguale "_s
        + spokenMeasure(exercise, correction);
}
