// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_state.h"
#include "storage/levels_file.h"
#include "storage/settings_file.h"

#include "saving_copy_process.h"
#include "working_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kTeacherFile = "; Impostazioni della classe 3B\n"
                                "[Opzioni]\n"
                                "; il suono resta acceso\n"
                                "suono=si\n"
                                "volume_registro=7\n";

bool overlap(const SavingCopy::Saved& a, const SavingCopy::Saved& b)
{
    return a.start < b.end && b.start < a.end;
}

} // namespace

// Two copies of the program, in processes of their own, saving in one
// folder (a teacher's second window, two pupils' computers on a shared
// folder): copy A chooses the chime and the unit system, copy B the colours
// and the digits. Each test works in a fresh folder holding a settings file
// a teacher wrote and a levels file.
class TestTwoCopies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void noChoiceIsLost_data();
    void noChoiceIsLost();
    void aStoppedCopyIsNotWaitedFor();

private:
    std::optional<WorkingFolder> m_folder;
};

void TestTwoCopies::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    writeBytes(u"componi.ini"_s, kTeacherFile);
    writeBytes(u"componi.dat"_s, " 1  1 \r\n");
}

void TestTwoCopies::cleanup() { m_folder.reset(); }

void TestTwoCopies::noChoiceIsLost_data()
{
    QTest::addColumn<bool>("together");
    QTest::addColumn<QStringList>("options");
    const QStringList hidden { u"--without-unnamed-files"_s };
    QTest::newRow("one after the other") << false << QStringList();
    QTest::newRow("at the same moment") << true << QStringList();
    QTest::newRow("one after the other, without unnamed files") << false << hidden;
    QTest::newRow("at the same moment, without unnamed files") << true << hidden;
}

// In each round both copies make their two choices, one copy after the
// other or both at once; then the files hold all four, and every line of
// the teacher's.
void TestTwoCopies::noChoiceIsLost()
{
    QFETCH(bool, together);
    QFETCH(QStringList, options);
    constexpr int kRounds = 300;

    SavingCopy a(m_folder->path(), options);
    SavingCopy b(m_folder->path(), options);
    QVERIFY(a.isReady() && b.isReady());
    int lost = 0;
    int overlapping = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int chime = round % 2;
        const int contrast = (round + 1) % 2;
        const int level = 1 + (round + 1) % 3;
        const int digits = 1 + (round + 1) % 2;
        const std::pair<QByteArray, QByteArray> choices[] = {
            { "chime " + QByteArray::number(chime), "colours " + QByteArray::number(contrast) },
            { "level " + QByteArray::number(level), "digits " + QByteArray::number(digits) },
        };
        for (const auto& [ofA, ofB] : choices) {
            std::optional<SavingCopy::Saved> byA;
            std::optional<SavingCopy::Saved> byB;
            a.send(ofA);
            if (!together)
                byA = a.saved();
            b.send(ofB);
            if (together)
                byA = a.saved();
            byB = b.saved();
            QVERIFY2(byA && byB, qPrintable(u"round %1: a save failed"_s.arg(round)));
            overlapping += overlap(*byA, *byB) ? 1 : 0;
        }

        const SettingsRead read = readSettingsFile(u"componi"_s);
        ProgramState levels;
        QVERIFY(LeggiLivelli(levels, u"componi"_s));
        const bool kept = read.settings.chime == (chime == 1)
            && read.settings.colours
                == (contrast == 1 ? Settings::Colours::HighContrast : Settings::Colours::Peach)
            && levels.intLivello == level && levels.intCifre == digits;
        lost += kept ? 0 : 1;
        if (!kept)
            qWarning("round %d: %s", round, readBytes(u"componi.ini"_s).constData());
    }
    qInfo("%d rounds of four saves, %d pairs of saves at the same moment, %d rounds with a choice lost",
        kRounds, overlapping, lost);
    QCOMPARE(lost, 0);
    if (together)
        QVERIFY2(overlapping > 0, "the two copies never saved at the same moment");
    const QByteArray settings = readBytes(u"componi.ini"_s);
    QCOMPARE(settings, kTeacherFile + "colori=pesca\n");
    QCOMPARE(folderContent(), (QStringList { u"componi.dat"_s, u"componi.ini"_s }));
}

// Copy B stops for three seconds in the middle of its save, holding the
// file's lock (strace holds its first fsync). Copy A saves within the
// second it waits for the lock and a little more; B's save, when it goes
// on, finds A's file in the place of the one it read and starts again over
// it: both choices are kept.
void TestTwoCopies::aStoppedCopyIsNotWaitedFor()
{
    if (!SavingCopy::canTrace())
        QSKIP("strace, and leave to trace a process, are needed to stop a copy in the middle of a save");
    SavingCopy a(m_folder->path());
    SavingCopy b(m_folder->path(), {},
        { u"-e"_s, u"trace=fsync"_s, u"-e"_s, u"inject=fsync:delay_enter=3000000:when=1"_s });
    QVERIFY(a.isReady() && b.isReady());

    QElapsedTimer clock;
    clock.start();
    b.send("colours 1");
    QThread::msleep(300);
    a.send("chime 0");
    QVERIFY(a.saved());
    const qint64 savedByA = clock.elapsed();
    QVERIFY(b.saved());
    const qint64 savedByB = clock.elapsed();
    qInfo("A saved after %lld ms, the stopped B after %lld ms", savedByA, savedByB);
    QVERIFY2(savedByA < 2500, "A waited for the stopped copy");
    QVERIFY2(savedByB >= 3000, "B was not stopped in its save");
    QCOMPARE(readBytes(u"componi.ini"_s),
        QByteArray("; Impostazioni della classe 3B\n[Opzioni]\n; il suono resta acceso\nsuono=no\n"
                   "volume_registro=7\ncolori=contrasto\n"));
    QCOMPARE(folderContent(), (QStringList { u"componi.dat"_s, u"componi.ini"_s }));
}

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "test_two_copies.moc"
