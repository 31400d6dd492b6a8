// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound_player.h"

#include <QAudioFormat>
#include <QObject>

class ChimeStream;
class QAudioSink;

// Plays a mono or stereo 16-bit PCM wave file with Qt Multimedia on one
// audio stream, opened at the first prepare() or play() and kept open for
// the rest of the run: between chimes it plays silence. Every play starts
// the chime from its beginning at once, cutting the one before. A stream
// that breaks, when the sound server goes away, is opened anew at the next
// prepare() or play(), on the server that has taken its place.
//
// A stream per chime, as QSoundEffect makes, is not heard reliably: the
// sound server mixes a new stream only at its next pass over the sink,
// which may be up to two seconds ahead when another client asks for a long
// latency (a recorder, a music player), so the chime came late, and was
// lost when its stream was closed for the next chime before that pass. One
// stream that stays open keeps the server's passes as short as the
// stream's own buffer.
//
// A missing file stays silent with no message; a file that is too large
// (chime_file.h) or not a 16-bit PCM wave stays silent, the reason logged
// once. A machine without sound stays silent with no wait.
class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    void play(const QString& filePath) override;
    void prepare(const QString& filePath) override;

private:
    // The stream of that file's chime, opened if need be; null when the
    // file is missing or was refused.
    ChimeStream* streamOf(const QString& filePath);
    // Reads the file's chime; false when it is missing or refused.
    bool readChime(const QString& filePath);
    void openStream();
    void closeStream();

    // The file whose chime the stream plays, or that was refused.
    QString m_file;
    ChimeStream* m_chime = nullptr;
    QAudioFormat m_format;
    // The open stream, or null while none is.
    QAudioSink* m_sink = nullptr;
};
