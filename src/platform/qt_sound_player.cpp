#include "platform/qt_sound_player.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject* parent)
    : QObject(parent)
    , m_effect(new QSoundEffect(this))
{
}

void QtSoundPlayer::play(const QString& filePath)
{
    if (!QFileInfo(filePath).isFile())
        return;
    const QUrl source = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath());
    if (m_effect->source() != source)
        m_effect->setSource(source);
    // Without a sound server the effect never leaves the playing state;
    // stopping it first lets every right answer start the chime again.
    m_effect->stop();
    m_effect->play();
}
