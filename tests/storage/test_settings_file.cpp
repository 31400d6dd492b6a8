// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/settings_file.h"

#include "as_nobody.h"
#include "fifo_reader_probe.h"
#include "file_stands.h"
#include "small_disk.h"
#include "working_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace {

// Checks how the settings are read from componi.ini, how a changed choice is written back, and how
// a pace in seconds turns into text and back. The tests prepare bytes, permissions or a full disk,
// call readSettings or readSettingsFile and saveSettings, and compare the settings, the notes and
// the exact bytes of the file. saveSettings takes two Settings, the one known before and the one
// chosen, and their differences decide which keys are written. Most cases are rows of a _data
// function, and init gives every row its own working folder, where the relative file names
// resolve.
const QString kProgramName = u"componi"_s;
const QString kSettingsFile = u"componi.ini"_s;
// The five keys in the order in which a save into a new file puts them. The bytes and kStored
// describe the same choices, so a change to one needs the same change to the other.
const QByteArray kStoredBytes
    = "[Opzioni]\nsuono=no\nscansione=2\nschermo_intero=si\nlettere=maiuscole\ncolori=contrasto\n";
// In the order of the keys above: sound off, a pace of 2000 ms, full screen on, capitals, high
// contrast. Each differs from its default, so a save that starts from the defaults writes all
// five.
const Settings kStored { false, milliseconds(2000), true, Settings::Letters::Capitals,
    Settings::Colours::HighContrast };

} // namespace

// Lets Settings be a column type of the test tables. It has to stand outside the unnamed
// namespace, as the macro specialises a template of Qt's at global scope.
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
    void eachSlipCostsItsLineAlone_data();
    void eachSlipCostsItsLineAlone();
    void notesTellWhatCountsForNothing_data();
    void notesTellWhatCountsForNothing();
    void aSaveChangesOnlyItsKey_data();
    void aSaveChangesOnlyItsKey();
    void aSaveKeepsWhatAnotherCopySaved();
    void aFileLargerThanAnySettingsFileIsLeftAlone();
    void onlyAFileOfItsOwnIsReadOrWritten_data();
    void onlyAFileOfItsOwnIsReadOrWritten();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void stickyFolderWithAnotherUsersFile();
    void fullDiskKeepsTheOldFile();
    void secondsAsText_data();
    void secondsAsText();
    void secondsFromTextTakesOnlyItsOwnForm_data();
    void secondsFromTextTakesOnlyItsOwnForm();

private:
    // One test object serves all the tests, so the folder is built anew by init and destroyed by
    // cleanup instead of living as long as the object.
    std::optional<WorkingFolder> m_folder;
};

// When the check fails, QtTest does not run the test function, and nothing is read or written
// outside a proper folder.
void TestSettingsFile::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
}

void TestSettingsFile::cleanup() { m_folder.reset(); }

void TestSettingsFile::writesAPlainTextFile()
{
    // A missing file gives the defaults and is not created, unlike the levels file, which its
    // first read writes.
    QCOMPARE(readSettings(kProgramName), Settings {});
    QCOMPARE(folderContent(), QStringList());
    QVERIFY(saveSettings(kProgramName, Settings {}, kStored));
    QCOMPARE(readBytes(kSettingsFile), kStoredBytes);
    QCOMPARE(folderContent(), QStringList { kSettingsFile });
    // A choice of one key in a new file writes that key alone.
    QVERIFY(QFile::remove(kSettingsFile));
    // Only the sound differs between the two Settings; the other four keys hold their defaults and
    // are left out of the file.
    QVERIFY(saveSettings(kProgramName, Settings {}, Settings { false, std::nullopt, false }));
    QCOMPARE(readBytes(kSettingsFile), QByteArray("[Opzioni]\nsuono=no\n"));
}

void TestSettingsFile::readsWhatItWrote_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::newRow("defaults") << Settings {};
    QTest::newRow("chime off") << Settings { false, std::nullopt, false };
    QTest::newRow("full screen") << Settings { true, std::nullopt, true };
    // This row and the next use the very ends of the range, which must still be accepted when read
    // back.
    QTest::newRow("shortest pace") << Settings { true, kShortestScanInterval, false };
    QTest::newRow("longest pace") << Settings { true, kLongestScanInterval, false };
    // Needs three digits after the comma, 1,234, so a pace rounded to tenths or hundredths would
    // not read back the same.
    QTest::newRow("pace in thousandths") << Settings { true, milliseconds(1234), false };
    QTest::newRow("capitals") << Settings { true, std::nullopt, false, Settings::Letters::Capitals };
    QTest::newRow("high contrast") << Settings { true, std::nullopt, false, Settings::Letters::AsWritten,
        Settings::Colours::HighContrast };
    QTest::newRow("everything changed") << kStored;
}

