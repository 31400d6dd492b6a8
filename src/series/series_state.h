// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The values of the running series that only the series engine writes and
// reads: its counters, the current exercise's attempts and answers and the
// clock readings. A series engine starts with all of them 0 or empty, as a
// series opened for the first time finds them; integers are 16 bits wide,
// clock readings are seconds since midnight in double precision.
struct SeriesState {
    qint16 intRisposteEsatte = 0;
    qint16 intRisposteErrate = 0;
    // "NO" answers to the help offer in the current exercise.
    qint16 intTentativi = 0;
    QString strRispostaEsatta;
    // The pupil's answer being built.
    QString strRispostaAlunno;
    // The length limit of the on-screen number keys.
    qint16 intLunghezzaMax = 0;
    // The moments the current exercise was shown and completed.
    double varInizio = 0.0;
    double varFine = 0.0;
    double varTempoParziale = 0.0;
    double varTempoTotale = 0.0;
    QString strTempoParziale;
    QString strTempoTotale;
    // Spaces that right-align the seconds of a log line in four characters.
    QString strSpaziSecondi;
};
