// SPDX-License-Identifier: GPL-3.0-or-later
#include "racing_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr int kWriters = 4;
constexpr int kFiles = 200;

// Writers started as processes of their own, each writing its files into
// the same folder under the same name at the same moment.
class Race {
public:
    // `tracer` is a command (with its arguments) each writer runs under;
    // "%w" in it stands for the writer's number.
    Race(int writers, int files, const QStringList& options, const QStringList& tracer = {})
        : m_files(files)
    {
        QDir(m_root.path()).mkdir(QStringLiteral("files"));
        for (int w = 0; w < writers; ++w) {
            auto& process = m_writers.emplace_back(std::make_unique<QProcess>());
            if (!tracer.isEmpty()) {
                // A sanitizer build's leak check cannot run under a tracer.
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                QStringList options
                    = environment.value(QStringLiteral("ASAN_OPTIONS")).split(u':', Qt::SkipEmptyParts);
                options.append(QStringLiteral("detect_leaks=0"));
                environment.insert(QStringLiteral("ASAN_OPTIONS"), options.join(u':'));
                process->setProcessEnvironment(environment);
            }
            QStringList command = tracer;
            command.replaceInStrings(QStringLiteral("%w"), QString::number(w));
            command << QStringLiteral(COMPONI_RACING_WRITER) << folder() << QString::number(w)
                    << QString::number(files) << options;
            process->start(command.takeFirst(), command);
        }
    }

    ~Race()
    {
        for (auto& process : m_writers) {
            process->kill();
            process->waitForFinished();
        }
    }

    QString folder() const { return m_root.filePath(QStringLiteral("files")); }
    QString path(const QString& name) const { return m_root.filePath(name); }

    // Starts the writers together once each is ready, and waits for them;
    // an empty text when every writer ended well, else what went wrong.
    QString run()
    {
        for (auto& process : m_writers) {
            if (!process->waitForStarted() || !waitForReady(*process))
                return QStringLiteral("a writer did not start: ")
                    + QString::fromLocal8Bit(process->readAllStandardError());
        }
        QFile go(m_root.filePath(QStringLiteral("go")));
        if (!go.open(QIODevice::WriteOnly))
            return QStringLiteral("the start signal cannot be given");
        go.close();
        QString failures;
        for (std::size_t w = 0; w < m_writers.size(); ++w) {
            QProcess& process = *m_writers[w];
            process.waitForFinished(240000);
            m_written.append(
                QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts));
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                failures += QStringLiteral("writer %1: %2")
                                .arg(w)
                                .arg(QString::fromLocal8Bit(process.readAllStandardError()));
        }
        return failures;
    }

    // The files writer `w` was told it wrote, in order.
    QStringList written(int w) const { return m_written.value(w); }

private:
    static bool waitForReady(QProcess& process)
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(30000))
                return false;
        }
        return process.readLine() == "ready\n";
    }

    QTemporaryDir m_root;
    int m_files;
    std::vector<std::unique_ptr<QProcess>> m_writers;
    QList<QStringList> m_written;
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Several copies of the program printing to "File PDF" into one folder in
// the same second, as a classroom's shared folder or a teacher printing two
// copies does: every file keeps the content of the writer that was told it
// wrote it, and no name is handed to two writers.
class TestNewFileRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWriterKeepsItsOwnFiles_data();
    void everyWriterKeepsItsOwnFiles();
    void noFinishedFileIsOpenedForWriting_data();
    void noFinishedFileIsOpenedForWriting();
};

void TestNewFileRace::everyWriterKeepsItsOwnFiles_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("files without a name, linked") << QStringList();
    QTest::newRow("hidden files renamed, where the file system has no files without a name")
        << QStringList { QStringLiteral("--without-unnamed-files") };
    QTest::newRow("hidden files linked, where the kernel refuses renaming without replacing as well")
        << QStringList { QStringLiteral("--without-unnamed-files"), QStringLiteral("--without-renameat2") };
}

