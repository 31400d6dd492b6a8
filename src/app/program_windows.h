// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shared_printer_choice.h"

#include <QPointer>

class Clock;
class FrmInizio;
class FrmStampaSchedeTre;
class MessageBox;
class PrinterService;
class RandomSource;
class SoundPlayer;
struct ProgramState;

// What the windows of the program work with: the clock, the random source,
// messages, the chime and the printer.
struct ProgramServices {
    RandomSource& random;
    const Clock& clock;
    MessageBox& messages;
    SoundPlayer& sound;
    PrinterService& printer;
};

// The windows of one run, wired as the program runs them: the start window
// opens the exercise window (and through it the series report), the
// worksheet window and the about window; the report and the worksheet
// window share one printer choice. The program and its tests assemble the
// windows through this one class, with the real services or with fakes.
class ProgramWindows {
public:
    // The services and the state must outlive the windows.
    ProgramWindows(ProgramState& state, ProgramServices services);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Shows the start window; closing it ends the run.
    void show();

    // The start window, null once it has been closed.
    FrmInizio* start() const;

private:
    ProgramState& m_state;
    ProgramServices m_services;
    SharedPrinterChoice m_printerChoice;
    QPointer<FrmInizio> m_start;
    QPointer<FrmStampaSchedeTre> m_schede;
};
