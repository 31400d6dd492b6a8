// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_sound_player.h"

#include <QFile>
#include <QSoundEffect>
#include <QTest>
#include <QUrl>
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
    QVERIFY(player.findChildren<QSoundEffect*>().isEmpty());
}

void TestQtSoundPlayer::everyPlayStartsTheChimeWithoutSound()
{
    // Nothing ever ends a chime here; every right answer must still start
    // one, and the chimes before must not pile up.
    QtSoundPlayer player;
    for (int answer = 1; answer <= 3; ++answer) {
        player.play(QStringLiteral(COMPONI_CHIME));
        const QList<QSoundEffect*> effects = player.findChildren<QSoundEffect*>();
        QCOMPARE(effects.size(), 1);
        QSoundEffect* effect = effects.first();
        QCOMPARE(effect->source(), QUrl::fromLocalFile(QStringLiteral(COMPONI_CHIME)));
        QTRY_COMPARE(effect->status(), QSoundEffect::Ready);
        QTRY_VERIFY(effect->isPlaying());
    }
}

QTEST_MAIN(TestQtSoundPlayer)
#include "test_qt_sound_player.moc"
