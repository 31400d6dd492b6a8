// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report_window.h"

#include "platform/qt_printer_service.h"
#include "state/program_state.h"
#include "ui/shared_printer_choice.h"

#include "gui_test_main.h"
#include "pdf_words.h"
#include "recording_message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QString logLine(int i) { return QStringLiteral("%1) 3 h  5 da  =  350 u").arg(i, 2); }
constexpr int kWordsPerLine = 8;

// The printable area starts 10 points from the page's corner; a twip is a
// twentieth of a point; the report's lines fit an A4 page in Courier New
// 8 pt, whose characters are 4.8 points wide.
constexpr double kMargin = 10.0;
constexpr double kCharWidth = 4.8;
constexpr double kTolerance = 0.6;

double pointsOnPage(int twips) { return kMargin + twips / 20.0; }

} // namespace

// The report window printing on the PDF printer, which is current when the
// machine has no spooler: the page read back matches the twips layout.
class TestReportWindowPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageMatchesTheTwipsLayout_data();
    void pageMatchesTheTwipsLayout();
};

void TestReportWindowPdf::pageMatchesTheTwipsLayout_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("top");

    QTest::newRow("line 1 starts the first block") << 1 << 2000;
    QTest::newRow("line 10 ends the first block") << 10 << 5600;
    QTest::newRow("line 11 starts the second block") << 11 << 9000;
    QTest::newRow("line 20 ends the series") << 20 << 12600;
}

void TestReportWindowPdf::pageMatchesTheTwipsLayout()
{
    QFETCH(int, line);
    QFETCH(int, top);
    ProgramState state;
    state.intNumeroEsercizio = 20;
    for (int i = 1; i <= 20; ++i)
        state.strEserciziEseguiti[size_t(i)] = logLine(i);
    QtPrinterService printer;
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
    RecordingMessageBox messages;
    SharedPrinterChoice choice(printer);
    QPointer<ReportWindow> window = new ReportWindow(state, printer, messages, choice);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QFont shown = window->findChild<QLabel*>(QStringLiteral("LblOp(%1)").arg(line))->font();
    QCOMPARE(shown.family(), QStringLiteral("Courier New"));
    QVERIFY(shown.bold());

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
    const QString pdf = printer.lastPdfFile();
    QVERIFY2(QFile::exists(pdf), qPrintable(printer.errorString()));
    // The window tells where the page went: no printer took it.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text,
        QStringLiteral(
            "Nessuna stampante disponibile: la stampa è stata salvata nel file %1 nella cartella %2")
            .arg(QFileInfo(pdf).fileName(), QDir::currentPath()));
    delete window.data();

    const QList<PdfWord> words = wordsOf(pdf);
    QCOMPARE(words.size(), 3 + 4 + 20 * kWordsPerLine);
    QCOMPARE(words.last().page, 1);
    QCOMPARE(words[0].text, QStringLiteral("SCUOLA"));
    QVERIFY(qAbs(words[0].x - pointsOnPage(1000)) < kTolerance);
    QVERIFY(qAbs(words[0].y - pointsOnPage(1000)) < kTolerance);

    // Every word of the line stands on the character grid of a fixed-pitch
    // font that starts 1000 twips from the printable area's left edge.
    const QString text = logLine(line);
    qsizetype column = 0;
    for (int w = 0; w < kWordsPerLine; ++w) {
        const PdfWord& word = words[7 + (line - 1) * kWordsPerLine + w];
        column = text.indexOf(word.text, column);
        QVERIFY2(column >= 0, qPrintable(word.text));
        QVERIFY2(qAbs(word.y - pointsOnPage(top)) < kTolerance, qPrintable(QString::number(word.y)));
        QVERIFY2(qAbs(word.x - (pointsOnPage(1000) + double(column) * kCharWidth)) < kTolerance,
            qPrintable(QStringLiteral("%1 at %2").arg(word.text).arg(word.x)));
        column += word.text.size();
    }

    const QStringList fonts = fontsOf(pdf);
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono-Bold")), qPrintable(fonts.join(u',')));
}

COMPONI_GUI_TEST_MAIN(TestReportWindowPdf)
#include "test_report_window_pdf.moc"
