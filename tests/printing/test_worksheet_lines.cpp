// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/worksheet_lines.h"

#include "fake_clock.h"
#include "platform/mixing_random_source.h"
#include "printing/worksheet_state.h"
#include "recording_message_box.h"
#include "scripted_random_source.h"
#include "state/program_state.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The kind of line a row expects: find the number, find the symbol, or neither when no line is
// built.
enum class Kind { Numero, Simbolo, Nessuna };

// The worked example of both layouts: a composition of 12 characters, the
// units symbol with a space on each side, and 3.500 as the answer.
const QString kComposizione = u" 3 k    5 h "_s;
// The composition is set right in 30 columns, so its 12 characters follow 18 spaces. The pupil's
// copy is 46 characters long here and 52 when the symbol is sought; both teacher's copies reach
// 69.
const QString kAlunnoNumero = u"                   3 k    5 h  = ......      u"_s;
const QString kDocenteNumero = u"                   3 k    5 h  = ......      u             (R. 3.500)"_s;
const QString kAlunnoSimbolo = u"                   3 k    5 h  =         3.500  ... "_s;
const QString kDocenteSimbolo = u"                   3 k    5 h  =         3.500  ...            (R. u)"_s;

// Holds just what a line is made from: composition, symbol and answer. The find choice stays unset
// for the tests that need one.
ProgramState exampleExercise()
{
    ProgramState s;
    s.strComposizione = kComposizione;
    s.strSimboloRisultato = u" u "_s;
    s.strRisultato = u"3.500"_s;
    return s;
}

// The same index places the pupil's line in the program state and the teacher's in the sheet, so
// it may be given values outside the arrays to test the guard.
WorksheetState sheetAtLine(int riga)
{
    WorksheetState sheet;
    sheet.intRigaScheda = qint16(riga);
    return sheet;
}

// The decimal system of thousands, as the start window sets it.
void chooseThousands(ProgramState& s, int coeffMax)
{
    // Each symbol is three characters wide, blanks included, which keeps the compositions in step
    // whichever units are drawn.
    s.strSimbolo1 = u" k "_s;
    s.strSimbolo2 = u" h "_s;
    s.strSimbolo3 = u" da"_s;
    s.strSimbolo4 = u" u "_s;
    s.intTipoSistema = SystemKind::FourSymbols;
    s.intCoeffMax = qint16(coeffMax);
}

// Looks for the blank of six dots after the equals sign and for the answer, which is printed on
// the teacher's copy alone.
bool isNumberLine(const QString& teacherLine)
{
    return teacherLine.contains(u" = ...... "_s) && teacherLine.contains(u"(R. "_s);
}

// Excluding the six-dot blank means that no line can pass as both kinds.
bool isSymbolLine(const QString& teacherLine)
{
    return teacherLine.contains(u"  ... "_s) && !teacherLine.contains(u"......"_s);
}

} // namespace

// The tests go from the inside out: first RigaTrovaNumero and RigaTrovaSimbolo, which build one
// line, then Visualizza, which chooses between them, then fillWorksheet, which fills a whole
// sheet. Each line is written twice at index intRigaScheda: the pupil's copy in
// strEserciziEseguiti, and the teacher's, with the answer added, in strRigheDocenti.
class TestWorksheetLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildsBothCopies_data();
    void buildsBothCopies();
    void columnsOfTheExample_data();
    void columnsOfTheExample();
    void indexOutsideTheArraysBuildsNothing_data();
    void indexOutsideTheArraysBuildsNothing();
    void visualizzaFollowsTheFindChoice_data();
    void visualizzaFollowsTheFindChoice();
    void eitherKindMixesOverThirtyLines();
    void linesDrawnInOneClockTickDiffer();
    void fillingOverwritesTheSeriesLog_data();
    void fillingOverwritesTheSeriesLog();
};

