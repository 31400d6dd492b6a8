// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_sound_player.h"

#include "platform/chime_file.h"

#include <QAudioSink>
#include <QFileInfo>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The stream's buffer: a new chime waits at most this long behind what
// the stream has already handed to the sound server. Qt 6.4 on PulseAudio
// hands over 20 ms at a time and never starts a stream whose buffer is
// under about 50 ms (measured: 40 ms stayed silent, 60 and 100 ms played);
// 100 ms leaves room for a busy machine.
constexpr qint64 kBufferMicroseconds = 100'000;

} // namespace

// The samples the stream reads: the chime from where it has got to, then
// silence, without end. Unbuffered, so that the stream takes only what it
// plays next: QIODevice's own read-ahead of 16 KB held a new chime back by
// 0.37 s.
class ChimeStream final : public QIODevice {
public:
    ChimeStream(QByteArray samples, QObject* parent)
        : QIODevice(parent)
        , m_samples(std::move(samples))
        , m_next(m_samples.size())
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    void restart() { m_next = 0; }

    bool isSequential() const override { return true; }
    // There is always more: the stream never comes to an end.
    qint64 bytesAvailable() const override
    {
        return std::numeric_limits<int>::max() + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 chime = std::min(maxSize, qint64(m_samples.size()) - m_next);
        std::memcpy(data, m_samples.constData() + m_next, size_t(chime));
        std::memset(data + chime, 0, size_t(maxSize - chime));
        m_next += chime;
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_samples;
    qint64 m_next;
};

QtSoundPlayer::QtSoundPlayer(QObject* parent)
    : QObject(parent)
{
}

QtSoundPlayer::~QtSoundPlayer()
{
    if (m_sink)
        m_sink->stop();
}

void QtSoundPlayer::prepare(const QString& filePath) { streamOf(filePath); }

void QtSoundPlayer::play(const QString& filePath)
{
    if (ChimeStream* chime = streamOf(filePath))
        chime->restart();
}

ChimeStream* QtSoundPlayer::streamOf(const QString& filePath)
{
    // The file read before: its chime, or null when it was refused (and
    // the reason logged).
    const bool readBefore = filePath == m_file && (m_chime || QFileInfo(filePath).isFile());
    if (!readBefore && !readChime(filePath))
        return nullptr;
    if (m_chime && !m_sink)
        openStream();
    return m_chime;
}

bool QtSoundPlayer::readChime(const QString& filePath)
{
    if (!QFileInfo(filePath).isFile())
        return false;
    closeStream();
    delete m_chime;
    m_chime = nullptr;
    m_file = filePath;

    ChimeSound sound;
    QString error;
    if (!readChimeFile(filePath, sound, error)) {
        qWarning("componi: %s; no chime plays", qUtf8Printable(error));
        return false;
    }
    m_format.setSampleRate(sound.sampleRate);
    m_format.setChannelCount(sound.channels);
    m_format.setSampleFormat(QAudioFormat::Int16);
    m_chime = new ChimeStream(std::move(sound.samples), this);
    return true;
}

// A stream that breaks (the sound server went away) stops with an error,
// and is closed: the next chime opens a new one, on the server that has
// taken the old one's place. Qt Multimedia connects to it again by itself
// a few seconds after losing the old one; until then a new stream fails at
// once, with no wait, and the chime stays silent.
void QtSoundPlayer::openStream()
{
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), m_format, this);
    m_sink->setBufferSize(m_format.bytesForDuration(kBufferMicroseconds));
    connect(m_sink, &QAudioSink::stateChanged, this, [this, sink = m_sink](QAudio::State state) {
        if (sink == m_sink && state == QAudio::StoppedState && sink->error() != QAudio::NoError)
            closeStream();
    });
    m_sink->start(m_chime);
}

void QtSoundPlayer::closeStream()
{
    if (!m_sink)
        return;
    m_sink->disconnect(this);
    m_sink->stop();
    // Not while it is telling of its own end.
    m_sink->deleteLater();
    m_sink = nullptr;
}
