// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/answer_entry.h"
#include "series/exercise_display.h"
#include "series/series_engine.h"
#include "ui/fitted_text.h"

#include <QColor>
#include <QList>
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
class QuestionText;
class RandomSource;
class SoundPlayer;
class SpokenNews;
struct ProgramState;

// The exercise window: a series of 20 exercises, each shown as a question
// with an answer field, the pupil's running results, the result word and one
// of five stacked panels (number keypad, symbol keypad, help offer,
// intervention notice, end notice). The series engine decides everything that
// is shown; the window draws it and turns the pupil's key presses and clicks
// into answer-entry keys and engine calls.
class ExerciseWindow final : public QMainWindow, public ExerciseDisplay {
    Q_OBJECT

public:
    // unitNames is the text of the start window's unit-names label, shown on
    // the order band after the order choice.
    ExerciseWindow(ProgramState& state, RandomSource& random, const Clock& clock, MessageBox& messages,
        SoundPlayer& sound, const QString& unitNames, QWidget* parent = nullptr);

    // ExerciseDisplay
    void showQuestionFrame(ExerciseKind kind) override;
    void setQuestion(ExerciseKind kind, const QString& composition, const QString& given) override;
    void setAnswerField(ExerciseKind kind, const QString& text) override;
    void answerFull() override;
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

    // The values of the series under way.
    const SeriesState& series() const { return m_engine.series(); }

Q_SIGNALS:
    // "Visualizza esercizio" or "Stampa" on the end notice: the report of
    // the series log is to be shown.
    void reportRequested();
    // The window is closing: the start window is to be shown again.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBands();
    void buildQuestionFrames();
    void buildResults();
    void buildPanels();
    void buildMenu();
    void buildKeyArrays();
    // The two fills of the keys, set as the window loads.
    void ImpostaColori();
    void colourControls();

    // Puts the five panels on the reference mark lblriferimento.
    void PosizionaPannelli();
    // Lays each red cross over the answer field it belongs to.
    void AdattaCroce();

    QFrame* panelFrame(Panel panel) const;
    // What the action under way has to tell a pupil who listens (see
    // SpokenNews), from what it has shown so far.
    void updateNews();
    QPushButton* keyButton(ExerciseKind keypad, int key) const;

    ProgramState& m_s;
    SeriesEngine m_engine;
    AnswerEntry m_entry;
    // The fill of the controls and of a key without the highlight
    // (strColoreNormale), and the fill of the key with the focus
    // (strColoreEvidenzia).
    struct Colours {
        QColor normal;
        QColor highlight;
    } m_colours;

    QWidget* m_inner;
    LayoutScaler* m_scaler;
    // The two bands at the top: the find choice (Label2) and the symbols
    // with the unit names (Label1).
    struct Bands {
        FittedText findChoice;
        FittedText unitNames;
    } m_bands;
    std::array<QFrame*, 2> m_questionFrames {};
    std::array<QuestionText*, 2> m_compositions {};
    std::array<FittedText, 2> m_givens;
    std::array<FittedText, 2> m_answers;
    std::array<FittedText, 2> m_corrections;
    // Line1, Line2 over LblRisultato; LineA1, LineA2 over lblRisultatoS.
    std::array<CrossLine*, 4> m_crosses {};
    QLabel* m_resultWord = nullptr;
    QFrame* m_results = nullptr;
    std::array<QLabel*, 5> m_counters {};
    QLabel* m_patternNumber = nullptr;
    // The mark the panels are put on (lblriferimento).
    QLabel* m_panelMark = nullptr;
    std::array<QFrame*, 5> m_panels {};
    // The keys of the panels: the two keypads by ExerciseKind, the number
    // keypad (Option2) and the symbol keypad (Option1), "SI" and "NO" on the
    // help offer (Option3), "OK" on the intervention notice (optOK),
    // "Stampa" and "Ricomincia" on the end notice (optAvviso).
    struct Keys {
        std::array<QList<QPushButton*>, 2> keypads;
        std::array<QPushButton*, 2> help {};
        QPushButton* ok = nullptr;
        std::array<QPushButton*, 2> notice {};
    } m_keys;
    // The arrays that follow the keyboard pattern of every choice array;
    // "OK" has no Space or guard of its own.
    struct KeyArrays {
        ChoiceArray* numbers = nullptr;
        ChoiceArray* symbols = nullptr;
        ChoiceArray* help = nullptr;
        ChoiceArray* notice = nullptr;
    } m_keyArrays;
    // The texts of the question frames, as last shown, and the kind shown;
    // what the action under way has shown that a pupil who listens is to
    // hear: the result word, the correction, the question (a new exercise or
    // attempt), the answer field or a key that added nothing to it, a notice
    // panel with its keys.
    struct Shown {
        ExerciseKind kind = ExerciseKind::Number;
        std::array<QString, 2> compositions;
        std::array<QString, 2> givens;
        std::array<QString, 2> answers;
        std::array<QString, 2> corrections;
    } m_shown;
    struct News {
        QString resultWord;
        bool correction = false;
        bool question = false;
        bool answer = false;
        bool answerFull = false;
        QString notice;
    } m_news;
    SpokenNews* m_spoken = nullptr;
    bool m_activatedBefore = false;
    // "Visualizza esercizio" (mnuVisualizza) and "Il quadro" (mnuQuadro).
    struct Menu {
        QAction* report = nullptr;
        QAction* picture = nullptr;
    } m_menu;
};
