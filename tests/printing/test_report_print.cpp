// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/print_messages.h"
#include "printing/report_print.h"

#include "printing/courier_font.h"
#include "state/program_state.h"

#include "fake_printer.h"
#include "recording_message_box.h"

#include <QTest>

namespace {

// The operations of the heading on the fake printer, whose line height is
// 24 twips per point: the title lands 384 twips below the school line. The
// log lines follow in the size that fits the page, 8 points on A4.
QStringList headingOperations(const QString& font, const QString& lineSize = QStringLiteral("8"))
{
    // Eight operations, so tests take the first eight as the heading, and log line n has its
    // position at index 8 + 2 * (n - 1) and its text right after. Between the two heading lines
    // just x is set again, because printing the first has already moved y down.
    return { QStringLiteral("font ") + font, QStringLiteral("pos 1000 1000"), QStringLiteral("size 16"),
        QStringLiteral("print SCUOLA ELEMENTARE DI  @1000,1000"), QStringLiteral("x 1000"),
        QStringLiteral("print Componi i seguenti valori @1000,1384"), QStringLiteral("size ") + lineSize,
        QStringLiteral("bold 1") };
}

// A line as long as the log's longest: the right answer in column 95, the
// mark of an intervention and the seconds.
QString longestLine()
{
    // The blanks matter: the text must be exactly kLongestLogLine characters long, which
    // pageWidthDecidesSizeAndPlace checks before it relies on the width.
    return QStringLiteral("      3 k    5 h    1 da   7 u  =       u        1,7*       1,71*       1,75*"
                          "             3.517^ (sec.  99)");
}

// A log whose counter says how many exercises were done. Entries count from 1 and entry 0 stays
// empty. The counter may go past the array, as with 75, but the texts stop at its last entry.
ProgramState logOf(int lines)
{
    ProgramState state;
    state.intNumeroEsercizio = qint16(lines);
    for (int i = 1; i <= std::min(lines, kLineCount - 1); ++i)
        state.strEserciziEseguiti[size_t(i)] = QStringLiteral("%1) 3 h  5 da  =  350 u").arg(i);
    return state;
}

} // namespace

// Most tests run StampaEsercizio against a fake printer that records each operation as a string,
// then compare that record and the messages shown. A print that succeeds ends with "end" and one
// queue notice; one that fails leaves a single problem message instead. The last test calls
// logLineSize directly, with no printer.
class TestReportPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyLogPrintsTheHeadingOnly();
    void linesFallInTwoBlocks_data();
    void linesFallInTwoBlocks();
    void logBeyondItsLastLineStopsThere();
    void fontOfThePrinterDecides_data();
    void fontOfThePrinterDecides();
    void chosenPrinterDecidesTheFont();
    void failureStopsThePrint_data();
    void failureStopsThePrint();
    void pageWidthDecidesSizeAndPlace_data();
    void pageWidthDecidesSizeAndPlace();
    void pageTooNarrowPrintsNothing_data();
    void pageTooNarrowPrintsNothing();
    void logLineSizeIsTheLargestHalfPointThatFits_data();
    void logLineSizeIsTheLargestHalfPointThatFits();
};

void TestReportPrint::emptyLogPrintsTheHeadingOnly()
{
    FakePrinter printer;
    RecordingMessageBox messages;
    StampaEsercizio(logOf(0), printer, messages);

    // With no exercises the heading is still printed and the document is still closed, so "end"
    // comes straight after the eight heading operations.
    QCOMPARE(printer.operations, headingOperations(QStringLiteral("Courier New")) << QStringLiteral("end"));
    QCOMPARE(printer.documentName, QStringLiteral("Esercizio"));
    QCOMPARE(messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
}

void TestReportPrint::linesFallInTwoBlocks_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("tops");

    QTest::newRow("one line") << 1 << QList<int> { 2000 };
    // Lines are 400 twips apart from 2000, so the tenth lies at 2000 + 9 * 400 = 5600.
    QTest::newRow("ten lines fill the first block")
        << 10 << QList<int> { 2000, 2400, 2800, 3200, 3600, 4000, 4400, 4800, 5200, 5600 };
    // The eleventh line does not follow at 6000 but opens the second block at 9000; the twentieth
    // lies at 9000 + 9 * 400 = 12600.
    QTest::newRow("a series of twenty")
        << 20
        << QList<int> { 2000, 2400, 2800, 3200, 3600, 4000, 4400, 4800, 5200, 5600, 9000, 9400, 9800, 10200,
               10600, 11000, 11400, 11800, 12200, 12600 };
}

void TestReportPrint::linesFallInTwoBlocks()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, tops);
    const ProgramState state = logOf(lines);
    FakePrinter printer;
    RecordingMessageBox messages;
    StampaEsercizio(state, printer, messages);

    QStringList expected = headingOperations(QStringLiteral("Courier New"));
    for (int i = 1; i <= lines; ++i) {
        // Log lines count from 1 and the list of tops from 0, so each row must give as many tops
        // as lines.
        const int top = tops[i - 1];
        expected << QStringLiteral("pos 1000 %1").arg(top)
                 << QStringLiteral("print %1 @1000,%2").arg(state.strEserciziEseguiti[size_t(i)]).arg(top);
    }
    expected << QStringLiteral("end");
    QCOMPARE(printer.operations, expected);
    QCOMPARE(messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
}

