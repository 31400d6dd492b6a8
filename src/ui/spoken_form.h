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

// The question row of an exercise as a screen reader is to say it: what to
// find, then the row as the window shows it, the parts in their spoken form
// and "=" as "uguale", e.g. "Trova il numero: 7 u 6 c 8 m uguale risposta
// vuota m" (number kind: the answer field, then the unit given) or "Trova il
// simbolo: 7 u 6 c 8 m uguale 8,607 risposta vuota" (symbol kind: the number
// given, then the answer field).
QString spokenQuestion(
    ExerciseKind kind, const QString& composition, const QString& given, const QString& answer);
// The row with the program's own answer after an intervention:
// "Intervengo io: 7 u 6 c 8 m uguale 8,607 m".
QString spokenCorrection(
    ExerciseKind kind, const QString& composition, const QString& given, const QString& correction);
