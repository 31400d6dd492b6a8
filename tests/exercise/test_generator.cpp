// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/generator.h"

#include "exercise/pattern_catalogue.h"
#include "fake_clock.h"
#include "platform/mixing_random_source.h"
#include "recording_message_box.h"
#include "scripted_random_source.h"
#include "state/program_state.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Checks GeneraEsercizio, which fills a ProgramState with coefficients, a pattern number, the
// composition, the answer's symbol and the answer. Most tests queue the exact random numbers it
// will take, so the queue must follow its order: four coefficients, then the order if both are
// allowed, then the position in the pattern family. Numbers left in the queue show how many were
// taken. The last tests use the real random source with fixed seeds and clock, to check the spread
// of the results over many calls.
enum class UnitSystem { Thousands, Hundreds };

// The symbols of the decimal system of thousands (four symbols) or of
// hundreds, tens and units (three symbols, place 1 blank).
void chooseUnitSystem(ProgramState& s, UnitSystem system)
{
    // The blanks in the symbols show in the composition: a part is a two-character coefficient
    // followed by its symbol, and two more blanks separate the parts. The symbols are three
    // characters wide here and four in the system of hundreds.
    if (system == UnitSystem::Thousands) {
        s.intTipoSistema = SystemKind::FourSymbols;
        s.strSimbolo1 = u" k "_s;
        s.strSimbolo2 = u" h "_s;
        s.strSimbolo3 = u" da"_s;
        s.strSimbolo4 = u" u "_s;
    } else {
        s.intTipoSistema = SystemKind::ThreeSymbols;
        // Place 1 has no unit in this system, but its coefficient is still drawn and stored.
        s.strSimbolo1 = u"    "_s;
        s.strSimbolo2 = u" h  "_s;
        s.strSimbolo3 = u" da "_s;
        s.strSimbolo4 = u" u  "_s;
    }
}

void queueCoefficients(ScriptedRandomSource& random, const QList<int>& coefficients, int range)
{
    // forDraw gives the number that makes a draw from 1 to range yield the coefficient, so range
    // must equal the state's intCoeffMax. The list runs from place 1 to place 4.
    for (const int coefficient : coefficients)
        random.queue(ScriptedRandomSource::forDraw(coefficient, range));
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makesTheExercise_data();
    void makesTheExercise();
    void coefficientTextsAreTwoCharacters_data();
    void coefficientTextsAreTwoCharacters();
    void coefficientRangeZeroGivesOnes();
    void reseedsFromTheClockEveryCall();
    void orderChoiceBothTakesSixNumbers_data();
    void orderChoiceBothTakesSixNumbers();
    void fixedOrderTakesFiveNumbersAndKeepsTheChoice_data();
    void fixedOrderTakesFiveNumbersAndKeepsTheChoice();
    void choiceOutsideItsValuesKeepsThePattern_data();
    void choiceOutsideItsValuesKeepsThePattern();
    void unmadeOrderChoiceCanCountAsOrdered();
    void noPatternKeepsTheTexts_data();
    void noPatternKeepsTheTexts();
    void realSourceReachesEveryPatternAndCoefficient_data();
    void realSourceReachesEveryPatternAndCoefficient();
    void orderChoiceBothDrawsBothFamilies();
    void worksheetCallsInOneClockTickDiffer();
};

