// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

// The program's command line:
//   --scansione[=SECONDI]  automatic scanning for this run, one step every
//                          SECONDI seconds (1.5 without a number; 0.5 to 5,
//                          with a full stop or a comma);
//   -h, --help             the options, on standard output;
//   --version              the program's name and version, on standard output;
// and Qt's own options for every program (-style STILE, -platform NOME, ...),
// which the application object takes. Anything else is refused.
inline constexpr std::chrono::milliseconds kDefaultScanInterval { 1500 };

struct CommandLine {
    enum class Outcome {
        // The program runs.
        Run,
        // The text is the answer (help, version) for standard output; the
        // program ends with exit code 0.
        Answered,
        // The text says why the command line was refused, for standard
        // error; the program ends with exit code 2.
        Refused,
    };
    Outcome outcome = Outcome::Run;
    // The scanning asked for, for a run; none without --scansione.
    std::optional<std::chrono::milliseconds> scanning;
    QString text;
};

// Reads the program's arguments (without the program's name). It needs no
// application object, so that --help and --version answer without a display.
CommandLine readCommandLine(const QStringList& arguments);