// The first save sets all five keys away from their defaults. The second must then bring back
// those the row leaves at default: in the row "defaults" all five change again, in "everything
// changed" none does and the file stays.
void TestSettingsFile::readsWhatItWrote()
{
    QFETCH(Settings, settings);
    // Over an earlier file, each key that changed.
    QVERIFY(saveSettings(kProgramName, Settings {}, kStored));
    QVERIFY(saveSettings(kProgramName, kStored, settings));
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
    // The pace may be typed with a point, although the program writes it with a comma.
    QTest::newRow("Windows line ends, blanks and comments") << QByteArray(
        "\r\n[Opzioni]\r\n# il suono\r\n; e la scansione\r\n  suono = no \r\n\r\nscansione=1.5\r\n")
                                                            << Settings { false, milliseconds(1500), false };
    QTest::newRow("a key of a later version is passed over") << QByteArray(
        "[Opzioni]\nmaiuscole=si\nschermo_intero=si\n") << Settings { true, std::nullopt, true };
    // The defaults have written names too, so a file that spells them out reads the same as one
    // that leaves them out.
    QTest::newRow("letters and colours as the program writes them by default")
        << QByteArray("[Opzioni]\nlettere=normali\ncolori=pesca\n") << Settings {};
    QTest::newRow("capitals alone") << QByteArray("[Opzioni]\nlettere=maiuscole\n")
                                    << Settings { true, std::nullopt, false, Settings::Letters::Capitals };
    // The second line wins: off, then on, which is the default again.
    QTest::newRow("the last of a key twice holds")
        << QByteArray("[Opzioni]\nsuono=no\nsuono=si\n") << Settings {};
}

// Only the settings are compared here; which lines get a note is the matter of
// eachSlipCostsItsLineAlone.
void TestSettingsFile::readsWhatATeacherWrites()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Settings, settings);
    writeBytes(kSettingsFile, bytes);
    QCOMPARE(readSettings(kProgramName), settings);
    // Reading writes nothing.
    QCOMPARE(readBytes(kSettingsFile), bytes);
}

// This and the two constants below each differ from the defaults in one value. A row that expects
// one of them therefore shows that its one line was read and that the faulty lines changed
// nothing.
const Settings kContrast { true, std::nullopt, false, Settings::Letters::AsWritten,
    Settings::Colours::HighContrast };
const Settings kChimeOff { false, std::nullopt, false };
const Settings kFullScreen { true, std::nullopt, true };

