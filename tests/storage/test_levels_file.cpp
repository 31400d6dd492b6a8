// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/levels_file.h"

#include "as_nobody.h"
#include "fifo_reader_probe.h"
#include "file_stands.h"
#include "state/program_state.h"
#include "working_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Puts bytes or an odd object in place of componi.dat, calls LeggiLivelli and SalvaLivelli on a
// ProgramState, and compares the returned bool, the two numbers in memory and the bytes left on
// disk. QtTest calls init before and cleanup after each test function, once per data row, so a row
// finds nothing left by the one before. A function ending in _data fills the table that the test
// of the same name fetches from. File names are relative, so they resolve in the working folder
// that init sets up. The later tests set up places where reading, replacing or creating the file
// is refused, one of them as another user.
const QString kProgramName = u"componi"_s;
// A number of zero or more has a blank where a minus would stand, and one blank follows each
// number; two such prints and CR LF make these 8 bytes.
const QByteArray kFallbackBytes = " 1  1 \r\n";

// SalvaLivelli takes no program name, so the state has to carry it; LeggiLivelli gets it as an
// argument as well.
ProgramState stateOfThisProgram()
{
    ProgramState s;
    s.strNomeEseguibile = kProgramName;
    return s;
}

} // namespace

// Every test runs in a fresh, empty working folder.
class TestLevelsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartCreatesTheFile();
    void readsTheStoredLevels_data();
    void readsTheStoredLevels();
    void unreadableFileFallsBackAndIsRewritten_data();
    void unreadableFileFallsBackAndIsRewritten();
    void writesTheIntegerPrintForm_data();
    void writesTheIntegerPrintForm();
    void saveReplacesTheWholeContent();
    void saveWritesOnlyItsChoice_data();
    void saveWritesOnlyItsChoice();
    void writtenLevelsReadBack();
    void levelsFileThatIsAFolderKeepsTheValuesInMemory();
    void folderThatIsAFileKeepsTheValuesInMemory();
    void onlyAFileOfItsOwnIsReadOrWritten_data();
    void onlyAFileOfItsOwnIsReadOrWritten();
    void readOnlyFolderWithAWritableFileIsWrittenInPlace();

private:
    // QtTest runs all the tests on one object, so the folder sits in an optional that can be
    // filled and emptied between them.
    std::optional<WorkingFolder> m_folder;
};

// A failed check here makes QtTest pass over the test function, so no test writes into a folder
// that was not made.
void TestLevelsFile::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
}

// QtTest calls this after a failed test too, so the folder goes away even when a check returned
// early.
void TestLevelsFile::cleanup() { m_folder.reset(); }

void TestLevelsFile::firstStartCreatesTheFile()
{
    ProgramState s = stateOfThisProgram();
    // False means that no values were read, not that nothing was done: the same call leaves the
    // file with the fallback values behind.
    QVERIFY(!LeggiLivelli(s, kProgramName));
    QCOMPARE(s.intLivello, qint16(1));
    QCOMPARE(s.intCifre, qint16(1));
    QCOMPARE(readBytes(u"componi.dat"_s), kFallbackBytes);
}

