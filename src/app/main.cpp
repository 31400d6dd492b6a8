// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/first_frame_exit.h"
#include "app/program.h"
#include "app/screen_connection.h"
#include "platform/loaded_printer_service.h"
#include "platform/loaded_sound_player.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/qt_message_box.h"
#include "platform/service_module_loader.h"
#include "state/program_state.h"

#include <QApplication>

#include <cstdio>
#include <optional>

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

    std::optional<ScreenConnection> connecting(std::in_place);
    QApplication app(argc, argv);
    connecting.reset();

    ProgramState state;
    QtClock clock;
    MixingRandomSource random;
    QtMessageBox messageBox;
    // The chime and the printers are loaded at their first use.
    LoadedSoundPlayer sound(programModuleFolders());
    LoadedPrinterService printer(programModuleFolders());

    Program program(state, { random, clock, messageBox, sound, printer }, commandLine.scanning);
    exitAfterFirstFrameIfAsked(program.windows().start());
    return app.exec();
}
