// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/generator.h"

#include "exercise/number_format.h"
#include "exercise/pattern_catalogue.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "state/program_state.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What one of each place is worth in units of the lowest place (place 4).
constexpr int kPlaceValue[] = { 0, 1000, 100, 10, 1 };

// Int(r * range) + 1: uniform in 1..range; a range of 0 always gives 1.
qint16 drawFrom(RandomSource& random, int range) { return qint16(std::floor(random.next() * range) + 1); }

// The order of this exercise, drawing it when the choice is "both"; none
// when the order choice is not one of the three.
std::optional<bool> drawOrdered(ProgramState& s, RandomSource& random, UnmadeOrderChoice unmadeOrder)
{
    if (s.intOrdine == OrderChoice::None && unmadeOrder == UnmadeOrderChoice::CountsAsOrdered)
        return true;
    switch (s.intOrdine) {
    case OrderChoice::Ordered:
        return true;
    case OrderChoice::Unordered:
        return false;
    case OrderChoice::Both:
        s.intSceltaCasuale = RandomPick(drawFrom(random, 2));
        return s.intSceltaCasuale == RandomPick::First;
    default:
        return std::nullopt;
    }
}

void drawPattern(ProgramState& s, RandomSource& random, bool ordered)
{
    const std::span<const Pattern> family
        = patternFamily(ordered, s.intTipoSistema == SystemKind::FourSymbols);
    const auto index = std::min<qsizetype>(std::floor(random.next() * family.size()), family.size() - 1);
    s.intSchema = qint16(family[index].number);
}

void writeExercise(ProgramState& s, const Pattern& pattern, MessageBox& messages)
{
    QStringList pieces;
    int sumInLowestPlace = 0;
    for (const int place : pattern.shownPlaces()) {
        pieces.append(s.strCoeff(place) + s.strSimbolo(place));
        sumInLowestPlace += s.intCoeff(place) * kPlaceValue[place];
    }
    s.strComposizione = pieces.join(QStringLiteral("  "));
    s.strSimboloRisultato = s.strSimbolo(pattern.answer);
    s.strRisultato = FormattaNumero(double(sumInLowestPlace) / kPlaceValue[pattern.answer], messages);
}

} // namespace

void GeneraEsercizio(ProgramState& s, RandomSource& random, const Clock& clock, MessageBox& messages,
    UnmadeOrderChoice unmadeOrder)
{
    random.reseed(clock.secondsSinceMidnight());

    for (int place = 1; place <= 4; ++place) {
        s.intCoeff(place) = drawFrom(random, s.intCoeffMax);
        s.strCoeff(place) = QString::number(s.intCoeff(place)).rightJustified(2, u' ');
    }

    // An order or symbol count outside its choices draws no pattern: the
    // previous one is shown again with the new coefficients.
    const std::optional<bool> ordered = drawOrdered(s, random, unmadeOrder);
    if (ordered
        && (s.intTipoSistema == SystemKind::ThreeSymbols || s.intTipoSistema == SystemKind::FourSymbols))
        drawPattern(s, random, *ordered);

    if (const Pattern* pattern = findPattern(s.intSchema)) {
        writeExercise(s, *pattern, messages);
    } else if (const std::optional<double> previous = readNumber(s.strRisultato)) {
        // Without a pattern the texts keep their values; the expected number
        // is only formatted again.
        s.strRisultato = FormattaNumero(*previous, messages);
    }
}
