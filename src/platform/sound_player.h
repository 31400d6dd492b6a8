// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Plays a wave file asynchronously: the call returns at once, and a file
// that is missing or cannot be played is silently ignored.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& filePath) = 0;

    // The file will be played soon: whatever playing it takes is made
    // ready now, so that the first play starts as quickly as the next.
    virtual void prepare(const QString& filePath) { static_cast<void>(filePath); }
};
