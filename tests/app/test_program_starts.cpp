// SPDX-License-Identifier: GPL-3.0-or-later
// The built program started as a user starts it, in a folder holding the
// files an earlier run left there: every choice "Opzioni" stores, alone and
// all together, with every unit system and digit count. However the files
// were left, the program is still running a while later, with its start
// window shown where there is a screen to show it on.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each line of the settings file the options window writes, with each value
// it can hold.
const QStringList kEachStoredChoice {
    u"suono=si"_s,
    u"suono=no"_s,
    u"scansione=no"_s,
    u"scansione=0,5"_s,
    u"scansione=1,5"_s,
    u"scansione=5"_s,
    u"schermo_intero=si"_s,
    u"schermo_intero=no"_s,
    u"lettere=normali"_s,
    u"lettere=maiuscole"_s,
    u"colori=pesca"_s,
    u"colori=contrasto"_s,
};

// Every choice away from the defaults at once.
const QStringList kEveryChoiceChanged {
    u"suono=no"_s,
    u"scansione=1,5"_s,
    u"schermo_intero=si"_s,
    u"lettere=maiuscole"_s,
    u"colori=contrasto"_s,
};

QByteArray settingsFile(const QStringList& lines)
{
    return (u"[Opzioni]\n"_s + lines.join(u'\n') + u'\n').toUtf8();
}

// The levels file as the program writes it.
QByteArray levelsFile(int level, int digits) { return u" %1  %2 \r\n"_s.arg(level).arg(digits).toLatin1(); }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool onXServer() { return qgetenv("QT_QPA_PLATFORM") == "xcb"; }

// Whether a window of the process is mapped on the X server.
bool showsAWindow(qint64 pid)
{
    QProcess search;
    search.start(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) });
    return search.waitForFinished(5000) && search.exitCode() == 0
        && !search.readAllStandardOutput().isEmpty();
}

} // namespace

class TestProgramStarts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsWithTheStoredChoices_data();
    void startsWithTheStoredChoices();
};

void TestProgramStarts::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral(COMPONI_PROGRAM)), COMPONI_PROGRAM);
    if (onXServer() && QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        QSKIP("xdotool is not installed: the start window cannot be looked for on the X server");
}

void TestProgramStarts::startsWithTheStoredChoices_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("levels");

    QTest::newRow("no files") << QByteArray() << QByteArray();
    for (const QString& line : kEachStoredChoice)
        QTest::newRow(qPrintable(line)) << settingsFile({ line }) << levelsFile(1, 1);
    for (int level = 1; level <= 12; ++level) {
        for (int digits = 1; digits <= 2; ++digits) {
            QTest::addRow("every choice, system %d, %d digits", level, digits)
                << settingsFile(kEveryChoiceChanged) << levelsFile(level, digits);
            QTest::addRow("capitals, system %d, %d digits", level, digits)
                << settingsFile({ u"lettere=maiuscole"_s }) << levelsFile(level, digits);
        }
    }
}

void TestProgramStarts::startsWithTheStoredChoices()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, levels);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!settings.isEmpty())
        QVERIFY(writeFile(folder.filePath(u"componi.ini"_s), settings));
    if (!levels.isEmpty())
        QVERIFY(writeFile(folder.filePath(u"componi.dat"_s), levels));
    QProcess run;
    run.setWorkingDirectory(folder.path());
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(COMPONI_PROGRAM), {});
    QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));

    // The start window builds its covered controls right after its first
    // frame, and applies the stored look to them: a start that fails does
    // so within moments of the window's showing.
    if (onXServer())
        QTRY_VERIFY_WITH_TIMEOUT(showsAWindow(run.processId()) || run.state() != QProcess::Running, 20000);
    QTest::qWait(onXServer() ? 500 : 1000);
    QVERIFY2(run.state() == QProcess::Running,
        qPrintable(u"the program ended with status %1 (%2)"_s.arg(run.exitCode())
                       .arg(run.exitStatus() == QProcess::CrashExit ? u"crashed"_s : u"exited"_s)));
    if (onXServer())
        QVERIFY2(showsAWindow(run.processId()), "the start window is not shown");

    run.terminate();
    QVERIFY(run.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestProgramStarts)
#include "test_program_starts.moc"
