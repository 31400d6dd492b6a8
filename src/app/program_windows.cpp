// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"

#include "app/after_first_frame.h"

#include "ui/frm_autore.h"
#include "ui/frm_inizio.h"
#include "ui/frm_istruzioni.h"
#include "ui/frm_operativo.h"
#include "ui/frm_scelta_stampante.h"
#include "ui/frm_stampa_esercizio_tre.h"
#include "ui/frm_stampa_schede_tre.h"
#include "ui/window_platform.h"

#include <QApplication>

ProgramWindows::ProgramWindows(ProgramState& state, WindowServices services)
    : m_state(state)
    , m_services(services)
    , m_printerChoice(services.printer)
    , m_start(new FrmInizio(state))
{
    // Every window of the program shows the program's icon, given once the
    // start window has drawn its first frame: on an X server its pictures,
    // eight sizes, are read and sent with the window, and would hold that
    // frame up by a few milliseconds.
    afterFirstFrame(m_start, [] { QApplication::setWindowIcon(programIcon()); });
    m_start->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(m_start, &FrmInizio::exerciseRequested, m_start, [this] { openExercise(); });
    QObject::connect(m_start, &FrmInizio::worksheetsRequested, m_start, [this] { openWorksheets(); });
    QObject::connect(m_start, &FrmInizio::aboutRequested, m_start, [this] {
        m_about = new FrmAutore(m_start);
        showModal(m_about);
    });
    QObject::connect(m_start, &FrmInizio::instructionsRequested, m_start, [this] {
        m_instructions = new FrmIstruzioni(m_start);
        showModal(m_instructions);
    });
    QObject::connect(m_start, &FrmInizio::closing, m_start, [this] { closeEveryOtherWindow(); });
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
FrmOperativo* ProgramWindows::exercise() const { return m_exercise; }
FrmStampaEsercizioTre* ProgramWindows::report() const { return m_report; }
FrmStampaSchedeTre* ProgramWindows::worksheets() const { return m_worksheets; }

void ProgramWindows::openExercise()
{
    showWindow(m_exercise, [this] {
        auto* window = new FrmOperativo(m_state, m_services.random, m_services.clock, m_services.messages,
            m_services.sound, m_start->unitNames());
        QObject::connect(window, &FrmOperativo::closed, m_start, [this] { bringForward(m_start); });
        QObject::connect(window, &FrmOperativo::reportRequested, window, [this] { openReport(); });
        return window;
    });
}

void ProgramWindows::openReport()
{
    showWindow(m_report, [this] {
        auto* report
            = new FrmStampaEsercizioTre(m_state, m_services.printer, m_services.messages, m_printerChoice);
        QObject::connect(
            report, &FrmStampaEsercizioTre::exerciseWindowRequested, m_start, [this] { openExercise(); });
        return report;
    });
}

void ProgramWindows::openWorksheets()
{
    showWindow(m_worksheets, [this] {
        return new FrmStampaSchedeTre(m_state, m_services.random, m_services.clock, m_services.messages,
            m_services.printer, m_printerChoice);
    });
}

// The printer choice, which is only ever hidden, is closed too.
void ProgramWindows::closeEveryOtherWindow()
{
    const QList<QWidget*> others { m_exercise, m_report, m_worksheets, m_printerChoice.window(), m_about,
        m_instructions };
    for (QWidget* window : others) {
        if (window)
            window->close();
    }
}