// familyPosition counts from 1 within the family, and schema is the pattern's number in the whole
// catalogue. The ordered four-symbol family begins at 13, so position 11 is pattern 12 + 11 = 23;
// the unordered one begins at 72.
void TestGenerator::makesTheExercise_data()
{
    QTest::addColumn<UnitSystem>("system");
    QTest::addColumn<int>("coeffMax");
    QTest::addColumn<int>("ordine");
    QTest::addColumn<QList<int>>("coefficients");
    QTest::addColumn<int>("familyPosition");
    QTest::addColumn<int>("familySize");
    QTest::addColumn<int>("schema");
    QTest::addColumn<QString>("composizione");
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<QString>("risultato");

    const auto k = UnitSystem::Thousands;
    const auto h = UnitSystem::Hundreds;
    const QList<int> c3517 { 3, 5, 1, 7 };
    const QList<int> all19 { 19, 19, 19, 19 };

    // 3 x 1000 + 5 x 100 + 1 x 10 + 7 = 3517, written with a point between the thousands.
    QTest::newRow("23: all four places in units")
        << k << 9 << 1 << c3517 << 11 << 34 << 23 << u" 3 k    5 h    1 da   7 u "_s << u" u "_s
        << u"3.517"_s;
    // The same quantity in thousands is 3517 / 1000, written with a decimal comma. Point and comma
    // must not be confused, as both answers have the same digits.
    QTest::newRow("38: all four places in thousands")
        << k << 9 << 1 << c3517 << 26 << 34 << 38 << u" 3 k    5 h    1 da   7 u "_s << u" k "_s
        << u"3,517"_s;
    // A pattern may use fewer places than were drawn: 3 k and 5 h are 35 h, and the 1 and the 7
    // are left out.
    QTest::newRow("13: two places in hundreds")
        << k << 9 << 1 << c3517 << 1 << 34 << 13 << u" 3 k    5 h "_s << u" h "_s << u"35"_s;
    QTest::newRow("72: unordered, the lower place first")
        << k << 9 << 2 << c3517 << 1 << 111 << 72 << u" 5 h    3 k "_s << u" h "_s << u"35"_s;
    // 10 + 7 = 17 units are 0,017 thousands, so the zeros after the comma have to be written.
    QTest::newRow("46: the lowest places in thousands")
        << k << 9 << 1 << c3517 << 34 << 34 << 46 << u" 1 da   7 u "_s << u" k "_s << u"0,017"_s;
    // 12 h, 5 da and 9 u make 1200 + 50 + 9 = 1259. A coefficient above 9 carries into the next
    // place, and the 4 of the blank place 1 is ignored.
    QTest::newRow("50: hundreds system, two-digit coefficients")
        << h << 19 << 2 << QList<int> { 4, 12, 5, 9 } << 4 << 24 << 50 << u" 9 u     5 da   12 h  "_s
        << u" u  "_s << u"1.259"_s;
    // 19 x 1111 = 21109, the largest value that four coefficients of up to 19 can give.
    QTest::newRow("23: largest answer") << k << 19 << 1 << all19 << 11 << 34 << 23
                                        << u"19 k   19 h   19 da  19 u "_s << u" u "_s << u"21.109"_s;
    QTest::newRow("38: largest answer in thousands")
        << k << 19 << 1 << all19 << 26 << 34 << 38 << u"19 k   19 h   19 da  19 u "_s << u" k "_s
        << u"21,109"_s;
    // 10 h are one whole k, so 3 k and 10 h give 4, written without a comma or zeros behind it.
    QTest::newRow("24: whole number without decimals") << k << 19 << 1 << QList<int> { 3, 10, 4, 6 } << 12
                                                       << 34 << 24 << u" 3 k   10 h "_s << u" k "_s << u"4"_s;
    QTest::newRow("2: smaller unit gives trailing zeros")
        << h << 9 << 1 << QList<int> { 8, 5, 3, 2 } << 2 << 12 << 2 << u" 5 h     3 da "_s << u" u  "_s
        << u"530"_s;
    // The unordered three-symbol family starts at 47, so position 8 is 46 + 8 = 54. From position
    // 9 on the number is one higher, 47 + 9 = 56, because 55 is skipped.
    QTest::newRow("54: last before the unused number 55")
        << h << 9 << 2 << QList<int> { 1, 2, 3, 4 } << 8 << 24 << 54 << u" 4 u     2 h     3 da "_s
        << u" u  "_s << u"234"_s;
    QTest::newRow("56: first after the unused number 55")
        << h << 19 << 2 << QList<int> { 1, 12, 5, 9 } << 9 << 24 << 56 << u" 5 da   12 h  "_s << u" h  "_s
        << u"12,5"_s;
    QTest::newRow("71: last of the unordered three-symbol family")
        << h << 9 << 2 << QList<int> { 1, 2, 3, 4 } << 24 << 24 << 71 << u" 2 h     4 u     3 da "_s
        << u" u  "_s << u"234"_s;
    QTest::newRow("12: last of the ordered three-symbol family")
        << h << 9 << 1 << QList<int> { 1, 2, 3, 4 } << 12 << 12 << 12 << u" 3 da    4 u  "_s << u" da "_s
        << u"3,4"_s;
    QTest::newRow("182: last of the catalogue")
        << k << 9 << 2 << c3517 << 111 << 111 << 182 << u" 1 da   5 h    7 u "_s << u" k "_s << u"0,517"_s;
    // The 3 of place 1 is not shown, yet the answer is in its unit: 500 + 10 + 7 = 517 units, or
    // 0,517 k.
    QTest::newRow("139: place 1 only as the answer")
        << k << 9 << 2 << c3517 << 68 << 111 << 139 << u" 1 da   7 u    5 h "_s << u" k "_s << u"0,517"_s;
}

