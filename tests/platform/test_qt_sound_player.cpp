#include "platform/qt_sound_player.h"

#include <QFile>
#include <QSoundEffect>
#include <QTest>
#include <QtEndian>

// This test runs with no sound server to talk to: the machine has no
// audio device as far as the player can tell.
class TestQtSoundPlayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chimeIsA16BitPcmWave();
    void missingFileStaysSilent();
    void everyPlayStartsTheChimeWithoutSound();
};

void TestQtSoundPlayer::chimeIsA16BitPcmWave()
{
    QFile chime(QStringLiteral(COMPONI_CHIME));
    QVERIFY2(chime.open(QIODevice::ReadOnly), COMPONI_CHIME);
    const QByteArray header = chime.read(44);
    QCOMPARE(header.left(4), QByteArray("RIFF"));
    QCOMPARE(header.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 20), quint16(1)); // PCM
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 34), quint16(16)); // bits per sample
}

void TestQtSoundPlayer::missingFileStaysSilent()
{
    QtSoundPlayer player;
    player.play(QStringLiteral("/nonexistent/positivo.wav"));
    player.play(QStringLiteral("/nonexistent/positivo.wav"));
    auto* effect = player.findChild<QSoundEffect*>();
    QVERIFY(effect);
    QVERIFY(!effect->isPlaying());
}

void TestQtSoundPlayer::everyPlayStartsTheChimeWithoutSound()
{
    QList<bool> states;
    QtSoundPlayer player;
    auto* effect = player.findChild<QSoundEffect*>();
    player.play(QStringLiteral(COMPONI_CHIME));
    QTRY_COMPARE(effect->status(), QSoundEffect::Ready);
    QVERIFY(effect->isPlaying());

    // Nothing ever ends the first chime here; the next right answer must
    // still start it again.
    connect(effect, &QSoundEffect::playingChanged, this,
        [&states, effect] { states.append(effect->isPlaying()); });
    player.play(QStringLiteral(COMPONI_CHIME));
    QCOMPARE(states, (QList<bool> { false, true }));
}

QTEST_MAIN(TestQtSoundPlayer)
#include "test_qt_sound_player.moc"
