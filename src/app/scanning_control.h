// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>

class AutoScanner;
class KeyboardInput;

// Automatic scanning as the run has it: asked for on the command line, which
// holds for the whole run, or chosen in "Opzioni", which can switch it on,
// off or to another pace at any time. A choice made in "Opzioni" during the
// run is the latest word and replaces the command line's for the rest of it.
class ScanningControl {
public:
    // The keyboard's owner, which runs the scanner, must outlive the control.
    ScanningControl(KeyboardInput& input, std::optional<std::chrono::milliseconds> commandLine);
    ~ScanningControl();
    ScanningControl(const ScanningControl&) = delete;
    ScanningControl& operator=(const ScanningControl&) = delete;

    // Whether the command line's pace still holds.
    bool fromCommandLine() const { return m_fromCommandLine; }
    // The pace in force; none while scanning is off.
    std::optional<std::chrono::milliseconds> interval() const { return m_interval; }

    // The stored choice, which applies unless the command line holds.
    void applyStored(std::optional<std::chrono::milliseconds> stored);
    // A choice made in "Opzioni" now.
    void choose(std::optional<std::chrono::milliseconds> chosen);

    // The running scanner, or null.
    AutoScanner* scanner() const;

private:
    void start(std::optional<std::chrono::milliseconds> interval);

    KeyboardInput& m_input;
    bool m_fromCommandLine = false;
    std::optional<std::chrono::milliseconds> m_interval;
};