void TestWorksheetLines::buildsBothCopies_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("composizione");
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<QString>("risultato");
    QTest::addColumn<QString>("alunno");
    QTest::addColumn<QString>("docente");

    // 18 spaces and the composition reach column 30, the 14 characters of equals and dots column
    // 44, the symbol column 46. The answer "(R. 3.500)" takes 10 characters, so 13 spaces bring
    // its end to column 69.
    QTest::newRow("column example, find the number")
        << Kind::Numero << u" 3 k    5 h "_s << u" u "_s << u"3.500"_s
        << u"                   3 k    5 h  = ......      u"_s
        << u"                   3 k    5 h  = ......      u             (R. 3.500)"_s;
    // After column 30 come " = ", the number set right in 13 columns and the six characters of the
    // blank: 30 + 3 + 13 + 6 = 52. The answer "(R. u)" takes 6 more, which leaves 11 spaces up to
    // 69.
    QTest::newRow("column example, find the symbol")
        << Kind::Simbolo << u" 3 k    5 h "_s << u" u "_s << u"3.500"_s
        << u"                   3 k    5 h  =         3.500  ... "_s
        << u"                   3 k    5 h  =         3.500  ...            (R. u)"_s;
    // "da" fills both symbol columns, where "u" has a blank before it, so the pupil's line stays
    // 46 long. The shorter answer gets 16 spaces: 46 + 16 + 7 = 69.
    QTest::newRow("two-letter symbol, find the number")
        << Kind::Numero << u" 5 h    1 da"_s << u" da"_s << u"51"_s
        << u"                   5 h    1 da = ......     da"_s
        << u"                   5 h    1 da = ......     da                (R. 51)"_s;
    QTest::newRow("two-letter symbol, find the symbol")
        << Kind::Simbolo << u" 5 h    1 da"_s << u" da"_s << u"51"_s
        << u"                   5 h    1 da =            51  ... "_s
        << u"                   5 h    1 da =            51  ...           (R. da)"_s;
    // The metres of the three-symbol metric system: "   m " keeps its
    // leading blanks after "(R.".
    QTest::newRow("one letter after blanks, find the number")
        << Kind::Numero << u" 7  hm    2 dam "_s << u"   m "_s << u"720"_s
        << u"               7  hm    2 dam  = ......      m"_s
        << u"               7  hm    2 dam  = ......      m               (R. 720)"_s;
    QTest::newRow("one letter after blanks, find the symbol")
        << Kind::Simbolo << u" 7  hm    2 dam "_s << u"   m "_s << u"720"_s
        << u"               7  hm    2 dam  =           720  ... "_s
        << u"               7  hm    2 dam  =           720  ...            (R.   m)"_s;
    // A composition of 30 characters fills its columns, so no alignment spaces come before it.
    QTest::newRow("composition of 30 characters, find the number")
        << Kind::Numero << u"12  m   15 dm   19 cm   11 mm "_s << u" mm "_s << u"13.701"_s
        << u"12  m   15 dm   19 cm   11 mm  = ......     mm"_s
        << u"12  m   15 dm   19 cm   11 mm  = ......     mm            (R. 13.701)"_s;
    QTest::newRow("composition of 30 characters, find the symbol")
        << Kind::Simbolo << u"12  m   15 dm   19 cm   11 mm "_s << u" mm "_s << u"13.701"_s
        << u"12  m   15 dm   19 cm   11 mm  =        13.701  ... "_s
        << u"12  m   15 dm   19 cm   11 mm  =        13.701  ...           (R. mm)"_s;
    // Longer than any unit system makes: nothing is cut, the line grows.
    QTest::newRow("composition of 33 characters, find the number")
        << Kind::Numero << u" 9 a    9 b    9 c    9 d    9 e "_s << u" e "_s << u"99.999"_s
        << u" 9 a    9 b    9 c    9 d    9 e  = ......      e"_s
        << u" 9 a    9 b    9 c    9 d    9 e  = ......      e            (R. 99.999)"_s;
    QTest::newRow("composition of 33 characters, find the symbol")
        << Kind::Simbolo << u" 9 a    9 b    9 c    9 d    9 e "_s << u" e "_s << u"99.999"_s
        << u" 9 a    9 b    9 c    9 d    9 e  =        99.999  ... "_s
        << u" 9 a    9 b    9 c    9 d    9 e  =        99.999  ...            (R. e)"_s;
    // 13 characters fill the number's columns exactly, and no space is added after " = ".
    QTest::newRow("number of 13 characters, find the symbol")
        << Kind::Simbolo << u" 3 k    5 h "_s << u" u "_s << u"1.234.567,891"_s
        << u"                   3 k    5 h  = 1.234.567,891  ... "_s
        << u"                   3 k    5 h  = 1.234.567,891  ...            (R. u)"_s;
    // One character more than the columns hold: the number is kept whole and the rest of the line
    // moves right by one.
    QTest::newRow("number of 14 characters, find the symbol")
        << Kind::Simbolo << u" 3 k    5 h "_s << u" u "_s << u"12.345.678,912"_s
        << u"                   3 k    5 h  = 12.345.678,912  ... "_s
        << u"                   3 k    5 h  = 12.345.678,912  ...            (R. u)"_s;
    // With its brackets the answer takes 20 characters, so 3 spaces are left: 46 + 3 + 20 = 69.
    QTest::newRow("answer of 15 characters, find the number")
        << Kind::Numero << u" 3 k    5 h "_s << u" u "_s << u"123.456.789,125"_s
        << u"                   3 k    5 h  = ......      u"_s
        << u"                   3 k    5 h  = ......      u   (R. 123.456.789,125)"_s;
    // The gap never shrinks below three spaces here: the answer takes 21 characters and the line
    // ends at column 70 rather than lose a space.
    QTest::newRow("answer of 16 characters, find the number")
        << Kind::Numero << u" 3 k    5 h "_s << u" u "_s << u"1.234.567.890,25"_s
        << u"                   3 k    5 h  = ......      u"_s
        << u"                   3 k    5 h  = ......      u   (R. 1.234.567.890,25)"_s;
    // The answer is not copied as stored: 3500 gets its full stop back and then lines up like
    // 3.500 in the first row.
    QTest::newRow("number written without its full stop is formatted again")
        << Kind::Numero << u" 3 k    5 h "_s << u" u "_s << u"3500"_s
        << u"                   3 k    5 h  = ......      u"_s
        << u"                   3 k    5 h  = ......      u             (R. 3.500)"_s;
    // The final zero goes, so 0,50 is shown as 0,5 and the gap is measured on the shorter text.
    QTest::newRow("decimals with a trailing zero are formatted again")
        << Kind::Numero << u" 3 k    5 h "_s << u" k "_s << u"0,50"_s
        << u"                   3 k    5 h  = ......      k"_s
        << u"                   3 k    5 h  = ......      k               (R. 0,5)"_s;
    QTest::newRow("no number drawn yet")
        << Kind::Numero << u" 3 k    5 h "_s << u" u "_s << u""_s
        << u"                   3 k    5 h  = ......      u"_s
        << u"                   3 k    5 h  = ......      u                  (R. )"_s;
}

