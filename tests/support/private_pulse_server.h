// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of the test's own with a null sink: it plays into
// nothing, yet shows every stream a player opens and lets the test hear what
// was played through the sink's monitor. The constructor points this process
// at it (runtime folder and home of its own); create it before the first use
// of Qt Multimedia.
class PrivatePulseServer {
public:
    // What the recording holds: mono 16-bit samples at this rate.
    static constexpr int kRecordingRate = 22050;

    PrivatePulseServer();
    ~PrivatePulseServer();

    // Starts the server and waits until it answers; an empty text on
    // success, otherwise why it could not run.
    QString start();

    // Kills the server (SIGKILL, by the process id this object started),
    // as a crash would end it, and starts a new one on the same runtime
    // folder, where the players look for it; waits until the new one
    // answers. A recording of the old server ends with it. An empty text on
    // success, otherwise why the new one could not run.
    QString restart();

    // The streams that players have open on the server now.
    int streams() const;

    // Starts recording what the sink plays, the recorder asking the server
    // for that latency (ms), and waits until the first samples come in; an
    // empty text on success, otherwise why not. The recording grows while
    // the event loop runs. A short latency hands the samples over as they
    // are played; a long one, as a plain parec asks for, lets the null sink
    // mix in blocks of up to that length, as a sound card does while only
    // clients that need no quick answer play.
    QString startRecording(int latencyMs = 20);

    // The number of samples recorded so far.
    qsizetype recordedSamples();

    // The recording's clock: seconds since the recording started, and the
    // sample the sink was mixing at such a time (the largest number of a
    // sample until a block of samples has come in since retime()). With a
    // long latency the samples come in late and in blocks, each when the
    // sink has mixed its last sample; the block that came in soonest gives
    // the sample at a time.
    double clockSeconds() const;
    qsizetype sampleAt(double clockSeconds) const;

    // Takes the time of the samples from the blocks that come in from now
    // on. A null sink mixes ahead by up to the longest latency its clients
    // allow, and cannot take back what it has mixed: once a client asking
    // for a shorter one connects, the sink mixes in shorter blocks but
    // stays ahead by what it had mixed before, and the samples' time shifts.
    void retime();

    // The loudest sample among count samples from first on (0 to 32767);
    // only the part already recorded counts.
    int peak(qsizetype first, qsizetype count);

    // The amplitude of the tone of that frequency (Hz) among count samples
    // from first on, in the scale of the samples: a sine of amplitude A
    // alone gives about A. The block is Hann-windowed, so that a tone a few
    // hundred hertz away barely counts.
    int toneLevel(qsizetype first, qsizetype count, double frequency);

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_recording;
    QElapsedTimer m_clock;
    // When, on m_clock, the sink played the recording's first sample.
    double m_firstSampleAt = 0;

    void takeRecorded();
};
