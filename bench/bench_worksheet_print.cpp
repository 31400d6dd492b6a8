// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"

#include "exercise/exercise_choices.h"
#include "exercise/unit_systems.h"
#include "platform/message_box.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/qt_printer_service.h"
#include "printing/worksheet_lines.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "private_cups_server.h"
#include "state/program_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSamples = 101;
constexpr int kLines = 30;

// Counts the problems shown; the notice that names each PDF file is no
// problem.
class CountingMessageBox final : public MessageBox {
public:
    void show(const QString&, Icon icon, const QString&) override { shown += icon != Icon::Information; }
    int shown = 0;
};

} // namespace

// A 30-line worksheet, filled with fresh exercises and printed to a PDF
// file, against a page of one line of Courier written into a PDF file by
// Qt's PDF writer, which asks the print system nothing. With
// COMPONI_BENCH_SCHEDULER=1 a print scheduler of the benchmark's own runs
// meanwhile (without queues, so the PDF printer stays current): a printer
// that asks the scheduler nothing prints as fast with it as without.
class BenchWorksheetPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fillAndPrintThirtyLines();

private:
    QTemporaryDir m_workDir;
    std::unique_ptr<PrivateCupsServer> m_scheduler;
};

void BenchWorksheetPrint::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    QDir::setCurrent(m_workDir.path());
    if (qEnvironmentVariable("COMPONI_BENCH_SCHEDULER") == u"1") {
        m_scheduler = std::make_unique<PrivateCupsServer>();
        if (const QString why = m_scheduler->start(); !why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no print scheduler of our own can run here: ") + why));
    }
}

void BenchWorksheetPrint::fillAndPrintThirtyLines()
{
    QtPrinterService printer;
    const int pdf = int(printer.printerNames().indexOf(QtPrinterService::kPdfPrinterName));
    QVERIFY(pdf >= 0);
    printer.setCurrentPrinter(pdf);
    printer.setDocumentName(QStringLiteral("scheda"));

    ProgramState s;
    s.intLivello = 3;
    s.intCifre = 2;
    QVERIFY(applyUnitSystem(s));
    QVERIFY(applyDigitCount(s));
    applyFindChoice(s, 2);
    applyOrderChoice(s, 2);
    WorksheetState sheet;
    MixingRandomSource random;
    QtClock clock;
    CountingMessageBox messages;
    const QString findTitle = QStringLiteral("Trova il numero o il simbolo");
    const QString orderTitle = QStringLiteral("Simboli ordinati e non ordinati");

    // Each print leaves a file in the working folder; it is removed outside
    // the timing, so the next print finds the same folder.
    bool printed = true;
    const auto removePdf
        = [&printer, &printed] { printed = printed && QFile::remove(printer.lastPdfFile()); };

    const double worksheet = medianMilliseconds(
        kSamples,
        [&] {
            fillWorksheet(s, sheet, kLines, random, clock, messages);
            sheet.strRigheStampa = sheet.strRigheDocenti;
            sheet.intNumeroOperazioni = kLines;
            sheet.intCopiaScheda = WorksheetCopy::Teacher;
            StampaScheda(sheet, printer, messages, findTitle, orderTitle);
        },
        removePdf);
    QVERIFY2(printed && messages.shown == 0, qPrintable(printer.errorString()));

    // Lines of Courier on an A4 page, 400 twips apart, straight into a file
    // by Qt's PDF writer.
    const QString writerFile = QDir(m_workDir.path()).filePath(QStringLiteral("righe.pdf"));
    const auto writePage = [&](const QStringList& lines, double points) {
        return medianMilliseconds(
            kSamples,
            [&] {
                QPdfWriter writer(writerFile);
                writer.setResolution(1200);
                writer.setPageSize(QPageSize(QPageSize::A4));
                QPainter painter(&writer);
                QFont font(QStringLiteral("Courier New"));
                font.setPointSizeF(points);
                painter.setFont(font);
                for (int i = 0; i < lines.size(); ++i)
                    painter.drawText(QPointF(1000, 1000 + i * 333), lines[i]);
                printed = painter.end() && printed;
            },
            [&] { printed = QFile::remove(writerFile) && printed; });
    };
    const double oneLinePage = writePage({ findTitle }, 12);
    QStringList worksheetLines { findTitle };
    for (int i = 1; i <= kLines; ++i)
        worksheetLines.append(sheet.strRigheStampa[i]);
    const double thirtyLinesPage = writePage(worksheetLines, 10);
    QVERIFY(printed);

    report({ QStringLiteral("30-line worksheet filled and printed to PDF, %1")
                 .arg(m_scheduler ? QStringLiteral("a print scheduler running")
                                  : QStringLiteral("no print scheduler")),
        QStringLiteral("one-line Courier page of Qt's PDF writer"), worksheet, oneLinePage,
        QStringLiteral("ms"), 1.5, std::nullopt });

    // Where the time goes: the lines alone, their print alone, and through
    // the same printer service a page of one line of Courier text and an
    // empty page.
    const double fill
        = medianMilliseconds(kSamples, [&] { fillWorksheet(s, sheet, kLines, random, clock, messages); });
    const double print = medianMilliseconds(
        kSamples, [&] { StampaScheda(sheet, printer, messages, findTitle, orderTitle); }, removePdf);
    const double oneLine = medianMilliseconds(
        kSamples,
        [&] {
            printed = printer.setFontName(QStringLiteral("Courier New")) && printer.printLine(findTitle)
                && printer.endDocument() && printed;
        },
        removePdf);
    const double emptyPage = medianMilliseconds(
        kSamples, [&] { printed = printer.endDocument() && printed; }, removePdf);
    QVERIFY2(printed && messages.shown == 0, qPrintable(printer.errorString()));
    std::printf(
        "BENCH   of which filling the lines %.3f ms, printing them %.3f ms; through the printer service "
        "a PDF of one line of Courier text %.3f ms, of an empty page %.3f ms; the worksheet's lines "
        "straight from Qt's PDF writer %.3f ms\n",
        fill, print, oneLine, emptyPage, thirtyLinesPage);
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchWorksheetPrint bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_worksheet_print.moc"