void TestWorksheetLines::buildsBothCopies()
{
    QFETCH(Kind, kind);
    QFETCH(QString, composizione);
    QFETCH(QString, simbolo);
    QFETCH(QString, risultato);
    QFETCH(QString, alunno);
    QFETCH(QString, docente);
    ProgramState s;
    WorksheetState sheet;
    s.strComposizione = composizione;
    s.strSimboloRisultato = simbolo;
    s.strRisultato = risultato;
    // A line in the middle of the arrays, so that the entries on both sides can be checked for
    // stray writes.
    sheet.intRigaScheda = 7;
    RecordingMessageBox messages;

    if (kind == Kind::Numero)
        RigaTrovaNumero(s, sheet, messages);
    else
        RigaTrovaSimbolo(s, sheet);

    QCOMPARE(s.strEserciziEseguiti[7], alunno);
    QCOMPARE(sheet.strRigheDocenti[7], docente);
    // The teacher's copy is the pupil's line with the answer added, so the two sheets match column
    // for column up to the blank.
    QVERIFY(sheet.strRigheDocenti[7].startsWith(s.strEserciziEseguiti[7]));
    QVERIFY(s.strEserciziEseguiti[6].isEmpty() && s.strEserciziEseguiti[8].isEmpty());
    QVERIFY(sheet.strRigheDocenti[6].isEmpty() && sheet.strRigheDocenti[8].isEmpty());
    QVERIFY(messages.messages.isEmpty());
}

