// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/exercise_display.h"

#include <QString>

#include <array>
#include <optional>

// Keeps what the exercise window would show, so a test reads the screen back
// after any sequence of engine calls.
class RecordingDisplay final : public ExerciseDisplay {
public:
    struct Question {
        QString composition;
        QString given;
    };
    struct Focus {
        ExerciseKind keypad;
        int key;
        bool operator==(const Focus&) const = default;
    };

    ExerciseKind questionFrame = ExerciseKind::Number;
    std::array<Question, 2> questions;
    std::array<QString, 2> answerFields;
    std::array<QString, 2> corrections;
    bool crossesVisible = false;
    QString resultWord;
    std::array<QString, 5> counters;
    QString patternNumber;
    std::array<QString, 4> symbolCaptions;
    // The panel in front; it is enabled unless panelsEnabled is false.
    std::optional<Panel> panel;
    bool panelsEnabled = false;
    std::array<bool, NumberKey::Count> numberKeys {};
    std::array<bool, SymbolKey::Count> symbolKeys {};
    std::optional<Focus> focus;
    int focusRequests = 0;
    // How many keys added nothing to a full answer.
    int answerFullCount = 0;
    int closeRequests = 0;

    static int at(ExerciseKind kind) { return kind == ExerciseKind::Number ? 0 : 1; }

    QString answerField(ExerciseKind kind) const { return answerFields[at(kind)]; }
    QString correction(ExerciseKind kind) const { return corrections[at(kind)]; }
    QString counter(Counter c) const { return counters[int(c)]; }
    bool keyEnabled(ExerciseKind keypad, int key) const
    {
        return keypad == ExerciseKind::Number ? numberKeys.at(key) : symbolKeys.at(key);
    }
    // The panel that is in front and enabled, if any.
    std::optional<Panel> activePanel() const { return panelsEnabled ? panel : std::nullopt; }

    void showQuestionFrame(ExerciseKind kind) override { questionFrame = kind; }
    void setQuestion(ExerciseKind kind, const QString& composition, const QString& given) override
    {
        questions[at(kind)] = { composition, given };
    }
    void setAnswerField(ExerciseKind kind, const QString& text) override { answerFields[at(kind)] = text; }
    void answerFull() override { ++answerFullCount; }
    void setCorrection(ExerciseKind kind, const QString& text) override { corrections[at(kind)] = text; }
    void setCrossesVisible(bool visible) override { crossesVisible = visible; }
    void setResultWord(const QString& text) override { resultWord = text; }
    void setCounter(Counter c, const QString& text) override { counters[int(c)] = text; }
    void setPatternNumber(const QString& text) override { patternNumber = text; }
    void setSymbolCaption(int key, const QString& caption) override { symbolCaptions.at(key) = caption; }
    void disablePanels() override { panelsEnabled = false; }
    void showPanel(Panel p) override
    {
        panel = p;
        panelsEnabled = true;
    }
    void setKeyEnabled(ExerciseKind keypad, int key, bool enabled) override
    {
        (keypad == ExerciseKind::Number ? numberKeys.at(key) : symbolKeys.at(key)) = enabled;
        // A key that is disabled loses the focus, as a widget does.
        if (!enabled && focus == Focus { keypad, key })
            focus.reset();
    }
    void focusKey(ExerciseKind keypad, int key) override
    {
        focus = Focus { keypad, key };
        ++focusRequests;
    }
    void closeWindow() override { ++closeRequests; }
};
