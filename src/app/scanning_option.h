// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

// Automatic scanning, asked for on the command line with
// --scansione[=SECONDI]: the highlight then steps by itself every SECONDI
// seconds (1.5 without a number; 0.5 to 5, with a full stop or a comma).
inline constexpr std::chrono::milliseconds kDefaultScanInterval { 1500 };
inline constexpr std::chrono::milliseconds kShortestScanInterval { 500 };
inline constexpr std::chrono::milliseconds kLongestScanInterval { 5000 };

struct ScanningChoice {
    // The time of one step; none when scanning was not asked for.
    std::optional<std::chrono::milliseconds> interval;
    // Why the command line was refused, ready for standard error; empty when
    // it was taken.
    QString error;
};

// Reads the program's arguments (without the program's name). Arguments
// that do not start with --scansione are not the program's and are left
// alone, as before.
ScanningChoice scanningFromArguments(const QStringList& arguments);
