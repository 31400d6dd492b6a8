// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound_player.h"

// The chime as the settings let it be heard: while it is switched off, a
// right answer plays nothing; switched on, every play goes to the player.
class SwitchableSoundPlayer final : public SoundPlayer {
public:
    // The player must outlive this one.
    explicit SwitchableSoundPlayer(SoundPlayer& player)
        : m_player(player)
    {
    }

    void setOn(bool on) { m_on = on; }

    void play(const QString& filePath) override
    {
        if (m_on)
            m_player.play(filePath);
    }

    // Options are chosen before a series starts, so a chime switched off
    // opens no sound stream for it.
    void prepare(const QString& filePath) override
    {
        if (m_on)
            m_player.prepare(filePath);
    }

private:
    SoundPlayer& m_player;
    bool m_on = true;
};
