// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/number_format.h"

#include "recording_message_box.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Checks that numbers become Italian text, with full stops between groups of three digits and a
// comma before the decimals, and that such text reads back as the same number. QTest runs a slot
// ending in _data first, then calls the slot it is named after once for each row. FormattaNumero
// reports overflow through the message box it is given and formatNumber through a flag in its
// result, so the table-driven formatting tests put each value through both. A RecordingMessageBox
// local to the call keeps messages of one row out of the next. readNumber works in the other
// direction and returns an empty optional for text it rejects.
class TestNumberFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatsTheItalianWay_data();
    void formatsTheItalianWay();
    void tooLargeShowsTheOverflowMessage_data();
    void tooLargeShowsTheOverflowMessage();
    void notANumberGivesEmptyTextSilently_data();
    void notANumberGivesEmptyTextSilently();
    void ignoresTheMachineLocale();
    void generatedAnswersSurviveReadingBack();
    void readsItalianNumbers_data();
    void readsItalianNumbers();
    void rejectsWhatIsNotANumber_data();
    void rejectsWhatIsNotANumber();
};

void TestNumberFormat::formatsTheItalianWay_data()
{
    // The column names and types must match the QFETCH calls of the test, and the values streamed
    // into a row must have exactly these types, hence 35.0 rather than 35.
    QTest::addColumn<double>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("thousandths below one") << 0.017 << u"0,017"_s;
    QTest::newRow("one decimal") << 5.3 << u"5,3"_s;
    QTest::newRow("two digits") << 35.0 << u"35"_s;
    QTest::newRow("whole hundreds") << 530.0 << u"530"_s;
    QTest::newRow("thousands") << 1259.0 << u"1.259"_s;
    QTest::newRow("largest generated answer") << 21109.0 << u"21.109"_s;
    QTest::newRow("thousands with decimals") << 1234.5 << u"1.234,5"_s;
    QTest::newRow("million") << 1000000.0 << u"1.000.000"_s;
    QTest::newRow("half keeps the zero before the comma") << 0.5 << u"0,5"_s;
    QTest::newRow("three digits take no full stop") << 999.0 << u"999"_s;
    QTest::newRow("four digits take a full stop") << 1000.0 << u"1.000"_s;
    // This is 2^31 - 1, the last whole number that still gives text; one more is the first row of
    // the overflow table.
    QTest::newRow("largest 32-bit whole part") << 2147483647.0 << u"2.147.483.647"_s;
    QTest::newRow("decimals of the largest answer in a higher unit") << 21.109 << u"21,109"_s;
    // Negative zero is not less than zero, so it counts as zero and shows no sign, whereas -1.5
    // gives empty text.
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("tiny decimal has no exponent") << 0.0000001 << u"0,0000001"_s;
    // The sum is stored as about 0.30000000000000004, so printing all 17 digits would expose the
    // error; 15 significant digits give 0,3.
    QTest::newRow("fifteen significant digits") << 0.1 + 0.2 << u"0,3"_s;
    QTest::newRow("rounding carries into the whole part") << 0.99999999999999999 << u"1"_s;
    QTest::newRow("nine typed digits") << 123456789.0 << u"123.456.789"_s;
}

void TestNumberFormat::formatsTheItalianWay()
{
    QFETCH(double, n);
    QFETCH(QString, expected);
    RecordingMessageBox messages;
    QCOMPARE(FormattaNumero(n, messages), expected);
    // A number that fits must not open a message box, so correct text alone is not enough.
    QVERIFY(messages.messages.isEmpty());
    const FormattedNumber formatted = formatNumber(n);
    QCOMPARE(formatted.text, expected);
    QVERIFY(!formatted.overflow);
}

void TestNumberFormat::tooLargeShowsTheOverflowMessage_data()
{
    QTest::addColumn<double>("n");

    QTest::newRow("2^31") << 2147483648.0;
    QTest::newRow("2^31 with decimals") << 2147483648.5;
    QTest::newRow("rounds up to 2^31") << 2147483647.9999999;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
}

void TestNumberFormat::tooLargeShowsTheOverflowMessage()
{
    QFETCH(double, n);
    RecordingMessageBox messages;
    QCOMPARE(FormattaNumero(n, messages), QString());
    // A failed QCOMPARE leaves the function, so this size check also protects the messages[0]
    // accesses below.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, u"Numero troppo grande!"_s);
    QCOMPARE(messages.messages[0].title, u"Errore di overflow"_s);
    QCOMPARE(messages.messages[0].icon, MessageBox::Icon::Critical);
    const FormattedNumber formatted = formatNumber(n);
    QCOMPARE(formatted.text, QString());
    // The text is empty for NaN and negative numbers too, so only this flag tells a caller that
    // the number was too large.
    QVERIFY(formatted.overflow);
}

