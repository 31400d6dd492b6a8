// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/pattern_catalogue.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Places = std::vector<int>;

// Checks the table of exercise patterns, in which each pattern has a number, a list of shown
// places and an answer place. The helpers turn patterns into plain vectors and lists that can be
// sorted, compared and used as keys. Some tests check rules for each pattern, such as distinct
// places and display order, while others build the full set of combinations with arrangements and
// require the table to match it. Place 1 is the highest, so a list running from the highest place
// down has rising numbers.
Places placesOf(const Pattern& pattern)
{
    const std::span<const int> shown = pattern.shownPlaces();
    return { shown.begin(), shown.end() };
}

bool runsFromTheHighestPlaceDown(const Pattern& pattern)
{
    const std::span<const int> shown = pattern.shownPlaces();
    // Sorted with no equal neighbours means strictly rising: 2 3 4 passes, while 3 4 2 and 2 2 3
    // fail.
    return std::ranges::is_sorted(shown) && std::ranges::adjacent_find(shown) == shown.end();
}

QList<int> numbersOf(std::span<const Pattern> patterns)
{
    QList<int> numbers;
    for (const Pattern& pattern : patterns)
        numbers.append(pattern.number);
    return numbers;
}

// Every display order of two or more of the given places, with each of the
// answer places: the content a complete family would have.
std::set<std::pair<Places, int>> arrangements(const Places& places, const Places& answers, bool ordered)
{
    std::set<std::pair<Places, int>> all;
    const int count = int(places.size());
    // Each bit of subset selects one place: with places 1 2 3 4, subset 6 has bits 1 and 2 set and
    // chooses 2 3.
    for (int subset = 0; subset < (1 << count); ++subset) {
        Places chosen;
        for (int i = 0; i < count; ++i)
            if (subset & (1 << i))
                chosen.push_back(places[i]);
        if (chosen.size() < 2)
            continue;
        // The permutations start from the sorted order and stop when they wrap round to it, so
        // places must be passed in rising order; otherwise some arrangements would be missed.
        do {
            // For each subset the sorted arrangement goes to the ordered result and all others to
            // the unordered one: of 2 3 and 3 2, ordered keeps the first and unordered the second.
            if (std::ranges::is_sorted(chosen) == ordered)
                for (const int answer : answers)
                    all.insert({ chosen, answer });
        } while (std::ranges::next_permutation(chosen).found);
    }
    return all;
}

} // namespace

class TestPatternCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbersRunFrom1To182Without55();
    void familiesHaveTheirSizesAndNumbers_data();
    void familiesHaveTheirSizesAndNumbers();
    void everyPatternShowsTwoToFourDistinctPlaces();
    void orderedFamiliesRunFromTheHighestPlaceDown();
    void everyUnorderedPatternIsOutOfOrder();
    void threeSymbolFamiliesAvoidPlaceOne();
    void onlyPatterns1And4And2And5Repeat();
    void orderedFromPlaceOneHasEveryAnswerOnce();
    void unorderedThreeSymbolsHasEveryArrangementOnce();
    void keepsTheCataloguesOddPatterns();
};

void TestPatternCatalogue::numbersRunFrom1To182Without55()
{
    QList<int> expected;
    for (int number = 1; number <= 182; ++number)
        if (number != 55)
            expected.append(number);
    // Comparing whole lists checks the order of the table too, not just which numbers it holds.
    QCOMPARE(numbersOf(patternCatalogue()), expected);
    for (const int number : expected)
        QCOMPARE(findPattern(number)->number, number);
    // The numbers just outside both ends and the gap at 55 must give a null pointer, not a
    // neighbouring pattern.
    for (const int missing : { -1, 0, 55, 183, 32767 })
        QCOMPARE(findPattern(missing), nullptr);
}

void TestPatternCatalogue::familiesHaveTheirSizesAndNumbers_data()
{
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<bool>("fourSymbols");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("ordered, three symbols") << true << false << 12 << 1 << 12;
    QTest::newRow("ordered, four symbols") << true << true << 34 << 13 << 46;
    // The range 47 to 71 spans 25 numbers but holds 24 patterns, because 55 is left out. The four
    // sizes add up to 181, the length of the whole catalogue.
    QTest::newRow("unordered, three symbols") << false << false << 24 << 47 << 71;
    QTest::newRow("unordered, four symbols") << false << true << 111 << 72 << 182;
}

void TestPatternCatalogue::familiesHaveTheirSizesAndNumbers()
{
    QFETCH(bool, ordered);
    QFETCH(bool, fourSymbols);
    QFETCH(int, size);
    QFETCH(int, first);
    QFETCH(int, last);

    const QList<int> numbers = numbersOf(patternFamily(ordered, fourSymbols));
    // The size is checked before first() and last(), which must not be called on an empty list.
    QCOMPARE(numbers.size(), size);
    QCOMPARE(numbers.first(), first);
    QCOMPARE(numbers.last(), last);
    QVERIFY(!numbers.contains(55));
}

