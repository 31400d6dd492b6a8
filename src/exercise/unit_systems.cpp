// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/unit_systems.h"

#include "state/program_state.h"

#include <array>

namespace {

// The symbol texts carry their own blanks: the generator uses them as they
// stand. A three-symbol system leaves place 1 blank. Beside each symbol, the
// unit in words, for one of it and for more, as a listener hears it.
struct Words {
    const char16_t* one;
    const char16_t* many;
};
// One row of the table. symbols and words run side by side: index 0 is place 1, the highest, and
// index 3 is place 4, so an entry moved in one must move in the other.
struct UnitSystem {
    std::array<const char16_t*, 4> symbols;
    SystemKind intTipoSistema;
    // The units as one caption, handed out with the window titles; nothing here parses it.
    const char16_t* unitNames;
    std::array<Words, 4> words;
};

constexpr SystemKind kThree = SystemKind::ThreeSymbols;
constexpr SystemKind kFour = SystemKind::FourSymbols;

// The row's position is its level less one: level 1 reads row 0 and level 12 the last. nextLevel
// counts on the same order, with decimal systems at 1 to 3, lengths at 4 to 6, masses at 7 to 10
// and capacities at 11 and 12, so a row added or moved changes what the levels mean there too.
constexpr std::array<UnitSystem, 12> kUnitSystems { {
    { { u" u ", u" d ", u" c ", u" m " }, kFour, u" unità,    decimi, centesimi, millesimi",
        { { { u"unità", u"unità" }, { u"decimo", u"decimi" }, { u"centesimo", u"centesimi" },
            { u"millesimo", u"millesimi" } } } },
    { { u"    ", u" h  ", u" da ", u" u  " }, kThree, u"centinaia, decine, unità",
        { { { u"", u"" }, { u"centinaio", u"centinaia" }, { u"decina", u"decine" },
            { u"unità", u"unità" } } } },
    { { u" k ", u" h ", u" da", u" u " }, kFour, u" migliaia,    centinaia, decine, unità",
        { { { u"migliaio", u"migliaia" }, { u"centinaio", u"centinaia" }, { u"decina", u"decine" },
            { u"unità", u"unità" } } } },
    { { u"  m ", u" dm ", u" cm ", u" mm " }, kFour, u" metri,    decimetri, centimetri, millimetri",
        { { { u"metro", u"metri" }, { u"decimetro", u"decimetri" }, { u"centimetro", u"centimetri" },
            { u"millimetro", u"millimetri" } } } },
    { { u"     ", u"  hm ", u" dam ", u"   m " }, kThree, u" ettometri, decametri, metri",
        { { { u"", u"" }, { u"ettometro", u"ettometri" }, { u"decametro", u"decametri" },
            { u"metro", u"metri" } } } },
    { { u" km ", u" hm ", u" dam ", u" m" }, kFour, u" chilometri,    ettometri, decametri, metri",
        { { { u"chilometro", u"chilometri" }, { u"ettometro", u"ettometri" }, { u"decametro", u"decametri" },
            { u"metro", u"metri" } } } },
    { { u"  g ", u" dg ", u" cg ", u" mg" }, kFour, u" grammi,    decigrammi, centigrammi, milligrammi",
        { { { u"grammo", u"grammi" }, { u"decigrammo", u"decigrammi" }, { u"centigrammo", u"centigrammi" },
            { u"milligrammo", u"milligrammi" } } } },
    { { u"     ", u"  hg ", u" dag ", u"   g " }, kThree, u" ettogrammi, decagrammi, grammi",
        { { { u"", u"" }, { u"ettogrammo", u"ettogrammi" }, { u"decagrammo", u"decagrammi" },
            { u"grammo", u"grammi" } } } },
    { { u"  kg", u"  hg", u" dag", u"   g" }, kFour, u" chilogrammi    ettogrammi, decagrammi, grammi",
        { { { u"chilogrammo", u"chilogrammi" }, { u"ettogrammo", u"ettogrammi" },
            { u"decagrammo", u"decagrammi" }, { u"grammo", u"grammi" } } } },
    { { u"  t", u"  q", u" Mg", u" kg" }, kFour, u" tonnellate,    quintali, miriagrammi, chilogrammi",
        { { { u"tonnellata", u"tonnellate" }, { u"quintale", u"quintali" },
            { u"miriagrammo", u"miriagrammi" }, { u"chilogrammo", u"chilogrammi" } } } },
    { { u"  l", u" dl", u" cl", u" ml" }, kFour, u" litri,    decilitri, centilitri, millilitri",
        { { { u"litro", u"litri" }, { u"decilitro", u"decilitri" }, { u"centilitro", u"centilitri" },
            { u"millilitro", u"millilitri" } } } },
    { { u"  ", u"  hl", u" dal", u"   l" }, kThree, u" ettolitri, decalitri, litri",
        { { { u"", u"" }, { u"ettolitro", u"ettolitri" }, { u"decalitro", u"decalitri" },
            { u"litro", u"litri" } } } },
} };

// Levels up to this one get the titles for numbers, those above it the titles for measures. It has
// to follow the table if decimal rows are added.
constexpr qint16 kLastDecimalLevel = 3;

} // namespace

