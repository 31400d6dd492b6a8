// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/service_module_loader.h"
#include "platform/service_modules.h"

// The chime through the sound module (Qt Multimedia), opened at the first
// prepare() or play(), so that starting the program loads no sound
// library: the exercise window prepares the chime as its series starts.
// Without the module, missing or unloadable, every play stays silent, as on
// a machine without sound.
class LoadedSoundPlayer final : public SoundPlayer {
public:
    explicit LoadedSoundPlayer(QStringList moduleFolders);

    void play(const QString& filePath) override;
    void prepare(const QString& filePath) override;

    // Why the chime stays silent, once a prepare or play has found no module.
    QString moduleError() const { return m_player.error(); }

private:
    ServiceFromModule<SoundPlayer, SoundPlayerModule> m_player;
};
