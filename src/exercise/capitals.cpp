// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/capitals.h"

#include "exercise/unit_systems.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A word of the text: where it starts and how long it is.
struct Word {
    qsizetype start;
    qsizetype length;
};

QList<Word> wordsOf(const QString& text)
{
    QList<Word> words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        words.append({ start, i - start });
    }
    return words;
}

bool isNumber(QStringView word)
{
    return std::all_of(word.begin(), word.end(),
        [](QChar c) { return c.isDigit() || c == u'.' || c == u',' || c == u'+' || c == u'-'; });
}

// The words that are letters of a word written spaced out ("C h i u d i"):
// a run of three or more one-letter words with a letter in it that is no
// unit symbol. Such a word takes capitals even where a letter is a symbol.
QList<bool> spacedOutLetters(const QString& text, const QList<Word>& words)
{
    QList<bool> spaced(words.size(), false);
    const auto letter
        = [&](qsizetype w) { return words.at(w).length == 1 && text.at(words.at(w).start).isLetter(); };
    qsizetype w = 0;
    while (w < words.size()) {
        qsizetype end = w;
        bool anyOtherLetter = false;
        while (end < words.size() && letter(end)) {
            anyOtherLetter = anyOtherLetter || !isUnitSymbol(QStringView(text).mid(words.at(end).start, 1));
            ++end;
        }
        if (end - w >= 3 && anyOtherLetter)
            std::fill(spaced.begin() + w, spaced.begin() + end, true);
        w = std::max(end, w + 1);
    }
    return spaced;
}

// A name whose case the system reads, which capitals would make another
// one: a file name ("componi.dat"), a web or e-mail address, an option of
// the command line ("--scansione=SECONDI") and the command before it.
bool isSystemName(QStringView word)
{
    static const QRegularExpression name(
        QStringLiteral(R"(^\(?(--\w|www\.|\w+://|[\w.]+@|\w+\.(dat|ini|pdf)\b))"),
        QRegularExpression::CaseInsensitiveOption);
    return name.match(word).hasMatch();
}

// A word as a symbol stands in a line of the series log or of a worksheet,
// without the marks that may follow it: "m*" (the answer given), "hm^"
// (the unit asked), "dam)" (the teacher copy's answer in brackets).
QStringView withoutMarks(QStringView word)
{
    while (!word.isEmpty() && (word.endsWith(u'*') || word.endsWith(u'^') || word.endsWith(u')')))
        word.chop(1);
    return word;
}

bool isMarkedSymbol(QStringView word) { return isUnitSymbol(withoutMarks(word)); }

} // namespace

QString inCapitals(const QString& text)
{
    const QList<Word> words = wordsOf(text);
    const QList<bool> spaced = spacedOutLetters(text, words);
    const auto view = [&text](const Word& word) { return QStringView(text).mid(word.start, word.length); };
    QString shown;
    qsizetype copied = 0;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const Word& at = words.at(w);
        const QStringView word = view(at);
        const bool alone = words.size() == 1;
        // A symbol follows a number, another symbol or the "=" of a line
        // ("= u 0,00*"), and closes a bracket only as a symbol ("(R. dam)").
        const bool afterSymbolOrNumber = w > 0
            && (isMarkedSymbol(view(words.at(w - 1))) || isNumber(view(words.at(w - 1)))
                || view(words.at(w - 1)) == u"=");
        const bool beforeSymbol = w + 1 < words.size() && isUnitSymbol(view(words.at(w + 1)));
        const bool closesBracket = word.endsWith(u')') && word.size() > 1;
        const bool symbol = isMarkedSymbol(word) && !spaced.at(w)
            && (alone || afterSymbolOrNumber || beforeSymbol || closesBracket);
        // A command keeps its case: the one before an option, and a manual
        // page asked for by name ("man componi").
        const bool command
            = w + 1 < words.size() && (view(words.at(w + 1)).startsWith(u"--") || word == u"man");
        const bool manualPage = w > 0 && view(words.at(w - 1)) == u"man";
        const bool keepsCase = symbol || isSystemName(word) || command || manualPage;
        shown += QStringView(text).mid(copied, at.start - copied);
        shown += keepsCase ? word.toString() : word.toString().toUpper();
        copied = at.start + at.length;
    }
    shown += QStringView(text).mid(copied);
    return shown;
}
