// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/unit_systems.h"

#include "state/program_state.h"

#include <array>

namespace {

// The symbol texts carry their own blanks: the generator uses them as they
// stand. A three-symbol system leaves place 1 blank.
struct UnitSystem {
    std::array<const char16_t*, 4> symbols;
    SystemKind intTipoSistema;
    const char16_t* unitNames;
};

constexpr SystemKind kThree = SystemKind::ThreeSymbols;
constexpr SystemKind kFour = SystemKind::FourSymbols;

constexpr std::array<UnitSystem, 12> kUnitSystems { {
    { { u" u ", u" d ", u" c ", u" m " }, kFour, u" unità,    decimi, centesimi, millesimi" },
    { { u"    ", u" h  ", u" da ", u" u  " }, kThree, u"centinaia, decine, unità" },
    { { u" k ", u" h ", u" da", u" u " }, kFour, u" migliaia,    centinaia, decine, unità" },
    { { u"  m ", u" dm ", u" cm ", u" mm " }, kFour, u" metri,    decimetri, centimetri, millimetri" },
    { { u"     ", u"  hm ", u" dam ", u"   m " }, kThree, u" ettometri, decametri, metri" },
    { { u" km ", u" hm ", u" dam ", u" m" }, kFour, u" chilometri,    ettometri, decametri, metri" },
    { { u"  g ", u" dg ", u" cg ", u" mg" }, kFour, u" grammi,    decigrammi, centigrammi, milligrammi" },
    { { u"     ", u"  hg ", u" dag ", u"   g " }, kThree, u" ettogrammi, decagrammi, grammi" },
    { { u"  kg", u"  hg", u" dag", u"   g" }, kFour, u" chilogrammi    ettogrammi, decagrammi, grammi" },
    { { u"  t", u"  q", u" Mg", u" kg" }, kFour, u" tonnellate,    quintali, miriagrammi, chilogrammi" },
    { { u"  l", u" dl", u" cl", u" ml" }, kFour, u" litri,    decilitri, centilitri, millilitri" },
    { { u"  ", u"  hl", u" dal", u"   l" }, kThree, u" ettolitri, decalitri, litri" },
} };

constexpr qint16 kLastDecimalLevel = 3;

} // namespace

bool isUnitSymbol(QStringView word)
{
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

std::optional<UnitSystemTitles> applyUnitSystem(ProgramState& s)
{
    if (s.intLivello < 1 || s.intLivello > qint16(kUnitSystems.size()))
        return std::nullopt;
    const UnitSystem& system = kUnitSystems[s.intLivello - 1];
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
    return QStringLiteral("Stampa schede: ") + unitNames;
}
