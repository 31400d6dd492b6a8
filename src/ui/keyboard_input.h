// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/held_keys.h"
#include "ui/menu_stops.h"
#include "ui/scan_timer.h"

#include <QObject>

#include <chrono>
#include <memory>

class AutoScanner;

// The keyboard and the switch, for the whole run: made once, beside the
// windows, before any of them takes a key. Every key from the keyboard (as
// the platform delivers it, or as the accessibility bridge's copy of it;
// see isKeyboardEvent) passes here before the widget it was sent to, in
// this order:
// 1. the X server's repeats of a held key are gone already (held_keys.h);
// 2. with automatic scanning on, Space and Enter are the switch and go to
//    the scanner, whatever the window (auto_scanner.h);
// 3. otherwise a press of Space or Enter may belong to the menu stops,
//    which walk the keys and the menu entries (menu_stops.h);
// 4. every other key goes on to its widget: a choice array's button
//    (choice_array.h), a control with switch keys (switch_keys.h), or a
//    window's own key handling.
// Keys the program sends itself, and those of the tests that stand in for
// a window's own handling, go straight to their widget.
class KeyboardInput final : public QObject {
    Q_OBJECT

public:
    KeyboardInput();
    ~KeyboardInput() override;
    KeyboardInput(const KeyboardInput&) = delete;
    KeyboardInput& operator=(const KeyboardInput&) = delete;

    MenuStops& menuStops() { return m_stops; }
    const MenuStops& menuStops() const { return m_stops; }

    // Starts automatic scanning at the pace given, in place of any running
    // one; the steps are timed in real time unless another timer is given.
    AutoScanner& startScanning(
        std::chrono::milliseconds interval, std::unique_ptr<ScanTimer> timer = nullptr);
    void stopScanning();
    // The running scanner, or null.
    AutoScanner* scanner() const { return m_scanner.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeldKeys m_heldKeys;
    MenuStops m_stops;
    std::unique_ptr<AutoScanner> m_scanner;
};
