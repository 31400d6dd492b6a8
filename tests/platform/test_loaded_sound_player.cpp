// SPDX-License-Identifier: GPL-3.0-or-later
#include "module_folders.h"
#include "platform/loaded_sound_player.h"
#include "private_pulse_server.h"

#include <QCoreApplication>
#include <QRegularExpression>

// The chime through the sound module, opened at the first play, heard on a
// sound server of the test's own: played when the module is there, silent
// when it is missing or cannot be loaded.
class TestLoadedSoundPlayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chimePlaysThroughTheModule();
    void prepareOpensTheChimeBeforeTheFirstPlay();
    void laterFolderHoldsTheModule();
    void brokenModuleStaysSilent_data();
    void brokenModuleStaysSilent();

private:
    PrivatePulseServer m_pulse;
    // Empty when the private server runs, else the reason it does not. It is kept and not checked
    // in initTestCase, because laterFolderHoldsTheModule and the log checks of
    // brokenModuleStaysSilent need no server.
    QString m_pulseError;
};

void TestLoadedSoundPlayer::initTestCase()
{
    m_pulseError = m_pulse.start();
    QVERIFY(QFile::exists(QDir(QStringLiteral(COMPONI_MODULE_DIR)).filePath(kSoundModuleFile)));
}

void TestLoadedSoundPlayer::chimePlaysThroughTheModule()
{
    if (!m_pulseError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no sound server of our own can run here: ") + m_pulseError));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    LoadedSoundPlayer player({ QStringLiteral(COMPONI_MODULE_DIR) });
    player.play(QStringLiteral(COMPONI_CHIME));
    // The stream may show up on the server only after play has returned, so the count is polled.
    QTRY_COMPARE(m_pulse.streams(), 1);
    // A second play must not add to the count, which is expected to stay at 1 and not become 2.
    player.play(QStringLiteral(COMPONI_CHIME));
    QTRY_COMPARE(m_pulse.streams(), 1);
    QCOMPARE(player.moduleError(), QString());
}

void TestLoadedSoundPlayer::prepareOpensTheChimeBeforeTheFirstPlay()
{
    if (!m_pulseError.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no sound server of our own can run here: ") + m_pulseError));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    LoadedSoundPlayer player({ QStringLiteral(COMPONI_MODULE_DIR) });
    player.prepare(QStringLiteral(COMPONI_CHIME));
    // No play has been asked for yet, so this one stream can only come from prepare. The play
    // below must leave the count at 1.
    QTRY_COMPARE(m_pulse.streams(), 1);
    player.play(QStringLiteral(COMPONI_CHIME));
    QTRY_COMPARE(m_pulse.streams(), 1);
    QCOMPARE(player.moduleError(), QString());
}

void TestLoadedSoundPlayer::laterFolderHoldsTheModule()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    LoadedSoundPlayer player({ empty.path(), QStringLiteral(COMPONI_MODULE_DIR) });
    player.play(QStringLiteral(COMPONI_CHIME));
    // An empty error is enough here: the module was found past the empty folder, whether or not a
    // sound server runs.
    QCOMPARE(player.moduleError(), QString());
}

void TestLoadedSoundPlayer::brokenModuleStaysSilent_data() { addBrokenModuleRows(); }

void TestLoadedSoundPlayer::brokenModuleStaysSilent()
{
    QFETCH(ModuleFolder::Content, content);
    ModuleFolder folder;
    QVERIFY(folder.make(content, kSoundModuleFile, kPrintingModuleFile));
    LoadedSoundPlayer player({ folder.dir.path() });

    // The reason is logged when the series starts, and only then.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^componi: .*componi_sound")));
    // The line above takes up one warning, so a second one from any of the four calls below, one
    // prepare and three plays, fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    player.prepare(QStringLiteral(COMPONI_CHIME));
    for (int answer = 0; answer < 3; ++answer)
        player.play(QStringLiteral(COMPONI_CHIME));
    QVERIFY(player.moduleError().contains(kSoundModuleFile));

    if (m_pulseError.isEmpty()) {
        // A stream would open within a few milliseconds of the play.
        QTest::qWait(300);
        // Polling would pass at once on a count that starts at 0, so the check for silence comes
        // after a fixed wait.
        QCOMPARE(m_pulse.streams(), 0);
    }
}

QTEST_MAIN(TestLoadedSoundPlayer)
#include "test_loaded_sound_player.moc"