void TestGenerator::makesTheExercise()
{
    QFETCH(UnitSystem, system);
    QFETCH(int, coeffMax);
    QFETCH(int, ordine);
    QFETCH(QList<int>, coefficients);
    QFETCH(int, familyPosition);
    QFETCH(int, familySize);
    QFETCH(int, schema);
    QFETCH(QString, composizione);
    QFETCH(QString, simbolo);
    QFETCH(QString, risultato);

    ProgramState s;
    chooseUnitSystem(s, system);
    s.intCoeffMax = qint16(coeffMax);
    s.intOrdine = OrderChoice(ordine);
    ScriptedRandomSource random;
    queueCoefficients(random, coefficients, coeffMax);
    // The pattern is drawn after the coefficients, so its number is queued last.
    random.queue(ScriptedRandomSource::forDraw(familyPosition, familySize));
    FakeClock clock;
    RecordingMessageBox messages;

    GeneraEsercizio(s, random, clock, messages);

    // Nothing left over means exactly five numbers were taken with a fixed order.
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(s.intSchema, qint16(schema));
    QCOMPARE(s.strComposizione, composizione);
    QCOMPARE(s.strSimboloRisultato, simbolo);
    QCOMPARE(s.strRisultato, risultato);
    // All four coefficients are stored, also those that the pattern does not show.
    for (int place = 1; place <= 4; ++place)
        QCOMPARE(s.intCoeff(place), qint16(coefficients[place - 1]));
    QVERIFY(messages.messages.isEmpty());
}

void TestGenerator::coefficientTextsAreTwoCharacters_data()
{
    QTest::addColumn<int>("coeffMax");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QString>("text");

    // Both ranges are gone through in full: a coefficient below 10 gets a blank in front in
    // either, so that the parts of a composition keep their width.
    for (int c = 1; c <= 9; ++c)
        QTest::addRow("one digit, %d", c) << 9 << c << u' ' + QString::number(c);
    for (int c = 1; c <= 19; ++c)
        QTest::addRow("two digits, %d", c) << 19 << c << QString::number(c).rightJustified(2, u' ');
}

void TestGenerator::coefficientTextsAreTwoCharacters()
{
    QFETCH(int, coeffMax);
    QFETCH(int, coefficient);
    QFETCH(QString, text);

    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = qint16(coeffMax);
    s.intOrdine = OrderChoice::Ordered;
    ScriptedRandomSource random;
    queueCoefficients(random, { coefficient, coefficient, coefficient, coefficient }, coeffMax);
    // The pattern does not matter here, but its number must be queued because the call takes it.
    random.queue(ScriptedRandomSource::forDraw(1, 34));
    FakeClock clock;
    RecordingMessageBox messages;
    GeneraEsercizio(s, random, clock, messages);

    // This guards the table itself, so that a wrong expected text cannot pass unnoticed.
    QCOMPARE(text.size(), 2);
    for (int place = 1; place <= 4; ++place) {
        QCOMPARE(s.intCoeff(place), qint16(coefficient));
        QCOMPARE(s.strCoeff(place), text);
    }
}