void TestWorksheetLines::columnsOfTheExample_data()
{
    QTest::addColumn<Kind>("kind");
    // The first column counts from 1, as on paper. The rows for the number line cover columns 1 to
    // 69 without a gap; those for the symbol line start at 19, after the same alignment spaces.
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("content");

    QTest::newRow("number: alignment spaces, columns 1-18") << Kind::Numero << 1 << QString(18, u' ');
    QTest::newRow("number: composition, columns 19-30") << Kind::Numero << 19 << kComposizione;
    QTest::newRow("number: blank, columns 31-44") << Kind::Numero << 31 << u" = ......     "_s;
    QTest::newRow("number: symbol, columns 45-46") << Kind::Numero << 45 << u" u"_s;
    QTest::newRow("number: spaces, columns 47-59") << Kind::Numero << 47 << QString(13, u' ');
    QTest::newRow("number: answer, columns 60-69") << Kind::Numero << 60 << u"(R. 3.500)"_s;
    QTest::newRow("symbol: composition, columns 19-30") << Kind::Simbolo << 19 << kComposizione;
    QTest::newRow("symbol: equals, columns 31-33") << Kind::Simbolo << 31 << u" = "_s;
    QTest::newRow("symbol: alignment spaces, columns 34-41") << Kind::Simbolo << 34 << QString(8, u' ');
    QTest::newRow("symbol: number, columns 42-46") << Kind::Simbolo << 42 << u"3.500"_s;
    QTest::newRow("symbol: blank, columns 47-52") << Kind::Simbolo << 47 << u"  ... "_s;
    QTest::newRow("symbol: spaces, columns 53-63") << Kind::Simbolo << 53 << QString(11, u' ');
    QTest::newRow("symbol: answer, columns 64-69") << Kind::Simbolo << 64 << u"(R. u)"_s;
}

void TestWorksheetLines::columnsOfTheExample()
{
    QFETCH(Kind, kind);
    QFETCH(int, first);
    QFETCH(QString, content);
    ProgramState s = exampleExercise();
    WorksheetState sheet = sheetAtLine(1);
    RecordingMessageBox messages;

    if (kind == Kind::Numero)
        RigaTrovaNumero(s, sheet, messages);
    else
        RigaTrovaSimbolo(s, sheet);

    const QString& docente = sheet.strRigheDocenti[1];
    QCOMPARE(docente.size(), 69);
    // Columns count from 1 and mid() from 0, hence the minus one.
    QCOMPARE(docente.mid(first - 1, content.size()), content);
    // The pupil's line stops after the symbol, 30 + 14 + 2 = 46, or after the blank for it, 30 + 3
    // + 13 + 6 = 52.
    const int pupilWidth = kind == Kind::Numero ? 46 : 52;
    QCOMPARE(s.strEserciziEseguiti[1], docente.left(pupilWidth));
}

void TestWorksheetLines::indexOutsideTheArraysBuildsNothing_data()
{
    QTest::addColumn<int>("riga");

    QTest::newRow("below the first entry") << -1;
    // Valid indexes end at kLineCount - 1, so this is the first one past the arrays.
    QTest::newRow("after the last entry") << int(kLineCount);
}

void TestWorksheetLines::indexOutsideTheArraysBuildsNothing()
{
    QFETCH(int, riga);
    ProgramState s = exampleExercise();
    WorksheetState sheet = sheetAtLine(riga);
    // Full copies are kept because a misplaced write could land in any entry; comparing the whole
    // arrays would show it.
    const ProgramState before = s;
    const WorksheetState sheetBefore = sheet;
    RecordingMessageBox messages;

    RigaTrovaNumero(s, sheet, messages);
    RigaTrovaSimbolo(s, sheet);

    QVERIFY(s.strEserciziEseguiti == before.strEserciziEseguiti);
    QVERIFY(sheet.strRigheDocenti == sheetBefore.strRigheDocenti);
}

