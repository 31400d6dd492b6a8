// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/deferred_icon_style.h"
#include "app/first_frame_exit.h"
#include "app/program_windows.h"
#include "app/scanning_control.h"
#include "platform/loaded_printer_service.h"
#include "platform/loaded_sound_player.h"
#include "platform/mixing_random_source.h"
#include "platform/new_file.h"
#include "platform/qt_clock.h"
#include "platform/qt_message_box.h"
#include "platform/service_module_loader.h"
#include "state/program_state.h"
#include "ui/accessible_press_guard.h"
#include "ui/keyboard_input.h"
#include "ui/start_window.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The command line is read before the application object, which needs a
    // display: help and version answer without one, and a refused command
    // line ends the run before any window or file is made.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = readCommandLine(arguments);
    switch (commandLine.outcome) {
    case CommandLine::Outcome::Answered:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Outcome::Refused:
        std::fprintf(stderr, "%s\n", commandLine.text.toLocal8Bit().constData());
        return 2;
    case CommandLine::Outcome::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setStyle(new DeferredIconStyle);
    installAccessiblePressGuard();
    // What a print killed half-way through left in the folder of the prints.
    removeStaleUnfinishedFiles(QDir::currentPath());

    ProgramState state;
    QtClock clock;
    MixingRandomSource random;
    QtMessageBox messageBox;
    // The chime and the printers are loaded at their first use.
    LoadedSoundPlayer sound(programModuleFolders());
    LoadedPrinterService printer(programModuleFolders());

    // The keyboard and the switch, before any window takes a key.
    KeyboardInput keyboard;
    ScanningControl scanning(keyboard, commandLine.scanning);
    ProgramWindows windows(
        state, { random, clock, messageBox, sound, printer }, &scanning, StartWindow::CoveredControls::Later);
    exitAfterFirstFrameIfAsked(windows.start());
    windows.show();
    return app.exec();
}