void TestReportPrint::logBeyondItsLastLineStopsThere()
{
    FakePrinter printer;
    RecordingMessageBox messages;
    StampaEsercizio(logOf(75), printer, messages);

    const QStringList texts = printer.printedTexts();
    // Two heading texts and sixty log lines.
    QCOMPARE(texts.size(), 2 + 60);
    QCOMPARE(texts.last(), QStringLiteral("60) 3 h  5 da  =  350 u"));
    QCOMPARE(printer.operations.last(), QStringLiteral("end"));
    QCOMPARE(messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
}

void TestReportPrint::fontOfThePrinterDecides_data()
{
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("courier new") << QStringList { QStringLiteral("Arial"), QStringLiteral("Courier New") }
                                 << QStringLiteral("Courier New");
    QTest::newRow("courier before courier new") << QStringList { QStringLiteral("Courier"),
        QStringLiteral("Courier New") } << QStringLiteral("Courier");
    // An empty name here sends the test down its refusal branch.
    QTest::newRow("neither") << QStringList { QStringLiteral("Arial"), QStringLiteral("Liberation Mono") }
                             << QString();
}

void TestReportPrint::fontOfThePrinterDecides()
{
    QFETCH(QStringList, fonts);
    QFETCH(QString, chosen);
    FakePrinter printer;
    printer.printers = { { QStringLiteral("Laser"), fonts } };
    RecordingMessageBox messages;
    StampaEsercizio(logOf(3), printer, messages);

    // Without a Courier font the print is refused before the first operation: one untitled
    // message, nothing sent to the printer, and so no document left to compare.
    if (chosen.isEmpty()) {
        QVERIFY(printer.operations.isEmpty());
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text, kCourierFontMessage);
        QCOMPARE(messages.messages[0].title, QString());
        return;
    }
    QCOMPARE(printer.operations.mid(0, 8), headingOperations(chosen));
    QCOMPARE(printer.printedTexts().size(), 2 + 3);
    QCOMPARE(messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
}

void TestReportPrint::chosenPrinterDecidesTheFont()
{
    FakePrinter printer;
    // The first printer has a Courier font and the second has none, so the outcome shows which of
    // them was asked.
    printer.printers = { { QStringLiteral("Laser"), { QStringLiteral("Courier New") } },
        { QStringLiteral("Aghi"), { QStringLiteral("Roman") } } };
    printer.setCurrentPrinter(1);
    RecordingMessageBox messages;
    StampaEsercizio(logOf(2), printer, messages);
    QVERIFY(printer.operations.isEmpty());
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, kCourierFontMessage);

    printer.setCurrentPrinter(0);
    // The refusal is cleared so that the second print's notice is compared alone. The printer's
    // record needs no clearing, as the refused print left it empty.
    messages.messages.clear();
    StampaEsercizio(logOf(2), printer, messages);
    QCOMPARE(printer.printedTexts().size(), 2 + 2);
    QCOMPARE(messages.texts(), QStringList { queueNotice(QStringLiteral("Laser")) });
}

void TestReportPrint::failureStopsThePrint_data()
{
    // The operation at failAt is refused and not recorded, so the record holds one fewer: failing
    // at 10 leaves 9.
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("recorded");

    // Operation 1 is the font, 4 the school line, 8 bold on, 9-10 the
    // position and text of line 1, 19-20 line 6, 49 the end of the document.
    QTest::newRow("font refused") << 1 << 0;
    QTest::newRow("school line") << 4 << 3;
    QTest::newRow("bold refused") << 8 << 7;
    QTest::newRow("first log line") << 10 << 9;
    QTest::newRow("position of line six") << 19 << 18;
    // Twenty lines take 8 + 2 * 20 = 48 operations, which makes the end of the document the 49th.
    QTest::newRow("end of the document") << 49 << 48;
}

void TestReportPrint::failureStopsThePrint()
{
    QFETCH(int, failAt);
    QFETCH(int, recorded);
    FakePrinter printer;
    printer.failAt = failAt;
    RecordingMessageBox messages;
    StampaEsercizio(logOf(20), printer, messages);

    QCOMPARE(printer.operations.size(), recorded);
    QVERIFY(!printer.operations.contains(QStringLiteral("end")));
    // The problem message comes alone: a print that failed must not also announce that it was
    // queued.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("Problema di stampa nella stampante utilizzata."));
}

