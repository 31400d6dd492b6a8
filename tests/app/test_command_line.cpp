// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "componi_version.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

// The program's command line, read by the parser and by the program itself,
// which runs here without a display.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds its tests among the private slots. A slot named like a test plus "_data" runs
    // first and fills the table, and the test then runs once per row, so the two names must stay
    // in step.
    void takenValues_data();
    void takenValues();
    void badValues_data();
    void badValues();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void saysWhenNoScreenOpens_data();
    void saysWhenNoScreenOpens();
    void manualPagesListEveryOption_data();
    void manualPagesListEveryOption();
    void desktopActionStartsScanning();
};

namespace {

// Starts with a line break because the hint stands on its own line under the error. It has none at
// the end: the parser's text stops here, and the program's output adds the last one.
const QString kUsageHint = u"\nPer le opzioni: componi --help"_s;

// What one run of the program left behind. The exit code stays -1 when the program did not start,
// crashed or ran out of time, so such a run matches neither the 0 nor the 2 the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QStringList folder;
};

// The program started in an empty folder with no display at all: no X or
// Wayland display and no Qt platform chosen, but for a display the test names.
Run runWithoutDisplay(const QStringList& arguments, const QString& display = QString())
{
    // Declared before the process, so it is destroyed after it: a program still running at an
    // early return is killed before its folder is removed.
    QTemporaryDir folder;
    QProcess program;
    // The rest of the environment is kept, since the program may need it to start. Only the
    // variables that could lead it to a real screen are taken out, or the outcome would depend on
    // where the tests run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : { u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s })
        environment.remove(name);
    if (!display.isEmpty())
        environment.insert(u"DISPLAY"_s, display);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(COMPONI_PROGRAM), arguments);
    Run run;
    // waitForFinished() is false both after 20 seconds and when the program could not be started.
    // A crash ends the wait normally, so the exit status has to be looked at as well.
    if (!program.waitForFinished(20000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    // Listed while the temporary folder still exists, as it goes away when this function returns.
    run.folder = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    return run;
}

// A run that fails gives an empty text here, which the test of the manual pages notices by its
// comparison of the names found.
QString helpOutput() { return QString::fromUtf8(runWithoutDisplay({ u"--help"_s }).out); }

} // namespace

void TestCommandLine::takenValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("intervalMs");
    // -1: no scanning.
    QTest::newRow("no option") << QStringList() << -1;
    // The parser has to take "offscreen" as the value of -platform. Read on its own it would be an
    // extra argument, which is refused like "esercizi.txt" among the bad values.
    QTest::newRow("Qt's own option with its value") << QStringList { u"-platform"_s, u"offscreen"_s } << -1;
    QTest::newRow("Qt's own option with =") << QStringList { u"-style=fusion"_s } << -1;
    QTest::newRow("Qt's own flag") << QStringList { u"-reverse"_s } << -1;
    // The option alone asks for the usual pace, here in milliseconds. With "=" and nothing after
    // it the option is refused instead.
    QTest::newRow("without seconds") << QStringList { u"--scansione"_s } << 1500;
    QTest::newRow("shortest") << QStringList { u"--scansione=0.5"_s } << 500;
    // Point and comma both separate the decimals, so 0.5 and 0,5 give the same 500 ms.
    QTest::newRow("comma") << QStringList { u"--scansione=0,5"_s } << 500;
    QTest::newRow("whole seconds") << QStringList { u"--scansione=2"_s } << 2000;
    QTest::newRow("hundredths") << QStringList { u"--scansione=1,25"_s } << 1250;
    // Three decimals are the finest step taken, one millisecond: 4.999 must come out as exactly
    // 4999, with no rounding to 5000.
    QTest::newRow("thousandths") << QStringList { u"--scansione=4.999"_s } << 4999;
    QTest::newRow("longest") << QStringList { u"--scansione=5"_s } << 5000;
    QTest::newRow("longest with decimals") << QStringList { u"--scansione=5,000"_s } << 5000;
    QTest::newRow("leading zero") << QStringList { u"--scansione=03"_s } << 3000;
    QTest::newRow("among Qt's own") << QStringList { u"-style"_s, u"fusion"_s, u"--scansione=3"_s } << 3000;
}

void TestCommandLine::takenValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, intervalMs);
    const CommandLine line = readCommandLine(arguments);
    // Compared before the outcome so that a line refused by mistake fails with the parser's own
    // message in the test log.
    QCOMPARE(line.text, QString());
    QCOMPARE(line.outcome, CommandLine::Outcome::Run);
    // No scanning is an empty optional, not an interval of zero or less; the -1 of the table is
    // never turned into milliseconds.
    if (intervalMs < 0)
        QVERIFY(!line.scanning);
    else
        QCOMPARE(line.scanning, std::optional(milliseconds(intervalMs)));
}

