// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef FIRST_USE_LINKED
#include "platform/qt_printer_service.h"
#include "platform/qt_sound_player.h"
#else
#include "platform/loaded_printer_service.h"
#include "platform/loaded_sound_player.h"
#include "platform/service_module_loader.h"
#endif

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

// The first chime and the first printer call of a run, as the program makes
// them: through the modules it opens then, or, built with FIRST_USE_LINKED,
// on the Qt adapters linked in (their libraries loaded at start). Prints
// "first-use CHIME_MS PRINTER_MS".
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
#ifdef FIRST_USE_LINKED
    QtSoundPlayer sound;
    QtPrinterService printer;
#else
    LoadedSoundPlayer sound({ QStringLiteral(COMPONI_MODULE_DIR) });
    LoadedPrinterService printer({ QStringLiteral(COMPONI_MODULE_DIR) });
#endif
    QElapsedTimer timer;
    timer.start();
    sound.play(QStringLiteral(COMPONI_MODULE_DIR "/../positivo.wav"));
    const double chime = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const qsizetype printers = printer.printerNames().size();
    const double printerCall = double(timer.nsecsElapsed()) / 1e6;
    if (printers == 0)
        return 1;
    std::printf("first-use %.3f %.3f\n", chime, printerCall);
    return 0;
}
