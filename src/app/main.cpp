#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/qt_message_box.h"
#include "platform/qt_printer_service.h"
#include "platform/qt_sound_player.h"
#include "state/program_state.h"
#include "ui/exercise_window_opener.h"
#include "ui/frm_inizio.h"
#include "ui/frm_stampa_schede_tre.h"
#include "ui/shared_printer_choice.h"
#include "ui/window_platform.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    ProgramState state;
    // What the windows that the start window opens work with: the clock,
    // the random source, messages, the chime and the printer.
    QtClock clock;
    MixingRandomSource random;
    QtMessageBox messageBox;
    QtSoundPlayer sound;
    QtPrinterService printer;
    SharedPrinterChoice printerChoice(printer);

    auto* inizio = new FrmInizio(state);
    inizio->setAttribute(Qt::WA_DeleteOnClose);
    new ExerciseWindowOpener(*inizio, state, { random, clock, messageBox, sound, printer, printerChoice });

    QPointer<FrmStampaSchedeTre> schede;
    QObject::connect(inizio, &FrmInizio::schedeScelte, inizio, [&] {
        showWindow(schede,
            [&] { return new FrmStampaSchedeTre(state, random, clock, messageBox, printer, printerChoice); });
    });

    inizio->show();
    return app.exec();
}
