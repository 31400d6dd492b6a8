// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound_player.h"

#include <QObject>

class QSoundEffect;

// Plays a 16-bit PCM wave file with Qt Multimedia. A missing file, a file
// that cannot be decoded and a machine without sound all stay silent, with
// no message and no wait.
class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject* parent = nullptr);

    void play(const QString& filePath) override;

private:
    // The chime now playing or last played; null before the first.
    QSoundEffect* m_effect = nullptr;
};
