// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/exercise_line_pieces.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The words of an exercise line apart from its measures, marked "w:" and
// "m:" and joined with "|".
class TestExerciseLinePieces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsApartFromMeasures_data();
    void wordsApartFromMeasures();
};

void TestExerciseLinePieces::wordsApartFromMeasures_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pieces");
    // The blanks stay with the measures on both sides, and the seconds with their closing bracket
    // count as measures again after the word.
    QTest::newRow("a right answer") << u"  3 k    5 h  =       u    35  (sec.  12)"_s
                                    << u"m:  3 k    5 h  =       u    35  |w:(sec.|m:  12)"_s;
    // The two words and the blank between them make one piece, while the star and the blanks after
    // it stay with the measures.
    QTest::newRow("left unchecked") << u" 12 hm  =      dam      u*   non verificato"_s
                                    << u"m: 12 hm  =      dam      u*   |w:non verificato"_s;
    QTest::newRow("a teacher line") << u" 9 dam = ......   m   (R. 90)"_s
                                    << u"m: 9 dam = ......   m   |w:(R.|m: 90)"_s;
    // Letters alone do not make a word: the unit symbol after "(R." is a measure, like the number
    // in the row above.
    QTest::newRow("a symbol answer") << u" 9 dam = 90  ...   (R. dam)"_s
                                     << u"m: 9 dam = 90  ...   |w:(R.|m: dam)"_s;
    QTest::newRow("a pupil line") << u" 4 t    3 Mg = ......     kg"_s << u"m: 4 t    3 Mg = ......     kg"_s;
    // No piece at all is expected, since even one empty piece would show its mark.
    QTest::newRow("an empty line") << QString() << QString();
}

void TestExerciseLinePieces::wordsApartFromMeasures()
{
    QFETCH(QString, line);
    QFETCH(QString, pieces);
    QStringList shown;
    for (const LinePiece& piece : exerciseLinePieces(line))
        shown << (piece.measures ? u"m:"_s : u"w:"_s) + piece.text;
    QCOMPARE(shown.join(u'|'), pieces);
}

QTEST_APPLESS_MAIN(TestExerciseLinePieces)
#include "test_exercise_line_pieces.moc"
