// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/capitals.h"

#include "exercise/unit_systems.h"

#include <QList>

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

} // namespace

QString inCapitals(const QString& text)
{
    const QList<Word> words = wordsOf(text);
    const auto view = [&text](const Word& word) { return QStringView(text).mid(word.start, word.length); };
    QString shown;
    qsizetype copied = 0;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const Word& at = words.at(w);
        const QStringView word = view(at);
        const bool alone = words.size() == 1;
        const bool afterSymbolOrNumber
            = w > 0 && (isUnitSymbol(view(words.at(w - 1))) || isNumber(view(words.at(w - 1))));
        const bool beforeSymbol = w + 1 < words.size() && isUnitSymbol(view(words.at(w + 1)));
        const bool keepsCase = isUnitSymbol(word) && (alone || afterSymbolOrNumber || beforeSymbol);
        shown += QStringView(text).mid(copied, at.start - copied);
        shown += keepsCase ? word.toString() : word.toString().toUpper();
        copied = at.start + at.length;
    }
    shown += QStringView(text).mid(copied);
    return shown;
}
