// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/lettered_printer_service.h"
#include "app/switchable_sound_player.h"
#include "printing/worksheet_state.h"
#include "storage/settings_file.h"
#include "ui/shared_printer_choice.h"
#include "ui/start_window.h"
#include "ui/window_services.h"

#include <QPointer>

class AboutWindow;
class InstructionsWindow;
class ExerciseWindow;
class ReportWindow;
class WorksheetWindow;
class OptionsWindow;
class QWidget;
class ScanningControl;
struct ProgramState;

// The windows of one run, and every way from one to another. The start
// window's "Vai" opens the exercise window: it is made the first time, and
// while it lives "Vai" only brings it to the front. However it is closed
// ("Esci", its close box, the start window's exit), the start window comes
// back to the front, which as it becomes active puts its focus on its first
// choice and the exercise number to 0.
//
// The exercise window's "Visualizza esercizio" and "Stampa" open the report
// of the series in the same way, without blocking the exercise window. The
// report's "ESCI" shows the exercise window as "Vai" does: back to the front
// while it lives, made anew with a new series once it has been closed.
//
// The start window's menu opens the worksheet window in the same way, and
// the about and instructions windows modal over it. The report and the
// worksheet window share one printer choice. Closing the start window
// closes every other window, and the run ends.
//
// The start window's "Opzioni" opens the options window modal over it. The
// settings file's choices hold from the start: the chime on or off, full
// screen for the start, exercise, report and worksheet windows, automatic
// scanning unless the command line asked for its own, and the letters and
// colours of every window (see program_look.h) and of every print. A choice
// made there applies at once to every window and is stored; a change of the
// unit system or the digits shows on the start window.
//
// The program starts them through Program (program.h), with the real
// services or with fakes.
class ProgramWindows {
public:
    // The services, the state and the scanning control (none: the run has no
    // automatic scanning to switch) must outlive the windows. The start
    // window's covered controls are built right after its first frame.
    ProgramWindows(ProgramState& state, WindowServices services, ScanningControl* scanning = nullptr);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Shows the start window; closing it ends the run.
    void show();

    // The windows while they live, else null.
    StartWindow* start() const;
    ExerciseWindow* exercise() const;
    ReportWindow* report() const;
    WorksheetWindow* worksheets() const;
    OptionsWindow* options() const;
    // The worksheet's values, kept for the whole run.
    const WorksheetState& worksheet() const { return m_worksheet; }

private:
    void openExercise();
    void openReport();
    void openWorksheets();
    void openOptions();
    void closeEveryOtherWindow();
    Settings settingsInForce() const;
    void applyChosen(const Settings& chosen);
    void applyLook(const Settings& chosen);
    void applyFullScreen(QWidget* window) const;

    ProgramState& m_state;
    // The worksheet windows, one after another, work on these.
    WorksheetState m_worksheet;
    // The chime as the settings have it; the windows play through it.
    SwitchableSoundPlayer m_chime;
    // The printer as the settings' letters print; the windows print through it.
    LetteredPrinterService m_printer;
    WindowServices m_services;
    ScanningControl* m_scanning;
    // The settings file's choices.
    Settings m_stored;
    SharedPrinterChoice m_printerChoice;
    QPointer<StartWindow> m_start;
    QPointer<ExerciseWindow> m_exercise;
    QPointer<ReportWindow> m_report;
    QPointer<WorksheetWindow> m_worksheets;
    QPointer<AboutWindow> m_about;
    QPointer<InstructionsWindow> m_instructions;
    QPointer<OptionsWindow> m_options;
};
