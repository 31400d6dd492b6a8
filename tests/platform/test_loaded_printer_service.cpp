// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_test_main.h"
#include "module_folders.h"
#include "platform/loaded_printer_service.h"
#include "printing/print_messages.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "recording_message_box.h"
#include "state/program_state.h"

#include <QRegularExpression>

namespace {

// Runs LoadedPrinterService over two lists of folders: one where the real module directory follows
// an empty folder, and one whose single folder is made without a usable module. The first test
// goes from the list of printers through the look-up to a written PDF, the second expects empty or
// refused answers to the same kind of calls. Both look for PDF files in the current working
// folder, so the first removes its own file and the second can expect to find none.
const QString kPdfPrinterName = QStringLiteral("File PDF");

} // namespace

// The printers through the printing module, opened at the first call: the
// machine's printers when the module is there, no printer at all when it is
// missing or cannot be loaded. The test runs without a spooler.
class TestLoadedPrinterService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printersComeFromTheModule();
    void brokenModuleLeavesNoPrinter_data();
    void brokenModuleLeavesNoPrinter();
};

void TestLoadedPrinterService::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so a module that was never built is
    // reported as such and not as a loading error.
    QVERIFY(QFile::exists(QDir(QStringLiteral(COMPONI_MODULE_DIR)).filePath(kPrintingModuleFile)));
}

void TestLoadedPrinterService::printersComeFromTheModule()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // The empty folder comes first, so the search has to go on to the second one, and do it
    // without a "componi: " warning.
    LoadedPrinterService printer({ empty.path(), QStringLiteral(COMPONI_MODULE_DIR) });
    QCOMPARE(printer.printerNames(), QStringList { kPdfPrinterName });
    QCOMPARE(printer.currentPrinterName(), kPdfPrinterName);
    QVERIFY(printer.fonts().contains(QStringLiteral("Courier New")));
    // The look-up of the printer window: "File PDF" at once, then the news
    // that there is no print system to ask.
    QList<PrinterChoices> lookUp;
    QObject context;
    printer.lookUpPrinters(&context, [&lookUp](const PrinterChoices& found) { lookUp.append(found); });
    // The second answer may come after the call has returned, so the check keeps the event loop
    // running until both are in.
    QTRY_COMPARE(lookUp.size(), 2);
    QCOMPARE(lookUp[0].system, PrinterChoices::PrintSystem::Asked);
    QCOMPARE(lookUp[0].names, QStringList { kPdfPrinterName });
    QCOMPARE(lookUp[1].system, PrinterChoices::PrintSystem::Missing);
    QCOMPARE(lookUp[1].names, QStringList { kPdfPrinterName });
    QCOMPARE(lookUp[1].defaultPrinter, kPdfPrinterName);

    printer.setDocumentName(QStringLiteral("prova"));
    // The chain ends at the first call that fails, so the error text shown belongs to that step.
    QVERIFY2(printer.setFontName(QStringLiteral("Courier New")) && printer.printLine(QStringLiteral("3 k"))
            && printer.endDocument(),
        qPrintable(printer.errorString()));
    const QStringList written = QDir().entryList({ QStringLiteral("prova*.pdf") });
    QCOMPARE(written.size(), 1);
    QVERIFY(QFile::remove(written.first()));
}

void TestLoadedPrinterService::brokenModuleLeavesNoPrinter_data() { addBrokenModuleRows(); }

void TestLoadedPrinterService::brokenModuleLeavesNoPrinter()
{
    QFETCH(ModuleFolder::Content, content);
    ModuleFolder folder;
    QVERIFY(folder.make(content, kPrintingModuleFile, kSoundModuleFile));
    LoadedPrinterService printer({ folder.dir.path() });

    // This takes up one matching warning and fails the test if none comes, while failOnWarning
    // turns a further one into a failure. Together they ask for a single warning, however many
    // calls follow.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^componi: .*componi_printing")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    QCOMPARE(printer.printerNames(), QStringList());
    QCOMPARE(printer.currentPrinter(), -1);
    QCOMPARE(printer.currentPrinterName(), QString());
    // Index 0 is already out of range in an empty list, so the selection has to stay at -1.
    printer.setCurrentPrinter(0);
    QCOMPARE(printer.currentPrinter(), -1);
    int answers = 0;
    QObject context;
    printer.lookUpPrinters(&context, [&answers](const PrinterChoices& found) {
        ++answers;
        QCOMPARE(found.names, QStringList());
        QCOMPARE(found.system, PrinterChoices::PrintSystem::Answered);
    });
    // Compared without waiting: with no module the one answer must arrive before lookUpPrinters
    // returns. The callback counts before it compares, so a wrong answer is still counted.
    QCOMPARE(answers, 1);
    QCOMPARE(printer.fonts(), QStringList());
    printer.setDocumentName(QStringLiteral("prova"));
    QVERIFY(!printer.setFontName(QStringLiteral("Courier New")));
    QVERIFY(!printer.setFontSize(12));
    QVERIFY(!printer.setFontBold(true));
    QVERIFY(!printer.setPosition(1000, 900));
    QVERIFY(!printer.setX(1000));
    QVERIFY(!printer.printLine(QStringLiteral("3 k")));
    QVERIFY(!printer.endDocument());
    QVERIFY(printer.errorString().startsWith(QStringLiteral("no printer: ")));
    QVERIFY(printer.errorString().contains(kPrintingModuleFile));

    // A worksheet finds no printer font, says so and prints nothing.
    WorksheetState s;
    s.intNumeroOperazioni = 1;
    s.intCopiaScheda = WorksheetCopy::Pupil;
    s.strRigheStampa[1] = QStringLiteral("3 k 5 h = ");
    RecordingMessageBox messages;
    StampaScheda(s, printer, messages, QStringLiteral("Trova il numero"), QStringLiteral("Simboli ordinati"));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().text, kCourierFontMessage);
    QCOMPARE(QDir().entryList({ QStringLiteral("*.pdf") }), QStringList());
}

COMPONI_GUI_TEST_MAIN(TestLoadedPrinterService)
#include "test_loaded_printer_service.moc"