void TestGenerator::coefficientRangeZeroGivesOnes()
{
    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intOrdine = OrderChoice::Ordered;
    ScriptedRandomSource random;
    // intCoeffMax is left as a new state has it. Numbers from the bottom to the top of the random
    // range must then all give the coefficient 1, and pattern 23 adds them up to 1000 + 100 + 10 +
    // 1 = 1.111.
    random.queue({ 0.0, 0.3, 0.7, 0.999, ScriptedRandomSource::forDraw(11, 34) });
    FakeClock clock;
    RecordingMessageBox messages;
    GeneraEsercizio(s, random, clock, messages);

    for (int place = 1; place <= 4; ++place) {
        QCOMPARE(s.intCoeff(place), qint16(1));
        QCOMPARE(s.strCoeff(place), u" 1"_s);
    }
    QCOMPARE(s.strRisultato, u"1.111"_s);
}

void TestGenerator::reseedsFromTheClockEveryCall()
{
    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    s.intOrdine = OrderChoice::Unordered;
    ScriptedRandomSource random;
    FakeClock clock;
    RecordingMessageBox messages;
    // The first time comes twice, to show that the source is reseeded even when the clock has not
    // moved; the count of three below depends on it.
    for (const float now : { 36000.25f, 36000.25f, 45296.5f }) {
        clock.now = now;
        random.queue({ 0.1, 0.2, 0.3, 0.4, 0.5 });
        GeneraEsercizio(s, random, clock, messages);
        QCOMPARE(random.lastSeed(), now);
    }
    QCOMPARE(random.reseedCount(), 3);
}

void TestGenerator::orderChoiceBothTakesSixNumbers_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("familyPosition");
    QTest::addColumn<int>("familySize");
    QTest::addColumn<int>("schema");

    // The numbers after the choice must fit the family it picks: 34 ordered patterns, or 111
    // unordered ones.
    QTest::newRow("ordered picked") << 1 << 11 << 34 << 23;
    QTest::newRow("unordered picked") << 2 << 1 << 111 << 72;
}

void TestGenerator::orderChoiceBothTakesSixNumbers()
{
    QFETCH(int, choice);
    QFETCH(int, familyPosition);
    QFETCH(int, familySize);
    QFETCH(int, schema);

    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    s.intOrdine = OrderChoice::Both;
    ScriptedRandomSource random;
    queueCoefficients(random, { 3, 5, 1, 7 }, 9);
    // With both orders allowed, one more number, a draw of 1 or 2, comes between the coefficients
    // and the pattern.
    random.queue(ScriptedRandomSource::forDraw(choice, 2));
    random.queue(ScriptedRandomSource::forDraw(familyPosition, familySize));
    random.queue(0.5); // the next call's number, which this call must leave
    FakeClock clock;
    RecordingMessageBox messages;
    GeneraEsercizio(s, random, clock, messages);

    QCOMPARE(random.remaining(), 1);
    QCOMPARE(s.intSceltaCasuale, RandomPick(choice));
    QCOMPARE(s.intSchema, qint16(schema));
}

void TestGenerator::fixedOrderTakesFiveNumbersAndKeepsTheChoice_data()
{
    QTest::addColumn<int>("ordine");
    QTest::addColumn<int>("schema");

    QTest::newRow("ordered") << 1 << 23;
    // The same position 11 gives another pattern in each family: 12 + 11 = 23 in the ordered one,
    // 71 + 11 = 82 in the unordered one.
    QTest::newRow("unordered") << 2 << 82;
}

