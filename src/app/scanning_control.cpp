// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanning_control.h"

#include "ui/auto_scanner.h"

ScanningControl::ScanningControl(MenuStops& stops, std::optional<std::chrono::milliseconds> commandLine)
    : m_stops(stops)
    , m_fromCommandLine(commandLine.has_value())
{
    start(commandLine);
}

ScanningControl::~ScanningControl() = default;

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
    if (interval == m_interval && (m_scanner != nullptr) == interval.has_value())
        return;
    m_interval = interval;
    m_scanner.reset();
    if (interval)
        m_scanner = std::make_unique<AutoScanner>(*interval, m_stops);
}
