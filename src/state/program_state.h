// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The number of entries of every line array: lines 0..60.
inline constexpr int kLineCount = 61;
using LineArray = std::array<QString, kLineCount>;

// The one set of values shared by every window and rule of the program.
// main() creates a single instance before the start window and hands it to
// every window; nothing here is ever reset as a whole. Integers are 16 bits
// wide, clock readings are seconds since midnight in double precision.
struct ProgramState {
    // Choices for the exercises (start window, worksheet window).
    QString strNomeEseguibile;
    qint16 intLivello = 0;
    qint16 intCifre = 0;
    qint16 intCoeffMax = 0;
    qint16 intTipoSistema = 0;
    QString strSimbolo1;
    QString strSimbolo2;
    QString strSimbolo3;
    QString strSimbolo4;
    qint16 intTrova = 0;
    QString strTrova;
    qint16 intOrdine = 0;
    QString strUsaSimboli;

    // The exercise record written by each call of the generator.
    qint16 intCoeff1 = 0;
    qint16 intCoeff2 = 0;
    qint16 intCoeff3 = 0;
    qint16 intCoeff4 = 0;
    QString strCoeff1;
    QString strCoeff2;
    QString strCoeff3;
    QString strCoeff4;
    qint16 intSchema = 0;
    qint16 intSceltaCasuale = 0;
    QString strComposizione;
    QString strSimboloRisultato;
    QString strRisultato;

    // Alignment spaces of the series log.
    QString strSpaziComposizione;
    QString strSpaziRisposta;
    QString strSpaziRisultato;
    QString strSpaziSimbolo;

    // The running series as the windows share it: the exercise number,
    // which the start window sets to 0 and the report window reads, and the
    // series log. The series engine keeps the rest of the series
    // (SeriesState); the worksheet its own lines and counters
    // (WorksheetState). The worksheet window writes its pupil lines into the
    // entries of the log.
    qint16 intNumeroEsercizio = 0;
    LineArray strEserciziEseguiti;

    // Places are numbered 1 (highest) to 4 (lowest); these give the
    // coefficient and symbol fields of a place by its number.
    qint16& intCoeff(int place);
    QString& strCoeff(int place);
    QString& strSimbolo(int place);
    const QString& strSimbolo(int place) const;
};
