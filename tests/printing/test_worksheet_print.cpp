// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/print_messages.h"
#include "printing/worksheet_print.h"

#include "fake_printer.h"
#include "printing/courier_font.h"
#include "printing/worksheet_state.h"
#include "recording_message_box.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The top of each worksheet line on the page, in twips: three blocks of ten.
constexpr std::array<int, 30> kRowTops { 2000, 2400, 2800, 3200, 3600, 4000, 4400, 4800, 5200, 5600, //
    6400, 6800, 7200, 7600, 8000, 8400, 8800, 9200, 9600, 10000, //
    10900, 11300, 11700, 12100, 12500, 12900, 13300, 13700, 14100, 14500 };

// Both titles appear again, joined by eight spaces, as one literal in headingOperations(), so a
// change here must be made there too.
const QString kTitoloTrova = QStringLiteral("Trova il numero o il simbolo");
const QString kTitoloOrdine = QStringLiteral("Simboli ordinati e non ordinati");

// A worksheet whose print lines say which line they are.
WorksheetState worksheet(int copia, int operazioni)
{
    WorksheetState s;
    s.intCopiaScheda = WorksheetCopy(copia);
    s.intNumeroOperazioni = qint16(operazioni);
    // Every slot is filled, including slot 0 and those beyond operazioni. The expected output
    // starts at "riga 1" and stops at the requested count, so a print that starts one slot early
    // or runs too far fails the comparison.
    for (int i = 0; i < kLineCount; ++i)
        s.strRigheStampa[size_t(i)] = QStringLiteral("riga %1").arg(i);
    return s;
}

// Lists the seven operations expected before the size of the copy is set, in the exact order and
// wording that the fake printer records. Only the font differs between tests.
QStringList headingOperations(const QString& font)
{
    // The trailing 21 spaces count as well: the text is compared as a whole, 51 characters long.
    const QString classe
        = QStringLiteral("Classe") + QString(10, u' ') + QStringLiteral("Nome e cognome") + QString(21, u' ');
    return {
        QStringLiteral("font ") + font,
        QStringLiteral("pos 1000 900"),
        QStringLiteral("size 13"),
        QStringLiteral("print ") + classe + QStringLiteral(" @1000,900"),
        QStringLiteral("size 12"),
        QStringLiteral("pos 1000 1300"),
        QStringLiteral(
            "print Trova il numero o il simbolo        Simboli ordinati e non ordinati @1000,1300"),
    };
}

// The number of operations up to and including the size of the copy.
constexpr int kOperationsBeforeLines = 8;

} // namespace

class TestWorksheetPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsHeadingAndLines_data();
    void printsHeadingAndLines();
    void printsInTheCourierFound_data();
    void printsInTheCourierFound();
    void withoutCourierPrintsNothing();
    void printerFailureStopsThePrint_data();
    void printerFailureStopsThePrint();
};

void TestWorksheetPrint::printsHeadingAndLines_data()
{
    QTest::addColumn<int>("copia");
    QTest::addColumn<int>("operazioni");
    QTest::addColumn<int>("size");

    // Copy 1 is expected at 12 points and copy 2 at 10, whatever the number of lines.
    QTest::newRow("pupil copy of 30 lines at 12 points") << 1 << 30 << 12;
    QTest::newRow("teacher copy of 30 lines at 10 points") << 2 << 30 << 10;
    QTest::newRow("pupil copy of 10 lines") << 1 << 10 << 12;
    QTest::newRow("teacher copy of 20 lines") << 2 << 20 << 10;
}

void TestWorksheetPrint::printsHeadingAndLines()
{
    QFETCH(int, copia);
    QFETCH(int, operazioni);
    QFETCH(int, size);
    FakePrinter printer;
    RecordingMessageBox messages;

    StampaScheda(worksheet(copia, operazioni), printer, messages, kTitoloTrova, kTitoloOrdine);

    QStringList expected = headingOperations(QStringLiteral("Courier New"));
    expected.append(QStringLiteral("size %1").arg(size));
    for (int line = 1; line <= operazioni; ++line) {
        const int top = kRowTops[size_t(line - 1)];
        expected.append(QStringLiteral("pos 1000 %1").arg(top));
        expected.append(QStringLiteral("print riga %1 @1000,%2").arg(line).arg(top));
    }
    expected.append(QStringLiteral("end"));
    // Comparing the whole list also catches extra, missing or reordered operations. With 10 lines
    // it holds 8 + 20 + 1 = 29 entries.
    QCOMPARE(printer.operations, expected);
    QCOMPARE(messages.texts(), QStringList { queueNotice(printer.currentPrinterName()) });
}

