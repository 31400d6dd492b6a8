// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/exercise_display.h"
#include "series/key_press.h"

#include <QString>

class SeriesEngine;
struct Keypad;

// How the pupil builds the answer: the number keypad (a number written as
// FormattaNumero writes it, at most 9 characters from the screen keys and 7
// from the keyboard) and the symbol keypad (one symbol). The rules build the
// answer of the engine's Attempt and show it through the engine; "Verifica",
// "Avanti" and "Esci" go to the engine.
//
// The window calls TastoNumero / TastoSimbolo on a mouse press on a key, and
// passes every key-down of a key of Option2 / Option1 (Space included: on the
// number keypad it clears the result word) to the keyDown functions, under
// its own held-key guards. Moving the focus with Space stays the window's.
class AnswerEntry {
public:
    static constexpr int kKeyboardLengthLimit = 7;

    explicit AnswerEntry(SeriesEngine& engine);

    // Key 0..14 of the number keypad pressed on screen (mouse down, or Enter
    // on the key that has the focus); see NumberKey for the indices.
    void TastoNumero(int key);
    // Key 0..6 of the symbol keypad pressed on screen; see SymbolKey.
    void TastoSimbolo(int key);

    // Key down while Option2(focusedKey) has the focus. Every key clears the
    // result word; digits, the comma and the delete keys are ignored once the
    // answer has been checked. Focus moves are asked of the display.
    void numberKeypadKeyDown(int focusedKey, KeyPress key);
    // Key down while Option1(focusedKey) has the focus.
    void symbolKeypadKeyDown(int focusedKey, KeyPress key);

private:
    // "Verifica", "Avanti" and "Esci", alike on both keypads; false for any other key.
    bool pressCommand(const Keypad& keypad, int key);
    void typeZero(int lengthLimit);
    void typeDigit(int digit, int lengthLimit);
    void typeCommaOnScreen();
    void typeCommaOnKeyboard();
    void deleteOnScreen();
    void deleteOnKeyboard();
    void chooseSymbol(int key);

    QString normalised(const QString& text);
    QString& answer();
    void show(const QString& text);
    // "?" in the number field; with nothing to delete or check, "Cancella"
    // and "Verifica" are disabled.
    void showEmptyAnswer();

    SeriesEngine& m_engine;
};
