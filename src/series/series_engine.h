// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/attempt.h"
#include "series/exercise_display.h"
#include "series/keypad.h"
#include "series/series_state.h"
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
// the intervention, the series log and the end notice. It keeps the
// series' own values (SeriesState), works on the program state for what
// the windows share (the choices, the exercise record, the exercise number
// and the log), and asks the window for every visible change through the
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
    // The next exercise ("Avanti"); after the 20th, however it was left, the
    // end notice. An exercise left before it was completed ends its log
    // line with "non verificato".
    void PreparaEsercizio();
    void Visualizza();
    void VerificaRisposta();
    void Riprova();
    void Intervieni();
    void NuovaSerie();

    // The kind of the current exercise, decided as it is shown from the find
    // choice and, when that is FindChoice::Either, from the draw of
    // intSceltaCasuale. A find choice not yet made counts as the number kind. The start window and
    // the worksheet window change both values while an exercise is on screen;
    // the exercise keeps its kind, so it is checked, closed and logged on
    // the keypad it was shown with, and the change applies from the next one.
    ExerciseKind kind() const;

    // Keypad states, alike for both keypads: ready (AttivaTastierino,
    // AttivaSimboli: the keys up to lastReadyKey enabled, the focus on key
    // 0), closed (ChiudiTastierino, ChiudiSimboli: only "Avanti" and "Esci"
    // enabled), and the closed state of the current kind's keypad
    // (MostraTastiera).
    void makeKeypadReady(const Keypad& keypad);
    void closeKeypad(const Keypad& keypad);
    void MostraTastiera();

    bool isKeyEnabled(ExerciseKind keypad, int key) const;
    void setKeyEnabled(ExerciseKind keypad, int key, bool enabled);
    // Moves the focus to the key if it is enabled; a disabled key cannot take it.
    void focusKeyIfEnabled(ExerciseKind keypad, int key);

    // Writes an answer field. Showing an answer (anything but "?") enables
    // "Cancella" and "Verifica" (number field) or "Avanti" (symbol field).
    void showAnswer(ExerciseKind kind, const QString& text);
    // A key added nothing: the answer is as long as it may be.
    void answerFull();
    void setResultWord(const QString& text);
    QString symbolCaption(int key) const;
    void closeWindow();

    // The attempt at the current exercise, which the answer entry builds.
    Attempt& attempt() { return m_attempt; }
    const SeriesState& series() const { return m_series; }
    MessageBox& messages() { return m_messages; }

private:
    // MostraNumero and MostraSimbolo: the question, the expected answer,
    // the question part of the log line and the keypad of the kind ready.
    void showExercise(const Keypad& keypad);
    void CalcolaTempo();
    void ControllaFineSerie();
    void showEndNotice();

    QString& logLine();
    // CalcolaSpazi for the exercise on screen, the pupil's answer and the log line so far.
    AlignmentSpaces logAlignment() const;
    // The seconds of the exercise right-aligned in four, as CalcolaTempo left them.
    QString alignedSeconds() const;
    void showCount(Counter counter, int value);
    void showKeypadPanel(const Keypad& keypad);
    // Keys 0 to lastEnabled enabled, then the others disabled.
    void enableUpTo(const Keypad& keypad, int lastEnabled);
    void setKeys(const Keypad& keypad, KeyRange keys, bool enabled);

    ProgramState& m_s;
    SeriesState m_series;
    RandomSource& m_random;
    const Clock& m_clock;
    MessageBox& m_messages;
    SoundPlayer& m_sound;
    ExerciseDisplay& m_display;
    QString m_soundFile;

    std::array<QString, 4> m_symbolCaptions;
    // Which keys of each keypad are enabled, by ExerciseKind.
    std::array<std::array<bool, NumberKey::Count>, 2> m_enabledKeys {};
    ShownExercise m_shown;
    // The log line of the exercise on screen has its last part: the
    // exercise was completed, or left unchecked. True before the first one.
    bool m_lineClosed = true;
    Attempt m_attempt;
};
