// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_state.h"
#include "storage/levels_file.h"
#include "storage/settings_file.h"

#include "saving_copy_process.h"
#include "working_folder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/file.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray teacherFile(bool chime)
{
    return "; Impostazioni della classe 3B\n[Opzioni]\n; il suono resta acceso\nsuono="
        + QByteArray(chime ? "si" : "no") + "\nvolume_registro=7\n";
}

} // namespace

// A copy of the program saving the settings and the levels file without
// end is killed (SIGKILL) at a random moment, many times over; after each
// kill the next start reads the files. Then the folder holds the two files,
// each as it was before a save or as a save made it, and nothing else.
class TestKilledSaves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOldFileOrTheNewOne_data();
    void theOldFileOrTheNewOne();
    void anotherProgramsFilesAreLeftAlone();
};

void TestKilledSaves::theOldFileOrTheNewOne_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("traced");
    QTest::addColumn<int>("kills");
    QTest::addColumn<int>("longestWait"); // ms after the saves start
    const QStringList hidden { u"--without-unnamed-files"_s };
    QTest::newRow("unnamed files") << QStringList() << QStringList() << 200 << 20;
    QTest::newRow("hidden files") << hidden << QStringList() << 200 << 20;
    // Each new content waits a while just after it has its hidden name, or
    // (without unnamed files) after it is written, where a kill leaves the
    // hidden file.
    QTest::newRow("unnamed files, slowed once named")
        << QStringList()
        << QStringList { u"-e"_s, u"trace=linkat"_s, u"-e"_s, u"inject=linkat:delay_exit=20000"_s } << 60
        << 120;
    QTest::newRow("hidden files, slowed once written")
        << hidden << QStringList { u"-e"_s, u"trace=fsync"_s, u"-e"_s, u"inject=fsync:delay_exit=20000"_s }
        << 60 << 120;
}

void TestKilledSaves::theOldFileOrTheNewOne()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, traced);
    QFETCH(int, kills);
    QFETCH(int, longestWait);
    if (!traced.isEmpty() && !SavingCopy::canTrace())
        QSKIP("strace, and leave to trace a process, are needed to slow the saves down");

    WorkingFolder folder;
    QVERIFY(folder.isValid());
    writeBytes(u"componi.ini"_s, teacherFile(true));
    writeBytes(u"componi.dat"_s, " 1  1 \r\n");
    const QSet<QByteArray> wholeSettings { teacherFile(true), teacherFile(false) };
    const QSet<QByteArray> wholeLevels { " 1  1 \r\n", " 2  1 \r\n", " 3  1 \r\n" };

    int leftBeforeTheNextStart = 0;
    int stray = 0;
    int damaged = 0;
    QSet<QByteArray> seen;
    for (int kill = 0; kill < kills; ++kill) {
        {
            SavingCopy copy(folder.path(), options, traced);
            QVERIFY(copy.isReady());
            copy.send("loop");
            QThread::usleep(QRandomGenerator::global()->bounded(longestWait * 1000));
            QVERIFY(copy.kill());
        }
        leftBeforeTheNextStart += int(folderContent().size()) - 2;

        // The next start.
        const SettingsRead read = readSettingsFile(u"componi"_s);
        ProgramState levels;
        levels.strNomeEseguibile = u"componi"_s;
        const bool levelsRead = LeggiLivelli(levels, u"componi"_s);
        const QByteArray settings = readBytes(u"componi.ini"_s);
        const QByteArray levelsBytes = readBytes(u"componi.dat"_s);
        seen << settings << levelsBytes;
        if (!wholeSettings.contains(settings) || !wholeLevels.contains(levelsBytes) || !levelsRead
            || read.notes.size() != 1) {
            ++damaged;
            qWarning("kill %d: %s / %s", kill, settings.constData(), levelsBytes.constData());
        }
        if (folderContent() != QStringList { u"componi.dat"_s, u"componi.ini"_s }) {
            ++stray;
            qWarning("kill %d: %s", kill, qPrintable(folderContent().join(u' ')));
        }
    }
    qInfo(
        "%d kills: %d files left beside the two, removed at the next start; then %d stray, %d damaged; %lld "
        "different contents seen",
        kills, leftBeforeTheNextStart, stray, damaged, qsizetype(seen.size()));
    QCOMPARE(stray, 0);
    QCOMPARE(damaged, 0);
    // The kills landed on different saves, not all before the first.
    QVERIFY(seen.size() > 2);
}

// Files that only look like a save's hidden file, and one that a running
// save holds, stay where they are.
void TestKilledSaves::anotherProgramsFilesAreLeftAlone()
{
    WorkingFolder folder;
    QVERIFY(folder.isValid());
    const QStringList others { u".componi.ini.tmp-abc12"_s, u".componi.ini.tmp-abc1234"_s,
        u".componi.ini.tmp-abc-12"_s, u"componi.ini.tmp-abc123"_s, u".componi.ini.part-abc123"_s,
        u".altro.ini.tmp-abc123"_s, u"componi.ini.AbC123"_s };
    for (const QString& name : others)
        writeBytes(name, "altro");
    QVERIFY(QDir().mkdir(u".componi.ini.tmp-folder"_s));
    QVERIFY(QFile::link(u"componi.ini.AbC123"_s, u".componi.ini.tmp-link12"_s));
    writeBytes(u".componi.ini.tmp-Held12"_s, "in scrittura");
    writeBytes(u".componi.ini.tmp-Stale1"_s, "lasciato");
    QFile held(u".componi.ini.tmp-Held12"_s);
    QVERIFY(held.open(QIODevice::ReadWrite));
    QCOMPARE(::flock(held.handle(), LOCK_EX), 0);

    readSettingsFile(u"componi"_s);
    QStringList expected = others
        + QStringList { u".componi.ini.tmp-folder"_s, u".componi.ini.tmp-link12"_s,
              u".componi.ini.tmp-Held12"_s };
    expected.sort();
    QCOMPARE(folderContent(), expected);
    for (const QString& name : others)
        QCOMPARE(readBytes(name), QByteArray("altro"));
}

QTEST_GUILESS_MAIN(TestKilledSaves)
#include "test_killed_saves.moc"
