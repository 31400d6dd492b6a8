// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/capitals.h"

#include "exercise/unit_systems.h"
#include "state/program_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks inCapitals, which writes a text in capitals but leaves alone what would change its
// meaning: unit symbols, file names, command lines and addresses. The table gives whole texts,
// many of them in pairs where the same letters are a symbol in one place and a word in another.
// The last test takes the symbols from applyUnitSystem for the twelve levels and also checks them
// against isUnitSymbol.
class TestCapitals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsTakeCapitalsSymbolsKeepTheirCase_data();
    void wordsTakeCapitalsSymbolsKeepTheirCase();
    void everySymbolOfEverySystemKeepsItsCase();
};

void TestCapitals::wordsTakeCapitalsSymbolsKeepTheirCase_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a caption") << u"Verifica"_s << u"VERIFICA"_s;
    QTest::newRow("accented letters") << u"Sì, è già così"_s << u"SÌ, È GIÀ COSÌ"_s;
    QTest::newRow("blanks kept") << u"  Stampa   schede "_s << u"  STAMPA   SCHEDE "_s;
    QTest::newRow("composed number") << u"3 k  5 h  1 da  7 u"_s << u"3 k  5 h  1 da  7 u"_s;
    QTest::newRow("place symbols") << u" u   d c m"_s << u" u   d c m"_s;
    QTest::newRow("a key of one symbol") << u" da"_s << u" da"_s;
    // Case carries meaning here: in capitals Mg and mg would both read MG.
    QTest::newRow("mega is not milli") << u"  t  q Mg kg"_s << u"  t  q Mg kg"_s;
    QTest::newRow("symbols after a word")
        << u"Stampa schede: km hm dam m"_s << u"STAMPA SCHEDE: km hm dam m"_s;
    QTest::newRow("symbols and names") << u"k h da u    migliaia, centinaia, decine, unità"_s
                                       << u"k h da u    MIGLIAIA, CENTINAIA, DECINE, UNITÀ"_s;
    // "da" is also an Italian word. After a word it takes capitals even with a number behind it,
    // while in "1 da" above it follows its number and stays a symbol.
    QTest::newRow("Italian da") << u"un passo da 0,5 a 5 secondi"_s << u"UN PASSO DA 0,5 A 5 SECONDI"_s;
    QTest::newRow("Italian dal") << u"dal primo"_s << u"DAL PRIMO"_s;
    // h, u and d are symbols too, but among letters that are not they spell a word; in the next
    // row all the letters are symbols and keep their case.
    QTest::newRow("spaced-out letters") << u"C h i u d i"_s << u"C H I U D I"_s;
    QTest::newRow("spaced-out symbols") << u"k h da u   m c d u"_s << u"k h da u   m c d u"_s;
    QTest::newRow("file names") << u"Nella cartella componi.dat conserva le cifre, componi.ini le scelte."_s
                                << u"NELLA CARTELLA componi.dat CONSERVA LE CIFRE, componi.ini LE SCELTE."_s;
    QTest::newRow("a command line") << u"dal terminale con componi --scansione=SECONDI, un passo"_s
                                    << u"DAL TERMINALE CON componi --scansione=SECONDI, UN PASSO"_s;
    QTest::newRow("addresses") << u"Sito: www.example.org/componi, email: componi@example.org"_s
                               << u"SITO: www.example.org/componi, EMAIL: componi@example.org"_s;
    QTest::newRow("a manual page") << u"Manuale: man componi, README"_s << u"MANUALE: man componi, README"_s;
    // Only the lower-case command name is kept; the same word with a capital initial is ordinary
    // text.
    QTest::newRow("the program's name") << u"Come si usa Componi"_s << u"COME SI USA COMPONI"_s;
    QTest::newRow("a measure") << u"12 dam = 120 m"_s << u"12 dam = 120 m"_s;
    QTest::newRow("a log line's unit after =") << u"96 k 45 da 92 h = u 0,00* 105.650 (sec. 12)"_s
                                               << u"96 k 45 da 92 h = u 0,00* 105.650 (SEC. 12)"_s;
    // The marks * and ^ attached to a symbol must not hide it, while "sec" in the brackets is
    // still a word.
    QTest::newRow("a log line's marked symbols")
        << u"46 hm 74 dam 2 km = 73,4 m* hm^ (sec. 2)"_s << u"46 hm 74 dam 2 km = 73,4 m* hm^ (SEC. 2)"_s;
    QTest::newRow("a teacher copy's answer unit")
        << u"92 km 91 hm = ...... (R. hm)"_s << u"92 km 91 hm = ...... (R. hm)"_s;
    // Brackets alone do not make a symbol: compare "(R. hm)" above, which is kept.
    QTest::newRow("Italian da in brackets") << u"(prova da sola)"_s << u"(PROVA DA SOLA)"_s;
    QTest::newRow("already capitals")
        << u"SISTEMA METRICO: COMPOSIZIONE"_s << u"SISTEMA METRICO: COMPOSIZIONE"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestCapitals::wordsTakeCapitalsSymbolsKeepTheirCase()
{
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QCOMPARE(inCapitals(written), shown);
    // Applying the function to its own result must change nothing, so a text that passes through
    // it twice is unharmed.
    QCOMPARE(inCapitals(shown), shown);
}

// The keys of the symbol keypad show one symbol each.
void TestCapitals::everySymbolOfEverySystemKeepsItsCase()
{
    for (qint16 level = 1; level <= 12; ++level) {
        // A new state for each level, so that no symbol of the level before can stand in for one
        // that was not set.
        ProgramState s;
        s.intLivello = level;
        QVERIFY(applyUnitSystem(s));
        for (int place = 1; place <= 4; ++place) {
            const QString symbol = s.strSimbolo(place);
            QCOMPARE(inCapitals(symbol), symbol);
            // The symbols are padded with blanks, and a place may be blank altogether in a system
            // of three symbols, hence the trimming and the first half of the condition.
            QVERIFY(symbol.trimmed().isEmpty() || isUnitSymbol(symbol.trimmed()));
        }
    }
    // The recognition of symbols depends on case; otherwise a capital letter in ordinary text
    // could pass for a unit.
    QVERIFY(!isUnitSymbol(u"M"_s));
    QVERIFY(!isUnitSymbol(u"K"_s));
}

QTEST_APPLESS_MAIN(TestCapitals)
#include "test_capitals.moc"
