// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/levels_file.h"

#include "state/program_state.h"

#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kProgramName = u"componi"_s;
const QString kLevelsFile = u"componi.dat"_s;
const QString kFiller = u"filler"_s;

QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProgramState stateWithLevels(int livello, int cifre)
{
    ProgramState s;
    s.strNomeEseguibile = kProgramName;
    s.intLivello = qint16(livello);
    s.intCifre = qint16(cifre);
    return s;
}

QStringList folderContent() { return QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }

} // namespace

// Each test works in a small memory disk of its own (a tmpfs mounted on a
// temporary folder, which needs root), holding the levels file and a filler
// file that takes every byte left.
class TestLevelsFileFullDisk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void failedSaveKeepsTheOldFile();
    void fallBackOnAFullDiskKeepsTheValuesInMemory();

private:
    SmallDisk m_disk;
};

void TestLevelsFileFullDisk::init()
{
    if (const QString why = m_disk.mount(64); !why.isEmpty())
        QSKIP(qPrintable(why));
}

void TestLevelsFileFullDisk::cleanup() { QVERIFY(m_disk.unmount()); }

void TestLevelsFileFullDisk::failedSaveKeepsTheOldFile()
{
    QVERIFY(SalvaLivelli(stateWithLevels(3, 2), LevelsChoice::UnitSystem));
    const QByteArray oldBytes = readBytes(kLevelsFile);
    QCOMPARE(oldBytes, QByteArray(" 3  2 \r\n"));
    QVERIFY2(SmallDisk::fill(kFiller, 0), "the disk is full");

    QVERIFY(!SalvaLivelli(stateWithLevels(12, 1), LevelsChoice::UnitSystem));
    QCOMPARE(readBytes(kLevelsFile), oldBytes);
    // No half-written replacement is left behind to take the space.
    QCOMPARE(folderContent(), (QStringList { kLevelsFile, kFiller }));

    // With room again the same save goes through.
    QVERIFY(QFile::remove(kFiller));
    QVERIFY(SalvaLivelli(stateWithLevels(12, 1), LevelsChoice::UnitSystem));
    QCOMPARE(readBytes(kLevelsFile), QByteArray(" 12  2 \r\n"));
}

void TestLevelsFileFullDisk::fallBackOnAFullDiskKeepsTheValuesInMemory()
{
    const QByteArray unreadable = "livello tre\r\n";
    {
        QFile file(kLevelsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(unreadable), unreadable.size());
    }
    QVERIFY2(SmallDisk::fill(kFiller, 0), "the disk is full");

    ProgramState s = stateWithLevels(3, 2);
    QVERIFY(!LeggiLivelli(s, kProgramName));
    QCOMPARE(s.intLivello, qint16(1));
    QCOMPARE(s.intCifre, qint16(1));
    QCOMPARE(readBytes(kLevelsFile), unreadable);
    QCOMPARE(folderContent(), (QStringList { kLevelsFile, kFiller }));
}

QTEST_GUILESS_MAIN(TestLevelsFileFullDisk)
#include "test_levels_file_full_disk.moc"
