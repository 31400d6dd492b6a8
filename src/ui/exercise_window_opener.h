// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/frm_operativo.h"
#include "ui/frm_stampa_esercizio_tre.h"

#include <QObject>
#include <QPointer>

class Clock;
class FrmInizio;
class MessageBox;
class PrinterService;
class RandomSource;
class SharedPrinterChoice;
class SoundPlayer;
struct ProgramState;

// What the exercise window and its report work with.
struct ExerciseWindowServices {
    RandomSource& random;
    const Clock& clock;
    MessageBox& messages;
    SoundPlayer& sound;
    PrinterService& printer;
    SharedPrinterChoice& printerChoice;
};

// Opens the exercise window for the start window's "Vai": it is made the
// first time, and while it lives "Vai" only brings it to the front. However
// it is closed ("Esci", its close box, the start window's exit), the start
// window comes back to the front, which as it becomes active puts its focus
// on its first choice and the exercise number to 0.
//
// The exercise window's "Visualizza esercizio" and "Stampa" open the report
// of the series in the same way, without blocking the exercise window. The
// report's "ESCI" shows the exercise window as "Vai" does: back to the front
// while it lives, made anew with a new series once it has been closed.
class ExerciseWindowOpener final : public QObject {
    Q_OBJECT

public:
    ExerciseWindowOpener(FrmInizio& start, ProgramState& state, ExerciseWindowServices services);

    void open();
    FrmOperativo* window() const { return m_window; }
    FrmStampaEsercizioTre* report() const { return m_report; }

private:
    void openReport();

    FrmInizio& m_start;
    ProgramState& m_state;
    ExerciseWindowServices m_services;
    QPointer<FrmOperativo> m_window;
    QPointer<FrmStampaEsercizioTre> m_report;
};