void TestReportPrint::pageWidthDecidesSizeAndPlace_data()
{
    // The size is sought first with the left margin of 1000 twips kept; when not even 7 points fit
    // that way, the lines start from the left edge.
    QTest::addColumn<int>("printableWidth");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("left");

    // Printable widths inside margins of 10 points; at 8 points the longest
    // line takes 10,272 twips, at 8.5 points 10,914.
    QTest::newRow("A4 portrait") << 11505 << QStringLiteral("8") << 1000;
    // 11840 - 1000 leaves 10840 twips, enough for 8 points but 74 short of 8.5.
    QTest::newRow("Letter portrait") << 11840 << QStringLiteral("8") << 1000;
    // 1000 + 10914 is exactly 11914, so a line that just reaches the edge still fits.
    QTest::newRow("just wide enough for 8.5 points") << 11914 << QStringLiteral("8.5") << 1000;
    QTest::newRow("A4 landscape: the full size") << 16439 << QStringLiteral("10") << 1000;
    // The margin would leave 8918 twips, under the 8988 that 7 points take. From the edge, 9918
    // holds 7.5 points (9630) but not 8 (10272).
    QTest::newRow("B5: from the left edge") << 9918 << QStringLiteral("7.5") << 0;
    // Exactly the 107 characters at 7 points, 84 twips each: 107 * 84 = 8988.
    QTest::newRow("7 points only from the left edge") << 8988 << QStringLiteral("7") << 0;
}

void TestReportPrint::pageWidthDecidesSizeAndPlace()
{
    QFETCH(int, printableWidth);
    QFETCH(QString, size);
    QFETCH(int, left);
    ProgramState state = logOf(12);
    state.strEserciziEseguiti[11] = longestLine();
    QCOMPARE(state.strEserciziEseguiti[11].size(), kLongestLogLine);
    FakePrinter printer;
    printer.printableWidth = printableWidth;
    RecordingMessageBox messages;
    StampaEsercizio(state, printer, messages);

    QCOMPARE(messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
    QCOMPARE(printer.operations.mid(0, 8), headingOperations(QStringLiteral("Courier New"), size));
    QCOMPARE(printer.operations.at(8 + 2 * 10), QStringLiteral("pos %1 9000").arg(left));
    QCOMPARE(printer.operations.at(8 + 2 * 10 + 1),
        QStringLiteral("print %1 @%2,9000").arg(longestLine()).arg(left));
    // The whole line fits the printable width.
    QVERIFY(left + printer.textWidthTwips(longestLine(), QString(), size.toDouble(), true) <= printableWidth);
}

void TestReportPrint::pageTooNarrowPrintsNothing_data()
{
    QTest::addColumn<int>("printableWidth");

    QTest::newRow("A5 portrait") << 8000;
    // The last width refused, next to the 8988 accepted in pageWidthDecidesSizeAndPlace.
    QTest::newRow("one twip short of 7 points") << 8987;
    // A width of zero takes the same path as a page that is too narrow.
    QTest::newRow("a printer that cannot be reached") << 0;
}

void TestReportPrint::pageTooNarrowPrintsNothing()
{
    QFETCH(int, printableWidth);
    FakePrinter printer;
    printer.printableWidth = printableWidth;
    RecordingMessageBox messages;
    StampaEsercizio(logOf(20), printer, messages);

    // The size must be settled before the first operation, or a page without room would leave a
    // document begun.
    QVERIFY(printer.operations.isEmpty());
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("Problema di stampa nella stampante utilizzata."));
}

// The rule the print and the report window share: 10 points down to 7 in
// half points, the first that fits.
void TestReportPrint::logLineSizeIsTheLargestHalfPointThatFits_data()
{
    // The columns hold the largest size the page accepts, the sizes asked about in order, and the
    // size chosen, with 0 for none.
    QTest::addColumn<double>("largestFitting");
    QTest::addColumn<QList<double>>("tried");
    QTest::addColumn<double>("size");
    const QList<double> all { 10, 9.5, 9, 8.5, 8, 7.5, 7 };
    QTest::newRow("room for 10 points") << 12.0 << QList<double> { 10 } << 10.0;
    // 10, 9.5 and 9 are refused and 8.5 accepted; 8 is never asked, as the search stops at the
    // first fit.
    QTest::newRow("room for 8.7 points") << 8.7 << QList<double> { 10, 9.5, 9, 8.5 } << 8.5;
    QTest::newRow("room for 7 points only") << 7.0 << all << 7.0;
    QTest::newRow("no room for 7 points") << 6.9 << all << 0.0;
}

void TestReportPrint::logLineSizeIsTheLargestHalfPointThatFits()
{
    QFETCH(double, largestFitting);
    QFETCH(QList<double>, tried);
    QFETCH(double, size);
    QList<double> asked;
    // Takes the place of measuring a page, and notes each size asked so that the order and the
    // stopping point can be checked.
    const std::optional<double> chosen = logLineSize([&](double points) {
        asked << points;
        return points <= largestFitting;
    });
    QCOMPARE(asked, tried);
    QCOMPARE(chosen.value_or(0.0), size);
}

QTEST_APPLESS_MAIN(TestReportPrint)
#include "test_report_print.moc"
