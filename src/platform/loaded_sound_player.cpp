// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/loaded_sound_player.h"

// Passes the chime's path on to the player that the sound module makes; when there is no player,
// both calls return without doing anything.
LoadedSoundPlayer::LoadedSoundPlayer(QStringList moduleFolders)
    : m_player(kSoundModuleFile, std::move(moduleFolders), &SoundPlayerModule::createSoundPlayer)
{
}

void LoadedSoundPlayer::play(const QString& filePath)
{
    if (SoundPlayer* player = m_player.get())
        player->play(filePath);
}

void LoadedSoundPlayer::prepare(const QString& filePath)
{
    if (SoundPlayer* player = m_player.get())
        player->prepare(filePath);
}
