// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/auto_scanner.h"

#include "ui/held_keys.h"
#include "ui/menu_stops.h"
#include "ui/switch_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

AutoScanner::AutoScanner(
    std::chrono::milliseconds interval, MenuStops& stops, std::unique_ptr<ScanTimer> timer, QObject* parent)
    : QObject(parent)
    , m_interval(interval)
    , m_stops(stops)
    , m_timer(std::move(timer))
{
    m_timer->onTimeout([this] { step(); });
    connect(&m_stops, &MenuStops::highlightChanged, this, &AutoScanner::waitAfterChange);
    waitAfterChange();
}

bool AutoScanner::switchKey(const QKeyEvent& key)
{
    if (!(MenuStops::isPlainSpace(key) || MenuStops::isPlainEnter(key)))
        return false;
    if (key.type() == QEvent::KeyPress)
        switchPressed(key);
    else
        switchReleased(key);
    return true;
}

// The window's state is settled once the event has been handled.
void AutoScanner::windowChanging()
{
    QMetaObject::invokeMethod(this, &AutoScanner::resumeOrPause, Qt::QueuedConnection);
}

// A held switch chooses once: its repeats do nothing.
void AutoScanner::switchPressed(const QKeyEvent& key)
{
    if (HeldKeys::isRepeat(key))
        return;
    waitAfterChange();
    m_stops.enter();
}

// Enter's release on the highlight; a held switch's repeats release nothing.
void AutoScanner::switchReleased(const QKeyEvent& key)
{
    if (QWidget* to = QApplication::focusWidget(); to && !key.isAutoRepeat())
        releaseOn(to);
}

void AutoScanner::step()
{
    if (!canStep())
        return;
    if (m_stops.space())
        Q_EMIT stepped();
    // The steps keep their pace when one comes a little late; after a long
    // wait the next one still comes a whole interval later.
    const qint64 now = m_timer->elapsedMs();
    m_dueMs += m_interval.count();
    if (m_dueMs <= now)
        m_dueMs = now + m_interval.count();
    m_timer->start(m_dueMs - now);
}

void AutoScanner::waitAfterChange()
{
    m_dueMs = m_timer->elapsedMs() + m_interval.count() * 3 / 2;
    if (canStep())
        m_timer->start(m_interval.count() * 3 / 2);
    else
        m_timer->stop();
}

void AutoScanner::resumeOrPause()
{
    if (!canStep())
        m_timer->stop();
    else if (!m_timer->isActive())
        waitAfterChange();
}

bool AutoScanner::canStep() const
{
    const QWidget* window = QApplication::activeWindow();
    return window && !window->isMinimized();
}
