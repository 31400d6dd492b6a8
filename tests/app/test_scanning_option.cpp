// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanning_option.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

// The command line of automatic scanning, read by the parser and by the
// program itself.
class TestScanningOption : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row; the _data slots themselves are not run as tests.
    void takenValues_data();
    void takenValues();
    void badValues_data();
    void badValues();
    void desktopActionStartsScanning();
};

// A row holds the arguments without the program's own name, and the interval expected from them in
// milliseconds.
void TestScanningOption::takenValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("intervalMs");
    // -1: no scanning.
    QTest::newRow("no option") << QStringList() << -1;
    // Arguments meant for Qt must pass without an error and without starting scanning, since Qt's
    // options share the command line with this one.
    QTest::newRow("other arguments are not ours") << QStringList { u"-platform"_s, u"offscreen"_s } << -1;
    // The bare option means the usual pace, 1500 ms, which the usage line gives as 1,5 seconds.
    QTest::newRow("without seconds") << QStringList { u"--scansione"_s } << 1500;
    QTest::newRow("shortest") << QStringList { u"--scansione=0.5"_s } << 500;
    // Comma and point are both taken as the decimal sign, so 0,5 and 0.5 give the same 500 ms.
    QTest::newRow("comma") << QStringList { u"--scansione=0,5"_s } << 500;
    QTest::newRow("whole seconds") << QStringList { u"--scansione=2"_s } << 2000;
    // The decimals are a fraction, not a count of milliseconds: 1,25 is 1000 + 250 = 1250, not
    // 1025.
    QTest::newRow("hundredths") << QStringList { u"--scansione=1,25"_s } << 1250;
    QTest::newRow("thousandths") << QStringList { u"--scansione=4.999"_s } << 4999;
    QTest::newRow("longest") << QStringList { u"--scansione=5"_s } << 5000;
    // Three decimals are allowed even at the upper limit: 5,000 is 5000 ms, while 5.001 in
    // badValues_data() is one millisecond too long.
    QTest::newRow("longest with decimals") << QStringList { u"--scansione=5,000"_s } << 5000;
    QTest::newRow("leading zero") << QStringList { u"--scansione=03"_s } << 3000;
    QTest::newRow("among Qt's own") << QStringList { u"-style"_s, u"fusion"_s, u"--scansione=3"_s } << 3000;
}

void TestScanningOption::takenValues()
{
    // The names given to QFETCH must match the column names and types of the _data slot, or the
    // test stops at run time.
    QFETCH(QStringList, arguments);
    QFETCH(int, intervalMs);
    const ScanningChoice choice = scanningFromArguments(arguments);
    QCOMPARE(choice.error, QString());
    if (intervalMs < 0)
        QVERIFY(!choice.interval);
    else
        QCOMPARE(choice.interval, std::optional(milliseconds(intervalMs)));
}