void TestGenerator::fixedOrderTakesFiveNumbersAndKeepsTheChoice()
{
    QFETCH(int, ordine);
    QFETCH(int, schema);

    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    s.intOrdine = OrderChoice(ordine);
    // Set beforehand to a value that the call must leave, because a fixed order makes no random
    // pick.
    s.intSceltaCasuale = RandomPick::Second;
    ScriptedRandomSource random;
    queueCoefficients(random, { 3, 5, 1, 7 }, 9);
    random.queue(ScriptedRandomSource::forDraw(11, ordine == 1 ? 34 : 111));
    // A sixth number that must stay in the queue; it would be gone if the order were drawn here
    // too.
    random.queue(0.5);
    FakeClock clock;
    RecordingMessageBox messages;
    GeneraEsercizio(s, random, clock, messages);

    QCOMPARE(random.remaining(), 1);
    QCOMPARE(s.intSchema, qint16(schema));
    QCOMPARE(s.intSceltaCasuale, RandomPick::Second);
}

void TestGenerator::choiceOutsideItsValuesKeepsThePattern_data()
{
    QTest::addColumn<int>("ordine");
    QTest::addColumn<int>("tipoSistema");
    QTest::addColumn<int>("numbersTaken");

    // With an order or symbol count that names no family, the call stops drawing after the four
    // coefficients.
    QTest::newRow("order choice 0") << 0 << 2 << 4;
    QTest::newRow("order choice 4") << 4 << 2 << 4;
    QTest::newRow("symbol count 0") << 1 << 0 << 4;
    QTest::newRow("symbol count 3") << 2 << 3 << 4;
    // The order is drawn before the symbol count is found to be unusable, so a fifth number is
    // taken here.
    QTest::newRow("both orders, symbol count 0") << 3 << 0 << 5;
}

void TestGenerator::choiceOutsideItsValuesKeepsThePattern()
{
    QFETCH(int, ordine);
    QFETCH(int, tipoSistema);
    QFETCH(int, numbersTaken);

    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    s.intOrdine = OrderChoice(ordine);
    s.intTipoSistema = SystemKind(tipoSistema);
    // The pattern of an earlier exercise. It stays in force, so the new coefficients are written
    // out with it: 3,517 in thousands.
    s.intSchema = 38;
    ScriptedRandomSource random;
    queueCoefficients(random, { 3, 5, 1, 7 }, 9);
    // Together with the four coefficients this makes six numbers, more than any row takes, hence 6
    // - numbersTaken below.
    random.queue({ 0.25, 0.5 });
    FakeClock clock;
    RecordingMessageBox messages;
    GeneraEsercizio(s, random, clock, messages);

    QCOMPARE(random.remaining(), 6 - numbersTaken);
    QCOMPARE(s.intSchema, qint16(38));
    QCOMPARE(s.strComposizione, u" 3 k    5 h    1 da   7 u "_s);
    QCOMPARE(s.strSimboloRisultato, u" k "_s);
    QCOMPARE(s.strRisultato, u"3,517"_s);
}

void TestGenerator::unmadeOrderChoiceCanCountAsOrdered()
{
    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    ScriptedRandomSource random;
    queueCoefficients(random, { 3, 5, 1, 7 }, 9);
    random.queue(ScriptedRandomSource::forDraw(11, 34));
    random.queue(0.5);
    FakeClock clock;
    RecordingMessageBox messages;
    // The order was never chosen in this state. The extra argument makes the call draw from the
    // ordered family, without recording an order in the state, as the check for OrderChoice::None
    // shows.
    GeneraEsercizio(s, random, clock, messages, UnmadeOrderChoice::CountsAsOrdered);

    QCOMPARE(random.remaining(), 1);
    QCOMPARE(s.intOrdine, OrderChoice::None);
    QCOMPARE(s.intSchema, qint16(23));
    QCOMPARE(s.strComposizione, u" 3 k    5 h    1 da   7 u "_s);
    QCOMPARE(s.strSimboloRisultato, u" u "_s);
    QCOMPARE(s.strRisultato, u"3.517"_s);
}

