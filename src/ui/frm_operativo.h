// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/answer_entry.h"
#include "series/exercise_display.h"
#include "series/series_engine.h"
#include "ui/fitted_text.h"

#include <QMainWindow>

#include <array>

class ChoiceArray;
class Clock;
class CrossLine;
class LayoutScaler;
class MessageBox;
class QAction;
class QFrame;
class QLabel;
class QPushButton;
class RandomSource;
class SoundPlayer;
struct ProgramState;

// The exercise window: a series of 20 exercises, each shown as a question
// with an answer field, the pupil's running results, the result word and one
// of five stacked panels (number keypad, symbol keypad, help offer,
// intervention notice, end notice). The series engine decides everything that
// is shown; the window draws it and turns the pupil's key presses and clicks
// into answer-entry keys and engine calls.
class FrmOperativo final : public QMainWindow, public ExerciseDisplay {
    Q_OBJECT

public:
    // unitNames is the text of the start window's unit-names label, shown on
    // the order band after the order choice.
    FrmOperativo(ProgramState& state, RandomSource& random, const Clock& clock, MessageBox& messages,
        SoundPlayer& sound, const QString& unitNames, QWidget* parent = nullptr);

    // ExerciseDisplay
    void showQuestionFrame(ExerciseKind kind) override;
    void setQuestion(ExerciseKind kind, const QString& composition, const QString& given) override;
    void setAnswerField(ExerciseKind kind, const QString& text) override;
    void setCorrection(ExerciseKind kind, const QString& text) override;
    void setCrossesVisible(bool visible) override;
    void setResultWord(const QString& text) override;
    void setCounter(Counter counter, const QString& text) override;
    void setPatternNumber(const QString& text) override;
    void setSymbolCaption(int key, const QString& caption) override;
    void disablePanels() override;
    void showPanel(Panel panel) override;
    void setKeyEnabled(ExerciseKind keypad, int key, bool enabled) override;
    void focusKey(ExerciseKind keypad, int key) override;
    void closeWindow() override;

Q_SIGNALS:
    // "Visualizza esercizio" or "Stampa" on the end notice: the report of
    // the series log is to be shown.
    void reportRequested();
    // The window is closing: the start window is to be shown again.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBands();
    void buildQuestionFrames();
    void buildResults();
    void buildPanels();
    void buildMenu();
    void buildKeyArrays();
    void colourControls();

    // Puts the five panels on the reference mark lblriferimento.
    void PosizionaPannelli();
    // Lays each red cross over the answer field it belongs to.
    void AdattaCroce();

    QFrame* panelFrame(Panel panel) const;
    QPushButton* keyButton(ExerciseKind keypad, int key) const;

    ProgramState& m_s;
    SeriesEngine m_engine;
    AnswerEntry m_entry;

    QWidget* m_inner;
    LayoutScaler* m_scaler;
    FittedText m_label1;
    FittedText m_label2;
    std::array<QFrame*, 2> m_questionFrames {};
    std::array<FittedText, 2> m_compositions;
    std::array<FittedText, 2> m_givens;
    std::array<FittedText, 2> m_answers;
    std::array<FittedText, 2> m_corrections;
    // Line1, Line2 over LblRisultato; LineA1, LineA2 over lblRisultatoS.
    std::array<CrossLine*, 4> m_crosses {};
    QLabel* m_lblEsito = nullptr;
    QFrame* m_results = nullptr;
    std::array<QLabel*, 5> m_counters {};
    QLabel* m_label7 = nullptr;
    QLabel* m_lblriferimento = nullptr;
    std::array<QFrame*, 5> m_panels {};
    std::array<QPushButton*, NumberKey::Count> m_option2 {};
    std::array<QPushButton*, SymbolKey::Count> m_option1 {};
    std::array<QPushButton*, 2> m_option3 {};
    QPushButton* m_optOK = nullptr;
    std::array<QPushButton*, 2> m_optAvviso {};
    // The arrays that follow the keyboard pattern of every choice array;
    // "OK" has no Space or guard of its own.
    ChoiceArray* m_option2Array = nullptr;
    ChoiceArray* m_option1Array = nullptr;
    ChoiceArray* m_option3Array = nullptr;
    ChoiceArray* m_optAvvisoArray = nullptr;
    QAction* m_mnuVisualizza = nullptr;
    QAction* m_mnuQuadro = nullptr;
};
