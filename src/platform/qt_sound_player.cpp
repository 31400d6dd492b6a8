// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_sound_player.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject* parent)
    : QObject(parent)
{
}

void QtSoundPlayer::play(const QString& filePath)
{
    if (!QFileInfo(filePath).isFile())
        return;
    // Every chime gets a sound effect of its own: one effect started again
    // and again goes quiet after a few plays on PulseAudio while its stream
    // stays open, and without a sound server it never leaves the playing
    // state. The effect before goes only once the new one holds the sound,
    // so the decoded file stays loaded in between.
    QSoundEffect* previous = m_effect;
    m_effect = new QSoundEffect(this);
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
    m_effect->play();
    delete previous;
}
