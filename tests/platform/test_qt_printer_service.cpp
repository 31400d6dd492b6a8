// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"

#include "printing/courier_font.h"
#include "printing/report_print.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"

#include "gui_test_main.h"
#include "pdf_words.h"
#include "recording_message_box.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <functional>

namespace {

// Prints reports and worksheets to the PDF printer, reads the finished files back as positioned
// words, and compares their text, page, place and font with positions worked out in twips. The
// helpers build a state, hand it to the print function with a recording message box, and find the
// result through lastPdfFile(), which has to be asked before the next print. Files land in the
// current folder and nothing here deletes them, so a test that counts them starts from the number
// already present. Log lines share one shape of eight words, the base of the index arithmetic
// below.
QString logLine(int i) { return QStringLiteral("E%1 3 h 5 da = 350 u").arg(i, 2, 10, QLatin1Char('0')); }

// Lines are numbered from 1, so slot 0 of the array keeps its initial value, and the count matches
// the last slot filled.
ProgramState logOf(int lines)
{
    ProgramState state;
    state.intNumeroEsercizio = qint16(lines);
    for (int i = 1; i <= lines; ++i)
        state.strEserciziEseguiti[size_t(i)] = logLine(i);
    return state;
}

// The file of a report printed on the PDF printer; anything the print
// shows besides the notice that names the file is reported.
QString printReport(QtPrinterService& printer, int lines)
{
    RecordingMessageBox messages;
    StampaEsercizio(logOf(lines), printer, messages);
    const QString pdf = printer.lastPdfFile();
    // Without a PDF the path is empty and the first half of the condition reports each message.
    // With one, a message passes as the notice if it contains the file's name.
    for (const RecordingMessageBox::Message& message : std::as_const(messages.messages)) {
        if (pdf.isEmpty() || !message.text.contains(QFileInfo(pdf).fileName()))
            qWarning("message: %s (%s)", qPrintable(message.text), qPrintable(printer.errorString()));
    }
    return pdf;
}

using Print = std::function<void(PrinterService&, MessageBox&)>;

void printWorksheet(PrinterService& printer, MessageBox& messages)
{
    WorksheetState s;
    s.intNumeroOperazioni = 2;
    s.strRigheStampa[1] = QStringLiteral("3 h 5 da = ...... u");
    s.strRigheStampa[2] = QStringLiteral("4 k 2 u = ...... u");
    // The name has to be set before the print starts, because the file name begins with it: the
    // notice test looks for "Scheda alunni_".
    printer.setDocumentName(QStringLiteral("Scheda alunni"));
    StampaScheda(s, printer, messages, QStringLiteral("Trova il numero"), QStringLiteral("Simboli ordinati"));
}

void printReportOfThree(PrinterService& printer, MessageBox& messages)
{
    StampaEsercizio(logOf(3), printer, messages);
}

// The printable area starts 10 points from the page's corner; a twip is a
// twentieth of a point; the report's lines fit an A4 page in Courier New
// 8 pt, whose characters are 4.8 points wide.
constexpr double kMargin = 10.0;
constexpr double kCharWidth = 4.8;
// In points. It is well under one character (4.8) and one line step (20), so text that is a column
// or a line off still fails.
constexpr double kTolerance = 0.6;

bool near(double actual, double expected) { return qAbs(actual - expected) < kTolerance; }

} // namespace

// The data rows carry a function through Qt's meta-type system. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Print)

class TestQtPrinterService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pdfPrinterStandsInForTheSystem();
    void reportReadsBackAtItsTwips();
    void linesBelowThePageGoOnANewPage();
    void everyDocumentGetsANewFile();
    void courierNewStandsForLiberationMono();
    void unknownFontIsRefused();
    void failureSendsNothingOfTheDocument();
    void noticeTellsWhereTheFileIs_data();
    void noticeTellsWhereTheFileIs();
};

// A fresh printer already points at index 0, the one entry in the list, without anybody having
// chosen it. noticeTellsWhereTheFileIs() depends on that difference.
void TestQtPrinterService::pdfPrinterStandsInForTheSystem()
{
    // The test runs without a spooler: only the PDF printer is there.
    QtPrinterService printer;
    QCOMPARE(printer.printerNames(), QStringList { QtPrinterService::kPdfPrinterName });
    QCOMPARE(printer.currentPrinter(), 0);
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
}

