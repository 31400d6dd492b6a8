// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A chime read whole from a 16-bit PCM wave file.
struct ChimeSound {
    int sampleRate = 0;
    int channels = 0;
    // The samples as the file holds them: little-endian 16-bit, the
    // channels interleaved.
    QByteArray samples;
};

// The largest chime file read: a chime lasts about a second (the
// program's own is 26 KB), and 1 MiB holds six seconds of CD-quality
// stereo, longer than a pupil takes between two answers. A larger file is
// not what the program expects, and reading it whole would take as much
// memory.
inline constexpr qint64 kMaxChimeFileBytes = 1024 * 1024;

// Reads the chime at filePath; false, with the reason in `error`, when the
// file is larger than kMaxChimeFileBytes, cannot be read, or is not a mono
// or stereo 16-bit PCM wave file.
bool readChimeFile(const QString& filePath, ChimeSound& chime, QString& error);
