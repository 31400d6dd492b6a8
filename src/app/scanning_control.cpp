// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanning_control.h"

#include "ui/keyboard_input.h"

// Keeps the keyboard's scanner in step with the pace in force. Constructor, stored setting and
// window choice all go through start(), which records the pace and has the keyboard start or stop
// scanning; destruction stops it.
ScanningControl::ScanningControl(KeyboardInput& input, std::optional<std::chrono::milliseconds> commandLine)
    : m_input(input)
    , m_fromCommandLine(commandLine.has_value())
{
    start(commandLine);
}

ScanningControl::~ScanningControl() { m_input.stopScanning(); }

AutoScanner* ScanningControl::scanner() const { return m_input.scanner(); }

void ScanningControl::applyStored(std::optional<std::chrono::milliseconds> stored)
{
    if (!m_fromCommandLine)
        start(stored);
}

void ScanningControl::choose(std::optional<std::chrono::milliseconds> chosen)
{
    m_fromCommandLine = false;
    start(chosen);
}

// A scanner steps at one pace for its life: another pace is another scanner.
void ScanningControl::start(std::optional<std::chrono::milliseconds> interval)
{
    // Choosing the same pace again leaves a running scanner undisturbed; a recorded pace without
    // its scanner still goes on to start one.
    if (interval == m_interval && (scanner() != nullptr) == interval.has_value())
        return;
    m_interval = interval;
    if (interval)
        m_input.startScanning(*interval);
    else
        m_input.stopScanning();
}
