// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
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

    // The streams that players have open on the server now.
    int streams() const;

    // Starts recording what the sink plays and waits until the first
    // samples come in; an empty text on success, otherwise why not. The
    // recording grows while the event loop runs.
    QString startRecording();

    // The number of samples recorded so far.
    qsizetype recordedSamples();

    // The loudest sample among count samples from first on (0 to 32767);
    // only the part already recorded counts.
    int peak(qsizetype first, qsizetype count);

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_recording;
};
