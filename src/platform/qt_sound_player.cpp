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
    // The file read before: its stream, or null when it was refused (and
    // the reason logged).
    if (filePath == m_file && (m_chime || QFileInfo(filePath).isFile()))
        return m_chime;
    if (!QFileInfo(filePath).isFile())
        return nullptr;
    delete m_sink;
    delete m_chime;
    m_sink = nullptr;
    m_chime = nullptr;
    m_file = filePath;

    ChimeSound sound;
    QString error;
    if (!readChimeFile(filePath, sound, error)) {
        qWarning("componi: %s; no chime plays", qUtf8Printable(error));
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    m_chime = new ChimeStream(std::move(sound.samples), this);
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    m_sink->setBufferSize(format.bytesForDuration(kBufferMicroseconds));
    m_sink->start(m_chime);
    return m_chime;
}
