// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>

// One way of showing a composition: the places shown, in the order in which
// they are shown, and the answer place, in whose units the pupil gives the
// composed quantity. Places run from 1 (highest) to 4 (lowest).
struct Pattern {
    int number;
    std::array<int, 4> parts; // unused entries at the end are 0
    int answer;

    std::span<const int> shownPlaces() const;
};

// Every pattern, by increasing number from 1 to 182; number 55 is unused.
std::span<const Pattern> patternCatalogue();

// The pattern with that number, or nullptr when the catalogue has none.
const Pattern* findPattern(int number);

// The family an exercise is drawn from: ordered or unordered parts, with a
// unit system of three symbols (places 2 to 4) or of four.
std::span<const Pattern> patternFamily(bool ordered, bool fourSymbols);
