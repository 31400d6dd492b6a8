// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chime_file.h"

#include <QFile>
#include <QtEndian>

namespace {

// Walks the chunks of a RIFF WAVE file held in memory and fills a ChimeSound from its data chunk.
// The size is checked twice, as the file states it and as it was read, before anything is parsed.
// The format chunk has to come before the data, since its channel count sets the frame size to
// which the samples are cut; other chunks are stepped over.
constexpr qsizetype kChunkHeader = 8;
constexpr quint16 kPcm = 1;

quint16 read16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 read32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

// On failure `chime` may already hold a new channel count and rate, so use it only after true.
bool readChimeFile(const QString& filePath, ChimeSound& chime, QString& error)
{
    QFile file(filePath);
    if (file.size() > kMaxChimeFileBytes) {
        error = QStringLiteral("the chime %1 is %2 bytes, more than the %3 a chime may take")
                    .arg(filePath)
                    .arg(file.size())
                    .arg(kMaxChimeFileBytes);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the chime %1 cannot be read: %2").arg(filePath, file.errorString());
        return false;
    }
    // Read no more than the bound, whatever the size said: the file may
    // have grown since.
    const QByteArray bytes = file.read(kMaxChimeFileBytes + 1);
    const auto refuse = [&](const char* why) {
        error = QStringLiteral("the chime %1 is not a 16-bit PCM wave file: %2")
                    .arg(filePath, QLatin1String(why));
        return false;
    };
    if (bytes.size() > kMaxChimeFileBytes)
        return refuse("it grew beyond the size a chime may take");
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return refuse("no RIFF WAVE header");

    bool haveFormat = false;
    for (qsizetype at = 12; at + kChunkHeader <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = read32(bytes, at + 4);
        const qsizetype body = at + kChunkHeader;
        // In 64 bits a size near 4 GiB stays positive, and the loop condition keeps the right side
        // from going below zero.
        if (size > bytes.size() - body)
            return refuse("a chunk runs past the end of the file");
        if (id == "fmt ") {
            // The last field read below, at body + 14, ends with byte 16 of the body.
            if (size < 16)
                return refuse("the format chunk is too short");
            chime.channels = read16(bytes, body + 2);
            chime.sampleRate = int(read32(bytes, body + 4));
            if (read16(bytes, body) != kPcm || read16(bytes, body + 14) != 16)
                return refuse("its samples are not 16-bit PCM");
            // A rate too large for int turns negative in the cast above and is refused here too.
            if (chime.channels < 1 || chime.channels > 2 || chime.sampleRate < 8000
                || chime.sampleRate > 192000)
                return refuse("its channels or rate are not those of a chime");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return refuse("the samples come before their format");
            // A trailing partial frame is dropped: 1003 bytes of stereo, at 4 bytes a frame, leave
            // 1000.
            const qsizetype frame = 2 * chime.channels;
            chime.samples = bytes.mid(body, size - size % frame);
            return true;
        }
        // Chunks are padded to an even size.
        at = body + size + size % 2;
    }
    return refuse("no samples");
}