void TestNewFileRace::everyWriterKeepsItsOwnFiles()
{
    QFETCH(QStringList, options);
    Race race(kWriters, kFiles, options);
    const QString failures = race.run();
    QVERIFY2(failures.isEmpty(), qPrintable(failures));

    QSet<QString> names;
    int right = 0;
    for (int w = 0; w < kWriters; ++w) {
        const QStringList written = race.written(w);
        QCOMPARE(written.size(), kFiles);
        for (int file = 0; file < kFiles; ++file) {
            names.insert(written[file]);
            const bool own = contentOf(written[file]) == racingContent(w, file);
            QVERIFY2(own,
                qPrintable(QStringLiteral("%1 does not hold file %2 of writer %3")
                               .arg(written[file])
                               .arg(file)
                               .arg(w)));
            right += int(own);
        }
    }
    QCOMPARE(names.size(), kWriters * kFiles);
    // Nothing else is left in the folder, no hidden file either.
    const QStringList entries
        = QDir(race.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(entries.size(), kWriters * kFiles);
    for (const QString& entry : entries)
        QVERIFY2(names.contains(QDir(race.folder()).filePath(entry)), qPrintable(entry));
    qInfo("%d processes x %d files: %d files, %d names given once each, %d of them holding their own "
          "writer's content",
        kWriters, kFiles, int(entries.size()), int(names.size()), right);
}

void TestNewFileRace::noFinishedFileIsOpenedForWriting_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("files without a name") << QStringList() << true;
    QTest::newRow("hidden files") << QStringList { QStringLiteral("--without-unnamed-files") } << false;
}

// Traced while they race, the writers open no finished file for writing,
// truncating or not: each file is written without a name, or under a
// hidden name of its own created new, and only then named.
void TestNewFileRace::noFinishedFileIsOpenedForWriting()
{
    QFETCH(QStringList, options);
    QFETCH(bool, unnamed);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed (package strace)");
    constexpr int writers = 2;
    constexpr int files = 50;
    QTemporaryDir logs;
    Race race(writers, files, options,
        { strace, QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
            QStringLiteral("trace=open,openat,openat2,creat,rename,renameat,renameat2,link,linkat"),
            QStringLiteral("-o"), logs.filePath(QStringLiteral("trace.%w")) });
    const QString failures = race.run();
    QVERIFY2(failures.isEmpty(), qPrintable(failures));

    int hiddenOpens = 0;
    int namings = 0;
    for (int w = 0; w < writers; ++w) {
        QCOMPARE(race.written(w).size(), files);
        const QStringList calls
            = QString::fromLocal8Bit(contentOf(logs.filePath(QStringLiteral("trace.%1").arg(w))))
                  .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& call : calls) {
            // A call the kernel refused did nothing.
            if (!call.contains(race.folder()) || call.contains(QLatin1String(" = -1 ")))
                continue;
            const bool opens = call.contains(QLatin1String("open")) || call.contains(QLatin1String("creat("));
            const bool writes = call.contains(QLatin1String("O_WRONLY"))
                || call.contains(QLatin1String("O_RDWR")) || call.contains(QLatin1String("creat("));
            QVERIFY2(!call.contains(QLatin1String("O_TRUNC")), qPrintable(call));
            if (opens && writes) {
                if (unnamed)
                    QVERIFY2(call.contains(race.folder() + u'"') && call.contains(QLatin1String("O_TMPFILE")),
                        qPrintable(call));
                else
                    QVERIFY2(call.contains(QLatin1String("/.race~componi-"))
                            && call.contains(QLatin1String(".part\""))
                            && call.contains(QLatin1String("O_EXCL")),
                        qPrintable(call));
                ++hiddenOpens;
            }
            if (unnamed ? call.contains(QLatin1String("linkat("))
                        && call.contains(QLatin1String("/proc/self/fd/"))
                        : call.contains(QLatin1String("renameat2("))
                        && call.contains(QLatin1String("RENAME_NOREPLACE")))
                ++namings;
            QVERIFY2(!call.contains(QLatin1String("rename(")) && !call.contains(QLatin1String("renameat(")),
                qPrintable(call));
        }
    }
    QVERIFY2(hiddenOpens >= writers * files, qPrintable(QString::number(hiddenOpens)));
    QVERIFY2(namings >= writers * files, qPrintable(QString::number(namings)));
    qInfo("traced: %d opens for writing, all %s, %d namings that never replace, no O_TRUNC", hiddenOpens,
        unnamed ? "without a name" : "of hidden names and O_EXCL", namings);
}

QTEST_GUILESS_MAIN(TestNewFileRace)
#include "test_new_file_race.moc"