void TestSettingsFile::eachSlipCostsItsLineAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Settings>("settings");
    // The lines (from 1) a note tells of; 0 for the file as a whole.
    QTest::addColumn<QList<int>>("noted");
    // A row that leaves out the last argument expects an empty list, so it also checks that its
    // file causes no note.
    const auto row = [](const char* name, const QByteArray& bytes, const Settings& settings,
                         const QList<int>& noted = {}) { QTest::newRow(name) << bytes << settings << noted; };

    row("a comment above the group", "; classe 3B\n# anno 2026\n[Opzioni]\ncolori=contrasto\n", kContrast);
    row("sì with its accent", "[Opzioni]\nschermo_intero=sì\n", kFullScreen);
    // The byte EC alone is ì in Latin-1 but broken UTF-8, so a reader that took the file for UTF-8
    // alone would lose this value.
    row("sì in Latin-1", "[Opzioni]\nschermo_intero=s\xec\n", kFullScreen);
    row("SI in capitals", "[Opzioni]\nschermo_intero=SI\n", kFullScreen);
    row("NO in capitals", "[Opzioni]\nsuono=NO\n", kChimeOff);
    row("a comment after the value", "[Opzioni]\nsuono=no ; spento per la verifica\n", kChimeOff);
    // The comment sign ends the value even with no blank before it: "no#verifica" is read as "no".
    row("a comment after the value, no blank", "[Opzioni]\nsuono=no#verifica\n", kChimeOff);
    row("the group in lower case", "[opzioni]\nsuono=no\n", kChimeOff);
    row("blanks everywhere", "  [ Opzioni ]  \n\t SUONO  =  No \t\n", kChimeOff);
    // Lines of a foreign group are passed over without a note, even the x, which would be noted as
    // no key=value line inside [Opzioni].
    row("a second group after it", "[Opzioni]\nsuono=no\n[Altro]\nsuono=si\ncolori=pesca\nx\n", kChimeOff);
    row("another group before it", "[Altro]\ncolori=contrasto\nriga qualunque\n[Opzioni]\nsuono=no\n",
        kChimeOff);
    row("the value in double quotes", "[Opzioni]\nsuono=\"no\"\n", kChimeOff);
    // The quotes go first and then the blanks inside them, so ' contrasto ' is read as contrasto;
    // the comment after the closing quote does no harm.
    row("the value in single quotes", "[Opzioni]\ncolori = ' contrasto ' ; per Marco\n", kContrast);
    // Split in two because the a that follows is a hex digit and would be drawn into the escape
    // before it.
    row("a Latin-1 byte in a comment",
        "; per l'alunna Mar\xed"
        "a\n[Opzioni]\ncolori=contrasto\n",
        kContrast);
    row("Windows line ends and a byte order mark", "\xef\xbb\xbf[Opzioni]\r\nsuono=no\r\n", kChimeOff);
    row("letters and pace as a person writes them", "[Opzioni]\nlettere=MAIUSCOLE\nscansione = 1.5\n",
        Settings { true, milliseconds(1500), false, Settings::Letters::Capitals });
    // Both parts count as one group, whatever the case of the name: the sound comes from the
    // first, the colours from the second.
    row("the group twice", "[Opzioni]\nsuono=no\n[Altro]\n[OPZIONI]\ncolori=contrasto\n",
        Settings {
            false, std::nullopt, false, Settings::Letters::AsWritten, Settings::Colours::HighContrast });
    row("empty", QByteArray(), Settings {});
    // The bad line is the second of the file, so the note says 2. Its key keeps the default, and
    // the line after it is read as usual.
    row("a value that is no choice", "[Opzioni]\nsuono=forse\ncolori=contrasto\n", kContrast, { 2 });
    row("a key the program does not know", "[Opzioni]\nvolume_registro=7\nsuono=no\n", kChimeOff, { 2 });
    row("a line that is no key=value", "[Opzioni]\nschermo intero\nsuono=no\n", kChimeOff, { 2 });
    row("a key without a name", "[Opzioni]\n=si\nsuono=no\n", kChimeOff, { 2 });
    // A known key above the group does not count but is noted, unlike the same key inside another
    // group.
    row("a key before the group", "suono=no\n[Opzioni]\ncolori=contrasto\n", kContrast, { 1 });
    // Without the group nothing is applied, and the two lines are noted one by one.
    row("no group at all", "suono=no\nschermo_intero=si\n", Settings {}, { 1, 2 });
    // The open quote ends with its line; it must not swallow the next one, whose colours are still
    // read.
    row("an unclosed quote", "[Opzioni]\nsuono=\"no\ncolori=contrasto\n", kContrast, { 2 });
    row("text after the quotes", "[Opzioni]\nsuono=\"no\" spento\ncolori=contrasto\n", kContrast, { 2 });
    row("colours without a value", "[Opzioni]\nsuono=no\ncolori=\n", kChimeOff, { 3 });
    // 0,4 lies just under the shortest pace of 0,5 seconds, and 5,001 in the next row one
    // thousandth over the longest of 5. Such a pace is refused, not moved to the nearest limit.
    row("pace too short", "[Opzioni]\nsuono=no\nscansione=0,4\n", kChimeOff, { 3 });
    row("pace too long", "[Opzioni]\nsuono=no\nscansione=5,001\n", kChimeOff, { 3 });
    row("pace with its unit", "[Opzioni]\nsuono=no\nscansione=2s\n", kChimeOff, { 3 });
    row("full screen as a number", "[Opzioni]\nschermo_intero=1\nsuono=no\n", kChimeOff, { 2 });
    // A last line without a line end is still a line, so the note says 3.
    row("cut in the middle of a value", "[Opzioni]\nsuono=no\nscansione=", kChimeOff, { 3 });
    row("the last readable line of a key holds", "[Opzioni]\nsuono=no\nsuono=forse\n", kChimeOff, { 3 });
    row("a later line of a key holds", "[Opzioni]\nsuono=no\nsuono=si\n", Settings {});
    row("bytes that are no text", QByteArray("[Opzioni]\nsuono=no\n\xff\xfe\x00\x01", 24), kChimeOff, { 3 });
    // The nul byte becomes part of the value, so "no" is not recognised. The length, 37, is given
    // because QByteArray would otherwise end at that byte.
    row("a nul byte in a value", QByteArray("[Opzioni]\nsuono=no\0\ncolori=contrasto\n", 37), kContrast,
        { 2 });
    // With a nul after each letter no group is recognised, so the defaults hold, and the row
    // expects no note either.
    row("UTF-16", QByteArray("\xff\xfe[\0O\0p\0z\0i\0o\0n\0i\0]\0\n\0", 22), Settings {});
    // With 70 KB of comment the file is over the limit, so even its good line suono=no is not
    // applied, and the one note belongs to no line.
    row("larger than any settings file", "[Opzioni]\nsuono=no\n" + QByteArray(70 * 1024, '#') + '\n',
        Settings {}, { 0 });
}