void TestWorksheetPrint::printsInTheCourierFound_data()
{
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("font");

    QTest::newRow("courier only") << QStringList { QStringLiteral("Arial"), QStringLiteral("Courier") }
                                  << QStringLiteral("Courier");
    // With both fonts installed, the order of the printer's list decides, so this row and the next
    // differ only in that order.
    QTest::newRow("courier listed before courier new") << QStringList { QStringLiteral("Courier"),
        QStringLiteral("Courier New") } << QStringLiteral("Courier");
    QTest::newRow("courier new listed before courier") << QStringList { QStringLiteral("Courier New"),
        QStringLiteral("Courier") } << QStringLiteral("Courier New");
}

void TestWorksheetPrint::printsInTheCourierFound()
{
    QFETCH(QStringList, fonts);
    QFETCH(QString, font);
    FakePrinter printer;
    // Replaces the fake's own printers, leaving "P" and the row's fonts as the only choice.
    printer.printers = { { QStringLiteral("P"), fonts } };
    RecordingMessageBox messages;

    StampaScheda(worksheet(1, 10), printer, messages, kTitoloTrova, kTitoloOrdine);

    // The font is chosen once, before the heading, and holds for the page.
    QCOMPARE(printer.operations.mid(0, 7), headingOperations(font));
    QCOMPARE(printer.operations.filter(QRegularExpression(QStringLiteral("^font "))).size(), 1);
    QCOMPARE(printer.operations.last(), QStringLiteral("end"));
    QCOMPARE(messages.texts(), QStringList { queueNotice(QStringLiteral("P")) });
}

void TestWorksheetPrint::withoutCourierPrintsNothing()
{
    FakePrinter printer;
    // A fixed-width font under another name does not count as Courier.
    printer.printers
        = { { QStringLiteral("P"), { QStringLiteral("Arial"), QStringLiteral("Liberation Mono") } } };
    RecordingMessageBox messages;

    StampaScheda(worksheet(2, 30), printer, messages, kTitoloTrova, kTitoloOrdine);

    // Counts attempted calls, so even a call that failed would be noticed.
    QCOMPARE(printer.attempts, 0);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().text, kCourierFontMessage);
}

void TestWorksheetPrint::printerFailureStopsThePrint_data()
{
    QTest::addColumn<int>("failAt");

    QTest::newRow("choosing the font") << 1;
    QTest::newRow("class and name line") << 4;
    QTest::newRow("position of the titles") << 6;
    QTest::newRow("titles line") << 7;
    QTest::newRow("size of the copy") << kOperationsBeforeLines;
    QTest::newRow("position of line 1") << kOperationsBeforeLines + 1;
    QTest::newRow("line 1") << kOperationsBeforeLines + 2;
    QTest::newRow("line 11") << kOperationsBeforeLines + 2 * 11;
    QTest::newRow("line 30") << kOperationsBeforeLines + 2 * 30;
    QTest::newRow("end of the document") << kOperationsBeforeLines + 2 * 30 + 1;
}

void TestWorksheetPrint::printerFailureStopsThePrint()
{
    QFETCH(int, failAt);
    FakePrinter printer;
    printer.failAt = failAt;
    RecordingMessageBox messages;

    // Thirty lines are needed for the highest failAt values to be reached.
    StampaScheda(worksheet(2, 30), printer, messages, kTitoloTrova, kTitoloOrdine);

    // Equality shows that the failing call was reached and that none followed it.
    QCOMPARE(printer.attempts, failAt);
    QVERIFY(!printer.operations.contains(QStringLiteral("end")));
    // A single message also rules out a queue notice after the failure.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().text, kPrintProblemMessage);
}

// Runs the tests without creating an application object, so nothing here may depend on one.
QTEST_APPLESS_MAIN(TestWorksheetPrint)
#include "test_worksheet_print.moc"
