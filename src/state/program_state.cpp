// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_state.h"

// The accessors turn a place number into a reference to the separate field, so assigning to the
// result changes the state itself. Q_ASSERT checks nothing in release builds; callers must keep
// place within 1 to 4.
qint16& ProgramState::intCoeff(int place)
{
    Q_ASSERT(place >= 1 && place <= 4);
    qint16* const fields[] = { &intCoeff1, &intCoeff2, &intCoeff3, &intCoeff4 };
    return *fields[place - 1];
}

QString& ProgramState::strCoeff(int place)
{
    Q_ASSERT(place >= 1 && place <= 4);
    QString* const fields[] = { &strCoeff1, &strCoeff2, &strCoeff3, &strCoeff4 };
    return *fields[place - 1];
}

QString& ProgramState::strSimbolo(int place)
{
    Q_ASSERT(place >= 1 && place <= 4);
    QString* const fields[] = { &strSimbolo1, &strSimbolo2, &strSimbolo3, &strSimbolo4 };
    return *fields[place - 1];
}

const QString& ProgramState::strSimbolo(int place) const
{
    // Casting const away is sound because the other overload only selects a field and writes
    // nothing.
    return const_cast<ProgramState&>(*this).strSimbolo(place);
}
