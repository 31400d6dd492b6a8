#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/qt_message_box.h"
#include "platform/qt_sound_player.h"
#include "state/program_state.h"
#include "ui/exercise_window_opener.h"
#include "ui/frm_inizio.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    ProgramState state;
    // The clock, random source, message box and sound of the exercise and
    // worksheet windows, which the start window opens.
    QtClock clock;
    MixingRandomSource random;
    QtMessageBox messageBox;
    QtSoundPlayer sound;

    auto* inizio = new FrmInizio(state);
    inizio->setAttribute(Qt::WA_DeleteOnClose);
    new ExerciseWindowOpener(*inizio, state, random, clock, messageBox, sound);
    inizio->show();
    return app.exec();
}
