// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise_window_opener.h"

#include "ui/frm_inizio.h"
#include "ui/window_platform.h"

// Ties the start window, the exercise window and its report together by signals: open() and
// openReport() each hand showWindow a guarded pointer and a maker for the window, and the report's
// request leads back to open().
ExerciseWindowOpener::ExerciseWindowOpener(
    FrmInizio& start, ProgramState& state, ExerciseWindowServices services)
    : QObject(&start)
    , m_start(start)
    , m_state(state)
    , m_services(services)
{
    connect(&m_start, &FrmInizio::vaiScelto, this, &ExerciseWindowOpener::open);
}

void ExerciseWindowOpener::open()
{
    showWindow(m_window, [this] {
        // The unit names are read when the window is made, so an exercise window already open is
        // not handed names chosen later.
        auto* window = new FrmOperativo(m_state, m_services.random, m_services.clock, m_services.messages,
            m_services.sound, m_start.nomiUnita());
        centreOnScreen(window);
        connect(window, &FrmOperativo::closed, &m_start, [this] { bringForward(&m_start); });
        connect(window, &FrmOperativo::reportRequested, this, &ExerciseWindowOpener::openReport);
        return window;
    });
}

void ExerciseWindowOpener::openReport()
{
    showWindow(m_report, [this] {
        auto* report = new FrmStampaEsercizioTre(
            m_state, m_services.printer, m_services.messages, m_services.printerChoice);
        connect(report, &FrmStampaEsercizioTre::exerciseWindowRequested, this, &ExerciseWindowOpener::open);
        return report;
    });
}