// Each key is read on its own; a line that counts for nothing gets one
// note, which names the file and the line, and reading writes nothing.
void TestSettingsFile::eachSlipCostsItsLineAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Settings, settings);
    QFETCH(QList<int>, noted);
    writeBytes(kSettingsFile, bytes);
    // This reader returns the notes along with the settings; readSettings gives the settings
    // alone.
    const SettingsRead read = readSettingsFile(kProgramName);
    QCOMPARE(read.settings, settings);
    QList<int> lines;
    for (const QString& note : read.notes) {
        QVERIFY2(note.startsWith(u"componi: componi.ini"_s), qPrintable(note));
        // A note must stay on one line, whatever bytes of the file it quotes.
        QVERIFY2(!note.contains(u'\n'), qPrintable(note));
        // The number starts 7 characters after the find, the length of ", riga ", and ends at the
        // next colon: from "componi: componi.ini, riga 2: ..." comes 2. A note on the whole file
        // lacks that text and counts as 0.
        const qsizetype at = note.indexOf(u", riga "_s);
        lines.append(at < 0 ? 0 : note.sliced(at + 7).section(u':', 0, 0).toInt());
    }
    // Comparing whole lists also checks the order of the notes and that no line is noted twice.
    QCOMPARE(lines, noted);
    QCOMPARE(readBytes(kSettingsFile), bytes);
}

void TestSettingsFile::notesTellWhatCountsForNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");
    // The ending shared by the notes on single lines; the note on the whole file has an ending of
    // its own.
    const QString kept = u": la riga resta com'è e non conta"_s;
    QTest::newRow("a value")
        << QByteArray("[Opzioni]\n\nsuono=forse\n")
        << u"componi: componi.ini, riga 3: \"forse\" non è un valore di suono (si scrive si o no)"_s + kept;
    QTest::newRow("a pace")
        << QByteArray("[Opzioni]\nscansione=veloce\n")
        << u"componi: componi.ini, riga 2: \"veloce\" non è un valore di scansione (si scrive no o i secondi di un passo, da 0,5 a 5)"_s
            + kept;
    QTest::newRow("unclosed quotes")
        << QByteArray("[Opzioni]\ncolori=\"pesca\n")
        << u"componi: componi.ini, riga 2: il valore di colori non si legge (si scrive pesca o contrasto)"_s
            + kept;
    QTest::newRow("a key")
        << QByteArray("[Opzioni]\nvolume_registro=7\n")
        << u"componi: componi.ini, riga 2: \"volume_registro\" non è una scelta di questo programma"_s + kept;
    QTest::newRow("a line")
        << QByteArray("[Opzioni]\nschermo intero\n")
        << u"componi: componi.ini, riga 2: \"schermo intero\" non è una riga chiave=valore"_s + kept;
    // Of the 50 letters the note quotes 40 and puts an ellipsis for the rest, so a long line
    // cannot fill the output.
    QTest::newRow("a long line, cut") << QByteArray("[Opzioni]\n" + QByteArray(50, 'x') + '\n')
                                      << u"componi: componi.ini, riga 2: \""_s + QString(40, u'x')
            + u"…\" non è una riga chiave=valore"_s + kept;
    // The escape and the bell each become a question mark while [2J between them stays, so
    // printing the note cannot send a command to a terminal.
    QTest::newRow("control characters")
        << QByteArray("[Opzioni]\nsuono=\x1b[2J\x07\n")
        << u"componi: componi.ini, riga 2: \"?[2J?\" non è un valore di suono (si scrive si o no)"_s + kept;
    // The key is typed with a capital, but the note gives it in the program's own spelling.
    QTest::newRow("a key before the group")
        << QByteArray("Lettere=maiuscole\n[Opzioni]\n")
        << u"componi: componi.ini, riga 1: lettere sta prima del gruppo [Opzioni]"_s + kept;
    // 10 bytes and 65 times 1024 make 66570, over the 65536 of 64 KB. The rest is one harmless
    // comment, so the size alone decides.
    QTest::newRow("the whole file")
        << "[Opzioni]\n" + QByteArray(65 * 1024, ';')
        << u"componi: componi.ini è più grande di 64 KB e non è un file di impostazioni: valgono le scelte di partenza, e il file resta com'è"_s;
}

void TestSettingsFile::notesTellWhatCountsForNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);
    writeBytes(kSettingsFile, bytes);
    // The whole list is compared, so a second note beside the expected one would fail the test
    // too.
    QCOMPARE(readSettingsFile(kProgramName).notes, QStringList { note });
}