void TestWorksheetLines::visualizzaFollowsTheFindChoice_data()
{
    // The columns hold the find choice, the random numbers to queue, the kind of line expected and
    // the value intSceltaCasuale should have afterwards.
    QTest::addColumn<int>("trova");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("sceltaCasuale");

    // intSceltaCasuale starts at 9 so that a draw that does not happen shows.
    QTest::newRow("find the number") << 1 << QList<double> {} << Kind::Numero << 9;
    QTest::newRow("find the symbol") << 2 << QList<double> {} << Kind::Simbolo << 9;
    // 0.49 and 0.5 lie on the two sides of the middle: the lower half of the range picks 1, the
    // number, and the upper half 2, the symbol.
    QTest::newRow("either, the number drawn") << 3 << QList<double> { 0.49 } << Kind::Numero << 1;
    QTest::newRow("either, the symbol drawn") << 3 << QList<double> { 0.5 } << Kind::Simbolo << 2;
    QTest::newRow("no find choice yet") << 0 << QList<double> {} << Kind::Nessuna << 9;
    // 4 lies past the three choices, and like 0 it must leave both copies as they were.
    QTest::newRow("find choice out of range") << 4 << QList<double> {} << Kind::Nessuna << 9;
}

void TestWorksheetLines::visualizzaFollowsTheFindChoice()
{
    QFETCH(int, trova);
    QFETCH(QList<double>, draws);
    QFETCH(Kind, kind);
    QFETCH(int, sceltaCasuale);
    ProgramState s = exampleExercise();
    WorksheetState sheet = sheetAtLine(12);
    s.intTrova = FindChoice(trova);
    s.intSceltaCasuale = RandomPick(9);
    // Text already in the log shows the difference between a line that was written and one that
    // was left alone.
    s.strEserciziEseguiti[12] = u"riga del registro"_s;
    ScriptedRandomSource random;
    for (const double r : draws)
        random.queue(r);
    FakeClock clock;
    clock.now = 40000.25f;
    RecordingMessageBox messages;

    Visualizza(s, sheet, random, clock, messages);

    // Each call reseeds once from the clock, even when the find choice needs no draw.
    QCOMPARE(random.reseedCount(), 1);
    QCOMPARE(random.lastSeed(), 40000.25f);
    // Nothing may stay queued, which proves that the draw between the two kinds took place in the
    // rows that supply one.
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(s.intSceltaCasuale, RandomPick(sceltaCasuale));
    // When no line is built, the log keeps its earlier text and the teacher's entry stays empty.
    const QString alunno = kind == Kind::Numero ? kAlunnoNumero
        : kind == Kind::Simbolo                 ? kAlunnoSimbolo
                                                : u"riga del registro"_s;
    const QString docente = kind == Kind::Numero ? kDocenteNumero
        : kind == Kind::Simbolo                  ? kDocenteSimbolo
                                                 : QString();
    QCOMPARE(s.strEserciziEseguiti[12], alunno);
    QCOMPARE(sheet.strRigheDocenti[12], docente);
}

void TestWorksheetLines::eitherKindMixesOverThirtyLines()
{
    // The find kind of each line, as the scripted source draws it.
    const QString kinds = u"NNSNSSSNNSNSNNNSSNSNSNNSSSNSNS"_s;
    ProgramState s;
    WorksheetState sheet;
    chooseThousands(s, 9);
    s.intOrdine = OrderChoice::Ordered;
    s.intTrova = FindChoice::Either;
    ScriptedRandomSource random;
    // The draws must be queued in the order the program takes them, six for each line. Drawing 11
    // out of 34 gives pattern 23, as patterns here start after 12.
    for (int line = 1; line <= 30; ++line) {
        // Four coefficients, pattern 23 (all four places, answer in units),
        // then the find kind.
        random.queue({ ScriptedRandomSource::forDraw(line % 9 + 1, 9), ScriptedRandomSource::forDraw(5, 9),
            ScriptedRandomSource::forDraw(1, 9), ScriptedRandomSource::forDraw(7, 9),
            ScriptedRandomSource::forDraw(23 - 12, 34),
            ScriptedRandomSource::forDraw(kinds.at(line - 1) == u'N' ? 1 : 2, 2) });
    }
    FakeClock clock;
    RecordingMessageBox messages;

    fillWorksheet(s, sheet, 30, random, clock, messages);

    // All 180 draws are used; a line taking one more or one fewer would shift the draws of those
    // after it.
    QCOMPARE(random.remaining(), 0);
    for (int line = 1; line <= 30; ++line) {
        const QString& docente = sheet.strRigheDocenti[size_t(line)];
        const QString numero = QString::number(line % 9 + 1) + u".517"_s;
        QVERIFY2(docente.contains(numero), qPrintable(docente));
        if (kinds.at(line - 1) == u'N')
            QVERIFY2(isNumberLine(docente), qPrintable(docente));
        else
            QVERIFY2(isSymbolLine(docente), qPrintable(docente));
    }
}

