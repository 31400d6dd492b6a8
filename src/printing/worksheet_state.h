// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/worksheet_display.h"
#include "state/program_state.h"

#include <QString>
#include <QtGlobal>

// The worksheet's own values, which only the worksheet rules and the
// worksheet print write and read: the number of operations, the line being
// built, the copy shown or printed last, the teacher lines and the lines the
// print sends, and the working strings of the line builders. The pupil lines
// go into the shared series log (ProgramState::strEserciziEseguiti).
//
// They outlast a worksheet window: one opened again prints the copy viewed
// last until a copy is viewed, as the lines stay until they are overwritten;
// the program keeps one for the whole run, beside the program state, all 0
// and empty at the start.
struct WorksheetState {
    qint16 intNumeroOperazioni = 0;
    qint16 intRigaScheda = 0;
    WorksheetCopy intCopiaScheda = WorksheetCopy::None;
    LineArray strRigheDocenti;
    LineArray strRigheStampa;
    QString strSpaziSchedaTesto;
    QString strSpaziSchedaNumero;
    QString strRispostaScheda;
};