void TestQtPrinterService::reportReadsBackAtItsTwips()
{
    QtPrinterService printer;
    const QString pdf = printReport(printer, 20);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(QFileInfo(pdf).absolutePath(), QDir::current().absolutePath());

    const QList<PdfWord> words = wordsOf(pdf);
    // Two title lines of three and four words, then eight words for each of the 20 log lines: 167.
    // A wrong count stops the test before the fixed indices below are used.
    QCOMPARE(words.size(), 3 + 4 + 20 * 8);
    QCOMPARE(words.last().page, 1);

    QCOMPARE(words[0].text, QStringLiteral("SCUOLA"));
    // 1000 twips are 50 points, and the margin brings the start to 60 points from the page's edge.
    QVERIFY(near(words[0].x, kMargin + 1000 / 20.0));
    QVERIFY(near(words[0].y, kMargin + 1000 / 20.0));
    QCOMPARE(words[3].text, QStringLiteral("Componi"));
    QVERIFY(near(words[3].x, kMargin + 1000 / 20.0));
    const double titleStep = words[3].y - words[0].y;
    QVERIFY2(titleStep > 16 && titleStep < 20, qPrintable(QString::number(titleStep)));

    // Every word of a log line sits on the grid of a fixed-pitch font.
    for (int i = 1; i <= 20; ++i) {
        const QString line = logLine(i);
        const double top = (i <= 10 ? 2000 : 5000) + (i - 1) * 400;
        int column = 0;
        for (int w = 0; w < 8; ++w) {
            const PdfWord& word = words[7 + (i - 1) * 8 + w];
            // The search goes on from the end of the previous word because text repeats within a
            // line: in "E03 3 h 5 da = 350 u" a search for "3" from the start would stop inside
            // "E03", at column 2 instead of 4.
            column = int(line.indexOf(word.text, column));
            QVERIFY2(column >= 0, qPrintable(word.text));
            QVERIFY2(near(word.y, kMargin + top / 20.0),
                qPrintable(QStringLiteral("line %1 at %2").arg(i).arg(word.y)));
            // The "3" after "E01" is in column 4, so it is expected at 60 + 4 * 4.8 = 79.2 points.
            // A proportional font would drift off this grid along the line.
            QVERIFY2(near(word.x, kMargin + 1000 / 20.0 + column * kCharWidth),
                qPrintable(QStringLiteral("%1 of line %2 at %3").arg(word.text).arg(i).arg(word.x)));
            column += int(word.text.size());
        }
    }

    const QStringList fonts = fontsOf(pdf);
    // The bold face must be there by name; the loop then rejects a font of another family, such as
    // a fallback used for a single character.
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono-Bold")), qPrintable(fonts.join(u',')));
    for (const QString& font : fonts)
        QVERIFY2(font.startsWith(QLatin1String("LiberationMono")), qPrintable(font));
}

void TestQtPrinterService::linesBelowThePageGoOnANewPage()
{
    // An A4 page holds 822 points: line 29 at 16200 twips is the last that
    // fits, line 30 starts the second page at its top.
    QtPrinterService printer;
    const QList<PdfWord> words = wordsOf(printReport(printer, 32));
    QCOMPARE(words.size(), 3 + 4 + 32 * 8);
    // The padded numbers make "E01" to "E32" three characters long, so the filter keeps one word
    // per line and the index is the line number less one.
    QList<PdfWord> firstWords;
    for (const PdfWord& word : words)
        if (word.text.startsWith(u'E') && word.text.size() == 3)
            firstWords.append(word);
    QCOMPARE(firstWords.size(), 32);
    QCOMPARE(firstWords[28].text, QStringLiteral("E29"));
    QCOMPARE(firstWords[28].page, 1);
    QVERIFY(near(firstWords[28].y, kMargin + 16200 / 20.0));
    for (int i = 30; i <= 32; ++i) {
        QCOMPARE(firstWords[i - 1].page, 2);
        QVERIFY(near(firstWords[i - 1].y, kMargin + (i - 30) * 20.0));
    }
}

void TestQtPrinterService::everyDocumentGetsANewFile()
{
    QtPrinterService printer;
    const QString first = printReport(printer, 1);
    QFile firstFile(first);
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstFile.readAll();
    // The same QFile is opened again after the second print, and open() fails on a file that is
    // still open.
    firstFile.close();

    const QString second = printReport(printer, 2);
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first);
    QVERIFY(QFileInfo(first).fileName().startsWith(QLatin1String("Esercizio_")));
    QVERIFY(QFileInfo(second).fileName().startsWith(QLatin1String("Esercizio_")));
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    QCOMPARE(firstFile.readAll(), firstBytes);
    // 23 words: the second file has its own two lines and nothing carried over from the first
    // document.
    QCOMPARE(wordsOf(second).size(), 3 + 4 + 2 * 8);
}