void TestWorksheetLines::linesDrawnInOneClockTickDiffer()
{
    ProgramState s;
    WorksheetState sheet;
    chooseThousands(s, 19);
    s.intOrdine = OrderChoice::Both;
    s.intTrova = FindChoice::Either;
    MixingRandomSource random(20261218);
    FakeClock clock;
    // The clock stands still, so reseeding from it gives the same time for line after line. The
    // lines can differ only if the random source does not start over from that time alone.
    clock.now = 36000.0f;
    RecordingMessageBox messages;

    fillWorksheet(s, sheet, 30, random, clock, messages);

    // Entries 1 to 30, since entry 0 is not a line of the sheet. A set drops duplicates, so a size
    // of 30 means that no two lines are alike.
    const QSet<QString> different(sheet.strRigheDocenti.begin() + 1, sheet.strRigheDocenti.begin() + 31);
    QCOMPARE(different.size(), 30);
    QVERIFY(messages.messages.isEmpty());
}

void TestWorksheetLines::fillingOverwritesTheSeriesLog_data()
{
    QTest::addColumn<int>("righe");

    QTest::newRow("10 operations") << 10;
    QTest::newRow("20 operations") << 20;
    QTest::newRow("30 operations") << 30;
}

void TestWorksheetLines::fillingOverwritesTheSeriesLog()
{
    QFETCH(int, righe);
    ProgramState s;
    WorksheetState sheet;
    chooseThousands(s, 9);
    s.intOrdine = OrderChoice::Unordered;
    // A fixed find choice makes all the lines number lines, so the lengths checked below hold for
    // each.
    s.intTrova = FindChoice::Number;
    // Every entry, 0 included, gets a text of its own, so an entry that was overwritten, moved or
    // cleared can be told from one left alone.
    for (int i = 0; i < kLineCount; ++i) {
        s.strEserciziEseguiti[size_t(i)] = u"esercizio %1"_s.arg(i);
        sheet.strRigheDocenti[size_t(i)] = u"docente %1"_s.arg(i);
    }
    MixingRandomSource random(7);
    FakeClock clock;
    RecordingMessageBox messages;

    fillWorksheet(s, sheet, righe, random, clock, messages);

    for (int i = 0; i < kLineCount; ++i) {
        const QString& alunno = s.strEserciziEseguiti[size_t(i)];
        const QString& docente = sheet.strRigheDocenti[size_t(i)];
        // Filling replaces entries 1 to righe in both arrays. Entry 0 and those after righe keep
        // their old text: with 10 operations, entry 11 still reads "esercizio 11".
        if (i >= 1 && i <= righe) {
            QCOMPARE(alunno.size(), 46);
            QCOMPARE(docente.size(), 69);
            QVERIFY(docente.startsWith(alunno));
            QVERIFY2(isNumberLine(docente), qPrintable(docente));
        } else {
            QCOMPARE(alunno, u"esercizio %1"_s.arg(i));
            QCOMPARE(docente, u"docente %1"_s.arg(i));
        }
    }
}

QTEST_APPLESS_MAIN(TestWorksheetLines)
#include "test_worksheet_lines.moc"