void TestScanningOption::badValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What standard error says of the argument, before the usage line.
    QTest::addColumn<QString>("message");
    // The typed parameter lets the rows below write their arguments as a plain braced list, which
    // the << of a test row could not turn into a QStringList.
    const auto row = [](const char* name, QStringList arguments, const QString& message) {
        QTest::newRow(name) << arguments << message;
    };
    row("no seconds after =", { u"--scansione="_s }, u"--scansione=: mancano i secondi dopo =."_s);
    row("too short", { u"--scansione=0.4"_s },
        u"--scansione=0.4: 0.4 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    // 499 ms is one below the shortest interval. The message repeats the number as it was typed,
    // with its comma, while the limits are written the Italian way.
    row("just too short", { u"--scansione=0,499"_s },
        u"--scansione=0,499: 0,499 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    row("zero", { u"--scansione=0"_s }, u"--scansione=0: 0 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    row("just too long", { u"--scansione=5.001"_s },
        u"--scansione=5.001: 5.001 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    row("too long", { u"--scansione=60"_s },
        u"--scansione=60: 60 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    // A minus sign makes the text no number at all, so the message is the one for malformed input
    // and not the one for the range.
    row("negative", { u"--scansione=-1"_s },
        u"--scansione=-1: \"-1\" non è un numero di secondi come 2 o 1,5."_s);
    row("word", { u"--scansione=veloce"_s },
        u"--scansione=veloce: \"veloce\" non è un numero di secondi come 2 o 1,5."_s);
    row("unit", { u"--scansione=2s"_s },
        u"--scansione=2s: \"2s\" non è un numero di secondi come 2 o 1,5."_s);
    row("exponent", { u"--scansione=1e0"_s },
        u"--scansione=1e0: \"1e0\" non è un numero di secondi come 2 o 1,5."_s);
    row("not a number", { u"--scansione=nan"_s },
        u"--scansione=nan: \"nan\" non è un numero di secondi come 2 o 1,5."_s);
    row("two commas", { u"--scansione=1,5,0"_s },
        u"--scansione=1,5,0: \"1,5,0\" non è un numero di secondi come 2 o 1,5."_s);
    row("blank", { u"--scansione= 2"_s },
        u"--scansione= 2: \" 2\" non è un numero di secondi come 2 o 1,5."_s);
    // A fourth decimal would be finer than the milliseconds the interval is kept in, so it is
    // refused rather than rounded to 1000.
    row("ten thousandths", { u"--scansione=1.0001"_s },
        u"--scansione=1.0001: \"1.0001\" non è un numero di secondi come 2 o 1,5."_s);
    // A number standing alone after the option is not skipped as somebody else's argument; the
    // message quotes both arguments together.
    row("seconds apart", { u"--scansione"_s, u"2"_s },
        u"--scansione 2: i secondi si scrivono attaccati, come --scansione=2."_s);
    row("misspelt", { u"--scansione2"_s },
        u"--scansione2: opzione sconosciuta; forse --scansione=SECONDI?"_s);
    // The first argument alone would be valid; the error names the repeated one.
    row("twice", { u"--scansione"_s, u"--scansione=2"_s },
        u"--scansione=2: la scansione è chiesta più di una volta."_s);
}

// Each bad value is refused by the parser and by the program, which says
// why on standard error and ends with exit code 2 before it opens a window
// or touches its folder.
void TestScanningOption::badValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // No line end here: the parser's text has none, and the program adds one when it prints, as
    // the comparison with standard error below expects.
    const QString expected = u"componi: "_s + message
        + u"\nUso: componi [--scansione[=SECONDI]], con SECONDI da 0,5 a 5 (senza numero: 1,5)."_s;

    const ScanningChoice choice = scanningFromArguments(arguments);
    QVERIFY(!choice.interval);
    QCOMPARE(choice.error, expected);

    // The program starts in a new empty folder, so a file it created there would show in the
    // directory listing at the end.
    QTemporaryDir folder;
    QProcess program;
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(COMPONI_PROGRAM), arguments);
    // A program that wrongly went on to open its window would keep running, and the wait would
    // give up after 20 seconds and fail the test.
    QVERIFY(program.waitForFinished(20000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), expected + u'\n');
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

namespace {

// The keys of each group of a desktop entry, as "Group/Key".
QHash<QString, QString> desktopEntryKeys(const QString& path)
{
    // A file that cannot be opened gives an empty hash; looking up a key then yields an empty
    // string, so the first comparison of the caller fails.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> keys;
    QString group;
    // The split is at the first =, so a value such as "componi --scansione=2" stays whole. Lines
    // without =, with nothing before it or starting with # are skipped, and a key repeated in its
    // group keeps its last value.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // "[Desktop Action scansione]" loses its two brackets, hence size - 2, and becomes the
        // prefix of the keys that follow.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(u'='); equals > 0 && !line.startsWith(u'#'))
            keys.insert(group + u'/' + line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

} // namespace

// The desktop entry's second action starts the program with scanning at its
// usual pace.
void TestScanningOption::desktopActionStartsScanning()
{
    const QHash<QString, QString> entry = desktopEntryKeys(QStringLiteral(COMPONI_DESKTOP_ENTRY));
    QCOMPARE(entry.value(u"Desktop Entry/Actions"_s), u"scansione;"_s);
    QCOMPARE(entry.value(u"Desktop Action scansione/Name"_s), u"Componi con scansione automatica"_s);
    QStringList command = QProcess::splitCommand(entry.value(u"Desktop Action scansione/Exec"_s));
    // value(0) gives an empty string for an empty command, so this comparison fails and returns
    // before removeFirst(), which needs an element to remove.
    QCOMPARE(command.value(0), u"componi"_s);
    command.removeFirst();
    const ScanningChoice choice = scanningFromArguments(command);
    QCOMPARE(choice.error, QString());
    // The desktop action is held to the constant itself, so it must follow if the usual pace
    // changes.
    QCOMPARE(choice.interval, std::optional(kDefaultScanInterval));
}

QTEST_GUILESS_MAIN(TestScanningOption)
#include "test_scanning_option.moc"
