// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every exercise is of one of two kinds: the pupil finds the number ("Trova
// il numero") or the symbol ("Trova il simbolo"). Each kind has its own
// question frame, answer field, correction text, red cross and keypad:
//   Number: fraNumero, LblRisultato, lblCorrezione, Line1/Line2, FraTastierino (Option2)
//   Symbol: fraSimbolo, lblRisultatoS, lblCorrezioneS, LineA1/LineA2, FraSimboli (Option1)
enum class ExerciseKind { Number, Symbol };

// The five stacked frames of the keypad area; one is enabled and in front at a time.
enum class Panel {
    NumberKeypad, // FraTastierino
    SymbolKeypad, // FraSimboli
    HelpOffer, // fraAiuto: "Ti aiuto ?", "SI", "NO"
    InterventionNotice, // fraIntervento: "Intervengo io", "OK"
    EndNotice, // fraAvviso: "Stampa", "Ricomincia"
};

// The five values of the results frame.
enum class Counter {
    ExerciseNumber, // LblOperazione
    RightAnswers, // lblRisEsatte
    WrongAnswers, // lblRisErrate
    PartialTime, // LblTempoParziale
    TotalTime, // LblTempoTotale
};

// Indices of the keys of the number keypad Option2(0..14); 0 to 9 are the digits.
struct NumberKey {
    static constexpr int Comma = 10;
    static constexpr int Cancella = 11;
    static constexpr int Verifica = 12;
    static constexpr int Avanti = 13;
    static constexpr int Esci = 14;
    static constexpr int Count = 15;
};

// Indices of the keys of the symbol keypad Option1(0..6); 0 to 3 carry the
// symbols of places 1 to 4.
struct SymbolKey {
    static constexpr int Verifica = 4;
    static constexpr int Avanti = 5;
    static constexpr int Esci = 6;
    static constexpr int Count = 7;
};

// What the series engine asks of the exercise window. The window implements
// it by writing the controls named above; it decides nothing itself: every
// text, every enabled key and every panel comes from the engine, and the
// engine keeps its own record of which keys are enabled, so the window never
// has to be asked. Each call is one plain widget update.
class ExerciseDisplay {
public:
    virtual ~ExerciseDisplay() = default;

    // Brings the question frame of the kind to the front (fraNumero or fraSimbolo).
    virtual void showQuestionFrame(ExerciseKind kind) = 0;
    // The question of a kind. Number: the composition in lblNumero1 and the
    // answer's symbol in Label11. Symbol: the composition in lblNumero1S and
    // the number in Label11S. Both texts empty clears the question.
    virtual void setQuestion(ExerciseKind kind, const QString& composition, const QString& given) = 0;
    // The answer field of the kind: "?" when the answer is empty, otherwise
    // the pupil's answer. The engine already enables the keys that follow a
    // change of this field, so the window needs no change handler for it.
    virtual void setAnswerField(ExerciseKind kind, const QString& text) = 0;
    // A key added nothing to the answer field: the answer is as long as it
    // may be. Nothing on screen changes; a pupil who listens is told.
    virtual void answerFull() = 0;
    // The correct answer under the answer field after an intervention, or "".
    virtual void setCorrection(ExerciseKind kind, const QString& text) = 0;
    // Shows or hides all four red cross lines (MostraCroce, NascondiCroce).
    virtual void setCrossesVisible(bool visible) = 0;
    // LblEsito: "Esatto", "Errato" or "".
    virtual void setResultWord(const QString& text) = 0;
    // A value of the results frame, as text; "" clears it.
    virtual void setCounter(Counter counter, const QString& text) = 0;
    // Label7: two spaces and the pattern number.
    virtual void setPatternNumber(const QString& text) = 0;
    // The caption of symbol key 0..3, set once when the series starts.
    virtual void setSymbolCaption(int key, const QString& caption) = 0;

    // Disables all five panels.
    virtual void disablePanels() = 0;
    // Enables the panel and brings it to the front. The keys of a panel that
    // is shown appear not pressed (the intervention notice's "OK" in particular).
    virtual void showPanel(Panel panel) = 0;
    // Enables or disables one key of a keypad (Option2 for Number, Option1 for Symbol).
    virtual void setKeyEnabled(ExerciseKind keypad, int key, bool enabled) = 0;
    // Moves the keyboard focus to a key; the engine asks only for enabled keys.
    virtual void focusKey(ExerciseKind keypad, int key) = 0;

    // "Esci": closes the exercise window (which shows the start window again).
    virtual void closeWindow() = 0;
};
