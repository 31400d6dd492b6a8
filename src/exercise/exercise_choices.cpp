// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exercise_choices.h"

#include "state/program_state.h"

#include <array>
#include <limits>

namespace {

// Steps the level and the digit count round their cycles, and writes the exercise choices with
// their captions into the state. The stepping functions only return the next value; the apply
// functions change the state. cycle() goes back to 1 after last, and also at 32767, where adding
// one would leave the range of qint16.
qint16 cycle(qint16 value, qint16 last)
{
    if (value == last || value == std::numeric_limits<qint16>::max())
        return 1;
    return qint16(value + 1);
}

constexpr std::array<const char16_t*, 3> kFindTexts {
    u" Trova il numero",
    u" Trova il simbolo",
    u" Trova il numero o il simbolo",
};

constexpr std::array<const char16_t*, 3> kUseSymbolsTexts {
    u" Usa i simboli ordinati",
    u" Usa i simboli non ordinati",
    u" Usa i simboli ordinati e non ordinati",
};

} // namespace

qint16 nextLevel(qint16 level)
{
    // The first and last level of each kind of system.
    struct Kind {
        qint16 first;
        qint16 last;
    };
    constexpr Kind kKinds[] = { { 1, 3 }, { 4, 6 }, { 7, 10 }, { 11, 12 } };
    for (const Kind& kind : kKinds) {
        if (level >= kind.first && level <= kind.last)
            return level == kind.last ? kind.first : qint16(level + 1);
    }
    // With the largest value as last, only the top wraps: 13 gives 14, and 0 gives 1.
    return cycle(level, std::numeric_limits<qint16>::max());
}

// Only a count of exactly 2 wraps, so 3 gives 4.
qint16 nextDigitCount(qint16 digitCount) { return cycle(digitCount, 2); }

std::optional<QString> applyDigitCount(ProgramState& s)
{
    switch (s.intCifre) {
    case 1:
        s.intCoeffMax = 9;
        return QStringLiteral("1 cifra");
    case 2:
        s.intCoeffMax = 19;
        return QStringLiteral("2 cifre");
    default:
        return std::nullopt;
    }
}

void applyFindChoice(ProgramState& s, int k)
{
    // k counts from 0 and the enum's choices from 1, so k = 0 stores 1. k must stay within 0 to 2,
    // the entries of the text table.
    s.intTrova = FindChoice(k + 1);
    s.strTrova = QString::fromUtf16(kFindTexts.at(k));
}

void applyOrderChoice(ProgramState& s, int k)
{
    s.intOrdine = OrderChoice(k + 1);
    s.strUsaSimboli = QString::fromUtf16(kUseSymbolsTexts.at(k));
}