// The expected bytes are the whole file, so these rows also fix what a save must leave alone:
// comments, blanks, line ends, unknown keys and broken bytes.
void TestSettingsFile::aSaveChangesOnlyItsKey_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Settings>("chosen");
    QTest::addColumn<QByteArray>("after");
    // What the file holds is what this copy of the program read from it.
    const auto row = [](const char* name, const QByteArray& before, const Settings& chosen,
                         const QByteArray& after) { QTest::newRow(name) << before << chosen << after; };

    const QByteArray teacher = "; Impostazioni della classe 3B\n"
                               "[Opzioni]\n"
                               "; il suono resta acceso\n"
                               "suono=si\n"
                               "volume_registro=7\n";
    // The key is not in the file yet, so its line goes after the last one of the group and the
    // teacher's text before it stays byte for byte.
    row("a hand-written file with comments and an unknown key", teacher, kContrast,
        teacher + "colori=contrasto\n");
    // Of the whole line only SI gives way to no.
    row("the value replaced, its blanks, case, comment and line end kept",
        "[Opzioni]\r\n  Suono = SI ; acceso\r\ncolori=pesca\r\n", kChimeOff,
        "[Opzioni]\r\n  Suono = no ; acceso\r\ncolori=pesca\r\n");
    row("inside its quotes", "[Opzioni]\nsuono=\"si\"\n", kChimeOff, "[Opzioni]\nsuono=\"no\"\n");
    row("an unreadable line kept while its choice is not made", "[Opzioni]\nsuono=forse\ncolori=pesca\n",
        kContrast, "[Opzioni]\nsuono=forse\ncolori=contrasto\n");
    row("an unreadable line replaced once its choice is made", "[Opzioni]\nsuono=forse\ncolori=pesca\n",
        kChimeOff, "[Opzioni]\nsuono=no\ncolori=pesca\n");
    // Where the value cannot be told apart from what follows it, everything after the equals sign
    // is replaced, here with the comment "; c".
    row("text after the quotes: the whole value replaced", "[Opzioni]\nsuono=\"si\" acceso ; c\n", kChimeOff,
        "[Opzioni]\nsuono=no\n");
    row("an unclosed quote: the whole value replaced", "[Opzioni]\nsuono='si\n", kChimeOff,
        "[Opzioni]\nsuono=no\n");
    // The last line of a key is the one that holds on reading, so a change to the first would have
    // no effect.
    row("the key's last line", "[Opzioni]\nsuono=si\nsuono=si\n", kChimeOff,
        "[Opzioni]\nsuono=si\nsuono=no\n");
    // The new line goes right after suono=si and not below the blank line and the comment, which
    // lead up to the next group.
    row("a new key after the group's last line, before another group",
        "[Opzioni]\nsuono=si\n\n; l'altro programma\n[Altro]\ncolori=x\n", kContrast,
        "[Opzioni]\nsuono=si\ncolori=contrasto\n\n; l'altro programma\n[Altro]\ncolori=x\n");
    // The group keeps its lower case, and 1500 ms is written as 1,5.
    row("the group only", "[opzioni]\n", Settings { true, milliseconds(1500), false },
        "[opzioni]\nscansione=1,5\n");
    // The open last line first gets its line end, or the new key would be glued to the old value.
    // Both ends are CR LF, as on the file's first line.
    row("a last line without its line end", "[Opzioni]\r\nsuono=si", kContrast,
        "[Opzioni]\r\nsuono=si\r\ncolori=contrasto\r\n");
    // The sound set outside the group does not count as the key's line, so it stays and a new
    // group with the choice follows it.
    row("no group: added at the end", "; solo un commento\nsuono=si\n", kChimeOff,
        "; solo un commento\nsuono=si\n[Opzioni]\nsuono=no\n");
    // The 25 bytes before become 34, the 9 more being "suono=no" and its line end. Text decoded
    // and encoded again could not keep the lone Latin-1 byte.
    row("Latin-1, a byte order mark and a nul byte kept",
        QByteArray("\xef\xbb\xbf; Mar\xed"
                   "a\n[Opzioni]\nx=\0\n",
            25),
        kChimeOff,
        QByteArray("\xef\xbb\xbf; Mar\xed"
                   "a\n[Opzioni]\nx=\0\nsuono=no\n",
            34));
    row("an empty file", QByteArray(), kFullScreen, "[Opzioni]\nschermo_intero=si\n");
}

