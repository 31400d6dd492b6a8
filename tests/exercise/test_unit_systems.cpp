// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/unit_systems.h"

#include "state/program_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the table that turns a level from 1 to 12 into four symbols, a kind of system and the
// captions that go with them. applyUnitSystem() reads the level from a ProgramState, writes
// symbols and kind back into it and returns the titles, or no value for a level outside the table.
// unitName() goes the other way, from a level and a symbol to the words for one and many. Each
// slot ending in _data fills the rows that the slot of the same name fetches, and the last test
// joins both functions over the whole table.
class TestUnitSystems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void symbolsAndUnitNamesOfEachLevel_data();
    void symbolsAndUnitNamesOfEachLevel();
    void titlesFollowTheKindOfSystem_data();
    void titlesFollowTheKindOfSystem();
    void levelOutsideTheTableKeepsTheState_data();
    void levelOutsideTheTableKeepsTheState();
    void menuCaptionNamesTheUnits();
    void unitsInWords_data();
    void unitsInWords();
    void everySymbolHasItsWords();
};

void TestUnitSystems::symbolsAndUnitNamesOfEachLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("symbols");
    // The number behind SystemKind: 1 for three symbols, 2 for four.
    QTest::addColumn<int>("tipoSistema");
    QTest::addColumn<QString>("unitNames");

    // Blanks count: symbols and unit names are compared character by character, so evening out the
    // spacing in the table breaks a row here.
    QTest::newRow("1 units to thousandths") << 1 << QStringList { u" u "_s, u" d "_s, u" c "_s, u" m "_s }
                                            << 2 << u" unità,    decimi, centesimi, millesimi"_s;
    // A level with three symbols still fills four places: the first holds only blanks, and h, da
    // and u stand in places 2 to 4.
    QTest::newRow("2 hundreds to units") << 2 << QStringList { u"    "_s, u" h  "_s, u" da "_s, u" u  "_s }
                                         << 1 << u"centinaia, decine, unità"_s;
    QTest::newRow("3 thousands to units") << 3 << QStringList { u" k "_s, u" h "_s, u" da"_s, u" u "_s } << 2
                                          << u" migliaia,    centinaia, decine, unità"_s;
    QTest::newRow("4 metres") << 4 << QStringList { u"  m "_s, u" dm "_s, u" cm "_s, u" mm "_s } << 2
                              << u" metri,    decimetri, centimetri, millimetri"_s;
    QTest::newRow("5 hectometres") << 5 << QStringList { u"     "_s, u"  hm "_s, u" dam "_s, u"   m "_s } << 1
                                   << u" ettometri, decametri, metri"_s;
    QTest::newRow("6 kilometres") << 6 << QStringList { u" km "_s, u" hm "_s, u" dam "_s, u" m"_s } << 2
                                  << u" chilometri,    ettometri, decametri, metri"_s;
    QTest::newRow("7 grams") << 7 << QStringList { u"  g "_s, u" dg "_s, u" cg "_s, u" mg"_s } << 2
                             << u" grammi,    decigrammi, centigrammi, milligrammi"_s;
    QTest::newRow("8 hectograms") << 8 << QStringList { u"     "_s, u"  hg "_s, u" dag "_s, u"   g "_s } << 1
                                  << u" ettogrammi, decagrammi, grammi"_s;
    QTest::newRow("9 kilograms") << 9 << QStringList { u"  kg"_s, u"  hg"_s, u" dag"_s, u"   g"_s } << 2
                                 << u" chilogrammi    ettogrammi, decagrammi, grammi"_s;
    QTest::newRow("10 tonnes") << 10 << QStringList { u"  t"_s, u"  q"_s, u" Mg"_s, u" kg"_s } << 2
                               << u" tonnellate,    quintali, miriagrammi, chilogrammi"_s;
    QTest::newRow("11 litres") << 11 << QStringList { u"  l"_s, u" dl"_s, u" cl"_s, u" ml"_s } << 2
                               << u" litri,    decilitri, centilitri, millilitri"_s;
    QTest::newRow("12 hectolitres") << 12 << QStringList { u"  "_s, u"  hl"_s, u" dal"_s, u"   l"_s } << 1
                                    << u" ettolitri, decalitri, litri"_s;
}

