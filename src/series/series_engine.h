// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/attempt.h"
#include "series/exercise_display.h"
#include "series/shown_exercise.h"

#include <QString>

#include <array>

class Clock;
class MessageBox;
class RandomSource;
class SoundPlayer;
struct ProgramState;

// The logic of a series of 20 exercises in the exercise window: showing an
// exercise, checking the pupil's answer, counting, timing, the help offer,
// the intervention, the series log and the end notice. It works on the
// program state and asks the window for every visible change through the
// display; it owns no widget and no timer.
//
// How the window drives it:
//   window load                    startSeries()
//   "SI" on the help offer          Intervieni()
//   "NO" on the help offer          Riprova()
//   any key or click on "OK"        Intervieni()
//   "Ricomincia"                    NuovaSerie()
//   keypad keys (mouse, keyboard)   through AnswerEntry, which calls
//                                   VerificaRisposta() and PreparaEsercizio()
class SeriesEngine {
public:
    // soundFile is the full path of "positivo.wav" in the program's folder.
    SeriesEngine(ProgramState& state, RandomSource& random, const Clock& clock, MessageBox& messages,
        SoundPlayer& sound, ExerciseDisplay& display, QString soundFile);

    // Starts a series when the window loads: counters and times to 0, the
    // symbol keys' captions, log lines 0 to 30 emptied, the first exercise.
    void startSeries();
    void PreparaEsercizio();
    void Visualizza();
    void VerificaRisposta();
    void Riprova();
    void Intervieni();
    void NuovaSerie();

    // The kind of the current exercise, decided as it is shown from the find
    // choice and, when that is 3, from the draw of intSceltaCasuale. A find
    // choice not yet made (0) counts as the number kind. The start window and
    // the worksheet window change both values while an exercise is on screen;
    // the exercise keeps its kind, so it is checked, closed and logged on
    // the keypad it was shown with, and the change applies from the next one.
    ExerciseKind kind() const;

    // Keypad states: ready (AttivaTastierino, AttivaSimboli), closed
    // (ChiudiTastierino, ChiudiSimboli), and the closed state of the current
    // kind's keypad (MostraTastiera).
    void AttivaTastierino();
    void ChiudiTastierino();
    void AttivaSimboli();
    void ChiudiSimboli();
    void MostraTastiera();

    bool isKeyEnabled(ExerciseKind keypad, int key) const;
    void setKeyEnabled(ExerciseKind keypad, int key, bool enabled);
    // Moves the focus to the key if it is enabled; a disabled key cannot take it.
    void focusKeyIfEnabled(ExerciseKind keypad, int key);

    // Writes an answer field. Showing an answer (anything but "?") enables
    // "Cancella" and "Verifica" (number field) or "Avanti" (symbol field).
    void showAnswer(ExerciseKind kind, const QString& text);
    void setResultWord(const QString& text);
    QString symbolCaption(int key) const;
    void closeWindow();

    // The attempt at the current exercise, which the answer entry builds.
    Attempt& attempt() { return m_attempt; }
    MessageBox& messages() { return m_messages; }

private:
    void MostraNumero();
    void MostraSimbolo();
    void CalcolaTempo();
    void ControllaFineSerie();

    QString& logLine();
    // The seconds of the exercise right-aligned in four, as CalcolaTempo left them.
    QString alignedSeconds() const;
    void showCount(Counter counter, int value);
    void showKeypadPanel(ExerciseKind kind);
    void setKeys(ExerciseKind keypad, int from, int to, bool enabled);

    ProgramState& m_s;
    RandomSource& m_random;
    const Clock& m_clock;
    MessageBox& m_messages;
    SoundPlayer& m_sound;
    ExerciseDisplay& m_display;
    QString m_soundFile;

    std::array<QString, 4> m_symbolCaptions;
    std::array<bool, NumberKey::Count> m_numberKeys {};
    std::array<bool, SymbolKey::Count> m_symbolKeys {};
    ShownExercise m_shown;
    Attempt m_attempt;
};