void TestSettingsFile::aSaveChangesOnlyItsKey()
{
    QFETCH(QByteArray, before);
    QFETCH(Settings, chosen);
    QFETCH(QByteArray, after);
    writeBytes(kSettingsFile, before);
    // The settings read here are the "before" of the save, as in a running program; had Settings
    // {} been passed instead, keys that the file already changed could count as chosen.
    const Settings read = readSettingsFile(kProgramName).settings;
    QVERIFY(saveSettings(kProgramName, read, chosen));
    QCOMPARE(readBytes(kSettingsFile), after);
    // Reading back shows that the changed line is one the reader takes, not merely that the bytes
    // look right.
    QCOMPARE(readSettingsFile(kProgramName).settings, chosen);
    QCOMPARE(folderContent(), QStringList { kSettingsFile });
}

// A save writes its choice over what the file holds when it saves, not
// over what this copy read at its start.
void TestSettingsFile::aSaveKeepsWhatAnotherCopySaved()
{
    QVERIFY(saveSettings(kProgramName, Settings {}, kChimeOff));
    // Two running copies are played by two Settings read from the same file, both with the sound
    // off.
    const Settings first = readSettings(kProgramName);
    const Settings second = readSettings(kProgramName);
    QVERIFY(saveSettings(kProgramName, first, Settings { true, std::nullopt, false }));
    // The second copy still believes the sound to be off, but its two Settings agree on that, so
    // only the colours are written and the first copy's suono=si survives.
    QVERIFY(saveSettings(kProgramName, second,
        Settings {
            false, std::nullopt, false, Settings::Letters::AsWritten, Settings::Colours::HighContrast }));
    QCOMPARE(readBytes(kSettingsFile), QByteArray("[Opzioni]\nsuono=si\ncolori=contrasto\n"));
    // Nothing chosen, nothing written.
    QVERIFY(saveSettings(kProgramName, second, second));
    QCOMPARE(readBytes(kSettingsFile), QByteArray("[Opzioni]\nsuono=si\ncolori=contrasto\n"));
}

