// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/auto_scanner.h"

#include "ui/held_keys.h"
#include "ui/menu_stops.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

AutoScanner::AutoScanner(std::chrono::milliseconds interval, MenuStops& stops, QObject* parent)
    : QObject(parent)
    , m_interval(interval)
    , m_stops(stops)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AutoScanner::step);
    connect(&m_stops, &MenuStops::highlightChanged, this, &AutoScanner::waitAfterChange);
    m_clock.start();
    // Installed after the menu stops' filter, so it sees the switch first.
    qApp->installEventFilter(this);
    waitAfterChange();
}

// Only the switch as the keyboard sends it (through the platform or the
// accessibility bridge) is taken over, where it reaches its first widget;
// the keys the scanner sends itself pass.
bool AutoScanner::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!watched->isWidgetType() || !isKeyboardEvent(*event)
            || !(MenuStops::isPlainSpace(key) || MenuStops::isPlainEnter(key)))
            return false;
        if (event->type() == QEvent::KeyPress)
            switchPressed(key);
        else
            switchReleased(key);
        return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        // The window's state is settled once the event has been handled.
        QMetaObject::invokeMethod(this, &AutoScanner::resumeOrPause, Qt::QueuedConnection);
        return false;
    default:
        return false;
    }
}

// A held switch chooses once: its repeats do nothing.
void AutoScanner::switchPressed(const QKeyEvent& key)
{
    if (HeldKeys::isRepeat(key))
        return;
    waitAfterChange();
    m_stops.enter();
}

// Sent on as Enter's release, with the switch's repeat flag.
void AutoScanner::switchReleased(const QKeyEvent& key)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!to)
        return;
    QKeyEvent release(
        QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), key.isAutoRepeat());
    QCoreApplication::sendEvent(to, &release);
}

void AutoScanner::step()
{
    if (!canStep())
        return;
    if (m_stops.space())
        Q_EMIT stepped();
    // The steps keep their pace when one comes a little late; after a long
    // wait the next one still comes a whole interval later.
    const qint64 now = m_clock.elapsed();
    m_dueMs += m_interval.count();
    if (m_dueMs <= now)
        m_dueMs = now + m_interval.count();
    m_timer.start(int(m_dueMs - now));
}

void AutoScanner::waitAfterChange()
{
    m_dueMs = m_clock.elapsed() + m_interval.count() * 3 / 2;
    if (canStep())
        m_timer.start(int(m_interval.count() * 3 / 2));
    else
        m_timer.stop();
}

void AutoScanner::resumeOrPause()
{
    if (!canStep())
        m_timer.stop();
    else if (!m_timer.isActive())
        waitAfterChange();
}

bool AutoScanner::canStep() const
{
    const QWidget* window = QApplication::activeWindow();
    return window && !window->isMinimized();
}