void TestGenerator::noPatternKeepsTheTexts_data()
{
    QTest::addColumn<int>("schema");
    QTest::addColumn<QString>("risultato");

    // 0, 55 and 183 are numbers without a pattern. With no order chosen either, nothing replaces
    // them, so there is nothing to compose the texts from.
    QTest::newRow("no pattern drawn yet, empty texts") << 0 << QString();
    QTest::newRow("unused number 55") << 55 << u"3,517"_s;
    QTest::newRow("past the catalogue") << 183 << u"21.109"_s;
    // The earlier answer need not be a number: it must come through the call unread and unchanged.
    QTest::newRow("not a number") << 0 << u"?"_s;
}

void TestGenerator::noPatternKeepsTheTexts()
{
    QFETCH(int, schema);
    QFETCH(QString, risultato);

    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    s.intOrdine = OrderChoice::None;
    s.intSchema = qint16(schema);
    const QString composizione = risultato.isEmpty() ? QString() : u"earlier composition"_s;
    const QString simbolo = risultato.isEmpty() ? QString() : u" h "_s;
    s.strComposizione = composizione;
    s.strSimboloRisultato = simbolo;
    s.strRisultato = risultato;
    ScriptedRandomSource random;
    // Only four numbers are queued, since no pattern is drawn.
    queueCoefficients(random, { 3, 5, 1, 7 }, 9);
    FakeClock clock;
    RecordingMessageBox messages;
    GeneraEsercizio(s, random, clock, messages);

    QCOMPARE(s.intSchema, qint16(schema));
    // The coefficients are new all the same; only the three texts and the pattern number keep
    // their earlier values.
    QCOMPARE(s.intCoeff1, qint16(3));
    QCOMPARE(s.strComposizione, composizione);
    QCOMPARE(s.strSimboloRisultato, simbolo);
    QCOMPARE(s.strRisultato, risultato);
    QVERIFY(messages.messages.isEmpty());
}

void TestGenerator::realSourceReachesEveryPatternAndCoefficient_data()
{
    QTest::addColumn<int>("ordine");
    QTest::addColumn<UnitSystem>("system");
    QTest::addColumn<int>("coeffMax");

    QTest::newRow("ordered, three symbols, one digit") << 1 << UnitSystem::Hundreds << 9;
    QTest::newRow("ordered, four symbols, two digits") << 1 << UnitSystem::Thousands << 19;
    QTest::newRow("unordered, three symbols, two digits") << 2 << UnitSystem::Hundreds << 19;
    QTest::newRow("unordered, four symbols, one digit") << 2 << UnitSystem::Thousands << 9;
}