void TestPatternCatalogue::everyPatternShowsTwoToFourDistinctPlaces()
{
    for (const Pattern& pattern : patternCatalogue()) {
        // This is a copy, so sorting it below leaves the display order in the catalogue untouched.
        Places places = placesOf(pattern);
        QVERIFY2(places.size() >= 2, qPrintable(QString::number(pattern.number)));
        QVERIFY2(std::ranges::all_of(places, [](int p) { return p >= 1 && p <= 4; }),
            qPrintable(QString::number(pattern.number)));
        // adjacent_find sees only neighbours, so equal places must be brought together first: 2 3
        // 2 becomes 2 2 3.
        std::ranges::sort(places);
        QVERIFY2(
            std::ranges::adjacent_find(places) == places.end(), qPrintable(QString::number(pattern.number)));
        QVERIFY2(pattern.answer >= 1 && pattern.answer <= 4, qPrintable(QString::number(pattern.number)));
    }
}

void TestPatternCatalogue::orderedFamiliesRunFromTheHighestPlaceDown()
{
    for (const bool fourSymbols : { false, true })
        for (const Pattern& pattern : patternFamily(true, fourSymbols))
            QVERIFY2(runsFromTheHighestPlaceDown(pattern), qPrintable(QString::number(pattern.number)));
}

void TestPatternCatalogue::everyUnorderedPatternIsOutOfOrder()
{
    // The helper also returns false for a repeated place, so this proves wrong order only together
    // with the test that places are distinct.
    for (const bool fourSymbols : { false, true })
        for (const Pattern& pattern : patternFamily(false, fourSymbols))
            QVERIFY2(!runsFromTheHighestPlaceDown(pattern), qPrintable(QString::number(pattern.number)));
}

void TestPatternCatalogue::threeSymbolFamiliesAvoidPlaceOne()
{
    for (const bool ordered : { false, true }) {
        for (const Pattern& pattern : patternFamily(ordered, false)) {
            QVERIFY2(std::ranges::count(pattern.shownPlaces(), 1) == 0,
                qPrintable(QString::number(pattern.number)));
            // Place 1 must be absent from the answer as well as from the shown list, which leaves
            // places 2 to 4 for these families.
            QVERIFY2(pattern.answer != 1, qPrintable(QString::number(pattern.number)));
        }
    }
}

void TestPatternCatalogue::onlyPatterns1And4And2And5Repeat()
{
    // The key leaves out the pattern number, so patterns that show the same places in the same
    // order and ask for the same answer share one entry.
    QMap<std::pair<Places, int>, QList<int>> numbersByExercise;
    for (const Pattern& pattern : patternCatalogue())
        numbersByExercise[{ placesOf(pattern), pattern.answer }].append(pattern.number);
    QList<QList<int>> repeated;
    for (const QList<int>& numbers : std::as_const(numbersByExercise))
        if (numbers.size() > 1)
            repeated.append(numbers);
    // The map iterates by places and answer, not by pattern number, so the groups are sorted to
    // make the comparison independent of what the patterns show. Within a group the numbers
    // already follow catalogue order.
    std::ranges::sort(repeated);
    QCOMPARE(repeated, (QList<QList<int>> { { 1, 4 }, { 2, 5 } }));
}

void TestPatternCatalogue::orderedFromPlaceOneHasEveryAnswerOnce()
{
    // Patterns 13 to 40: every ordered part list that starts at place 1, with
    // each of the four answer places, once.
    std::set<std::pair<Places, int>> found;
    for (int number = 13; number <= 40; ++number) {
        const Pattern* pattern = findPattern(number);
        // insert returns false in second when the pair is already present, so a duplicate fails
        // here at once, before the sets are compared.
        QVERIFY(found.insert({ placesOf(*pattern), pattern->answer }).second);
    }
    std::set<std::pair<Places, int>> expected;
    // Seven ordered lists start with place 1: three pairs, three triples and one of all four
    // places. With four answers each they make 28, the count of numbers from 13 to 40.
    for (const auto& [places, answer] : arrangements({ 1, 2, 3, 4 }, { 1, 2, 3, 4 }, true))
        if (places.front() == 1)
            expected.insert({ places, answer });
    QVERIFY(found == expected);
}

void TestPatternCatalogue::unorderedThreeSymbolsHasEveryArrangementOnce()
{
    std::set<std::pair<Places, int>> found;
    for (const Pattern& pattern : patternFamily(false, false))
        QVERIFY(found.insert({ placesOf(pattern), pattern.answer }).second);
    // Three reversed pairs and five unsorted orders of 2 3 4 make eight arrangements, and three
    // answers each give the 24 patterns of this family. Equality of the sets rules out both
    // missing and extra ones.
    QVERIFY(found == arrangements({ 2, 3, 4 }, { 2, 3, 4 }, false));
}

void TestPatternCatalogue::keepsTheCataloguesOddPatterns()
{
    // Pattern 139 stands among the patterns that begin with place 1 but
    // shows 3 4 2; 44 and 45 are ordered four-symbol patterns without place 1.
    QCOMPARE(placesOf(*findPattern(139)), (Places { 3, 4, 2 }));
    // Place 1 appears in this pattern only as the answer, so the shown places alone would not
    // reveal that it uses all four.
    QCOMPARE(findPattern(139)->answer, 1);
    QCOMPARE(placesOf(*findPattern(44)), (Places { 2, 3, 4 }));
    // Patterns 44 and 45 show the same places and differ only in the answer, so both answers are
    // checked.
    QCOMPARE(findPattern(44)->answer, 2);
    QCOMPARE(placesOf(*findPattern(45)), (Places { 2, 3, 4 }));
    QCOMPARE(findPattern(45)->answer, 3);
}

QTEST_APPLESS_MAIN(TestPatternCatalogue)
#include "test_pattern_catalogue.moc"
