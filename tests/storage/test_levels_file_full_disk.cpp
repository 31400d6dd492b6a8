// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/levels_file.h"

#include "state/program_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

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

// Whether one more byte still finds room on the disk of the working folder.
bool oneMoreByteFits()
{
    QFile probe(u"probe"_s);
    const bool fits = probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) == 1;
    probe.remove();
    return fits;
}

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
    void fillTheDisk();

    std::unique_ptr<QTemporaryDir> m_mountPoint;
    bool m_mounted = false;
    QString m_previousFolder;
};

void TestLevelsFileFullDisk::init()
{
    if (geteuid() != 0)
        QSKIP("a full disk is simulated with a tmpfs of 64 KiB, and only root may mount it");
    m_mountPoint = std::make_unique<QTemporaryDir>();
    QVERIFY(m_mountPoint->isValid());
    const QByteArray target = QFile::encodeName(m_mountPoint->path());
    if (mount("componi-full-disk", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
            "size=64k,mode=0700")
        != 0) {
        const QByteArray reason
            = "mounting a tmpfs is not permitted here: " + QByteArray(std::strerror(errno));
        QSKIP(reason.constData());
    }
    m_mounted = true;
    m_previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_mountPoint->path()));
}

void TestLevelsFileFullDisk::cleanup()
{
    if (m_mounted) {
        QDir::setCurrent(m_previousFolder);
        QCOMPARE(umount(QFile::encodeName(m_mountPoint->path()).constData()), 0);
        m_mounted = false;
    }
    m_mountPoint.reset();
}

// Writes the filler unbuffered, in pages and then byte by byte, until the
// disk refuses even one byte.
void TestLevelsFileFullDisk::fillTheDisk()
{
    QFile filler(kFiller);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) { }
    while (filler.write("f", 1) == 1) { }
    filler.close();
    QVERIFY2(!oneMoreByteFits(), "the disk is full");
}

void TestLevelsFileFullDisk::failedSaveKeepsTheOldFile()
{
    QVERIFY(SalvaLivelli(stateWithLevels(3, 2)));
    const QByteArray oldBytes = readBytes(kLevelsFile);
    QCOMPARE(oldBytes, QByteArray(" 3  2 \r\n"));
    fillTheDisk();

    QVERIFY(!SalvaLivelli(stateWithLevels(12, 1)));
    QCOMPARE(readBytes(kLevelsFile), oldBytes);
    // No half-written replacement is left behind to take the space.
    QCOMPARE(folderContent(), (QStringList { kLevelsFile, kFiller }));

    // With room again the same save goes through.
    QVERIFY(QFile::remove(kFiller));
    QVERIFY(SalvaLivelli(stateWithLevels(12, 1)));
    QCOMPARE(readBytes(kLevelsFile), QByteArray(" 12  1 \r\n"));
}

void TestLevelsFileFullDisk::fallBackOnAFullDiskKeepsTheValuesInMemory()
{
    const QByteArray unreadable = "livello tre\r\n";
    {
        QFile file(kLevelsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(unreadable), unreadable.size());
    }
    fillTheDisk();

    ProgramState s = stateWithLevels(3, 2);
    QVERIFY(!LeggiLivelli(s, kProgramName));
    QCOMPARE(s.intLivello, qint16(1));
    QCOMPARE(s.intCifre, qint16(1));
    QCOMPARE(readBytes(kLevelsFile), unreadable);
    QCOMPARE(folderContent(), (QStringList { kLevelsFile, kFiller }));
}

QTEST_GUILESS_MAIN(TestLevelsFileFullDisk)
#include "test_levels_file_full_disk.moc"
