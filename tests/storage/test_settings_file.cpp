// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/settings_file.h"

#include "as_nobody.h"
#include "fifo_reader_probe.h"
#include "file_stands.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace {

const QString kProgramName = u"componi"_s;
const QString kSettingsFile = u"componi.ini"_s;
const QByteArray kStoredBytes
    = "[Opzioni]\nsuono=no\nscansione=2\nschermo_intero=si\nlettere=maiuscole\ncolori=contrasto\n";
const Settings kStored { false, milliseconds(2000), true, Settings::Letters::Capitals,
    Settings::Colours::HighContrast };

void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderContent(const QString& folder = u"."_s)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Settings)

// The settings file, as its fault table: what stands in its place, what
// the folder and the disk allow, and what the file holds. Every test runs in
// a fresh, empty working folder.
class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void writesAPlainTextFile();
    void readsWhatItWrote_data();
    void readsWhatItWrote();
    void readsWhatATeacherWrites_data();
    void readsWhatATeacherWrites();
    void damagedOrForeignContentGivesTheDefaults_data();
    void damagedOrForeignContentGivesTheDefaults();
    void onlyAFileOfItsOwnIsReadOrWritten_data();
    void onlyAFileOfItsOwnIsReadOrWritten();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void fullDiskKeepsTheOldFile();
    void secondsAsText_data();
    void secondsAsText();
    void secondsFromTextTakesOnlyItsOwnForm_data();
    void secondsFromTextTakesOnlyItsOwnForm();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
};

void TestSettingsFile::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void TestSettingsFile::cleanup()
{
    QDir::setCurrent(m_previousFolder);
    m_folder.reset();
}

void TestSettingsFile::writesAPlainTextFile()
{
    QCOMPARE(readSettings(kProgramName), Settings {});
    QCOMPARE(folderContent(), QStringList());
    QVERIFY(saveSettings(kProgramName, kStored));
    QCOMPARE(readBytes(kSettingsFile), kStoredBytes);
    QCOMPARE(folderContent(), QStringList { kSettingsFile });
}

void TestSettingsFile::readsWhatItWrote_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::newRow("defaults") << Settings {};
    QTest::newRow("chime off") << Settings { false, std::nullopt, false };
    QTest::newRow("full screen") << Settings { true, std::nullopt, true };
    QTest::newRow("shortest pace") << Settings { true, kShortestScanInterval, false };
    QTest::newRow("longest pace") << Settings { true, kLongestScanInterval, false };
    QTest::newRow("pace in thousandths") << Settings { true, milliseconds(1234), false };
    QTest::newRow("capitals") << Settings { true, std::nullopt, false, Settings::Letters::Capitals };
    QTest::newRow("high contrast") << Settings { true, std::nullopt, false, Settings::Letters::AsWritten,
        Settings::Colours::HighContrast };
    QTest::newRow("everything changed") << kStored;
}

void TestSettingsFile::readsWhatItWrote()
{
    QFETCH(Settings, settings);
    // Over an earlier file: the new content replaces it whole.
    QVERIFY(saveSettings(kProgramName, kStored));
    QVERIFY(saveSettings(kProgramName, settings));
    QCOMPARE(readSettings(kProgramName), settings);
    QCOMPARE(folderContent(), QStringList { kSettingsFile });
}

void TestSettingsFile::readsWhatATeacherWrites_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Settings>("settings");
    QTest::newRow("written by the program") << kStoredBytes << kStored;
    QTest::newRow("only the group") << QByteArray("[Opzioni]\n") << Settings {};
    QTest::newRow("one key, the others kept as they are")
        << QByteArray("[Opzioni]\nsuono=no\n") << Settings { false, std::nullopt, false };
    QTest::newRow("Windows line ends, blanks and comments") << QByteArray(
        "\r\n[Opzioni]\r\n# il suono\r\n; e la scansione\r\n  suono = no \r\n\r\nscansione=1.5\r\n")
                                                            << Settings { false, milliseconds(1500), false };
    QTest::newRow("a key of a later version is passed over") << QByteArray(
        "[Opzioni]\nmaiuscole=si\nschermo_intero=si\n") << Settings { true, std::nullopt, true };
    QTest::newRow("letters and colours as the program writes them by default")
        << QByteArray("[Opzioni]\nlettere=normali\ncolori=pesca\n") << Settings {};
    QTest::newRow("capitals alone") << QByteArray("[Opzioni]\nlettere=maiuscole\n")
                                    << Settings { true, std::nullopt, false, Settings::Letters::Capitals };
    QTest::newRow("the last of a key twice holds")
        << QByteArray("[Opzioni]\nsuono=no\nsuono=si\n") << Settings {};
}

