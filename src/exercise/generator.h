// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Clock;
class MessageBox;
class RandomSource;
struct ProgramState;

// How an order choice not yet made (OrderChoice::None) is taken when an exercise
// is made; the state keeps the 0 either way.
enum class UnmadeOrderChoice {
    // Like any order outside the three choices: no pattern is drawn.
    DrawsNoPattern,
    // As "ordered", so that the exercise can be answered.
    CountsAsOrdered,
};

// Makes one composition exercise from the choices held in the state
// (intCoeffMax, intOrdine, intTipoSistema, strSimbolo1..4) and writes the
// exercise record: coefficients, intSchema, strComposizione,
// strSimboloRisultato and strRisultato. The random source is reseeded
// from the clock at every call.
void GeneraEsercizio(ProgramState& s, RandomSource& random, const Clock& clock, MessageBox& messages,
    UnmadeOrderChoice unmadeOrder = UnmadeOrderChoice::DrawsNoPattern);