void TestCommandLine::badValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What standard error says of the argument, before the usage hint.
    QTest::addColumn<QString>("message");
    // The values must follow the order and the types of the two columns above, which Qt Test
    // checks when the row is filled.
    const auto row = [](const char* name, QStringList arguments, const QString& message) {
        QTest::newRow(name) << arguments << message;
    };
    row("no seconds after =", { u"--scansione="_s }, u"--scansione=: mancano i secondi dopo =."_s);
    // The message repeats the seconds as they were typed, with their point or comma, while the
    // limits are always written with a comma.
    row("too short", { u"--scansione=0.4"_s },
        u"--scansione=0.4: 0.4 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    // 499 ms, one step below the shortest interval taken; 5.001 further down is one step above the
    // longest.
    row("just too short", { u"--scansione=0,499"_s },
        u"--scansione=0,499: 0,499 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    row("zero", { u"--scansione=0"_s }, u"--scansione=0: 0 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    row("just too long", { u"--scansione=5.001"_s },
        u"--scansione=5.001: 5.001 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    row("too long", { u"--scansione=60"_s },
        u"--scansione=60: 60 secondi è fuori dall'intervallo da 0,5 a 5."_s);
    // A sign makes the text no number of seconds at all, so this is not reported as out of range,
    // whereas a plain 0 is.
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
    // The value lies between the limits, but its fourth decimal is finer than a millisecond, so it
    // is refused rather than rounded.
    row("ten thousandths", { u"--scansione=1.0001"_s },
        u"--scansione=1.0001: \"1.0001\" non è un numero di secondi come 2 o 1,5."_s);
    // The message names both arguments together: a number right after the option is not reported
    // as a file name.
    row("seconds apart", { u"--scansione"_s, u"2"_s },
        u"--scansione 2: i secondi si scrivono attaccati, come --scansione=2."_s);
    row("misspelt", { u"--scansione2"_s },
        u"--scansione2: opzione sconosciuta; forse --scansione=SECONDI?"_s);
    // The repeat is refused even though the first one gave no seconds, and the message names the
    // second.
    row("twice", { u"--scansione"_s, u"--scansione=2"_s },
        u"--scansione=2: la scansione è chiesta più di una volta."_s);
    row("unknown option", { u"--sconosciuta"_s }, u"--sconosciuta: opzione sconosciuta."_s);
    // A good option before the bad one must leave no trace: the test also checks that a refused
    // line carries no scanning interval.
    row("unknown after a good one", { u"--scansione"_s, u"-x"_s }, u"-x: opzione sconosciuta."_s);
    row("a file", { u"esercizi.txt"_s }, u"esercizi.txt: argomento in più: il programma non apre file."_s);
    row("Qt's option without its value", { u"-style"_s }, u"-style: manca il valore dell'opzione."_s);
    row("help with a value", { u"--help=tutto"_s }, u"--help: questa opzione non prende un valore."_s);
}

// Each bad value is refused by the parser and by the program, which says
// why on standard error and ends with exit code 2 before it opens a window
// or touches its folder.
void TestCommandLine::badValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString expected = u"componi: "_s + message + kUsageHint;

    const CommandLine line = readCommandLine(arguments);
    QCOMPARE(line.outcome, CommandLine::Outcome::Refused);
    QVERIFY(!line.scanning);
    QCOMPARE(line.text, expected);

    // The program runs without a display here too, yet must complain of the argument and not of
    // the screen. This holds only while the command line is judged before any window system is
    // opened.
    const Run run = runWithoutDisplay(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(QString::fromUtf8(run.err), expected + u'\n');
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.folder, QStringList());
}

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Lines the answer must hold.
    QTest::addColumn<QStringList>("lines");
    // These are compared as whole lines, so the leading spaces and the gap between a name and its
    // description count too.
    const QStringList help { u"Uso: componi [OPZIONI]"_s, u"  --scansione[=SECONDI]"_s, u"  -h, --help"_s,
        u"  --version"_s, u"  componi.dat  il sistema di unità e le cifre di ogni coefficiente"_s };
    QTest::newRow("--help") << QStringList { u"--help"_s } << help;
    QTest::newRow("-h") << QStringList { u"-h"_s } << help;
    // Help wins over a valid scanning option given before it.
    QTest::newRow("help among other options") << QStringList { u"--scansione=2"_s, u"--help"_s } << help;
    QTest::newRow("--version") << QStringList { u"--version"_s }
                               << QStringList { u"componi "_s + QStringLiteral(COMPONI_VERSION) };
}

// Help and version answer on standard output and end with exit code 0,
// where no display can be opened, and leave the folder as it was.
void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    const Run run = runWithoutDisplay(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.folder, QStringList());
    // Split into lines so that contains() looks for an equal line; a longer line that merely holds
    // the text does not pass.
    const QStringList answer = QString::fromUtf8(run.out).split(u'\n');
    for (const QString& line : std::as_const(lines))
        QVERIFY2(answer.contains(line), qPrintable(line + u" not in:\n"_s + answer.join(u'\n')));
}

