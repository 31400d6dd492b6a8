// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"
#include "ui/spoken_form.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner runs
// once for each row of it.
class TestSpokenForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spokenForm_data();
    void spokenForm();
    void exerciseInWords_data();
    void exerciseInWords();
    void unitsAndPartsInWords_data();
    void unitsAndPartsInWords();
};

void TestSpokenForm::spokenForm_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("comma key") << u","_s << u"virgola"_s;
    QTest::newRow("comma among blanks") << u" , "_s << u"virgola"_s;
    QTest::newRow("empty answer field") << u"?"_s << u"risposta vuota"_s;
    // A question mark means an empty answer where it is the whole caption; inside a sentence it
    // stays as written.
    QTest::newRow("question mark in a sentence") << u"Ti aiuto ?"_s << u"Ti aiuto ?"_s;
    QTest::newRow("left arrow") << kArrowLeft << u"freccia a sinistra"_s;
    QTest::newRow("down arrow") << kArrowDown << u"freccia in giù"_s;
    // Letters set apart by single blanks are one word drawn wide, so they are joined before they
    // are spoken.
    QTest::newRow("spaced small letters") << u"C h i u d i"_s << u"Chiudi"_s;
    QTest::newRow("spaced capitals") << u"C H I U D I"_s << u"CHIUDI"_s;
    // Here three blanks part the words and one blank parts the letters; the blank at the end is
    // dropped.
    QTest::newRow("two spaced words") << u"E S E R C I Z I   E S E G U I T I "_s << u"ESERCIZI ESEGUITI"_s;
    QTest::newRow("symbol with its blanks") << u" k "_s << u"k"_s;
    QTest::newRow("two-letter symbol") << u" da"_s << u"da"_s;
    // Four blanks and a null string both give a word, so a key with nothing on it is still
    // announced.
    QTest::newRow("blank symbol of a three-symbol system") << u"    "_s << u"vuoto"_s;
    QTest::newRow("no caption") << QString() << u"vuoto"_s;
    QTest::newRow("plain word") << u"Verifica"_s << u"Verifica"_s;
    QTest::newRow("digit key") << u"7"_s << u"7"_s;
    // The lone "O" is not joined to its neighbours, and the double blank shrinks to one.
    QTest::newRow("words with a double blank") << u" NUMERO O  SIMBOLO "_s << u"NUMERO O SIMBOLO"_s;
    // The counterpart of the spaced words: single letters again, but at least three blanks apart,
    // so they must not become "udcm".
    QTest::newRow("one-letter symbols stay apart") << u" u     d   c   m "_s << u"u d c m"_s;
    QTest::newRow("symbols in place order") << u" k     h   da  u "_s << u"k h da u"_s;
    QTest::newRow("composition") << u" 3 k    5 h    1 da   7 u "_s << u"3 k 5 h 1 da 7 u"_s;
    QTest::newRow("number with separators") << u"3.517,04"_s << u"3.517,04"_s;
}

void TestSpokenForm::spokenForm()
{
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    // The leading :: picks the free function; without it the name would mean this slot, which
    // takes no arguments.
    QCOMPARE(::spokenForm(caption), spoken);
}

// Typed as qint16 because Qt Test checks a value streamed into a row against the type of its
// column, and a plain int would be refused.
constexpr qint16 kDecimal = 1;
constexpr qint16 kThousands = 3;
constexpr qint16 kKilometres = 6;
constexpr qint16 kHectolitres = 12;

