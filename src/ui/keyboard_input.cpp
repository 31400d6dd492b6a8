// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboard_input.h"

#include "ui/auto_scanner.h"

#include <QApplication>
#include <QKeyEvent>

// Hooks into the application at two levels: the held-key watcher sees native events first, then
// this object filters Qt's own. A running scanner is offered each keyboard key before the menu
// stops are, and a true result keeps the key from its widget.
KeyboardInput::KeyboardInput()
{
    qApp->installNativeEventFilter(&m_heldKeys);
    qApp->installEventFilter(this);
}

KeyboardInput::~KeyboardInput()
{
    stopScanning();
    qApp->removeNativeEventFilter(&m_heldKeys);
}

AutoScanner& KeyboardInput::startScanning(
    std::chrono::milliseconds interval, std::unique_ptr<ScanTimer> timer)
{
    // The old scanner is destroyed before the new one is built, so two never share m_stops.
    m_scanner.reset();
    if (!timer)
        timer = std::make_unique<RealScanTimer>();
    m_scanner = std::make_unique<AutoScanner>(interval, m_stops, std::move(timer));
    m_stops.setScanning(true);
    return *m_scanner;
}

void KeyboardInput::stopScanning()
{
    m_scanner.reset();
    m_stops.setScanning(false);
}

// A key is taken where it reaches its first widget.
bool KeyboardInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Qt also sends a key to the QWindow behind the widgets; letting it pass there keeps one
        // press from acting twice.
        if (!watched->isWidgetType() || !isKeyboardEvent(*event))
            return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        if (m_scanner && m_scanner->switchKey(key))
            return true;
        // Key releases are never offered to the menu stops.
        return event->type() == QEvent::KeyPress && m_stops.keyPressed(key);
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        if (m_scanner)
            m_scanner->windowChanging();
        return false;
    default:
        return false;
    }
}