void TestCommandLine::saysWhenNoScreenOpens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    // An empty display leaves DISPLAY unset in the program's environment.
    QTest::newRow("no display") << QStringList() << QString();
    QTest::newRow("no display, with scanning") << QStringList { u"--scansione"_s } << QString();
    QTest::newRow("a platform that does not exist")
        << QStringList { u"-platform"_s, u"nosuch"_s } << QString();
    // No X server listens on a display of this number.
    QTest::newRow("an X server that is not there") << QStringList { u"-platform"_s, u"xcb"_s } << u":7391"_s;
}

// Where no window can open, the program says so in one line of its own and
// ends with exit code 2, as for a command line it refuses: no abort, no
// core dump, none of Qt's English text, and the folder as it was.
void TestCommandLine::saysWhenNoScreenOpens()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    const Run run = runWithoutDisplay(arguments, display);
    QCOMPARE(run.exitCode, 2);
    // The whole of standard error is compared, so a single extra line from Qt would fail the test.
    QCOMPARE(QString::fromUtf8(run.err),
        u"componi: nessuno schermo su cui aprire le finestre (manca il display, o la piattaforma grafica "
        u"chiesta non c'è).\n"_s);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.folder, QStringList());
}

void TestCommandLine::manualPagesListEveryOption_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("English") << QStringLiteral(COMPONI_MANUAL_DIR "/componi.6.in");
    QTest::newRow("Italian") << QStringLiteral(COMPONI_MANUAL_DIR "/componi.it.6.in");
}

// Every option and file the help names is in both manual pages.
void TestCommandLine::manualPagesListEveryOption()
{
    QFETCH(QString, page);
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The page's source without its escapes and font changes: "\-\-help" is "--help".
    QString source = QString::fromUtf8(file.readAll());
    // The font changes go first, then the escaped hyphens: "\fB\-\-help\fR" becomes "\-\-help" and
    // then "--help".
    source.remove(QRegularExpression(u"\\\\f[BIRP]"_s)).replace(u"\\-"_s, u"-"_s);
    const QString help = helpOutput();
    QStringList named;
    // Capitals and brackets end a match, so "--scansione[=SECONDI]" gives "--scansione", and "-h,
    // --help" gives two names.
    const QRegularExpression names(u"(--?[a-z]+|componi\\.[a-z]+)"_s);
    for (const QString& line : help.split(u'\n')) {
        // An entry of the help is indented by two spaces. Lines with six or more continue a
        // description, and lines with less are headings or usage, so names in them are not
        // collected.
        if (!line.startsWith(u"  "_s) || line.startsWith(u"      "_s))
            continue;
        for (const QRegularExpressionMatch& m : names.globalMatch(line))
            named << m.captured(1);
    }
    // Without this exact list, an empty help would leave nothing to look for and the loop below
    // would pass. A new option or file in the help has to be added here, in the order of the help.
    QCOMPARE(named,
        (QStringList {
            u"--scansione"_s, u"-h"_s, u"--help"_s, u"--version"_s, u"componi.dat"_s, u"componi.ini"_s }));
    for (const QString& name : std::as_const(named))
        QVERIFY2(source.contains(name), qPrintable(name));
}

namespace {

// The keys of each group of a desktop entry, as "Group/Key".
QHash<QString, QString> desktopEntryKeys(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives no keys, and the first comparison of the caller then
    // fails on an empty value.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> keys;
    QString group;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A line is split at its first "=", so a value such as "componi --scansione=2" keeps its
        // own. Lines with no "=" or nothing before it are skipped, as are comments.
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
void TestCommandLine::desktopActionStartsScanning()
{
    const QHash<QString, QString> entry = desktopEntryKeys(QStringLiteral(COMPONI_DESKTOP_ENTRY));
    QCOMPARE(entry.value(u"Desktop Entry/Actions"_s), u"scansione;"_s);
    QCOMPARE(entry.value(u"Desktop Action scansione/Name"_s), u"Componi con scansione automatica"_s);
    QStringList command = QProcess::splitCommand(entry.value(u"Desktop Action scansione/Exec"_s));
    // value(0) gives an empty string when the entry has no command, so the test stops here before
    // removeFirst() meets an empty list.
    QCOMPARE(command.value(0), u"componi"_s);
    // The parser takes the arguments without the program's name.
    command.removeFirst();
    const CommandLine line = readCommandLine(command);
    QCOMPARE(line.outcome, CommandLine::Outcome::Run);
    // Compared with the parser's default, so the entry may name the option with or without seconds
    // as long as the pace is the usual one.
    QCOMPARE(line.scanning, std::optional(kDefaultScanInterval));
}

// The test needs no display itself: the program runs as a separate process, so a core application
// is enough.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
