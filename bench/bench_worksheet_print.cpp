#include "bench_figures.h"

#include "exercise/exercise_choices.h"
#include "exercise/unit_systems.h"
#include "platform/message_box.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/qt_printer_service.h"
#include "printing/worksheet_lines.h"
#include "printing/worksheet_print.h"
#include "state/program_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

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
// file, against a PDF of one empty page through the same printer service.
class BenchWorksheetPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fillAndPrintThirtyLines();

private:
    QTemporaryDir m_workDir;
};

void BenchWorksheetPrint::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    QDir::setCurrent(m_workDir.path());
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
    MixingRandomSource random;
    QtClock clock;
    CountingMessageBox messages;
    const QString titoloTrova = QStringLiteral("Trova il numero o il simbolo");
    const QString titoloOrdine = QStringLiteral("Simboli ordinati e non ordinati");

    // Each print leaves a file in the working folder; it is removed outside
    // the timing, so the next print finds the same folder.
    bool printed = true;
    const auto removePdf
        = [&printer, &printed] { printed = printed && QFile::remove(printer.lastPdfFile()); };

    const double worksheet = medianMilliseconds(
        kSamples,
        [&] {
            RiempiScheda(s, kLines, random, clock, messages);
            s.strRigheStampa = s.strRigheDocenti;
            s.intNumeroOperazioni = kLines;
            s.intCopiaScheda = 2;
            StampaScheda(s, printer, messages, titoloTrova, titoloOrdine);
        },
        removePdf);
    QVERIFY2(printed && messages.shown == 0, qPrintable(printer.errorString()));

    const double emptyPage = medianMilliseconds(
        kSamples, [&] { printed = printer.endDocument() && printed; }, removePdf);
    QVERIFY2(printed, qPrintable(printer.errorString()));

    report({ QStringLiteral("30-line worksheet filled and printed to PDF"), QStringLiteral("empty PDF page"),
        worksheet, emptyPage, QStringLiteral("ms"), 1.5, std::nullopt });

    // Where the time goes: the lines alone, their print alone, and a page of
    // one line of Courier text, which already carries the embedded font.
    const double fill
        = medianMilliseconds(kSamples, [&] { RiempiScheda(s, kLines, random, clock, messages); });
    const double print = medianMilliseconds(
        kSamples, [&] { StampaScheda(s, printer, messages, titoloTrova, titoloOrdine); }, removePdf);
    const double oneLine = medianMilliseconds(
        kSamples,
        [&] {
            printed = printer.setFontName(QStringLiteral("Courier New")) && printer.printLine(titoloTrova)
                && printer.endDocument() && printed;
        },
        removePdf);
    QVERIFY2(printed && messages.shown == 0, qPrintable(printer.errorString()));
    std::printf("BENCH   of which filling the lines %.3f ms, printing them %.3f ms; "
                "a PDF of one line of Courier text %.3f ms\n",
        fill, print, oneLine);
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