// The numbers travel as int and are narrowed to qint16 in the test, since QFETCH must name the
// very type of the column.
void TestLevelsFile::readsTheStoredLevels_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("livello");
    QTest::addColumn<int>("cifre");

    QTest::newRow("as the program writes it") << QByteArray(" 3  2 \r\n") << 3 << 2;
    QTest::newRow("single blank, no line end") << QByteArray("3 2") << 3 << 2;
    QTest::newRow("seventh unit system written by hand") << QByteArray("7 1\r\n") << 7 << 1;
    QTest::newRow("many blanks and tabs") << QByteArray("   3 \t   2   \n") << 3 << 2;
    QTest::newRow("comma separator") << QByteArray("3,2\r\n") << 3 << 2;
    QTest::newRow("comma between blanks") << QByteArray("3 , 2") << 3 << 2;
    QTest::newRow("quoted fields") << QByteArray("\"3\",\"2\"\r\n") << 3 << 2;
    QTest::newRow("quoted fields with blanks") << QByteArray("\" 3 \"  \"2\"") << 3 << 2;
    QTest::newRow("one value per line") << QByteArray("3\r\n2\r\n") << 3 << 2;
    // The content holds a nul byte, so its length of 19 is given; without it QByteArray would stop
    // at the nul and drop the last two bytes.
    QTest::newRow("anything after the second field is ignored")
        << QByteArray("3 2 junk, 99\r\nxyz\0\xff", 19) << 3 << 2;
    QTest::newRow("level outside the known systems is kept") << QByteArray("13 5") << 13 << 5;
    QTest::newRow("negative values are kept") << QByteArray("-1 +2") << -1 << 2;
    QTest::newRow("16-bit limits") << QByteArray("32767 -32768") << 32767 << -32768;
    // The comma separates, so this gives 3 and 5, and the x is a third field that nobody looks at.
    QTest::newRow("a decimal comma splits two fields") << QByteArray("3,5 x") << 3 << 5;
    QTest::newRow("leading zeros") << QByteArray("003 02") << 3 << 2;
    QTest::newRow("thousands of blanks before the values") << QByteArray(5000, ' ') + "3 2" << 3 << 2;
    // About 1.5 MiB lie between the two values, still less than the gap of 4 MiB at which the
    // table of unreadable files expects the fallback.
    QTest::newRow("a megabyte of blanks and line ends between the values")
        << "3" + QByteArray(1 << 20, ' ') + "\r\n\r\n" + QByteArray(1 << 19, '\t') + "2" << 3 << 2;
}

void TestLevelsFile::readsTheStoredLevels()
{
    QFETCH(QByteArray, content);
    QFETCH(int, livello);
    QFETCH(int, cifre);

    writeBytes(u"componi.dat"_s, content);
    ProgramState s = stateOfThisProgram();
    QVERIFY(LeggiLivelli(s, kProgramName));
    QCOMPARE(s.intLivello, qint16(livello));
    QCOMPARE(s.intCifre, qint16(cifre));
    // A successful read must not tidy the file: "3,2" stays as it was typed and is not turned into
    // the printed form.
    QCOMPARE(readBytes(u"componi.dat"_s), content);
}

// In these rows one bad field is enough to lose both values: "3 40000" does not keep its good 3.
void TestLevelsFile::unreadableFileFallsBackAndIsRewritten_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("blanks and line ends only") << QByteArray("  \r\n \r\n");
    QTest::newRow("one value only") << QByteArray("3\r\n");
    QTest::newRow("one value and a comma") << QByteArray("3,");
    // The empty field counts as the second one, so the 2 is a third field and does not fill the
    // gap.
    QTest::newRow("empty field between commas") << QByteArray("3,,2");
    QTest::newRow("words") << QByteArray("livello due");
    QTest::newRow("digits followed by letters") << QByteArray("3x 2");
    // A point does not separate fields as a comma does, so "3.5" is one field and no whole number.
    QTest::newRow("decimal value") << QByteArray("3.5 2");
    // Narrowed without a range check, 40000 would turn into -25536 in 16 bits and pass for a
    // level.
    QTest::newRow("beyond 16 bits") << QByteArray("40000 1");
    QTest::newRow("second value beyond 16 bits") << QByteArray("3 40000");
    QTest::newRow("below 16 bits") << QByteArray("-32769 1");
    QTest::newRow("huge number") << QByteArray("99999999999999999999999 1");
    QTest::newRow("sign alone") << QByteArray("- 1");
    QTest::newRow("empty quotes") << QByteArray("\"\" 2");
    QTest::newRow("unclosed quote") << QByteArray("\"3 2");
    QTest::newRow("binary bytes") << QByteArray("\x00\xff\x03 \x02\r\n", 7);
    // The literal is split because a hex escape takes in every hex digit after it: "\xbf3" would
    // be read as one escape.
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf"
                                                   "3 2");
    // The 2 stands at offset 4194305, just past 4 MiB, and must not be found.
    QTest::newRow("second value past 4 MiB") << "3" + QByteArray(4 << 20, ' ') + "2";
}

void TestLevelsFile::unreadableFileFallsBackAndIsRewritten()
{
    QFETCH(QByteArray, content);

    writeBytes(u"componi.dat"_s, content);
    ProgramState s = stateOfThisProgram();
    // Starts away from 1 and 1, so that the values checked below can come only from the fallback
    // and not from what the state held before.
    s.intLivello = 3;
    s.intCifre = 2;
    QVERIFY(!LeggiLivelli(s, kProgramName));
    QCOMPARE(s.intLivello, qint16(1));
    QCOMPARE(s.intCifre, qint16(1));
    QCOMPARE(readBytes(u"componi.dat"_s), kFallbackBytes);
}

