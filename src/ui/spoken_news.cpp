// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spoken_news.h"

#include <QApplication>
#include <QWidget>

SpokenNews::SpokenNews(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    connect(qApp, &QApplication::focusChanged, this, &SpokenNews::focusChanged);
}

void SpokenNews::say(const QString& news)
{
    m_pending = news;
    m_given = false;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &SpokenNews::deliver, Qt::QueuedConnection);
}

// The focus has already moved, and the screen reader is told of it next:
// the key it finds there carries the news of the action under way.
void SpokenNews::focusChanged(QWidget* old, QWidget* now)
{
    if (old && old == m_holder) {
        old->setAccessibleDescription(QString());
        m_holder = nullptr;
    }
    if (m_scheduled && now && m_window->isAncestorOf(now))
        give(now);
}

void SpokenNews::deliver()
{
    m_scheduled = false;
    QWidget* key = m_window->focusWidget();
    if (key && !(m_given && key == m_holder))
        give(key);
    Q_EMIT delivered();
}

// The same news again on the same key is still news: the description is
// emptied first, so that it changes.
void SpokenNews::give(QWidget* key)
{
    if (key->accessibleDescription() == m_pending)
        key->setAccessibleDescription(QString());
    key->setAccessibleDescription(m_pending);
    m_holder = key;
    m_given = true;
}
