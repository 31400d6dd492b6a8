// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spoken_news.h"

#include "ui/accessible_roles.h"

#include <QApplication>
#include <QWidget>

SpokenNews::SpokenNews(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_notification(new QWidget(window))
{
    m_notification->setObjectName(QStringLiteral("spokenNews"));
    m_notification->setGeometry(0, 0, 1, 1);
    m_notification->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notification->setFocusPolicy(Qt::NoFocus);
    setAccessibleRole(m_notification, QAccessible::Notification);
    m_notification->hide();
    connect(qApp, &QApplication::focusChanged, this, &SpokenNews::focusChanged);
}

void SpokenNews::say(const QString& news)
{
    // Said again in the same action, the news is no newer.
    if (m_scheduled && news == m_pending)
        return;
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
    if (!(m_given && key == m_holder)) {
        m_notification->hide();
        m_notification->setAccessibleName(m_pending);
        m_notification->show();
        if (key)
            give(key);
    }
    Q_EMIT delivered();
}

void SpokenNews::give(QWidget* key)
{
    key->setAccessibleDescription(m_pending);
    m_holder = key;
    m_given = true;
}