// Shows the sign's place: 12 and 2 give " 12 " and " 2 ", while -5 puts its minus where the blank
// would be.
void TestLevelsFile::writesTheIntegerPrintForm_data()
{
    QTest::addColumn<int>("livello");
    QTest::addColumn<int>("cifre");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("level 2, one digit") << 2 << 1 << QByteArray(" 2  1 \r\n");
    QTest::newRow("level 12, two digits") << 12 << 2 << QByteArray(" 12  2 \r\n");
    QTest::newRow("zero") << 0 << 0 << QByteArray(" 0  0 \r\n");
    QTest::newRow("negative") << -5 << 1 << QByteArray("-5  1 \r\n");
    QTest::newRow("16-bit limits") << 32767 << -32768 << QByteArray(" 32767 -32768 \r\n");
}

void TestLevelsFile::writesTheIntegerPrintForm()
{
    QFETCH(int, livello);
    QFETCH(int, cifre);
    QFETCH(QByteArray, bytes);

    ProgramState s = stateOfThisProgram();
    s.intLivello = qint16(livello);
    s.intCifre = qint16(cifre);
    // The folder has no levels file yet, so there is nothing to keep: both numbers come from the
    // state although the choice names one.
    QVERIFY(SalvaLivelli(s, LevelsChoice::UnitSystem));
    QCOMPARE(readBytes(u"componi.dat"_s), bytes);
}

// The new content is 8 bytes against the 1000 before, so a save that wrote over the start without
// cutting the rest would leave a tail of x. Those bytes hold no levels either, which is why both
// values of the state are written.
void TestLevelsFile::saveReplacesTheWholeContent()
{
    writeBytes(u"componi.dat"_s, QByteArray(1000, 'x'));
    ProgramState s = stateOfThisProgram();
    s.intLivello = 3;
    s.intCifre = 2;
    QVERIFY(SalvaLivelli(s, LevelsChoice::UnitSystem));
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 3  2 \r\n"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { u"componi.dat"_s });
}

void TestLevelsFile::saveWritesOnlyItsChoice_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QByteArray>("bytes");

    // This copy holds level 2 with one digit; the file, what another copy
    // saved since.
    const int unitSystem = int(LevelsChoice::UnitSystem);
    // The choice goes through the table as an int and is cast back to LevelsChoice in the test.
    const int digits = int(LevelsChoice::Digits);
    // The state holds 2 and 1, the file 3 and 2: the chosen 2 comes from the state, the other 2
    // from the file.
    QTest::newRow("the unit system, the other copy's digits kept")
        << QByteArray(" 3  2 \r\n") << unitSystem << QByteArray(" 2  2 \r\n");
    // The other way round: 3 stays from the file and the chosen 1 comes from the state.
    QTest::newRow("the digits, the other copy's unit system kept")
        << QByteArray(" 3  2 \r\n") << digits << QByteArray(" 3  1 \r\n");
    // The value kept is carried over as a number, not as text, so the comma form becomes the
    // printed form.
    QTest::newRow("written by hand") << QByteArray("7,2") << digits << QByteArray(" 7  1 \r\n");
    // With no readable pair in the file there is no other value to keep, so the state supplies
    // both, whichever was chosen.
    QTest::newRow("unreadable: both values of this copy")
        << QByteArray("livello tre") << digits << QByteArray(" 2  1 \r\n");
    QTest::newRow("one value only: both values of this copy")
        << QByteArray("3") << unitSystem << QByteArray(" 2  1 \r\n");
}

void TestLevelsFile::saveWritesOnlyItsChoice()
{
    QFETCH(QByteArray, content);
    QFETCH(int, choice);
    QFETCH(QByteArray, bytes);

    writeBytes(u"componi.dat"_s, content);
    ProgramState s = stateOfThisProgram();
    s.intLivello = 2;
    s.intCifre = 1;
    QVERIFY(SalvaLivelli(s, LevelsChoice(choice)));
    QCOMPARE(readBytes(u"componi.dat"_s), bytes);
    // Hidden is in the filter so that a temporary file whose name starts with a dot would show up
    // here too.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { u"componi.dat"_s });
}