// Searches only the system of the given level, because a symbol's name depends on it: "m" is
// "millesimo" at level 1 and "metro" at level 4.
std::optional<UnitName> unitName(qint16 level, QStringView symbol)
{
    const QStringView wanted = symbol.trimmed();
    // The blank test matters as much as the range: place 1 of a three-symbol system trims to
    // nothing, so an empty symbol would match it and come back as a name with empty words.
    if (level < 1 || level > qint16(kUnitSystems.size()) || wanted.isEmpty())
        return std::nullopt;
    const UnitSystem& system = kUnitSystems[level - 1];
    for (std::size_t place = 0; place < system.symbols.size(); ++place) {
        // Both sides are trimmed, so the padded text kept in the state and a bare "dam" find the
        // same entry.
        if (QStringView(system.symbols[place]).trimmed() == wanted) {
            const Words& words = system.words[place];
            return UnitName { QString::fromUtf16(words.one), QString::fromUtf16(words.many) };
        }
    }
    // A symbol of another system ends here, such as "k" at level 2.
    return std::nullopt;
}

// Looks through every system, since inCapitals has only a text and no level. The comparison minds
// the case, so "m" is a symbol and "M" is not, and word is not trimmed: it must come without
// blanks.
bool isUnitSymbol(QStringView word)
{
    // Without this an empty word would equal the blank place of a three-symbol system. inCapitals
    // can pass one, when a word is made only of marks such as "*".
    if (word.isEmpty())
        return false;
    for (const UnitSystem& system : kUnitSystems) {
        for (const char16_t* symbol : system.symbols) {
            if (QStringView(symbol).trimmed() == word)
                return true;
        }
    }
    return false;
}

// Copies the level's system into the state, where GeneraEsercizio reads the symbols and the system
// kind, so it has to run before an exercise is made for a new level.
std::optional<UnitSystemTitles> applyUnitSystem(ProgramState& s)
{
    // Tested before anything is written, so a level outside the table leaves the previous system
    // whole in the state.
    if (s.intLivello < 1 || s.intLivello > qint16(kUnitSystems.size()))
        return std::nullopt;
    const UnitSystem& system = kUnitSystems[s.intLivello - 1];
    // All four places are written, even for three symbols: the blank place 1 then replaces the
    // symbol left by the system before.
    for (int place = 1; place <= 4; ++place)
        s.strSimbolo(place) = QString::fromUtf16(system.symbols[place - 1]);
    s.intTipoSistema = system.intTipoSistema;

    const bool decimale = s.intLivello <= kLastDecimalLevel;
    return UnitSystemTitles {
        decimale ? QStringLiteral("SISTEMA DECIMALE: composizione")
                 : QStringLiteral("SISTEMA METRICO: composizione"),
        decimale ? QStringLiteral("SISTEMA DECIMALE ") : QStringLiteral("SISTEMA METRICO"),
        decimale ? QStringLiteral("COMPOSIZIONE DEI NUMERI") : QStringLiteral("COMPOSIZIONE DELLE MISURE"),
        QString::fromUtf16(system.unitNames),
    };
}

QString worksheetsMenuCaption(const QString& unitNames)
{
    // The blanks that unitNames starts with are kept, so the names of level 1 stand two blanks
    // after the colon and those of level 2 one.
    return QStringLiteral("Stampa schede: ") + unitNames;
}
