// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_sound_player.h"

#include "private_pulse_server.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

// The chime through a real sound server, one of the test's own.
class TestQtSoundPlayerPulse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chimePlaysAsOneStream();
    void chimeIsHeardAfterEveryRightAnswer();
    void chimeIsHeardAgainAfterTheServerRestarts();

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

// The sound server ends (a crash, an update, the session restarting it)
// while the player's stream is open, and a new one starts in its place. Qt
// Multimedia connects to the new server by itself 3 s after losing the old
// one; from then on the player's chimes are heard from the new server,
// on a stream it opened there by itself. A right answer before then stays
// silent, and no play waits for the server.
void TestQtSoundPlayerPulse::chimeIsHeardAgainAfterTheServerRestarts()
{
    QtSoundPlayer player;
    player.play(QStringLiteral(COMPONI_CHIME));
    QTRY_COMPARE(m_pulse.streams(), 1);
    QTest::qWait(500);
    const QString restarted = m_pulse.restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    const QString why = m_pulse.startRecording();
    QVERIFY2(why.isEmpty(), qPrintable(why));

    // Answers 1.5 s apart, as in chimeIsHeardAfterEveryRightAnswer; by the
    // third the reconnection is well past.
    constexpr int kAnswers = 8;
    constexpr int kHeardFrom = 2;
    constexpr int kGapMs = 1500;
    constexpr qsizetype kSlice = qsizetype(PrivatePulseServer::kRecordingRate) * kGapMs / 1000;
    constexpr int kAudible = 1000;
    QList<qsizetype> answeredAt;
    qint64 longestPlayMs = 0;
    for (int answer = 0; answer < kAnswers; ++answer) {
        answeredAt.append(m_pulse.recordedSamples());
        QElapsedTimer call;
        call.start();
        player.play(QStringLiteral(COMPONI_CHIME));
        longestPlayMs = std::max(longestPlayMs, call.elapsed());
        QTest::qWait(kGapMs);
    }
    QTRY_VERIFY(m_pulse.recordedSamples() >= answeredAt.last() + kSlice);

    QStringList peaks;
    int silent = 0;
    for (int answer = 0; answer < kAnswers; ++answer) {
        const int peak = m_pulse.peak(answeredAt.at(answer), kSlice);
        peaks.append(QString::number(peak));
        if (answer >= kHeardFrom && peak < kAudible)
            ++silent;
    }
    QVERIFY2(silent == 0,
        qPrintable(QStringLiteral("%1 of the chimes from answer %2 on not heard after the restart; loudest "
                                  "sample after each answer: %3")
                       .arg(silent)
                       .arg(kHeardFrom + 1)
                       .arg(peaks.join(QLatin1Char(' ')))));
    // One stream on the new server, however many chimes found none.
    QCOMPARE(m_pulse.streams(), 1);
    // A key that plays the chime is never held up by the sound server.
    QVERIFY2(longestPlayMs < 1000, qPrintable(QStringLiteral("a play took %1 ms").arg(longestPlayMs)));
}

QTEST_MAIN(TestQtSoundPlayerPulse)
#include "test_qt_sound_player_pulse.moc"
