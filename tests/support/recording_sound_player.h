// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound_player.h"

#include <QStringList>

// Records the files it is asked to play instead of playing them.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    QStringList played;

    void play(const QString& filePath) override { played.append(filePath); }
};
