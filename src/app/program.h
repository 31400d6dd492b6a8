// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/program_windows.h"
#include "app/scanning_control.h"
#include "ui/keyboard_input.h"
#include "ui/window_services.h"

#include <chrono>
#include <optional>

struct ProgramState;

// One run of the program, started the one way it starts: the application's
// style and accessible keys, the keyboard and the switch before any window
// takes a key, then the windows with the settings file's choices in force
// and the start window shown, its covered controls following its first
// frame. main() starts it with the real services; the tests of the whole
// program start it the same way, on fakes, so that whatever a stored choice
// does at start-up, they see.
class Program {
public:
    // The state and the services must outlive the program. The command line's
    // scanning pace, if any, holds for the run.
    Program(ProgramState& state, WindowServices services,
        std::optional<std::chrono::milliseconds> commandLineScanning = std::nullopt);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ProgramWindows& windows() { return m_windows; }
    KeyboardInput& keyboard() { return m_keyboard; }
    ScanningControl& scanning() { return m_scanning; }

private:
    // The application's style and accessible keys, set before the members
    // below, so that the first window and the first accessible key have them.
    struct ApplicationLook {
        ApplicationLook();
    };

    ApplicationLook m_look;
    KeyboardInput m_keyboard;
    ScanningControl m_scanning;
    ProgramWindows m_windows;
};
