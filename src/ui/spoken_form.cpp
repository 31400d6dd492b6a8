// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spoken_form.h"

#include "series/attempt.h"
#include "ui/fonts.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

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
    return words.join(u' ').simplified();
}

namespace {

QString spokenRow(ExerciseKind kind, const QString& composition, const QString& given, const QString& answer)
{
    const QString right = kind == ExerciseKind::Number ? spokenForm(answer) + u' ' + spokenForm(given)
                                                       : spokenForm(given) + u' ' + spokenForm(answer);
    return spokenForm(composition) + u" uguale "_s + right;
}

} // namespace

QString spokenQuestion(
    ExerciseKind kind, const QString& composition, const QString& given, const QString& answer)
{
    const QString find = kind == ExerciseKind::Number ? u"Trova il numero"_s : u"Trova il simbolo"_s;
    return find + u": "_s + spokenRow(kind, composition, given, answer);
}

QString spokenCorrection(
    ExerciseKind kind, const QString& composition, const QString& given, const QString& correction)
{
    return u"Intervengo io: "_s + spokenRow(kind, composition, given, correction);
}
