// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/exercise_display.h"

// Keys first to last of a keypad.
struct KeyRange {
    int first;
    int last;
};

// A keypad as the series rules treat it, the same for both kinds: the
// panel it stands on, the keys that build the answer (0 to lastAnswerKey)
// followed by its command keys, the keys its ready state enables (0 to
// lastReadyKey: the symbol keypad's "Verifica" too), the keys an answer
// shown in its field enables, and its "Verifica", "Avanti" and "Esci",
// always the last three keys.
struct Keypad {
    ExerciseKind kind;
    Panel panel;
    int lastAnswerKey;
    int lastReadyKey;
    KeyRange enabledByAnswer;
    int verifica;
    int avanti;
    int esci;

    constexpr int keyCount() const { return esci + 1; }
};

// Option2: an answer shown enables "Cancella" and "Verifica".
inline constexpr Keypad kNumberKeypad { ExerciseKind::Number, Panel::NumberKeypad, NumberKey::Comma,
    NumberKey::Comma, { NumberKey::Cancella, NumberKey::Verifica }, NumberKey::Verifica, NumberKey::Avanti,
    NumberKey::Esci };
// Option1: a symbol chosen enables "Avanti".
inline constexpr Keypad kSymbolKeypad { ExerciseKind::Symbol, Panel::SymbolKeypad, SymbolKey::Verifica - 1,
    SymbolKey::Verifica, { SymbolKey::Avanti, SymbolKey::Avanti }, SymbolKey::Verifica, SymbolKey::Avanti,
    SymbolKey::Esci };

inline constexpr const Keypad& keypadOf(ExerciseKind kind)
{
    return kind == ExerciseKind::Number ? kNumberKeypad : kSymbolKeypad;
}