void TestGenerator::realSourceReachesEveryPatternAndCoefficient()
{
    QFETCH(int, ordine);
    QFETCH(UnitSystem, system);
    QFETCH(int, coeffMax);

    ProgramState s;
    chooseUnitSystem(s, system);
    // Place 1 of a three-symbol system is blank; a visible mark shows any use of it.
    if (system == UnitSystem::Hundreds)
        s.strSimbolo1 = u" X "_s;
    s.intCoeffMax = qint16(coeffMax);
    s.intOrdine = OrderChoice(ordine);
    // A fixed seed and a clock that stands still make the run repeat exactly, so the limits on the
    // counts below cannot fail now and then by chance.
    MixingRandomSource random(20261218);
    FakeClock clock;
    clock.now = 36000.0f;
    RecordingMessageBox messages;

    const std::span<const Pattern> family = patternFamily(ordine == 1, system == UnitSystem::Thousands);
    // The number of calls grows with the family, to keep 200 expected draws per pattern: 2400
    // calls for 12 patterns, 22200 for 111.
    const int calls = 200 * int(family.size());
    QMap<int, int> patternCounts;
    QMap<int, int> coefficientCounts[4];
    for (int call = 0; call < calls; ++call) {
        GeneraEsercizio(s, random, clock, messages);
        ++patternCounts[s.intSchema];
        for (int place = 1; place <= 4; ++place)
            ++coefficientCounts[place - 1][s.intCoeff(place)];
        QVERIFY(!s.strComposizione.contains(u'X'));
        QVERIFY(!s.strSimboloRisultato.contains(u'X'));
    }

    // Each pattern is expected 200 times: a count outside 130..270 would be
    // five standard deviations away for a uniform draw.
    QCOMPARE(patternCounts.size(), family.size());
    // The deviation of a count expected at 200 is about the root of 200, or 14, and five of them
    // are about 70.
    for (const Pattern& pattern : family) {
        const int count = patternCounts.value(pattern.number);
        QVERIFY2(
            count >= 130 && count <= 270, qPrintable(u"pattern %1: %2"_s.arg(pattern.number).arg(count)));
    }
    // The same five-deviation bound for the coefficients of every place.
    const double expectedPerCoefficient = double(calls) / coeffMax;
    // For example, 2400 calls over 9 coefficients expect about 267 of each, and the count may
    // differ by 5 x 16.3, or about 82.
    const double allowed = 5 * std::sqrt(expectedPerCoefficient);
    for (const QMap<int, int>& counts : coefficientCounts) {
        // QMap keeps its keys sorted. Smallest key 1, largest coeffMax and coeffMax keys in all
        // together mean that no value is missing or out of range.
        QCOMPARE(counts.firstKey(), 1);
        QCOMPARE(counts.lastKey(), coeffMax);
        QCOMPARE(counts.size(), coeffMax);
        for (const int count : counts)
            QVERIFY2(std::abs(count - expectedPerCoefficient) < allowed, qPrintable(QString::number(count)));
    }
    QVERIFY(messages.messages.isEmpty());
}

void TestGenerator::orderChoiceBothDrawsBothFamilies()
{
    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    s.intOrdine = OrderChoice::Both;
    MixingRandomSource random(7);
    FakeClock clock;
    clock.now = 43200.0f;
    RecordingMessageBox messages;
    QMap<int, int> choices;
    for (int call = 0; call < 2000; ++call) {
        GeneraEsercizio(s, random, clock, messages);
        ++choices[int(s.intSceltaCasuale)];
        // 13 to 46 are the 34 ordered four-symbol patterns, 72 to 182 the 111 unordered ones. The
        // pattern drawn must belong to the family that the pick names, in every call.
        const bool ordered = s.intSchema >= 13 && s.intSchema <= 46;
        const bool unordered = s.intSchema >= 72 && s.intSchema <= 182;
        QVERIFY(s.intSceltaCasuale == RandomPick::First ? ordered : unordered);
    }
    QCOMPARE(choices.keys(), (QList<int> { 1, 2 }));
    // About 1000 of each are expected from 2000 calls, with a deviation of about 22, so 850 leaves
    // ample room for an even pick.
    QVERIFY(choices[1] > 850 && choices[2] > 850);
}

void TestGenerator::worksheetCallsInOneClockTickDiffer()
{
    ProgramState s;
    chooseUnitSystem(s, UnitSystem::Thousands);
    s.intCoeffMax = 9;
    s.intOrdine = OrderChoice::Both;
    MixingRandomSource random(99);
    FakeClock clock;
    // The time stays the same for all thirty calls, as when a worksheet is filled within one tick.
    // Each call reseeds with that time, and the source must still not start the same sequence
    // again.
    clock.now = 40000.5f;
    RecordingMessageBox messages;
    QSet<QString> exercises;
    for (int line = 0; line < 30; ++line) {
        GeneraEsercizio(s, random, clock, messages);
        exercises.insert(s.strComposizione + u'|' + s.strSimboloRisultato);
    }
    // Two repeats are allowed, because independent draws may coincide; a source that restarted at
    // each reseed would leave a single exercise in the set.
    QVERIFY2(exercises.size() >= 28, qPrintable(QString::number(exercises.size())));
}

QTEST_APPLESS_MAIN(TestGenerator)
#include "test_generator.moc"