void TestSettingsFile::readsWhatATeacherWrites()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Settings, settings);
    writeBytes(kSettingsFile, bytes);
    QCOMPARE(readSettings(kProgramName), settings);
    // Reading writes nothing.
    QCOMPARE(readBytes(kSettingsFile), bytes);
}

void TestSettingsFile::damagedOrForeignContentGivesTheDefaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const auto row = [](const char* name, const QByteArray& bytes) { QTest::newRow(name) << bytes; };
    row("empty", QByteArray());
    row("no group", "suono=no\n");
    row("another program's group", "[General]\nsuono=no\n");
    row("the group not first", "suono=no\n[Opzioni]\n");
    row("a line without =", "[Opzioni]\nsuono=no\nschermo intero\n");
    row("a key without name", "[Opzioni]\nsuono=no\n=si\n");
    row("chime neither si nor no", "[Opzioni]\nsuono=forse\nschermo_intero=si\n");
    row("chime in capitals", "[Opzioni]\nsuono=NO\n");
    row("full screen as a number", "[Opzioni]\nschermo_intero=1\n");
    row("letters neither normali nor maiuscole", "[Opzioni]\nsuono=no\nlettere=grandi\n");
    row("letters in capitals", "[Opzioni]\nsuono=no\nlettere=MAIUSCOLE\n");
    row("colours neither pesca nor contrasto", "[Opzioni]\nsuono=no\ncolori=nero\n");
    row("colours without a value", "[Opzioni]\nsuono=no\ncolori=\n");
    row("pace too short", "[Opzioni]\nsuono=no\nscansione=0,4\n");
    row("pace too long", "[Opzioni]\nsuono=no\nscansione=5,001\n");
    row("pace not a number", "[Opzioni]\nsuono=no\nscansione=veloce\n");
    row("pace with its unit", "[Opzioni]\nsuono=no\nscansione=2s\n");
    row("cut in the middle of a value", "[Opzioni]\nsuono=no\nscansione=");
    row("bytes that are no text", QByteArray("[Opzioni]\nsuono=no\n\xff\xfe\x00\x01", 24));
    row("a nul byte", QByteArray("[Opzioni]\nsuono=no\0\n", 20));
    row("UTF-16", QByteArray("\xff\xfe[\0O\0p\0z\0i\0o\0n\0i\0]\0\n\0", 22));
    row("larger than any settings file", "[Opzioni]\nsuono=no\n" + QByteArray(70 * 1024, '#') + '\n');
}

// No message and nothing written: the run goes on with the defaults, and the
// file is replaced only when a choice is made.
void TestSettingsFile::damagedOrForeignContentGivesTheDefaults()
{
    QFETCH(QByteArray, bytes);
    writeBytes(kSettingsFile, bytes);
    QCOMPARE(readSettings(kProgramName), Settings {});
    QCOMPARE(readBytes(kSettingsFile), bytes);
    QVERIFY(saveSettings(kProgramName, kStored));
    QCOMPARE(readSettings(kProgramName), kStored);
}

void TestSettingsFile::onlyAFileOfItsOwnIsReadOrWritten_data() { addStandRows(); }

