// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exercise_choices.h"

#include "state/program_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the functions behind the choices of an exercise. nextLevel and nextDigitCount only work
// out the value that follows, going round within a fixed group, while applyDigitCount,
// applyFindChoice and applyOrderChoice write their result into a ProgramState. The rows called
// "edited" hold values outside the normal cycles, which must still give a defined result.
class TestExerciseChoices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelCycle_data();
    void levelCycle();
    void digitCycle_data();
    void digitCycle();
    void digitCountSetsTheLargestCoefficient_data();
    void digitCountSetsTheLargestCoefficient();
    void findChoice_data();
    void findChoice();
    void orderChoice_data();
    void orderChoice();
};

// The levels form four closed groups, 1 to 3, 4 to 6, 7 to 10 and 11 to 12. The last level of a
// group leads back to its first, so stepping never changes the kind of measure.
void TestExerciseChoices::levelCycle_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("next");
    QTest::newRow("1 to 2") << 1 << 2;
    QTest::newRow("2 to 3") << 2 << 3;
    QTest::newRow("3 back to 1") << 3 << 1;
    QTest::newRow("lengths: 4 to 5") << 4 << 5;
    QTest::newRow("lengths: 6 back to 4") << 6 << 4;
    QTest::newRow("masses: 7 to 8") << 7 << 8;
    QTest::newRow("masses: 9 to 10") << 9 << 10;
    QTest::newRow("masses: 10 back to 7") << 10 << 7;
    QTest::newRow("capacities: 11 to 12") << 11 << 12;
    QTest::newRow("capacities: 12 back to 11") << 12 << 11;
    // Outside 1 to 12 there is no group to go round in, so the value simply grows by one.
    QTest::newRow("edited 13 goes on to 14") << 13 << 14;
    QTest::newRow("edited 0 to 1") << 0 << 1;
    QTest::newRow("edited -4 to -3") << -4 << -3;
    // 32767 + 1 does not fit in 16 bits, so the count starts again at 1 instead of turning
    // negative.
    QTest::newRow("largest Integer starts again") << 32767 << 1;
}

void TestExerciseChoices::levelCycle()
{
    QFETCH(int, level);
    QFETCH(int, next);
    QCOMPARE(nextLevel(qint16(level)), next);
}

void TestExerciseChoices::digitCycle_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("next");
    QTest::newRow("1 to 2") << 1 << 2;
    QTest::newRow("2 back to 1") << 2 << 1;
    // Only exactly 2 goes back to 1; a value already past it moves on.
    QTest::newRow("edited 3 goes on to 4") << 3 << 4;
    QTest::newRow("edited 0 to 1") << 0 << 1;
    QTest::newRow("largest Integer starts again") << 32767 << 1;
}

void TestExerciseChoices::digitCycle()
{
    QFETCH(int, digits);
    QFETCH(int, next);
    QCOMPARE(nextDigitCount(qint16(digits)), next);
}

void TestExerciseChoices::digitCountSetsTheLargestCoefficient_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("coeffMaxBefore");
    QTest::addColumn<int>("coeffMax");
    QTest::addColumn<QString>("caption");
    // The starting value is the other row's result, so a function that wrote nothing would be
    // noticed. Two digits reach only 19, not 99.
    QTest::newRow("one digit") << 1 << 19 << 9 << u"1 cifra"_s;
    QTest::newRow("two digits") << 2 << 9 << 19 << u"2 cifre"_s;
    // An unknown digit count leaves the largest coefficient as it was and returns no caption,
    // which the empty string stands for in this table.
    QTest::newRow("edited 3 keeps the value") << 3 << 19 << 19 << QString();
    QTest::newRow("edited 0 keeps 0 at start-up") << 0 << 0 << 0 << QString();
}

void TestExerciseChoices::digitCountSetsTheLargestCoefficient()
{
    QFETCH(int, digits);
    QFETCH(int, coeffMaxBefore);
    QFETCH(int, coeffMax);
    QFETCH(QString, caption);

    ProgramState s;
    s.intCifre = qint16(digits);
    s.intCoeffMax = qint16(coeffMaxBefore);
    const std::optional<QString> shown = applyDigitCount(s);
    QCOMPARE(s.intCoeffMax, coeffMax);
    QCOMPARE(shown.value_or(QString()), caption);
    // The comparison above cannot tell a missing caption from an empty one, because value_or()
    // turns both into an empty string.
    QCOMPARE(shown.has_value(), !caption.isEmpty());
}

void TestExerciseChoices::findChoice_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << 0 << u" Trova il numero"_s;
    QTest::newRow("symbol") << 1 << u" Trova il simbolo"_s;
    QTest::newRow("either") << 2 << u" Trova il numero o il simbolo"_s;
}

void TestExerciseChoices::findChoice()
{
    QFETCH(int, k);
    QFETCH(QString, text);
    ProgramState s;
    applyFindChoice(s, k);
    // k counts from 0 and the stored choice from 1, so k = 2 stores FindChoice(3).
    QCOMPARE(s.intTrova, FindChoice(k + 1));
    QCOMPARE(s.strTrova, text);
    // The two choices are independent: setting one must leave the other unmade, as in a new state.
    // orderChoice() checks the reverse.
    QCOMPARE(s.intOrdine, OrderChoice::None);
}

void TestExerciseChoices::orderChoice_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("text");
    QTest::newRow("ordered") << 0 << u" Usa i simboli ordinati"_s;
    QTest::newRow("unordered") << 1 << u" Usa i simboli non ordinati"_s;
    QTest::newRow("both") << 2 << u" Usa i simboli ordinati e non ordinati"_s;
}

void TestExerciseChoices::orderChoice()
{
    QFETCH(int, k);
    QFETCH(QString, text);
    ProgramState s;
    applyOrderChoice(s, k);
    QCOMPARE(s.intOrdine, OrderChoice(k + 1));
    // The blank that begins the text is part of it and is compared too.
    QCOMPARE(s.strUsaSimboli, text);
    QCOMPARE(s.intTrova, FindChoice::None);
}

QTEST_GUILESS_MAIN(TestExerciseChoices)
#include "test_exercise_choices.moc"
