// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_sound_player.h"

#include "private_pulse_server.h"

#include <QTest>

// The chime through a real sound server, one of the test's own.
class TestQtSoundPlayerPulse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chimePlaysAsOneStream();
    void chimeIsHeardAfterEveryRightAnswer();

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

// A stream can stay open while nothing is heard: the test listens to what
// the sink plays. The pupil gives a right answer every 1.5 s, a little more
// than twice the length of the chime, so each slice of the recording that
// follows an answer holds that answer's chime and nothing of the one before.
void TestQtSoundPlayerPulse::chimeIsHeardAfterEveryRightAnswer()
{
    const QString why = m_pulse.startRecording();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    constexpr int kAnswers = 12;
    constexpr int kGapMs = 1500;
    constexpr qsizetype kSlice = qsizetype(PrivatePulseServer::kRecordingRate) * kGapMs / 1000;
    // The chime peaks at half of full scale; silence on a null sink is zero.
    constexpr int kAudible = 1000;

    QtSoundPlayer player;
    QList<qsizetype> answeredAt;
    for (int answer = 0; answer < kAnswers; ++answer) {
        answeredAt.append(m_pulse.recordedSamples());
        player.play(QStringLiteral(COMPONI_CHIME));
        QTest::qWait(kGapMs);
    }
    QTRY_VERIFY(m_pulse.recordedSamples() >= answeredAt.last() + kSlice);

    QStringList peaks;
    int silent = 0;
    for (const qsizetype start : answeredAt) {
        const int peak = m_pulse.peak(start, kSlice);
        peaks.append(QString::number(peak));
        if (peak < kAudible)
            ++silent;
    }
    QVERIFY2(silent == 0,
        qPrintable(QStringLiteral("%1 of %2 chimes not heard; loudest sample after each answer: %3")
                       .arg(silent)
                       .arg(kAnswers)
                       .arg(peaks.join(QLatin1Char(' ')))));
}

QTEST_MAIN(TestQtSoundPlayerPulse)
#include "test_qt_sound_player_pulse.moc"