void TestSpokenForm::exerciseInWords_data()
{
    QTest::addColumn<qint16>("level");
    QTest::addColumn<bool>("symbol");
    QTest::addColumn<QString>("composition");
    // For a number exercise this is the unit and the answer is the number; for a symbol exercise
    // the two change places.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("spokenAnswer");
    QTest::addColumn<QString>("correction");

    // 7 u are 7000 m, 6 c are 60 m and 8 m stay 8, so 7068 m; the dot groups thousands, the comma
    // marks decimals.
    QTest::newRow("decimal number")
        << kDecimal << false << u" 7 u    6 c    8 m "_s << u" m "_s << u"7.068"_s
        << u"7 unità, 6 centesimi e 8 millesimi: trova il numero, in millesimi"_s
        << u"risposta 7.068 millesimi"_s
        << u"Intervengo io: 7 unità, 6 centesimi e 8 millesimi uguale 7.068 millesimi"_s;
    QTest::newRow("thousands number")
        << kThousands << false << u" 3 k    5 h    1 da   7 u "_s << u" u "_s << u"3.517"_s
        << u"3 migliaia, 5 centinaia, 1 decina e 7 unità: trova il numero, in unità"_s
        << u"risposta 3.517 unità"_s
        << u"Intervengo io: 3 migliaia, 5 centinaia, 1 decina e 7 unità uguale "
           u"3.517 unità"_s;
    // 900 + 100 = 1000, which is 1 k. The given number is 1, so the answer's symbol is read in the
    // singular.
    QTest::newRow("thousands symbol of one")
        << kThousands << true << u" 9 h   10 da"_s << u"1"_s << u"k"_s
        << u"9 centinaia e 10 decine: trova il simbolo di 1"_s << u"risposta migliaio"_s
        << u"Intervengo io: 9 centinaia e 10 decine uguale 1 migliaio"_s;
    // 19 + 1,4 + 0,06 + 0,001 = 20,461 km.
    QTest::newRow("length number, two-digit coefficients")
        << kKilometres << false << u"19 km  14 hm   6 dam  1 m"_s << u" km "_s << u"20,461"_s
        << u"19 chilometri, 14 ettometri, 6 decametri e 1 metro: trova il numero, in chilometri"_s
        << u"risposta 20,461 chilometri"_s
        << u"Intervengo io: 19 chilometri, 14 ettometri, 6 decametri e 1 metro uguale 20,461 chilometri"_s;
    // 1 + 120 = 121 m. The parts are read in the order written, here the smaller unit first.
    QTest::newRow("length symbol") << kKilometres << true << u" 1 m   12 dam"_s << u"121"_s << u"m"_s
                                   << u"1 metro e 12 decametri: trova il simbolo di 121"_s
                                   << u"risposta metri"_s
                                   << u"Intervengo io: 1 metro e 12 decametri uguale 121 metri"_s;
    // 60 l + 40 l = 100 l, one hectolitre, hence the singular; the blanks before the unit do not
    // matter.
    QTest::newRow("capacity number, one of the unit")
        << kHectolitres << false << u"6 dal   40 l"_s << u"  hl"_s << u"1"_s
        << u"6 decalitri e 40 litri: trova il numero, in ettolitri"_s << u"risposta 1 ettolitro"_s
        << u"Intervengo io: 6 decalitri e 40 litri uguale 1 ettolitro"_s;
    // 110 l + 4 l = 114 l, or 1,14 hl: a number that begins with 1 but is not 1 takes the plural.
    QTest::newRow("capacity symbol, two-digit coefficient")
        << kHectolitres << true << u"11 dal   4 l"_s << u"1,14"_s << u"hl"_s
        << u"11 decalitri e 4 litri: trova il simbolo di 1,14"_s << u"risposta ettolitri"_s
        << u"Intervengo io: 11 decalitri e 4 litri uguale 1,14 ettolitri"_s;
}

// The sentences as a screen reader is to say them; `espeak-ng -v it -x`
// reads each of them word by word, with no symbol left to spell.
void TestSpokenForm::exerciseInWords()
{
    QFETCH(qint16, level);
    QFETCH(bool, symbol);
    QFETCH(QString, composition);
    QFETCH(QString, given);
    QFETCH(QString, answer);
    const SpokenExercise exercise { level, symbol ? ExerciseKind::Symbol : ExerciseKind::Number, composition,
        given };
    QTEST(spokenQuestion(exercise), "question");
    QTEST(spokenAnswer(exercise, answer), "spokenAnswer");
    // With no answer given, no unit is read after it, whichever kind of exercise it is.
    QCOMPARE(spokenAnswer(exercise, u"?"_s), u"risposta vuota"_s);
    QTEST(spokenCorrection(exercise, answer), "correction");
}

void TestSpokenForm::unitsAndPartsInWords_data()
{
    QTest::addColumn<qint16>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("parts");

    // Without a count the unit is named in the plural. A symbol with no coefficient is not a part,
    // so spokenParts leaves it as a symbol.
    QTest::newRow("a symbol key") << kHectolitres << u" dal"_s << QString() << u"decalitri"_s << u"dal"_s;
    QTest::newRow("one of a unit") << kThousands << u" da"_s << u"1"_s << u"decina"_s << u"da"_s;
    QTest::newRow("a decimal one is more") << kHectolitres << u"   l"_s << u"1,5"_s << u"litri"_s << u"l"_s;
    // Two symbols are not one unit, so spokenUnit gives the tidied caption, while spokenParts
    // names both and joins them with "e".
    QTest::newRow("two parts") << kThousands << u" 4 k   1 u "_s << QString() << u"4 k 1 u"_s
                               << u"4 migliaia e 1 unità"_s;
    // k and u do not belong to the lengths of level 6, so both functions keep the symbols instead
    // of naming them.
    QTest::newRow("a symbol of another system")
        << kKilometres << u" 4 k   1 u "_s << QString() << u"4 k 1 u"_s << u"4 k 1 u"_s;
    QTest::newRow("no parts") << kThousands << u"  "_s << QString() << u"vuoto"_s << u"vuoto"_s;
    // Level 13 lies past the twelve levels that have words; the symbol is kept, and nothing fails.
    QTest::newRow("a level without words") << qint16(13) << u" k "_s << QString() << u"k"_s << u"k"_s;
}

void TestSpokenForm::unitsAndPartsInWords()
{
    QFETCH(qint16, level);
    QFETCH(QString, text);
    QFETCH(QString, count);
    QTEST(spokenUnit(level, text, count), "unit");
    QTEST(spokenParts(level, text), "parts");
}

// The functions work on strings alone, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestSpokenForm)
#include "test_spoken_form.moc"