void TestQtPrinterService::courierNewStandsForLiberationMono()
{
    // Qt's own font list is asked, so a missing package skips the test instead of failing it.
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Mono")))
        QSKIP("fonts-liberation is not installed");
    QtPrinterService printer;
    QVERIFY(printer.fonts().contains(QStringLiteral("Courier New")));
    QVERIFY(!CercaFontCourier(printer).isEmpty());
}

void TestQtPrinterService::unknownFontIsRefused()
{
    QtPrinterService printer;
    QVERIFY(!printer.setFontName(QStringLiteral("No Such Face")));
    QVERIFY(!printer.errorString().isEmpty());
    // A refusal leaves the printer usable: a known name is accepted straight afterwards.
    QVERIFY(printer.setFontName(QStringLiteral("Courier New")));
}

void TestQtPrinterService::failureSendsNothingOfTheDocument()
{
    const qsizetype filesBefore = QDir::current().entryList({ QStringLiteral("*.pdf") }).size();
    QtPrinterService printer;
    QVERIFY(printer.printLine(QStringLiteral("abandoned")));
    // Size 0 is refused, and the refusal discards the document begun by the line above. The next
    // printLine() therefore begins a fresh one, which endDocument() writes.
    QVERIFY(!printer.setFontSize(0));
    QVERIFY(printer.printLine(QStringLiteral("kept")));
    QVERIFY(printer.endDocument());

    QCOMPARE(QDir::current().entryList({ QStringLiteral("*.pdf") }).size(), filesBefore + 1);
    const QList<PdfWord> words = wordsOf(printer.lastPdfFile());
    QCOMPARE(words.size(), 1);
    QCOMPARE(words[0].text, QStringLiteral("kept"));
}

void TestQtPrinterService::noticeTellsWhereTheFileIs_data()
{
    QTest::addColumn<Print>("print");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("documentName");
    QTest::addColumn<QString>("notice");

    // The test runs without a spooler: unless the teacher chose "File PDF",
    // the page became a file because there is no printer, and the notice
    // says so.
    const QString becameAFile = QStringLiteral(
        "Nessuna stampante disponibile: la stampa è stata salvata nel file %1 nella cartella %2");
    const QString savedAsAsked = QStringLiteral("La stampa è stata salvata nel file %1 nella cartella %2");
    // The explicit Print is needed because a bare function name would give the row a function
    // pointer, which is not the column's type.
    QTest::newRow("report, no printer")
        << Print(printReportOfThree) << false << QStringLiteral("Esercizio_") << becameAFile;
    QTest::newRow("worksheet, no printer")
        << Print(printWorksheet) << false << QStringLiteral("Scheda alunni_") << becameAFile;
    QTest::newRow("report, File PDF chosen")
        << Print(printReportOfThree) << true << QStringLiteral("Esercizio_") << savedAsAsked;
    QTest::newRow("worksheet, File PDF chosen")
        << Print(printWorksheet) << true << QStringLiteral("Scheda alunni_") << savedAsAsked;
}

void TestQtPrinterService::noticeTellsWhereTheFileIs()
{
    QFETCH(Print, print);
    QFETCH(bool, chosen);
    QFETCH(QString, documentName);
    QFETCH(QString, notice);
    QtPrinterService printer;
    // Index 0 is current already, so the selection stays the same. What changes is that it was
    // chosen, and this turns off the "no printer" wording.
    if (chosen)
        printer.setCurrentPrinter(0);
    QCOMPARE(printer.printsToFileForLackOfPrinter(), !chosen);

    RecordingMessageBox messages;
    print(printer, messages);
    const QFileInfo pdf(printer.lastPdfFile());
    QVERIFY2(pdf.isFile(), qPrintable(printer.errorString()));
    QVERIFY(pdf.size() > 0);
    QVERIFY(pdf.fileName().startsWith(documentName));
    QCOMPARE(messages.messages.size(), 1);
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign in the file name
    // cannot be taken for the second marker.
    QCOMPARE(messages.messages[0].text, notice.arg(pdf.fileName(), QDir::currentPath()));
    QCOMPARE(messages.messages[0].icon, MessageBox::Icon::Information);
    QCOMPARE(messages.messages[0].title, QString());
    // The file was written under a name of its own, now gone.
    QCOMPARE(
        QDir::current().entryList({ QStringLiteral(".*.part") }, QDir::Files | QDir::Hidden), QStringList());
}

COMPONI_GUI_TEST_MAIN(TestQtPrinterService)
#include "test_qt_printer_service.moc"