// Reading goes into a second state, so that the numbers compared must have come through the file.
// From the second round on the save finds the file of the round before and replaces its level.
void TestLevelsFile::writtenLevelsReadBack()
{
    for (const qint16 livello : { 1, 2, 3, 12, -32768, 32767 }) {
        ProgramState written = stateOfThisProgram();
        written.intLivello = livello;
        written.intCifre = 2;
        QVERIFY(SalvaLivelli(written, LevelsChoice::UnitSystem));
        ProgramState read = stateOfThisProgram();
        QVERIFY(LeggiLivelli(read, kProgramName));
        QCOMPARE(read.intLivello, livello);
        QCOMPARE(read.intCifre, qint16(2));
    }
}

void TestLevelsFile::levelsFileThatIsAFolderKeepsTheValuesInMemory()
{
    // A folder in the file's place can be neither read nor replaced, even by root.
    QVERIFY(QDir().mkdir(u"componi.dat"_s));
    // The file inside keeps the folder from being empty, so a save that tried to remove the folder
    // and put a file there could not do so unnoticed.
    writeBytes(u"componi.dat/keep.txt"_s, "kept");
    ProgramState s = stateOfThisProgram();
    QVERIFY(!LeggiLivelli(s, kProgramName));
    QCOMPARE(s.intLivello, qint16(1));
    QCOMPARE(s.intCifre, qint16(1));

    // Changed after the fallback to 1, so that the check after the failed save can tell a kept
    // value from a reset one.
    s.intLivello = 3;
    QVERIFY(!SalvaLivelli(s, LevelsChoice::UnitSystem));
    QCOMPARE(s.intLivello, qint16(3));
    QVERIFY(QFileInfo(u"componi.dat"_s).isDir());
    QCOMPARE(readBytes(u"componi.dat/keep.txt"_s), QByteArray("kept"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { u"componi.dat"_s });
}

void TestLevelsFile::folderThatIsAFileKeepsTheValuesInMemory()
{
    writeBytes(u"blocker"_s, "not a folder");
    ProgramState s;
    // The path goes through a plain file as if it were a folder, so nothing can be opened or
    // created there, whatever the user's permissions.
    s.strNomeEseguibile = u"blocker/componi"_s;
    QVERIFY(!LeggiLivelli(s, s.strNomeEseguibile));
    QCOMPARE(s.intLivello, qint16(1));
    QCOMPARE(s.intCifre, qint16(1));

    s.intLivello = 2;
    s.intCifre = 2;
    QVERIFY(!SalvaLivelli(s, LevelsChoice::UnitSystem));
    QCOMPARE(s.intLivello, qint16(2));
    QCOMPARE(readBytes(u"blocker"_s), QByteArray("not a folder"));
}

void TestLevelsFile::onlyAFileOfItsOwnIsReadOrWritten_data() { addStandRows(); }

// Whatever stands in the file's place is left as it is, and so is what it
// points to: the values fall back to 1 and 1 and later ones stay in memory.
void TestLevelsFile::onlyAFileOfItsOwnIsReadOrWritten()
{
    QFETCH(Stand, stand);
    QFETCH(QString, place);

    // A second folder for what lies out of reach of the working folder, such as the target of a
    // link; it is compared before and after as well.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    // An empty answer means that the object was made; otherwise the text is the reason why not.
    const QByteArray cannotMake
        = makeStand(stand, u"componi.dat"_s, outside.path(), u"livelli.dat"_s, " 3  2 \r\n");
    // Lack of root for a device node skips the row; with another reason the check below fails the
    // test.
    if (cannotMake.startsWith("making a device node needs root"))
        QSKIP(cannotMake.constData());
    QVERIFY2(cannotMake.isEmpty(), cannotMake.constData());
    // The table cannot know a link's target, as the outside folder gets its path only now, so the
    // expected text is completed from the link itself.
    if (place == u"link")
        place = u"link to "_s + QFile::symLinkTarget(u"componi.dat"_s);
    QCOMPARE(placeOf(u"componi.dat"_s), place);
    // QDir leaves FIFOs, sockets and device files out of a listing unless System is asked for, and
    // here they are what is being watched.
    const QStringList folderBefore = QDir().entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const QStringList outsideBefore
        = QDir(outside.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    ProgramState s = stateOfThisProgram();
    s.intLivello = 3;
    s.intCifre = 2;
    // Both results start as the opposite of what is expected, so that only the calls themselves
    // can make the checks pass.
    bool read = true;
    bool saved = true;
    {
        // A read that waited for a writer to open the FIFO would hold up the
        // start window for ever.
        const std::unique_ptr<FifoReaderProbe> probe
            = stand == Stand::Fifo ? std::make_unique<FifoReaderProbe>(u"componi.dat"_s) : nullptr;
        read = LeggiLivelli(s, kProgramName);
        // The read has just set 1 and 1. With 2 put in here, the state must end as 2 and 1: the
        // first survives the failed save, the second comes from the fallback.
        s.intLivello = 2;
        saved = SalvaLivelli(s, LevelsChoice::UnitSystem);
        if (probe)
            QVERIFY2(!probe->readerFound(), "the FIFO was opened for reading");
    }
    QVERIFY(!read);
    QVERIFY(!saved);
    QCOMPARE(s.intLivello, qint16(2));
    QCOMPARE(s.intCifre, qint16(1));

    QCOMPARE(placeOf(u"componi.dat"_s), place);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), folderBefore);
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        outsideBefore);
    // The link's target held good levels, 3 and 2. Neither the failed read nor the failed save may
    // have touched them through the link.
    if (stand == Stand::LinkOutside)
        QCOMPARE(readBytes(outside.filePath(u"componi.dat"_s)), QByteArray(" 3  2 \r\n"));
    if (stand == Stand::LinkBeside)
        QCOMPARE(readBytes(u"livelli.dat"_s), QByteArray(" 3  2 \r\n"));
    // Looks at the device at the far end: it must not have been swapped for a plain file.
    if (stand == Stand::LinkToDevice)
        QCOMPARE(placeOf(outside.filePath(u"null"_s)), u"character device"_s);
}

