// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct ProgramState;

// The texts a unit system gives the start window: its title bar, the two
// title lines and the unit names (also read by the exercise window).
struct UnitSystemTitles {
    QString windowTitle;
    QString title;
    QString subtitle;
    QString unitNames;
};

// The symbols and titles of unit system intLivello: levels 1..3 are decimal,
// 4..12 metric. For a level in 1..12 this writes strSimbolo1..4 and
// intTipoSistema and gives the titles; for any other level the state is left
// as it is and there are no titles.
std::optional<UnitSystemTitles> applyUnitSystem(ProgramState& s);

// A unit in words, for one of it ("decalitro") and for more ("decalitri").
struct UnitName {
    QString one;
    QString many;
};
// The unit whose symbol is `symbol` (its blanks aside) in unit system
// `level`, in words; nothing for a level outside 1..12 or a symbol that the
// system does not have.
std::optional<UnitName> unitName(qint16 level, QStringView symbol);

// True when the word is the symbol of a unit or a place of some unit system
// ("k", "da", "dam", "Mg"), whose case is its meaning.
bool isUnitSymbol(QStringView word);

// The caption of the start window's worksheet menu entry for the unit names shown.
QString worksheetsMenuCaption(const QString& unitNames);