void TestUnitSystems::symbolsAndUnitNamesOfEachLevel()
{
    QFETCH(int, level);
    QFETCH(QStringList, symbols);
    QFETCH(int, tipoSistema);
    QFETCH(QString, unitNames);

    ProgramState s;
    s.intLivello = qint16(level);
    const auto titles = applyUnitSystem(s);
    // Must come before titles is dereferenced: a failed QVERIFY leaves the slot, so an empty
    // optional is never read below.
    QVERIFY(titles.has_value());
    // The order of the list is the order of the places, so a symbol in the wrong place fails like
    // a wrong symbol.
    QCOMPARE(QStringList({ s.strSimbolo1, s.strSimbolo2, s.strSimbolo3, s.strSimbolo4 }), symbols);
    QCOMPARE(s.intTipoSistema, SystemKind(tipoSistema));
    QCOMPARE(titles->unitNames, unitNames);
}

// The rows sit on both sides of the change of kind: levels 1 and 3 are the ends of the decimal
// system, 4 and 12 those of the metric one.
void TestUnitSystems::titlesFollowTheKindOfSystem_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    const QString decimalWindow = u"SISTEMA DECIMALE: composizione"_s;
    const QString metricWindow = u"SISTEMA METRICO: composizione"_s;
    // The decimal title ends in a blank and the metric one does not; the comparison is exact, so
    // both must stay so.
    QTest::newRow("first decimal") << 1 << decimalWindow << u"SISTEMA DECIMALE "_s
                                   << u"COMPOSIZIONE DEI NUMERI"_s;
    QTest::newRow("last decimal") << 3 << decimalWindow << u"SISTEMA DECIMALE "_s
                                  << u"COMPOSIZIONE DEI NUMERI"_s;
    QTest::newRow("first metric") << 4 << metricWindow << u"SISTEMA METRICO"_s
                                  << u"COMPOSIZIONE DELLE MISURE"_s;
    QTest::newRow("last metric") << 12 << metricWindow << u"SISTEMA METRICO"_s
                                 << u"COMPOSIZIONE DELLE MISURE"_s;
}

void TestUnitSystems::titlesFollowTheKindOfSystem()
{
    QFETCH(int, level);
    QFETCH(QString, windowTitle);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    ProgramState s;
    s.intLivello = qint16(level);
    const auto titles = applyUnitSystem(s);
    QVERIFY(titles.has_value());
    QCOMPARE(titles->windowTitle, windowTitle);
    QCOMPARE(titles->title, title);
    QCOMPARE(titles->subtitle, subtitle);
}

// 0 and 13 are the nearest levels outside 1 to 12; -1 adds a negative one.
void TestUnitSystems::levelOutsideTheTableKeepsTheState_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("zero") << 0;
    QTest::newRow("thirteen") << 13;
    QTest::newRow("negative") << -1;
}

void TestUnitSystems::levelOutsideTheTableKeepsTheState()
{
    QFETCH(int, level);

    ProgramState s;
    // A valid level goes first, so that the state holds something other than its defaults;
    // otherwise a call that reset the state could pass unnoticed.
    s.intLivello = 3;
    applyUnitSystem(s);
    s.intLivello = qint16(level);
    QVERIFY(!applyUnitSystem(s).has_value());
    // These are still the symbols of level 3, although intLivello now holds the refused level.
    QCOMPARE(QStringList({ s.strSimbolo1, s.strSimbolo2, s.strSimbolo3, s.strSimbolo4 }),
        QStringList({ u" k "_s, u" h "_s, u" da"_s, u" u "_s }));
    QCOMPARE(s.intTipoSistema, SystemKind::FourSymbols);
}

void TestUnitSystems::menuCaptionNamesTheUnits()
{
    QCOMPARE(
        worksheetsMenuCaption(u"centinaia, decine, unità"_s), u"Stampa schede: centinaia, decine, unità"_s);
}