// A teacher's prepared folder: the pupil may not make files in it, but may
// write the levels file. The test drops to the user nobody for the save
// (root may write anywhere), and back to root afterwards.
void TestLevelsFile::readOnlyFolderWithAWritableFileIsWrittenInPlace()
{
    // Null means that the test cannot change its user here, and without that the folder's
    // permissions would not hold it back.
    const passwd* nobody = nobodyForDropping();
    if (!nobody)
        QSKIP("a user who lacks the folder's write permission is needed: the test drops from root to nobody");
    QVERIFY(m_folder->enterSubfolderForNobody(u"classe"_s));
    writeBytes(u"componi.dat"_s, " 3  2 \r\n");
    // Giving a file away needs root, so this comes before the switch of user. The file then
    // belongs to nobody, who may write it.
    QCOMPARE(chown("componi.dat", nobody->pw_uid, nobody->pw_gid), 0);
    // No one gets the write permission, so a new file cannot be made beside the old one and
    // renamed over it; writing into the existing file is the way left.
    QVERIFY(QFile::setPermissions(u"."_s,
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::ExeOther));

    ProgramState s = stateOfThisProgram();
    // These start opposite to what is expected, so a body that never ran would fail the checks.
    bool read = false;
    bool saved = false;
    bool folderTakesAFile = true;
    // Results are only stored in here and checked after the return to root: a failing QVERIFY
    // would leave just the lambda, and the test would go on.
    runAsNobody(*nobody, [&] {
        // Proves that the permission is really missing. If this file could be made, the save might
        // have replaced the levels file and the test would show nothing.
        QFile probe(u"probe"_s);
        folderTakesAFile = probe.open(QIODevice::WriteOnly);
        read = LeggiLivelli(s, kProgramName);
        // The read gave 3 and 2; with 12 put in, the file must become 12 and 2, the digits staying
        // as they were.
        s.intLivello = 12;
        saved = SalvaLivelli(s, LevelsChoice::UnitSystem);
    });
    QVERIFY2(!folderTakesAFile, "nobody may not make files in the folder");
    QVERIFY(read);
    QCOMPARE(s.intCifre, qint16(2));
    QVERIFY(saved);
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 12  2 \r\n"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { u"componi.dat"_s });
    // Anyone but root needs the write permission back before the folder's entries can be removed.
    QVERIFY(QFile::setPermissions(
        u"."_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// Makes a main without an application object, so code called from these tests cannot count on one
// or on its event loop.
QTEST_APPLESS_MAIN(TestLevelsFile)
#include "test_levels_file.moc"
