// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_pulse_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

// Runs a PulseAudio server and a parec recorder as child processes and measures the sound that
// comes back. start() polls the server through pactl until it answers; startRecording() then has
// parec stream the sink's monitor into m_recording. Each block of bytes passes through
// takeRecorded(), which also estimates when the first sample was played, so sampleAt() can turn a
// clock time into an index for peak() and toneLevel(). The server has to answer before a recording
// starts.
QProcess::ExitStatus runPactl(const QStringList& arguments, QString* output, int* exitCode)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    // This also fails when pactl cannot be started at all. The output is then left as the caller
    // set it, and the exit code is -1.
    if (!pactl.waitForFinished(5000)) {
        *exitCode = -1;
        return QProcess::CrashExit;
    }
    *output = QString::fromLocal8Bit(pactl.readAllStandardOutput());
    *exitCode = pactl.exitCode();
    return pactl.exitStatus();
}

} // namespace

PrivatePulseServer::PrivatePulseServer()
{
    // Child processes inherit these variables, so the server, pactl and parec all meet in the same
    // runtime folder. PULSE_SERVER would take precedence over that folder, hence its removal.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("PULSE_SERVER");
    QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, [this] { takeRecorded(); });
}

PrivatePulseServer::~PrivatePulseServer()
{
    if (m_recorder.state() != QProcess::NotRunning) {
        m_recorder.kill();
        m_recorder.waitForFinished();
    }
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(10000))
        m_server.kill();
    m_server.waitForFinished();
}

QString PrivatePulseServer::start()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        return QStringLiteral("PulseAudio is not installed (packages pulseaudio, pulseaudio-utils)");
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Staying in the foreground keeps the server this object's direct child, so its state can be
    // watched and it can be killed. It does not exit when idle, and -n skips the default script,
    // leaving just the two modules named here.
    m_server.start(QStringLiteral("pulseaudio"),
        { QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
            QStringLiteral("--load=module-null-sink"),
            QStringLiteral("--load=module-native-protocol-unix") });
    if (!m_server.waitForStarted())
        return QStringLiteral("pulseaudio does not start: ") + m_server.errorString();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running)
            return QStringLiteral("pulseaudio stopped at once (exit code %1)").arg(m_server.exitCode());
        QString output;
        int exitCode = 0;
        // pactl fails until the server's socket is ready, so a failure just means another try
        // after 50 ms.
        if (runPactl({ QStringLiteral("info") }, &output, &exitCode) == QProcess::NormalExit && exitCode == 0)
            return {};
        QThread::msleep(50);
    }
    return QStringLiteral("pulseaudio does not answer");
}

QString PrivatePulseServer::restart()
{
    // The old process must be gone before start() can reuse the same QProcess. parec loses its
    // connection with the server and gets up to five seconds to end.
    m_server.kill();
    m_server.waitForFinished();
    if (m_recorder.state() != QProcess::NotRunning)
        m_recorder.waitForFinished(5000);
    return start();
}

int PrivatePulseServer::streams() const
{
    QString output;
    int exitCode = 0;
    runPactl({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs") }, &output,
        &exitCode);
    // pactl prints one line per stream. If it fails, the output stays empty and the count is 0.
    return int(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

QString PrivatePulseServer::startRecording(int latencyMs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return QStringLiteral("parec is not installed (package pulseaudio-utils)");
    m_recording.clear();
    retime();
    m_recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The clock starts before parec does, so no block can arrive ahead of time zero.
    m_clock.start();
    m_recorder.start(QStringLiteral("parec"),
        { QStringLiteral("--device=null.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=%1").arg(kRecordingRate), QStringLiteral("--channels=1"),
            QStringLiteral("--latency-msec=%1").arg(latencyMs) });
    if (!m_recorder.waitForStarted())
        return QStringLiteral("parec does not start: ") + m_recorder.errorString();
    const QDeadlineTimer deadline(10000);
    while (recordedSamples() == 0) {
        if (m_recorder.state() != QProcess::Running)
            return QStringLiteral("parec stopped at once (exit code %1)").arg(m_recorder.exitCode());
        if (deadline.hasExpired())
            return QStringLiteral("the sink's monitor gives no samples");
        m_recorder.waitForReadyRead(100);
    }
    return {};
}

qsizetype PrivatePulseServer::recordedSamples()
{
    QCoreApplication::processEvents();
    // Reading empties the recorder's buffer, so a block already taken by the signal's handler is
    // not added twice.
    takeRecorded();
    return m_recording.size() / 2;
}

void PrivatePulseServer::takeRecorded()
{
    const QByteArray block = m_recorder.readAllStandardOutput();
    if (block.isEmpty())
        return;
    // With 4410 bytes recorded, 2205 samples or 0.1 s, at clock time 0.5 the first sample is put
    // at 0.4. A late block gives a later time, so the minimum keeps the least delayed estimate.
    m_recording += block;
    // The sink mixed the block's last sample about now.
    m_firstSampleAt
        = std::min(m_firstSampleAt, clockSeconds() - double(m_recording.size() / 2) / kRecordingRate);
}

double PrivatePulseServer::clockSeconds() const { return double(m_clock.nsecsElapsed()) / 1e9; }

void PrivatePulseServer::retime() { m_firstSampleAt = std::numeric_limits<double>::max(); }

qsizetype PrivatePulseServer::sampleAt(double clockSeconds) const
{
    if (m_firstSampleAt == std::numeric_limits<double>::max())
        return std::numeric_limits<qsizetype>::max();
    // With the first sample at 0.4 s, clock time 0.9 gives sample 11025. A time before the first
    // sample gives a negative index.
    return qsizetype(std::llround((clockSeconds - m_firstSampleAt) * kRecordingRate));
}

int PrivatePulseServer::peak(qsizetype first, qsizetype count)
{
    const qsizetype end = std::min(first + count, recordedSamples());
    int loudest = 0;
    for (qsizetype i = first; i < end; ++i)
        loudest
            = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(m_recording.constData() + 2 * i))));
    return loudest;
}

int PrivatePulseServer::toneLevel(qsizetype first, qsizetype count, double frequency)
{
    const qsizetype end = std::min(first + count, recordedSamples());
    if (end - first < 2)
        return 0;
    // Goertzel's filter over the windowed block.
    const qsizetype n = end - first;
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / kRecordingRate);
    double previous = 0;
    double beforePrevious = 0;
    double windowSum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1));
        windowSum += window;
        const double sample = window * qFromLittleEndian<qint16>(m_recording.constData() + 2 * (first + i));
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power
        = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A sine of amplitude A leaves a magnitude of about A / 2 times the window's sum: 4000000 with
    // a sum of 1000 gives 8000. Rounding can push the power slightly below zero, which the square
    // root must not see.
    return int(2 * std::sqrt(std::max(power, 0.0)) / windowSum);
}