// Whatever stands in the file's place is left as it is, and so is what it
// points to: the defaults hold, and a choice lasts for the run only.
void TestSettingsFile::onlyAFileOfItsOwnIsReadOrWritten()
{
    QFETCH(Stand, stand);
    QFETCH(QString, place);

    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QByteArray cannotMake
        = makeStand(stand, kSettingsFile, outside.path(), u"opzioni.ini"_s, kStoredBytes);
    if (cannotMake.startsWith("making a device node needs root"))
        QSKIP(cannotMake.constData());
    QVERIFY2(cannotMake.isEmpty(), cannotMake.constData());
    if (place == u"link")
        place = u"link to "_s + QFile::symLinkTarget(kSettingsFile);
    QCOMPARE(placeOf(kSettingsFile), place);
    const QStringList folderBefore = folderContent();
    const QStringList outsideBefore = folderContent(outside.path());

    Settings read;
    bool saved = true;
    {
        // A read that waited for a writer to open the FIFO would hold up the
        // program's start for ever.
        const std::unique_ptr<FifoReaderProbe> probe
            = stand == Stand::Fifo ? std::make_unique<FifoReaderProbe>(kSettingsFile) : nullptr;
        read = readSettings(kProgramName);
        saved = saveSettings(kProgramName, Settings { false, milliseconds(3000), true });
        if (probe)
            QVERIFY2(!probe->readerFound(), "the FIFO was opened for reading");
    }
    QCOMPARE(read, Settings {});
    QVERIFY(!saved);
    QCOMPARE(placeOf(kSettingsFile), place);
    QCOMPARE(folderContent(), folderBefore);
    QCOMPARE(folderContent(outside.path()), outsideBefore);
    if (stand == Stand::LinkOutside)
        QCOMPARE(readBytes(outside.filePath(kSettingsFile)), kStoredBytes);
    if (stand == Stand::LinkBeside)
        QCOMPARE(readBytes(u"opzioni.ini"_s), kStoredBytes);
    if (stand == Stand::LinkToDevice)
        QCOMPARE(placeOf(outside.filePath(u"null"_s)), u"character device"_s);
}

void TestSettingsFile::readOnlyFolder_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("saved");
    // A teacher's prepared folder where the pupil may write the file.
    QTest::newRow("with a writable settings file") << true << true;
    // Nowhere to put a file: the choices last for the run.
    QTest::newRow("without a settings file") << false << false;
}