void TestNumberFormat::notANumberGivesEmptyTextSilently_data()
{
    QTest::addColumn<double>("n");

    QTest::newRow("negative") << -1.5;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestNumberFormat::notANumberGivesEmptyTextSilently()
{
    QFETCH(double, n);
    RecordingMessageBox messages;
    QCOMPARE(FormattaNumero(n, messages), QString());
    QVERIFY(messages.messages.isEmpty());
    QVERIFY(!formatNumber(n).overflow);
}

void TestNumberFormat::ignoresTheMachineLocale()
{
    // A default-constructed QLocale copies the current default, so it has to be taken before the
    // loop replaces that default for the whole process.
    const QLocale previous;
    // German and Italian use the expected separators, while United States English swaps them, so
    // code that followed the default locale would give 1,234.5 there.
    for (const QLocale& locale : { QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German),
             QLocale(QLocale::Italian), QLocale(QLocale::Arabic, QLocale::Egypt) }) {
        QLocale::setDefault(locale);
        RecordingMessageBox messages;
        QCOMPARE(FormattaNumero(1234.5, messages), u"1.234,5"_s);
        // The fallback -1 differs from the expected values, so a rejected text fails the
        // comparison instead of dereferencing an empty optional.
        QCOMPARE(readNumber(u"1.234,5"_s).value_or(-1), 1234.5);
        QCOMPARE(readNumber(u"1,5"_s).value_or(-1), 1.5);
    }
    QLocale::setDefault(previous);
}

void TestNumberFormat::generatedAnswersSurviveReadingBack()
{
    // Every expected number the generator can make: a sum of at most 21109
    // expressed in units, tens, hundreds or thousands of the lowest place.
    RecordingMessageBox messages;
    for (int sum = 0; sum <= 21109; ++sum) {
        for (const double divisor : { 1.0, 10.0, 100.0, 1000.0 }) {
            // Both operands are exact as doubles, so the quotient is the double nearest to the
            // decimal value: 21109 / 1000 gives the one nearest to 21.109.
            const double value = sum / divisor;
            const QString text = FormattaNumero(value, messages);
            const std::optional<double> readBack = readNumber(text);
            // The value is compared with != because QCOMPARE accepts small differences between
            // doubles. The empty optional is tested first so that it is never dereferenced, and
            // formatting again must give the same text.
            if (!readBack || *readBack != value || FormattaNumero(*readBack, messages) != text)
                QFAIL(qPrintable(QStringLiteral("%1 / %2 gives %3").arg(sum).arg(divisor).arg(text)));
        }
    }
    QVERIFY(messages.messages.isEmpty());
}

void TestNumberFormat::readsItalianNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("whole") << u"7"_s << 7.0;
    QTest::newRow("formatted thousands") << u"1.234,5"_s << 1234.5;
    QTest::newRow("thousands without full stop") << u"1234"_s << 1234.0;
    // Full stops are dropped wherever they stand, not checked for groups of three, so 12.34 reads
    // as 1234 and not as a decimal.
    QTest::newRow("full stop in the wrong place") << u"12.34"_s << 1234.0;
    // Without its full stops this is 12,5, which shows that they are ignored after the comma as
    // well.
    QTest::newRow("full stops everywhere") << u".1..2.,.5."_s << 12.5;
    QTest::newRow("final comma") << u"3,"_s << 3.0;
    QTest::newRow("zero and final comma") << u"0,"_s << 0.0;
    QTest::newRow("leading comma") << u",25"_s << 0.25;
    QTest::newRow("thousandths") << u"0,017"_s << 0.017;
    QTest::newRow("trailing zeros after the comma") << u"3,050"_s << 3.05;
    QTest::newRow("leading zeros") << u"007"_s << 7.0;
    QTest::newRow("largest 32-bit") << u"2.147.483.647"_s << 2147483647.0;
}

void TestNumberFormat::readsItalianNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::optional<double> value = readNumber(text);
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
}

void TestNumberFormat::rejectsWhatIsNotANumber_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("question mark of the empty field") << u"?"_s;
    QTest::newRow("full stops only") << u".."_s;
    // A comma may lack digits on one side, as in "3," and ",25", but not on both.
    QTest::newRow("comma only") << u","_s;
    QTest::newRow("two commas") << u"1,2,3"_s;
    QTest::newRow("letters") << u"abc"_s;
    QTest::newRow("digit and letter") << u"1a"_s;
    QTest::newRow("blank") << u" 12"_s;
    QTest::newRow("trailing blank") << u"12 "_s;
    // A regular expression that ends in $ also matches before a final line feed, so this row
    // demands a match up to the real end of the text.
    QTest::newRow("final line feed") << u"3.517\n"_s;
    QTest::newRow("final carriage return and line feed") << u"3,5\r\n"_s;
    QTest::newRow("minus sign") << u"-1"_s;
    QTest::newRow("plus sign") << u"+1"_s;
    // General number parsers accept this as 1000; here only digits, full stops and one comma may
    // appear.
    QTest::newRow("exponent") << u"1e3"_s;
    QTest::newRow("symbol answer") << u" da"_s;
    // QChar::isDigit is true for these characters, so a digit test based on it alone would let
    // them through.
    QTest::newRow("non-latin digits") << u"\u0661\u0662"_s;
    QTest::newRow("full-width digit") << u"\uFF11"_s;
}

void TestNumberFormat::rejectsWhatIsNotANumber()
{
    QFETCH(QString, text);
    QVERIFY(!readNumber(text).has_value());
}

// No application object is created, so code under test here must not depend on one. The moc
// include is needed because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestNumberFormat)
#include "test_number_format.moc"
