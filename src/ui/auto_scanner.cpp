// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/auto_scanner.h"

#include "ui/held_keys.h"
#include "ui/switch_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScopedValueRollback>

namespace {

bool isSwitch(const QKeyEvent& key)
{
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

void sendKey(QWidget* to, QEvent::Type type, Qt::Key key, const QString& text, bool repeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    QCoreApplication::sendEvent(to, &event);
}

} // namespace

AutoScanner::AutoScanner(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
    , m_interval(interval)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AutoScanner::step);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!m_stepping)
            highlightMoved(now);
    });
    m_clock.start();
    m_reached = { QApplication::focusWidget() };
    HeldKeys::instance();
    qApp->installEventFilter(this);
    waitAfterChange();
}

QAction* AutoScanner::highlightedEntry() const { return m_menu ? m_menu->activeAction() : nullptr; }

// Only the switch as the platform sends it is taken over, where it reaches
// its first widget; the keys the scanner sends itself pass.
bool AutoScanner::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!watched->isWidgetType() || !event->spontaneous() || !isSwitch(key))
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
    if (HeldKeys::instance().isRepeat(key))
        return;
    waitAfterChange();
    if (QAction* entry = highlightedEntry()) {
        leaveMenu();
        entry->trigger();
        return;
    }
    if (QWidget* highlighted = QApplication::focusWidget())
        sendKey(highlighted, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    m_reached = { QApplication::focusWidget() };
}

void AutoScanner::switchReleased(const QKeyEvent& key)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (to)
        sendKey(to, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), key.isAutoRepeat());
}

void AutoScanner::step()
{
    if (!canStep())
        return;
    if (m_menu ? stepOverMenu() : stepOverKeys())
        Q_EMIT stepped();
    // The steps keep their pace when one comes a little late; after a long
    // wait the next one still comes a whole interval later.
    const qint64 now = m_clock.elapsed();
    m_dueMs += m_interval.count();
    if (m_dueMs <= now)
        m_dueMs = now + m_interval.count();
    m_timer.start(int(m_dueMs - now));
}

bool AutoScanner::stepOverKeys()
{
    QWidget* key = QApplication::focusWidget();
    if (!key || !movesOnSpace(key))
        return false;
    {
        const QScopedValueRollback stepping(m_stepping, true);
        sendKey(key, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
        QWidget* reached = QApplication::focusWidget();
        sendKey(reached ? reached : key, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    }
    QWidget* reached = QApplication::focusWidget();
    if (m_reached.contains(reached)) {
        if (enterMenu())
            return true;
        m_reached.clear();
    }
    m_reached.append(reached);
    return reached != key;
}

bool AutoScanner::stepOverMenu()
{
    const QList<QAction*> entries = menuEntries();
    if (++m_entry < entries.size())
        m_menu->setActiveAction(entries.at(m_entry));
    else
        leaveMenu();
    return true;
}

// The menu bar's entries take the highlight from the key, which keeps no
// focus meanwhile.
bool AutoScanner::enterMenu()
{
    const QList<QAction*> entries = menuEntries();
    if (entries.isEmpty())
        return false;
    auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    m_keyBeforeMenu = QApplication::focusWidget();
    {
        const QScopedValueRollback stepping(m_stepping, true);
        if (m_keyBeforeMenu)
            m_keyBeforeMenu->clearFocus();
    }
    m_menu = qobject_cast<QMenuBar*>(window->menuWidget());
    m_entry = 0;
    m_menu->setActiveAction(entries.first());
    return true;
}

// Back to the key the menu took the highlight from.
void AutoScanner::leaveMenu()
{
    if (m_menu)
        m_menu->setActiveAction(nullptr);
    m_menu = nullptr;
    if (m_keyBeforeMenu) {
        const QScopedValueRollback stepping(m_stepping, true);
        m_keyBeforeMenu->setFocus(Qt::OtherFocusReason);
    }
    m_reached = { m_keyBeforeMenu };
}

QList<QAction*> AutoScanner::menuEntries() const
{
    auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
    QList<QAction*> entries;
    if (bar && bar->isVisible()) {
        for (QAction* entry : bar->actions())
            if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator())
                entries.append(entry);
    }
    return entries;
}

// The highlight moved by a choice, the mouse, or a new panel or window: a
// new round of steps starts from there.
void AutoScanner::highlightMoved(QWidget* now)
{
    if (m_menu) {
        m_menu->setActiveAction(nullptr);
        m_menu = nullptr;
    }
    m_reached = { now };
    waitAfterChange();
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
