// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The number of entries of every line array: lines 0..60.
inline constexpr int kLineCount = 61;
using LineArray = std::array<QString, kLineCount>;

// The codes the rules give some of the shared values. Each is 0 until its
// choice is made; an edited or foreign value outside the codes is kept as
// it is, and each rule says what it does with one.

// intTrova: what the pupil finds.
enum class FindChoice : qint16 { None = 0, Number = 1, Symbol = 2, Either = 3 };

// intOrdine: the order of the symbols in the compositions.
enum class OrderChoice : qint16 { None = 0, Ordered = 1, Unordered = 2, Both = 3 };

// intTipoSistema: a unit system of three symbols (place 1 blank) or of four.
enum class SystemKind : qint16 { None = 0, ThreeSymbols = 1, FourSymbols = 2 };

// intSceltaCasuale: the last random pick between the two sides of a "both"
// or "either" choice: ordered or not, the number or the symbol.
enum class RandomPick : qint16 { None = 0, First = 1, Second = 2 };

// The one set of values shared by every window and rule of the program.
// main() creates a single instance before the start window and hands it to
// every window; nothing here is ever reset as a whole. Integers are 16 bits
// wide.
struct ProgramState {
    // Choices for the exercises (start window, worksheet window).
    QString strNomeEseguibile;
    qint16 intLivello = 0;
    qint16 intCifre = 0;
    qint16 intCoeffMax = 0;
    SystemKind intTipoSistema = SystemKind::None;
    QString strSimbolo1;
    QString strSimbolo2;
    QString strSimbolo3;
    QString strSimbolo4;
    FindChoice intTrova = FindChoice::None;
    QString strTrova;
    OrderChoice intOrdine = OrderChoice::None;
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
    RandomPick intSceltaCasuale = RandomPick::None;
    QString strComposizione;
    QString strSimboloRisultato;
    QString strRisultato;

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
