#include "platform/qt_sound_player.h"

#include "private_pulse_server.h"

#include <QTest>

// The chime through a real sound server, one of the test's own.
class TestQtSoundPlayerPulse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chimePlaysAsOneStream();

private:
    PrivatePulseServer m_pulse;
};

void TestQtSoundPlayerPulse::initTestCase()
{
    if (const QString why = m_pulse.start(); !why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no sound server of our own can run here: ") + why));
    QCOMPARE(m_pulse.streams(), 0);
}

void TestQtSoundPlayerPulse::chimePlaysAsOneStream()
{
    QtSoundPlayer player;
    player.play(QStringLiteral(COMPONI_CHIME));
    QTRY_COMPARE(m_pulse.streams(), 1);
    // A second right answer plays the chime again on that one stream.
    player.play(QStringLiteral(COMPONI_CHIME));
    QTRY_COMPARE(m_pulse.streams(), 1);
}

QTEST_MAIN(TestQtSoundPlayerPulse)
#include "test_qt_sound_player_pulse.moc"
