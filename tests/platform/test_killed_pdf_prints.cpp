// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

namespace {

constexpr int kRuns = 60;

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    return environment;
}

QStringList hiddenFiles(const QDir& folder)
{
    return folder.entryList({ QStringLiteral(".*") }, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// True when pdfinfo reads the document whole and its text is the
// worksheet's.
bool readsWhole(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { pdf });
    if (!info.waitForFinished() || info.exitCode() != 0 || !info.readAllStandardError().isEmpty())
        return false;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    return text.waitForFinished() && text.exitCode() == 0 && text.readAllStandardOutput().contains("riga 30");
}

} // namespace

// A program printing to "File PDF" in a loop, killed (SIGKILL) at a random
// moment, many times over in one folder, then the program started once
// there: the folder holds the whole PDFs and nothing else of this
// program's; the hidden files of others stay.
class TestKilledPdfPrints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noStrayFileAfterTheNextStart_data();
    void noStrayFileAfterTheNextStart();
};

void TestKilledPdfPrints::noStrayFileAfterTheNextStart_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("files without a name") << QStringList();
    QTest::newRow("hidden files, where the file system has no files without a name")
        << QStringList { QStringLiteral("--without-unnamed-files") };
}

void TestKilledPdfPrints::noStrayFileAfterTheNextStart()
{
    QFETCH(QStringList, options);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo is not installed (package poppler-utils)");
    QTemporaryDir root;
    const QDir folder(root.path());
    // Hidden files that are not this program's to remove: another
    // program's, this program's on another machine of a shared folder, and
    // one of a process of this machine that still runs (this test).
    const QString machine = QSysInfo::machineHostName();
    const QStringList others {
        QStringLiteral(".Scheda alunni_2026-01-01_08-00-00.part"),
        QStringLiteral(".Scheda alunni_2026-01-01_08-00-00~componi-%1x-1-1.part").arg(machine),
        QStringLiteral(".Scheda alunni_2026-01-01_08-00-00~componi-%1-%2-1.part").arg(machine).arg(::getpid())
    };
    for (const QString& name : others) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QRandomGenerator random(20261219);
    for (int run = 0; run < kRuns; ++run) {
        QProcess printer;
        printer.setWorkingDirectory(folder.path());
        printer.setProcessEnvironment(childEnvironment());
        printer.start(QStringLiteral(COMPONI_LOOPING_PRINTER), options);
        QVERIFY(printer.waitForReadyRead(30000));
        QCOMPARE(printer.readLine(), QByteArray("ready\n"));
        QThread::usleep(random.bounded(150'000));
        printer.kill();
        QVERIFY(printer.waitForFinished());
        QCOMPARE(printer.exitStatus(), QProcess::CrashExit);
        const QByteArray errors = printer.readAllStandardError();
        QVERIFY2(!errors.contains("looping_printer:"), errors.constData());
    }
    const qsizetype strays = hiddenFiles(folder).size() - others.size();

    QProcess program;
    program.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(COMPONI_PROGRAM), QStringList());
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);

    QStringList expected = others;
    expected.sort();
    QCOMPARE(hiddenFiles(folder), expected);
    const QStringList pdfs = folder.entryList({ QStringLiteral("*.pdf") }, QDir::Files);
    for (const QString& pdf : pdfs)
        QVERIFY2(readsWhole(folder.filePath(pdf)), qPrintable(pdf));
    qInfo("%d printers killed: %d whole PDFs, %d hidden files of theirs before the next start, none after",
        kRuns, int(pdfs.size()), int(strays));
    QVERIFY(!pdfs.isEmpty());
}

QTEST_GUILESS_MAIN(TestKilledPdfPrints)
#include "test_killed_pdf_prints.moc"
