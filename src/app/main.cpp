#include "app/first_frame_exit.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/qt_message_box.h"
#include "state/program_state.h"
#include "ui/frm_inizio.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    ProgramState state;
    // The clock, random source and message box of the exercise and worksheet
    // windows, which the start window opens.
    QtClock clock;
    MixingRandomSource random;
    QtMessageBox messageBox;

    auto* inizio = new FrmInizio(state);
    inizio->setAttribute(Qt::WA_DeleteOnClose);
    exitAfterFirstFrameIfAsked(inizio);
    inizio->show();
    return app.exec();
}
