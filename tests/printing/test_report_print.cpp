#include "printing/print_messages.h"
#include "printing/report_print.h"

#include "printing/courier_font.h"
#include "state/program_state.h"

#include "fake_printer.h"
#include "recording_message_box.h"

#include <QTest>

namespace {

// The operations of the heading on the fake printer, whose line height is
// 24 twips per point: the title lands 384 twips below the school line.
QStringList headingOperations(const QString& font)
{
    return { QStringLiteral("font ") + font, QStringLiteral("pos 1000 1000"), QStringLiteral("size 16"),
        QStringLiteral("print SCUOLA ELEMENTARE DI  @1000,1000"), QStringLiteral("x 1000"),
        QStringLiteral("print Componi i seguenti valori @1000,1384"), QStringLiteral("size 10"),
        QStringLiteral("bold 1") };
}

ProgramState logOf(int lines)
{
    ProgramState state;
    state.intNumeroEsercizio = qint16(lines);
    for (int i = 1; i <= std::min(lines, kLineCount - 1); ++i)
        state.strEserciziEseguiti[size_t(i)] = QStringLiteral("%1) 3 h  5 da  =  350 u").arg(i);
    return state;
}

} // namespace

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
};

void TestReportPrint::emptyLogPrintsTheHeadingOnly()
{
    FakePrinter printer;
    RecordingMessageBox messages;
    StampaEsercizio(logOf(0), printer, messages);

    QCOMPARE(printer.operations, headingOperations(QStringLiteral("Courier New")) << QStringLiteral("end"));
    QCOMPARE(printer.documentName, QStringLiteral("Esercizio"));
    QVERIFY(messages.messages.isEmpty());
}

void TestReportPrint::linesFallInTwoBlocks_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("tops");

    QTest::newRow("one line") << 1 << QList<int> { 2000 };
    QTest::newRow("ten lines fill the first block")
        << 10 << QList<int> { 2000, 2400, 2800, 3200, 3600, 4000, 4400, 4800, 5200, 5600 };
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
        const int top = tops[i - 1];
        expected << QStringLiteral("pos 1000 %1").arg(top)
                 << QStringLiteral("print %1 @1000,%2").arg(state.strEserciziEseguiti[size_t(i)]).arg(top);
    }
    expected << QStringLiteral("end");
    QCOMPARE(printer.operations, expected);
    QVERIFY(messages.messages.isEmpty());
}

void TestReportPrint::logBeyondItsLastLineStopsThere()
{
    FakePrinter printer;
    RecordingMessageBox messages;
    StampaEsercizio(logOf(75), printer, messages);

    const QStringList texts = printer.printedTexts();
    QCOMPARE(texts.size(), 2 + 60);
    QCOMPARE(texts.last(), QStringLiteral("60) 3 h  5 da  =  350 u"));
    QCOMPARE(printer.operations.last(), QStringLiteral("end"));
    QVERIFY(messages.messages.isEmpty());
}

void TestReportPrint::fontOfThePrinterDecides_data()
{
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("courier new") << QStringList { QStringLiteral("Arial"), QStringLiteral("Courier New") }
                                 << QStringLiteral("Courier New");
    QTest::newRow("courier before courier new") << QStringList { QStringLiteral("Courier"),
        QStringLiteral("Courier New") } << QStringLiteral("Courier");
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

    if (chosen.isEmpty()) {
        QVERIFY(printer.operations.isEmpty());
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text, kMessaggioFontCourier);
        QCOMPARE(messages.messages[0].title, QString());
        return;
    }
    QCOMPARE(printer.operations.mid(0, 8), headingOperations(chosen));
    QCOMPARE(printer.printedTexts().size(), 2 + 3);
    QVERIFY(messages.messages.isEmpty());
}

void TestReportPrint::chosenPrinterDecidesTheFont()
{
    FakePrinter printer;
    printer.printers = { { QStringLiteral("Laser"), { QStringLiteral("Courier New") } },
        { QStringLiteral("Aghi"), { QStringLiteral("Roman") } } };
    printer.setCurrentPrinter(1);
    RecordingMessageBox messages;
    StampaEsercizio(logOf(2), printer, messages);
    QVERIFY(printer.operations.isEmpty());
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, kMessaggioFontCourier);

    printer.setCurrentPrinter(0);
    messages.messages.clear();
    StampaEsercizio(logOf(2), printer, messages);
    QCOMPARE(printer.printedTexts().size(), 2 + 2);
    QVERIFY(messages.messages.isEmpty());
}

void TestReportPrint::failureStopsThePrint_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("recorded");

    // Operation 1 is the font, 4 the school line, 8 bold on, 9-10 the
    // position and text of line 1, 19-20 line 6, 49 the end of the document.
    QTest::newRow("font refused") << 1 << 0;
    QTest::newRow("school line") << 4 << 3;
    QTest::newRow("bold refused") << 8 << 7;
    QTest::newRow("first log line") << 10 << 9;
    QTest::newRow("position of line six") << 19 << 18;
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
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("Problema di stampa nella stampante utilizzata."));
}

QTEST_APPLESS_MAIN(TestReportPrint)
#include "test_report_print.moc"
