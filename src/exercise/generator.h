#pragma once

class Clock;
class MessageBox;
class RandomSource;
struct ProgramState;

// Makes one composition exercise from the choices held in the state
// (intCoeffMax, intOrdine, intTipoSistema, strSimbolo1..4) and writes the
// exercise record: coefficients, intSchema, strComposizione,
// strSimboloRisultato and strRisultato. The random source is reseeded
// from the clock at every call.
void GeneraEsercizio(ProgramState& s, RandomSource& random, const Clock& clock, MessageBox& messages);
