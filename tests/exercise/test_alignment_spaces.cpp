// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/alignment_spaces.h"

#include "state/program_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the runs of blanks that CalcolaSpazi returns to line up the columns of the exercise log.
// The composition is filled up to 31 characters and the answer to 11, while the expected number
// and the symbol are placed to end at column 95, counting the log line already written. The table
// covers those sums and their lower limit of zero; the remaining tests settle which log line is
// measured, the one at intNumeroEsercizio or an empty one if that number is outside the log.
class TestAlignmentSpaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void alignsTheLogColumns_data();
    void alignsTheLogColumns();
    void readsTheLineOfTheCurrentExercise();
    void exerciseNumberOutsideTheLogAlignsAgainstAnEmptyLine_data();
    void exerciseNumberOutsideTheLogAlignsAgainstAnEmptyLine();
};

void TestAlignmentSpaces::alignsTheLogColumns_data()
{
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("logLineLength");
    QTest::addColumn<QString>("risultato");
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<int>("compositionSpaces");
    QTest::addColumn<int>("answerSpaces");
    QTest::addColumn<int>("risultatoSpaces");
    QTest::addColumn<int>("simboloSpaces");

    // This text is 26 characters long, blanks at both ends included, so it takes 31 - 26 = 5
    // blanks.
    const QString fourParts = u" 3 k    5 h    1 da   7 u "_s;
    QTest::newRow("four parts, fresh exercise")
        << fourParts << QString() << 40 << u"3.517"_s << u" u "_s << 31 - 26 << 11 << 95 - 45 << 95 - 41;
    QTest::newRow("two-digit composition of 31 characters")
        << u"12 k    15 h    11 da    17 u  "_s << u"3.517"_s << 60 << u"21.109"_s << u" da"_s << 0 << 6 << 29
        << 33;
    QTest::newRow("composition longer than 31 is not cut")
        << QString(40, u'x') << u"1"_s << 0 << u"1"_s << u"u"_s << 0 << 10 << 94 << 94;
    // Blanks around the answer, the number and the symbol do not count: "12" leaves 11 - 2 = 9,
    // "35" leaves 95 - 50 - 2 = 43, and a blank symbol leaves the full 45.
    QTest::newRow("answer and expected number are trimmed")
        << fourParts << u"  12 "_s << 50 << u" 35 "_s << u"    "_s << 5 << 9 << 43 << 45;
    // 13 characters would give 11 - 13 = -2; the count stops at zero.
    QTest::newRow("answer longer than 11 characters")
        << fourParts << u"123.456.789,5"_s << 50 << u"35"_s << u" h "_s << 5 << 0 << 43 << 44;
    QTest::newRow("log line of 95 characters")
        << fourParts << QString() << 95 << u"35"_s << u" h "_s << 5 << 11 << 0 << 0;
    QTest::newRow("log line longer than 95 characters")
        << fourParts << QString() << 120 << u"35"_s << u" h "_s << 5 << 11 << 0 << 0;
    // The number would need 95 - 94 - 2 = -1 blanks and gets none; the one-letter symbol fits
    // exactly with zero.
    QTest::newRow("log line ending one short of the answer")
        << fourParts << QString() << 94 << u"35"_s << u" h "_s << 5 << 11 << 0 << 0;
}

void TestAlignmentSpaces::alignsTheLogColumns()
{
    QFETCH(QString, composition);
    QFETCH(QString, answer);
    QFETCH(int, logLineLength);
    QFETCH(QString, risultato);
    QFETCH(QString, simbolo);
    QFETCH(int, compositionSpaces);
    QFETCH(int, answerSpaces);
    QFETCH(int, risultatoSpaces);
    QFETCH(int, simboloSpaces);

    ProgramState s;
    s.intNumeroEsercizio = 7;
    s.strEserciziEseguiti[7] = QString(logLineLength, u'-');
    // The state's exercise record belongs to another exercise (the worksheet
    // window writes it too): only the exercise given counts.
    s.strComposizione = u"1 k"_s;
    // Nine characters, so that reading the state by mistake shows: the first row would get 95 - 40
    // - 9 = 46 blanks instead of 50.
    s.strRisultato = u"1.000.000"_s;
    s.strSimboloRisultato = u"dam"_s;
    const AlignmentSpaces a = CalcolaSpazi(s, { composition, risultato, simbolo }, answer);

    QCOMPARE(a.composition, QString(compositionSpaces, u' '));
    QCOMPARE(a.answer, QString(answerSpaces, u' '));
    QCOMPARE(a.number, QString(risultatoSpaces, u' '));
    QCOMPARE(a.symbol, QString(simboloSpaces, u' '));
}

void TestAlignmentSpaces::readsTheLineOfTheCurrentExercise()
{
    ProgramState s;
    // The neighbouring lines have other lengths, so an index off by one would give 83 or 43 blanks
    // for the number instead of 63.
    s.strEserciziEseguiti[2] = QString(10, u'-');
    s.strEserciziEseguiti[3] = QString(30, u'-');
    s.strEserciziEseguiti[4] = QString(50, u'-');
    s.intNumeroEsercizio = 3;
    const AlignmentSpaces a = CalcolaSpazi(s, { QString(), u"35"_s, u" h "_s }, QString());
    QCOMPARE(a.number.size(), 95 - 30 - 2);
    QCOMPARE(a.symbol.size(), 95 - 30 - 1);
}

void TestAlignmentSpaces::exerciseNumberOutsideTheLogAlignsAgainstAnEmptyLine_data()
{
    QTest::addColumn<int>("exercise");

    QTest::newRow("negative") << -1;
    QTest::newRow("one past the last line") << 61;
    QTest::newRow("largest 16-bit") << 32767;
}

void TestAlignmentSpaces::exerciseNumberOutsideTheLogAlignsAgainstAnEmptyLine()
{
    QFETCH(int, exercise);
    ProgramState s;
    // Filling the whole log makes any line read by mistake visible: the number would get 95 - 60 -
    // 5 = 30 blanks instead of 90.
    for (QString& line : s.strEserciziEseguiti)
        line = QString(60, u'-');
    s.intNumeroEsercizio = qint16(exercise);
    const AlignmentSpaces a = CalcolaSpazi(s, { QString(), u"1.259"_s, QString() }, QString());
    QCOMPARE(a.number.size(), 95 - 5);
    QCOMPARE(a.symbol.size(), 95);
}

QTEST_APPLESS_MAIN(TestAlignmentSpaces)
#include "test_alignment_spaces.moc"
