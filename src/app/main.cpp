// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deferred_icon_style.h"
#include "app/first_frame_exit.h"
#include "app/program_windows.h"
#include "app/scanning_option.h"
#include "platform/loaded_printer_service.h"
#include "platform/loaded_sound_player.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/qt_message_box.h"
#include "platform/service_module_loader.h"
#include "state/program_state.h"
#include "ui/auto_scanner.h"
#include "ui/frm_inizio.h"
#include "ui/menu_stops.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // A refused command line ends the run before any window or file is made.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ScanningChoice scanning = scanningFromArguments(arguments);
    if (!scanning.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(scanning.error));
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setStyle(new DeferredIconStyle);

    ProgramState state;
    QtClock clock;
    MixingRandomSource random;
    QtMessageBox messageBox;
    // The chime and the printers are loaded at their first use.
    LoadedSoundPlayer sound(programModuleFolders());
    LoadedPrinterService printer(programModuleFolders());

    // Space reaches the menu entries too; with scanning, the steps go there.
    MenuStops menuStops;
    std::unique_ptr<AutoScanner> scanner;
    if (scanning.interval)
        scanner = std::make_unique<AutoScanner>(*scanning.interval, menuStops);
    ProgramWindows windows(state, { random, clock, messageBox, sound, printer });
    exitAfterFirstFrameIfAsked(windows.start());
    windows.show();
    return app.exec();
}
