// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"

#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"

#include "gui_test_main.h"
#include "recording_message_box.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

using Print = std::function<void(PrinterService&, MessageBox&)>;

void printReport(PrinterService& printer, MessageBox& messages)
{
    ProgramState s;
    s.intNumeroEsercizio = 20;
    for (int i = 1; i <= 20; ++i)
        s.strEserciziEseguiti[size_t(i)] = QStringLiteral("Esercizio%1 3 h 5 da = 350 u").arg(i);
    StampaEsercizio(s, printer, messages);
}

void printWorksheet(PrinterService& printer, MessageBox& messages)
{
    WorksheetState s;
    s.intCopiaScheda = WorksheetCopy::Teacher;
    s.intNumeroOperazioni = 30;
    for (int i = 1; i <= 30; ++i)
        s.strRigheStampa[size_t(i)] = QStringLiteral("Riga%1 3 h 5 da = ...... u (R. 350)").arg(i);
    printer.setDocumentName(QStringLiteral("Scheda docenti"));
    StampaScheda(s, printer, messages, QStringLiteral("Trova il numero"), QStringLiteral("Simboli ordinati"));
}

// Everything a folder holds, hidden files included.
QStringList contentOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

const QString kFiller = QStringLiteral("filler");

} // namespace

Q_DECLARE_METATYPE(Print)

// The PDF printer where its file cannot be written whole: a disk that is
// full or nearly so, and a working folder removed while the program runs.
// The print shows the printing problem and leaves no file, whole or cut
// short, anywhere.
class TestQtPrinterPdfFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void fullDiskLeavesNoPdf_data();
    void fullDiskLeavesNoPdf();
    void vanishedFolderWritesNothing_data();
    void vanishedFolderWritesNothing();

private:
    void addPrintRows();

    QString m_testFolder = QDir::currentPath();
    SmallDisk m_disk;
};

void TestQtPrinterPdfFaults::cleanup()
{
    QDir::setCurrent(m_testFolder);
    QVERIFY(m_disk.unmount());
}

void TestQtPrinterPdfFaults::addPrintRows()
{
    QTest::addColumn<Print>("print");
    QTest::addColumn<qint64>("freeBytes");
}

void TestQtPrinterPdfFaults::fullDiskLeavesNoPdf_data()
{
    addPrintRows();
    // A page's PDF takes about 10 KiB with its embedded font.
    const std::pair<const char*, Print> prints[]
        = { { "report", printReport }, { "worksheet", printWorksheet } };
    for (const auto& [name, print] : prints) {
        QTest::addRow("%s, 8 KiB free", name) << print << qint64(8192);
        QTest::addRow("%s, 4 KiB free", name) << print << qint64(4096);
        QTest::addRow("%s, disk full", name) << print << qint64(0);
    }
}

void TestQtPrinterPdfFaults::fullDiskLeavesNoPdf()
{
    QFETCH(Print, print);
    QFETCH(qint64, freeBytes);
    // A disk of 256 KiB: a page's PDF fits it, with room to spare.
    if (const QString why = m_disk.mount(256); !why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY2(SmallDisk::fill(kFiller, freeBytes), "the disk is full but for the free bytes");

    QtPrinterService printer;
    RecordingMessageBox messages;
    print(printer, messages);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, kPrintProblemMessage);
    QVERIFY(!printer.errorString().isEmpty());
    QCOMPARE(printer.lastPdfFile(), QString());
    QCOMPARE(contentOf(QDir::currentPath()).join(u','), kFiller);

    // With room on the disk the same print is written whole.
    QVERIFY(QFile::remove(kFiller));
    messages.messages.clear();
    print(printer, messages);
    const QString pdf = printer.lastPdfFile();
    QVERIFY2(QFileInfo(pdf).isFile(), qPrintable(printer.errorString()));
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages[0].text.contains(QFileInfo(pdf).fileName()));
    QCOMPARE(contentOf(QDir::currentPath()), QStringList { QFileInfo(pdf).fileName() });
    QVERIFY(QFileInfo(pdf).size() > freeBytes);
}

void TestQtPrinterPdfFaults::vanishedFolderWritesNothing_data()
{
    addPrintRows();
    QTest::newRow("report") << Print(printReport) << qint64(0);
    QTest::newRow("worksheet") << Print(printWorksheet) << qint64(0);
}

void TestQtPrinterPdfFaults::vanishedFolderWritesNothing()
{
    QFETCH(Print, print);
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("aula")));
    QVERIFY(QDir::setCurrent(parent.filePath(QStringLiteral("aula"))));

    // The program started in the folder and printed there.
    QtPrinterService printer;
    RecordingMessageBox messages;
    print(printer, messages);
    QVERIFY2(QFileInfo(printer.lastPdfFile()).isFile(), qPrintable(printer.errorString()));
    QVERIFY(QFile::remove(printer.lastPdfFile()));

    // The folder is removed while the program runs.
    QVERIFY(QDir(parent.path()).rmdir(QStringLiteral("aula")));
    const QStringList rootBefore = contentOf(QStringLiteral("/"));
    messages.messages.clear();
    print(printer, messages);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, kPrintProblemMessage);
    QCOMPARE(printer.lastPdfFile(), QString());
    QCOMPARE(contentOf(parent.path()), QStringList());
    QCOMPARE(contentOf(QStringLiteral("/")), rootBefore);
}

COMPONI_GUI_TEST_MAIN(TestQtPrinterPdfFaults)
#include "test_qt_printer_pdf_faults.moc"
