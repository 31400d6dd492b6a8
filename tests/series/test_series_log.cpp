// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/alignment_spaces.h"
#include "series/series_log.h"
#include "state/program_state.h"

#include <QTest>

// Table-driven checks of the text that logQuestionPart and logCompletionPart build for one line of
// the series log. The _data slots fill rows that the slot of the same name fetches by column name,
// so column names and types must agree in both. The two halves share a width: a question part is
// normally 41 characters, and the completion tests start from a line of that length.
Q_DECLARE_METATYPE(ExerciseKind)
Q_DECLARE_METATYPE(Completion)

class TestSeriesLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void questionPart_data();
    void questionPart();
    void completionPart_data();
    void completionPart();
};

void TestSeriesLog::questionPart_data()
{
    QTest::addColumn<ExerciseKind>("kind");
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");

    const auto n = ExerciseKind::Number;
    const auto s = ExerciseKind::Symbol;
    const QString comp = QStringLiteral(" 3 k    5 h ");
    const QString wide = QStringLiteral("12 hm    9 dam   13 m     5 dm  "); // 32 characters
    // The composition is right-aligned to 31 characters, then come " = " and the trimmed symbol
    // right-aligned to 7: 19 spaces + 12, then 3, then 7 make 41.
    QTest::newRow("number kind, one-letter symbol")
        << n << comp << QStringLiteral(" u ") << QString()
        << QStringLiteral("                    3 k    5 h  =       u");
    QTest::newRow("number kind, two-letter symbol")
        << n << comp << QStringLiteral(" da") << QString()
        << QStringLiteral("                    3 k    5 h  =      da");
    // Three letters get no padding: the trimmed symbol follows "= " directly, unlike the one- and
    // two-letter rows.
    QTest::newRow("number kind, three-letter symbol")
        << n << comp << QStringLiteral("dam ") << QString()
        << QStringLiteral("                    3 k    5 h  = dam");
    // At 32 characters the composition is neither cut nor padded, so the rest of the line moves
    // one column right.
    QTest::newRow("composition wider than 31")
        << n << wide << QStringLiteral(" m  ") << QString() << wide + QStringLiteral(" =       m");
    // A single digit is expected unpadded, while two characters are right-aligned to 7.
    QTest::newRow("symbol kind, one-digit number") << s << comp << QString() << QStringLiteral("4")
                                                   << QStringLiteral("                    3 k    5 h  = 4");
    QTest::newRow("symbol kind, two characters")
        << s << comp << QString() << QStringLiteral("35")
        << QStringLiteral("                    3 k    5 h  =      35");
    QTest::newRow("symbol kind, seven characters")
        << s << comp << QString() << QStringLiteral("1.234,5")
        << QStringLiteral("                    3 k    5 h  = 1.234,5");
    QTest::newRow("symbol kind, eight characters")
        << s << comp << QString() << QStringLiteral("21.109,5")
        << QStringLiteral("                    3 k    5 h  = 21.109,5");
}

void TestSeriesLog::questionPart()
{
    QFETCH(ExerciseKind, kind);
    QFETCH(QString, composition);
    QFETCH(QString, symbol);
    QFETCH(QString, number);
    QFETCH(QString, expected);

    ProgramState s;
    s.intNumeroEsercizio = 1;
    // The texts go in as composition, number, symbol, which is not the order of the columns.
    const ShownExercise shown { kind, { composition, number, symbol } };
    QCOMPARE(logQuestionPart(shown, CalcolaSpazi(s, shown.texts, QString())), expected);
}

void TestSeriesLog::completionPart_data()
{
    QTest::addColumn<ExerciseKind>("kind");
    QTest::addColumn<Completion>("completion");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("expected");

    // The line so far is 41 characters; the expected answer 1.259 or " da" ends in column 95.
    const auto n = ExerciseKind::Number;
    const auto s = ExerciseKind::Symbol;
    // 41 + 49 + 5 characters of "1.259" reach column 95; so do 41 + 52 + 2 of "da", as the leading
    // space of " da" is dropped.
    const QString pad49 = QString(49, u' ');
    const QString pad52 = QString(52, u' ');
    QTest::newRow("number, right") << n << Completion::RightAnswer << QStringLiteral("1.259")
                                   << QStringLiteral("7") << pad49 + QStringLiteral("1.259  (sec.   7)");
    // The given answer 1.295 differs from 1.259 on purpose: after an intervention the log shows
    // the expected answer, with "^" in place of the first of the two spaces.
    QTest::newRow("number, intervention")
        << n << Completion::Intervention << QStringLiteral("1.295") << QStringLiteral("42")
        << pad49 + QStringLiteral("1.259^ (sec.  42)");
    QTest::newRow("symbol, right") << s << Completion::RightAnswer << QStringLiteral(" da")
                                   << QStringLiteral("99") << pad52 + QStringLiteral("da  (sec.  99)");
    QTest::newRow("symbol, intervention") << s << Completion::Intervention << QStringLiteral(" u ")
                                          << QStringLiteral("0") << pad52 + QStringLiteral("da^ (sec.   0)");
}

void TestSeriesLog::completionPart()
{
    QFETCH(ExerciseKind, kind);
    QFETCH(Completion, completion);
    QFETCH(QString, answer);
    QFETCH(QString, seconds);
    QFETCH(QString, expected);

    ProgramState s;
    s.intNumeroEsercizio = 1;
    // The padding depends on the length of the line already stored under the current exercise
    // number, so this index must match intNumeroEsercizio.
    s.strEserciziEseguiti[1] = QString(41, u'x');
    const ShownExercise shown { kind, { QString(), QStringLiteral("1.259"), QStringLiteral(" da") } };
    // Seconds are passed already right-aligned to 4 characters, "7" becoming three spaces and 7;
    // longer values would not fit this subtraction.
    const QString alignedSeconds = QString(4 - seconds.size(), u' ') + seconds;
    QCOMPARE(
        logCompletionPart(shown, completion, answer, CalcolaSpazi(s, shown.texts, answer), alignedSeconds),
        expected);
}

QTEST_APPLESS_MAIN(TestSeriesLog)
#include "test_series_log.moc"
