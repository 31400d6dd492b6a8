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
    m_pending = news;
    if (m_scheduled)
        return;
    m_scheduled = true;
    m_focusMoved = false;
    QMetaObject::invokeMethod(this, &SpokenNews::deliver, Qt::QueuedConnection);
}

// The focus has already moved, and the screen reader is told of it next:
// the key it finds there carries the news of the action under way.
// Once the focus has moved on, the news it was given is old.
void SpokenNews::focusChanged(QWidget* old, QWidget* now)
{
    if (old && old == m_holder)
        take();
    m_notification->hide();
    if ((m_scheduled || m_waiting) && now && m_window->isAncestorOf(now)) {
        m_focusMoved = true;
        m_waiting = false;
        give(now);
    }
    // A move outside an action (Space) settles once it is over; within an
    // action, the focus settles when the news goes out.
    if (!m_scheduled) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_scheduled)
                    m_settledFocus = QApplication::focusWidget();
            },
            Qt::QueuedConnection);
    }
}

// The screen reader reads the description of the key it has been told of
// when it gets to it, so a key the focus moved to during the action takes
// the action's last news, which is said with the key, once. Where the
// focus stayed, the news appears as the notification alone: a description
// changed on the key with the focus is said as well, which would say the
// news twice. News given while no key of the window has the focus (the
// window is still opening, or behind another) goes with the focus when
// the window has it again.
void SpokenNews::deliver()
{
    m_scheduled = false;
    QWidget* key = QApplication::focusWidget();
    const bool focusHere = key && m_window->isAncestorOf(key);
    // A focus that left the key and came back to it within the action is
    // where the screen reader last found it: one that catches up with the
    // focus events late says nothing of them, and the news would be lost.
    if (m_focusMoved && key == m_settledFocus)
        m_focusMoved = false;
    m_settledFocus = key;
    if (m_focusMoved) {
        if (focusHere)
            give(key);
    } else if (!focusHere) {
        m_waiting = true;
    } else {
        take();
        // Shown again, so that news after news where the focus stays is
        // each told as it appears.
        m_notification->hide();
        m_notification->setAccessibleName(m_pending);
        m_notification->show();
    }
    Q_EMIT delivered();
}

void SpokenNews::give(QWidget* key)
{
    if (m_holder && m_holder != key)
        take();
    key->setAccessibleDescription(m_pending);
    m_holder = key;
}

void SpokenNews::take()
{
    if (m_holder)
        m_holder->setAccessibleDescription(QString());
    m_holder = nullptr;
}
