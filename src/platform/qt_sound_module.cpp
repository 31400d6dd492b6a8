// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_sound_player.h"
#include "platform/service_modules.h"

// The sound module: the Qt Multimedia chime, opened by LoadedSoundPlayer.
class QtSoundModule final : public QObject, public SoundPlayerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID COMPONI_SOUND_MODULE_IID)
    Q_INTERFACES(SoundPlayerModule)

public:
    std::unique_ptr<SoundPlayer> createSoundPlayer() override { return std::make_unique<QtSoundPlayer>(); }
};

#include "qt_sound_module.moc"
