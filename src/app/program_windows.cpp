// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"

#include "ui/exercise_window_opener.h"
#include "ui/frm_inizio.h"
#include "ui/frm_stampa_schede_tre.h"
#include "ui/window_platform.h"

#include <QApplication>

ProgramWindows::ProgramWindows(ProgramState& state, ProgramServices services)
    : m_state(state)
    , m_services(services)
    , m_printerChoice(services.printer)
    , m_start(new FrmInizio(state))
{
    // Every window of the program shows the program's icon.
    QApplication::setWindowIcon(programIcon());
    m_start->setAttribute(Qt::WA_DeleteOnClose);
    new ExerciseWindowOpener(*m_start, m_state,
        { m_services.random, m_services.clock, m_services.messages, m_services.sound, m_services.printer,
            m_printerChoice });
    QObject::connect(m_start, &FrmInizio::schedeScelte, m_start, [this] {
        showWindow(m_schede, [this] {
            return new FrmStampaSchedeTre(m_state, m_services.random, m_services.clock, m_services.messages,
                m_services.printer, m_printerChoice);
        });
    });
}

// Closing the start window closes every other window, and each closed
// window is destroyed before the state and services it uses go away.
ProgramWindows::~ProgramWindows()
{
    if (m_start)
        m_start->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramWindows::show() { bringForward(m_start); }

FrmInizio* ProgramWindows::start() const { return m_start; }