// A file larger than any settings file is not the program's to rewrite.
void TestSettingsFile::aFileLargerThanAnySettingsFileIsLeftAlone()
{
    // 71691 bytes in all, over the 64 KB up to which a file counts as a settings file.
    const QByteArray bytes = "[Opzioni]\n" + QByteArray(70 * 1024, '#') + '\n';
    writeBytes(kSettingsFile, bytes);
    // Refusing matters here because a save has to work from what the file holds; a file that was
    // not taken in could only be overwritten blindly.
    QVERIFY(!saveSettings(kProgramName, Settings {}, kChimeOff));
    QCOMPARE(readBytes(kSettingsFile), bytes);
    QCOMPARE(folderContent(), QStringList { kSettingsFile });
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
    // kStoredBytes differ from the defaults in all five keys, so a read that followed a link to
    // them would be noticed at once.
    const QByteArray cannotMake
        = makeStand(stand, kSettingsFile, outside.path(), u"opzioni.ini"_s, kStoredBytes);
    // A missing right to make device nodes skips this row alone; other failures are reported as
    // failures.
    if (cannotMake.startsWith("making a device node needs root"))
        QSKIP(cannotMake.constData());
    QVERIFY2(cannotMake.isEmpty(), cannotMake.constData());
    // The outside folder's path is new in each run, so the row says just "link" and the target is
    // filled in here.
    if (place == u"link")
        place = u"link to "_s + QFile::symLinkTarget(kSettingsFile);
    QCOMPARE(placeOf(kSettingsFile), place);
    const QStringList folderBefore = folderContent();
    const QStringList outsideBefore = folderContent(outside.path());

    Settings read;
    // Starts as true, the opposite of the expected result, so the check cannot pass without the
    // call.
    bool saved = true;
    {
        // A read that waited for a writer to open the FIFO would hold up the
        // program's start for ever.
        const std::unique_ptr<FifoReaderProbe> probe
            = stand == Stand::Fifo ? std::make_unique<FifoReaderProbe>(kSettingsFile) : nullptr;
        read = readSettings(kProgramName);
        // The choice must differ from what was read: a save with nothing to change reports success
        // without writing and would prove nothing here.
        saved = saveSettings(kProgramName, read, Settings { false, milliseconds(3000), true });
        if (probe)
            QVERIFY2(!probe->readerFound(), "the FIFO was opened for reading");
    }
    QCOMPARE(read, Settings {});
    QVERIFY(!saved);
    // Neither call may have replaced the object: a rename of a new file over it would turn a link
    // or a FIFO into a plain file.
    QCOMPARE(placeOf(kSettingsFile), place);
    QCOMPARE(folderContent(), folderBefore);
    QCOMPARE(folderContent(outside.path()), outsideBefore);
    if (stand == Stand::LinkOutside)
        QCOMPARE(readBytes(outside.filePath(kSettingsFile)), kStoredBytes);
    if (stand == Stand::LinkBeside)
        QCOMPARE(readBytes(u"opzioni.ini"_s), kStoredBytes);
    // The outside folder's device must still be one, not a plain file put in its place by way of
    // the link.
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
    // Root is not held back by a folder's permissions, so the test needs a user who is. It is
    // skipped where it cannot switch.
    const passwd* nobody = nobodyForDropping();
    if (!nobody)
        QSKIP("a user who lacks the folder's write permission is needed: the test drops from root to nobody");
    QVERIFY(m_folder->enterSubfolderForNobody(u"classe"_s));
    writeBytes(u"componi.dat"_s, " 3  2 \r\n");
    if (withFile) {
        writeBytes(kSettingsFile, kStoredBytes);
        // Done while still root, who alone may give a file away; nobody can then write the file
        // although the folder is closed.
        QCOMPARE(chown(QFile::encodeName(kSettingsFile).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const QStringList before = folderContent();
    // With no write permission for anyone, files can be neither made, renamed nor removed here,
    // which leaves writing into the existing file.
    QVERIFY(QFile::setPermissions(u"."_s,
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::ExeOther));

    Settings read;
    // Starts as the opposite of the row's expected result, so that a save that never ran fails in
    // both rows.
    bool written = !saved;
    bool folderTakesAFile = true;
    // Differs from kStored in all five keys, so with a file each line changes; against the
    // defaults, without a file, the pace alone does.
    const Settings chosen { true, milliseconds(500), false };
    // No checks in here: a failing macro would return from the lambda only, so the results are
    // carried out and compared as root.
    runAsNobody(*nobody, [&] {
        QFile probe(u"probe"_s);
        // Shows that the folder really refuses new files; otherwise the save could have taken the
        // usual way and the test would pass for the wrong reason.
        folderTakesAFile = probe.open(QIODevice::WriteOnly);
        read = readSettings(kProgramName);
        written = saveSettings(kProgramName, read, chosen);
    });
    QVERIFY2(!folderTakesAFile, "nobody may not make files in the folder");
    QCOMPARE(read, withFile ? kStored : Settings {});
    QCOMPARE(written, saved);
    // Read again from the disk after the return to root: the new choice where there was a file,
    // the defaults where none could be made.
    QCOMPARE(readSettings(kProgramName), saved ? chosen : Settings {});
    // Catches the probe as well as a temporary file of the save that was left behind.
    QCOMPARE(folderContent(), before);
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 3  2 \r\n"));
    QVERIFY(QFile::setPermissions(
        u"."_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// A shared folder with the sticky bit, as a classroom's may be: a pupil may
// make files there but replace only their own, and the settings file, the
// teacher's, is one the pupil may write. The save goes in place.
void TestSettingsFile::stickyFolderWithAnotherUsersFile()
{
    const passwd* nobody = nobodyForDropping();
    if (!nobody)
        QSKIP("a second user is needed: the test drops from root to nobody");
    QVERIFY(m_folder->enterSubfolderForNobody(u"classe"_s));
    // The leading 1 is the sticky bit: everybody may make files, but renaming over or removing one
    // is for its owner, the folder's owner or root. A new file could thus be made, while putting
    // it in the old one's place would be refused.
    QCOMPARE(::chmod(".", 01777), 0);
    const QByteArray teacher = "; classe 3B\n[Opzioni]\nsuono=no\n";
    writeBytes(kSettingsFile, teacher);
    // The file still belongs to root, and 0666 lets nobody write into it.
    QCOMPARE(::chmod(QFile::encodeName(kSettingsFile).constData(), 0666), 0);

    bool written = false;
    runAsNobody(*nobody, [&] {
        const Settings read = readSettings(kProgramName);
        // Starting from what was read and changing one field makes the colours the only
        // difference, so the teacher's comment and the sound must come through unchanged.
        Settings chosen = read;
        chosen.colours = Settings::Colours::HighContrast;
        written = saveSettings(kProgramName, read, chosen);
    });
    QVERIFY(written);
    QCOMPARE(readBytes(kSettingsFile), teacher + "colori=contrasto\n");
    // The proof that the save went in place: a new file put there by nobody would belong to
    // nobody, not to user 0.
    QCOMPARE(QFileInfo(kSettingsFile).ownerId(), 0u);
    QCOMPARE(folderContent(), QStringList { kSettingsFile });
}

// On a small memory disk of the test's own (a tmpfs, which needs root),
// filled to the last byte: the save fails, the old file and the levels file
// beside it stay as they were, and no half-written file is left.
void TestSettingsFile::fullDiskKeepsTheOldFile()
{
    SmallDisk disk;
    // An empty answer means that the disk is mounted; otherwise it tells why not, and the test is
    // skipped.
    if (const QString why = disk.mount(64); !why.isEmpty())
        QSKIP(qPrintable(why));
    // A failing check returns from the middle of the test, so the unmounting hangs on a guard that
    // runs on each way out. It is set up only after the mount has succeeded.
    const auto unmount = qScopeGuard([&disk] { QVERIFY(disk.unmount()); });
    writeBytes(u"componi.dat"_s, " 3  2 \r\n");
    QVERIFY(saveSettings(kProgramName, Settings {}, Settings { true, std::nullopt, true }));
    const QByteArray oldBytes = readBytes(kSettingsFile);
    // Filled after the first save, so that there is an old file to lose when the next save finds
    // no room.
    QVERIFY2(SmallDisk::fill(u"filler"_s, 0), "the disk is full");

    // Sound, pace and full screen all change, so the new content is longer than the old single
    // line and needs room that is not there.
    const Settings chosen { false, milliseconds(4500), false };
    QVERIFY(!saveSettings(kProgramName, Settings { true, std::nullopt, true }, chosen));
    QCOMPARE(readBytes(kSettingsFile), oldBytes);
    QCOMPARE(readSettings(kProgramName), (Settings { true, std::nullopt, true }));
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 3  2 \r\n"));
    // The filler is still expected here: the save must not have gained room by removing another
    // file.
    QCOMPARE(folderContent(), (QStringList { u"componi.dat"_s, kSettingsFile, u"filler"_s }));

    // With room again the same save goes through.
    QVERIFY(QFile::remove(u"filler"_s));
    // The same call with the same arguments as the failed one, so the full disk was the one thing
    // in its way.
    QVERIFY(saveSettings(kProgramName, Settings { true, std::nullopt, true }, chosen));
    QCOMPARE(readSettings(kProgramName), chosen);
}

// Zeros at the end are dropped, and so is the comma when nothing follows it: 2000 gives "2", 1250
// gives "1,25".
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
    // The way back is checked in the same row, so the text written into the file cannot drift from
    // what the reader accepts.
    QCOMPARE(secondsFromText(text), std::optional(milliseconds(ms)));
}

void TestSettingsFile::secondsFromTextTakesOnlyItsOwnForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms"); // -1: refused
    QTest::newRow("point") << u"1.5"_s << 1500;
    // 999 times 1000 and 999 more. That is far over the longest pace, yet accepted: this function
    // checks the form, and the range is checked when a settings file is read.
    QTest::newRow("three digits each side") << u"999,999"_s << 999999;
    QTest::newRow("zeros") << u"000,000"_s << 0;
    // The fraction is filled up to three digits on the right, so 1 counts as 100 thousandths and
    // not as one.
    QTest::newRow("one fraction digit is tenths") << u"0.1"_s << 100;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("point alone") << u"."_s << -1;
    QTest::newRow("nothing after the point") << u"1."_s << -1;
    QTest::newRow("nothing before the comma") << u",5"_s << -1;
    // One digit more than the three allowed is refused, not cut off; the next row asks the same of
    // the fraction.
    QTest::newRow("four whole digits") << u"1000"_s << -1;
    QTest::newRow("four fraction digits") << u"1,2345"_s << -1;
    QTest::newRow("two points") << u"1.2.3"_s << -1;
    QTest::newRow("comma then point") << u"1,2.3"_s << -1;
    QTest::newRow("point then comma") << u"1.2,3"_s << -1;
    QTest::newRow("sign") << u"+1"_s << -1;
    QTest::newRow("minus") << u"-1"_s << -1;
    // Blanks are not trimmed here. The settings reader accepts "scansione = 1.5", so they are
    // taken off before the text gets this far.
    QTest::newRow("blank before") << u" 1"_s << -1;
    QTest::newRow("blank after") << u"1 "_s << -1;
    QTest::newRow("exponent") << u"1e3"_s << -1;
    // A general Unicode test for digits would let this row and the next through; only the signs 0
    // to 9 count.
    QTest::newRow("digits of another script") << u"\u0663"_s << -1;
    QTest::newRow("full-width digit") << u"\uff11"_s << -1;
}

// The pace a teacher writes: up to three digits of seconds, and up to three
// of thousandths after a point or a comma; anything else is refused.
void TestSettingsFile::secondsFromTextTakesOnlyItsOwnForm()
{
    QFETCH(QString, text);
    QFETCH(int, ms);
    // A time here is never negative, so -1 can stand for a refusal in an int column; zero remains
    // a proper result, as "000,000" shows.
    const std::optional<milliseconds> expected = ms < 0 ? std::nullopt : std::optional(milliseconds(ms));
    QCOMPARE(secondsFromText(text), expected);
}

// No application object is made, so what these tests call has to work without one.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
