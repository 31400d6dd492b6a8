// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/attempt.h"

#include "series/series_state.h"

Attempt::Attempt(SeriesState& series)
    : m_series(series)
{
}

QString& Attempt::answer() { return m_series.strRispostaAlunno; }

int Attempt::screenLengthLimit() const { return m_series.intLunghezzaMax; }

void Attempt::begin()
{
    m_hasComma = false;
    m_checked = false;
    // The answer lives in the series state and outlasts each attempt, so it has to be emptied
    // along with the flags.
    m_series.strRispostaAlunno.clear();
}