// A folder the pupil may not make files in, with the levels file beside:
// the test drops to the user nobody for the read and the save.
void TestSettingsFile::readOnlyFolder()
{
    QFETCH(bool, withFile);
    QFETCH(bool, saved);
    const passwd* nobody = nobodyForDropping();
    if (!nobody)
        QSKIP("a user who lacks the folder's write permission is needed: the test drops from root to nobody");
    // The temporary folder is root's alone; nobody needs a way through it.
    QVERIFY(QFile::setPermissions(m_folder->path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
            | QFileDevice::ExeOther));
    QVERIFY(QDir().mkdir(u"classe"_s));
    QVERIFY(QDir::setCurrent(u"classe"_s));
    writeBytes(u"componi.dat"_s, " 3  2 \r\n");
    if (withFile) {
        writeBytes(kSettingsFile, kStoredBytes);
        QCOMPARE(chown(QFile::encodeName(kSettingsFile).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const QStringList before = folderContent();
    QVERIFY(QFile::setPermissions(u"."_s,
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::ExeOther));

    Settings read;
    bool written = !saved;
    bool folderTakesAFile = true;
    const Settings chosen { true, milliseconds(500), false };
    runAsNobody(*nobody, [&] {
        QFile probe(u"probe"_s);
        folderTakesAFile = probe.open(QIODevice::WriteOnly);
        read = readSettings(kProgramName);
        written = saveSettings(kProgramName, chosen);
    });
    QVERIFY2(!folderTakesAFile, "nobody may not make files in the folder");
    QCOMPARE(read, withFile ? kStored : Settings {});
    QCOMPARE(written, saved);
    QCOMPARE(readSettings(kProgramName), saved ? chosen : Settings {});
    QCOMPARE(folderContent(), before);
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 3  2 \r\n"));
    QVERIFY(QFile::setPermissions(
        u"."_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// On a small memory disk of the test's own (a tmpfs, which needs root),
// filled to the last byte: the save fails, the old file and the levels file
// beside it stay as they were, and no half-written file is left.
void TestSettingsFile::fullDiskKeepsTheOldFile()
{
    SmallDisk disk;
    if (const QString why = disk.mount(64); !why.isEmpty())
        QSKIP(qPrintable(why));
    const auto unmount = qScopeGuard([&disk] { QVERIFY(disk.unmount()); });
    writeBytes(u"componi.dat"_s, " 3  2 \r\n");
    QVERIFY(saveSettings(kProgramName, Settings { true, std::nullopt, true }));
    const QByteArray oldBytes = readBytes(kSettingsFile);
    QVERIFY2(SmallDisk::fill(u"filler"_s, 0), "the disk is full");

    QVERIFY(!saveSettings(kProgramName, Settings { false, milliseconds(4500), false }));
    QCOMPARE(readBytes(kSettingsFile), oldBytes);
    QCOMPARE(readSettings(kProgramName), (Settings { true, std::nullopt, true }));
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 3  2 \r\n"));
    QCOMPARE(folderContent(), (QStringList { u"componi.dat"_s, kSettingsFile, u"filler"_s }));

    // With room again the same save goes through.
    QVERIFY(QFile::remove(u"filler"_s));
    QVERIFY(saveSettings(kProgramName, Settings { false, milliseconds(4500), false }));
    QCOMPARE(readSettings(kProgramName), (Settings { false, milliseconds(4500), false }));
}

void TestSettingsFile::secondsAsText_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 500 << u"0,5"_s;
    QTest::newRow("whole") << 2000 << u"2"_s;
    QTest::newRow("and a half") << 1500 << u"1,5"_s;
    QTest::newRow("hundredths") << 1250 << u"1,25"_s;
    QTest::newRow("thousandths") << 4999 << u"4,999"_s;
}

// The pace is written as a teacher reads it, and reads back the same.
void TestSettingsFile::secondsAsText()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(secondsToText(milliseconds(ms)), text);
    QCOMPARE(secondsFromText(text), std::optional(milliseconds(ms)));
}

void TestSettingsFile::secondsFromTextTakesOnlyItsOwnForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms"); // -1: refused
    QTest::newRow("point") << u"1.5"_s << 1500;
    QTest::newRow("three digits each side") << u"999,999"_s << 999999;
    QTest::newRow("zeros") << u"000,000"_s << 0;
    QTest::newRow("one fraction digit is tenths") << u"0.1"_s << 100;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("point alone") << u"."_s << -1;
    QTest::newRow("nothing after the point") << u"1."_s << -1;
    QTest::newRow("nothing before the comma") << u",5"_s << -1;
    QTest::newRow("four whole digits") << u"1000"_s << -1;
    QTest::newRow("four fraction digits") << u"1,2345"_s << -1;
    QTest::newRow("two points") << u"1.2.3"_s << -1;
    QTest::newRow("comma then point") << u"1,2.3"_s << -1;
    QTest::newRow("point then comma") << u"1.2,3"_s << -1;
    QTest::newRow("sign") << u"+1"_s << -1;
    QTest::newRow("minus") << u"-1"_s << -1;
    QTest::newRow("blank before") << u" 1"_s << -1;
    QTest::newRow("blank after") << u"1 "_s << -1;
    QTest::newRow("exponent") << u"1e3"_s << -1;
    QTest::newRow("digits of another script") << u"\u0663"_s << -1;
    QTest::newRow("full-width digit") << u"\uff11"_s << -1;
}

// The pace a teacher writes: up to three digits of seconds, and up to three
// of thousandths after a point or a comma; anything else is refused.
void TestSettingsFile::secondsFromTextTakesOnlyItsOwnForm()
{
    QFETCH(QString, text);
    QFETCH(int, ms);
    const std::optional<milliseconds> expected = ms < 0 ? std::nullopt : std::optional(milliseconds(ms));
    QCOMPARE(secondsFromText(text), expected);
}

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
