// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
