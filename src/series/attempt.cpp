// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/attempt.h"

#include "state/program_state.h"

Attempt::Attempt(ProgramState& state)
    : m_s(state)
{
}

QString& Attempt::answer() { return m_s.strRispostaAlunno; }

int Attempt::screenLengthLimit() const { return m_s.intLunghezzaMax; }

void Attempt::begin()
{
    m_hasComma = false;
    m_checked = false;
    m_s.strRispostaAlunno.clear();
}