// Empty words in a row mean that unitName() must return no value.
void TestUnitSystems::unitsInWords_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("many");

    QTest::newRow("thousands") << 3 << u" k "_s << u"migliaio"_s << u"migliaia"_s;
    // Level 3 shows this symbol as " da"; the lookup has to find it with or without the blanks
    // around it.
    QTest::newRow("tens, the symbol without its blanks") << 3 << u"da"_s << u"decina"_s << u"decine"_s;
    QTest::newRow("units say the same for one and more") << 2 << u" u  "_s << u"unità"_s << u"unità"_s;
    // The same letter depends on the level: m is a thousandth at level 1 and a metre at level 4.
    QTest::newRow("m of the decimal system") << 1 << u" m "_s << u"millesimo"_s << u"millesimi"_s;
    QTest::newRow("m of the metres") << 4 << u"  m "_s << u"metro"_s << u"metri"_s;
    QTest::newRow("decametres") << 6 << u" dam "_s << u"decametro"_s << u"decametri"_s;
    // Upper and lower case must stay distinct: Mg at level 10 is the miriagrammo, while level 7
    // has mg for the milligram.
    QTest::newRow("Mg is not mg") << 10 << u" Mg"_s << u"miriagrammo"_s << u"miriagrammi"_s;
    QTest::newRow("decalitres") << 12 << u" dal"_s << u"decalitro"_s << u"decalitri"_s;
    QTest::newRow("hectolitres") << 12 << u"  hl"_s << u"ettolitro"_s << u"ettolitri"_s;
    // k exists at level 3, but a symbol is looked up only among those of the level given.
    QTest::newRow("a symbol of another system") << 4 << u"k"_s << QString() << QString();
    // Level 12 has nothing but blanks in its first place, and these must not match as a symbol
    // once trimmed.
    QTest::newRow("the blank place of three symbols") << 12 << u"  "_s << QString() << QString();
    QTest::newRow("a level outside the table") << 13 << u"k"_s << QString() << QString();
}

void TestUnitSystems::unitsInWords()
{
    QFETCH(int, level);
    QFETCH(QString, symbol);
    QFETCH(QString, one);
    QFETCH(QString, many);

    const std::optional<UnitName> name = unitName(qint16(level), symbol);
    // Checks presence first, in both directions: a name where none is expected fails just as a
    // missing one does.
    QCOMPARE(name.has_value(), !one.isEmpty());
    // Rows that expect no name end here, since there is nothing to dereference.
    if (name) {
        QCOMPARE(name->one, one);
        QCOMPARE(name->many, many);
    }
}

// Every symbol a system shows has its words, and two places of a system
// never share them.
void TestUnitSystems::everySymbolHasItsWords()
{
    for (qint16 level = 1; level <= 12; ++level) {
        // A fresh state for each level, so that no symbol is left over from the level before.
        ProgramState s;
        s.intLivello = level;
        applyUnitSystem(s);
        // Starts empty at each level, because words may repeat between levels: metri belongs to 4,
        // 5 and 6.
        QStringList words;
        for (int place = 1; place <= 4; ++place) {
            const QString symbol = s.strSimbolo(place);
            // Skips the blank first place of a level with three symbols, which has no words.
            if (symbol.trimmed().isEmpty())
                continue;
            const std::optional<UnitName> name = unitName(level, symbol);
            // The test of name comes first in the condition, so an empty optional is not
            // dereferenced; the message tells which level and symbol failed.
            QVERIFY2(name && !name->one.isEmpty() && !name->many.isEmpty(),
                qPrintable(u"level %1, %2"_s.arg(level).arg(symbol)));
            // Compares the plural alone, which is enough to tell two places of one level apart.
            QVERIFY2(!words.contains(name->many), qPrintable(name->many));
            words << name->many;
        }
        // Ties the kind to the places really filled: level 12 leaves its first place blank and
        // must give 3 words, level 10 fills all and must give 4.
        QCOMPARE(words.size(), s.intTipoSistema == SystemKind::ThreeSymbols ? 3 : 4);
    }
}

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestUnitSystems)
#include "test_unit_systems.moc"
