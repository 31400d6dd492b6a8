// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/exercise_display.h"

#include <QString>

// What a screen reader is to say for a caption: the caption itself, trimmed
// and with its runs of blanks made single, except that
// - a caption of blanks only is an empty key: "vuoto";
// - a lone sign is said in words: "," is "virgola", the two arrows are
//   "freccia a sinistra" and "freccia in giù", and "?", the program's mark
//   of an answer not given yet, is "risposta vuota";
// - a word written with spaced-out letters, such as "C h i u d i", is said
//   as the word ("Chiudi"); words are set apart by two blanks or more, so
//   "E S E R C I Z I   E S E G U I T I" is "ESERCIZI ESEGUITI".
QString spokenForm(const QString& caption);

// Measures in the words of the unit system of `level` (unit_systems.h), as
// a listener understands them: Italian speech reads "dal" and "da" as the
// prepositions and "k" as "cappa", so a symbol is said by its unit's name.
// The unit of a symbol, for `count` of it: one for "1", more for any other
// number or none ("decalitro", "decalitri"); a symbol the system does not
// have is said in its spoken form.
QString spokenUnit(qint16 level, const QString& symbol, const QString& count = QString());
// The parts of a composition in words: "3 migliaia, 5 centinaia, 1 decina e
// 7 unità". A text that is not coefficients and symbols of the system is
// said in its spoken form.
QString spokenParts(qint16 level, const QString& composition);

// An exercise as a screen reader is to say it: its question, the pupil's
// answer and the program's own after an intervention, the parts and units
// in words. Number kind: the composition and the unit of the answer given;
// symbol kind: the composition and the number given.
struct SpokenExercise {
    qint16 level;
    ExerciseKind kind;
    QString composition;
    QString given;
};
// "3 migliaia, 5 centinaia, 1 decina e 7 unità: trova il numero, in unità";
// "11 decalitri e 4 litri: trova il simbolo di 1,14".
QString spokenQuestion(const SpokenExercise& exercise);
// The answer field: "risposta vuota", "risposta 3.517 unità", "risposta ettolitri".
QString spokenAnswer(const SpokenExercise& exercise, const QString& answer);
// "Intervengo io: 11 decalitri e 4 litri uguale 1,14 ettolitri".
QString spokenCorrection(const SpokenExercise& exercise, const QString& correction);
