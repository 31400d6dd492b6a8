// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/fitted_text.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class ChoiceArray;
class LayoutScaler;
class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
struct ProgramState;
struct UnitSystemTitles;

// The program's first window. It reads the levels file, shows the unit
// system and the digits (a click on the names or the arrows changes them,
// and the change is saved at once) and leads through three columns of
// choices: what to find, which symbol order, and "Vai", "Reimposta",
// "Esci". Two curtains slide apart when it opens. The windows it leads to
// are opened by whoever listens to its signals (see ProgramWindows).
class StartWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The controls the curtains cover when the window opens: built with the
    // window, or left for buildCoveredControls(), so that the first frame
    // (the menu bar and the closed curtains) is drawn sooner.
    enum class CoveredControls { Built, Later };

    explicit StartWindow(
        ProgramState& state, CoveredControls covered = CoveredControls::Built, QWidget* parent = nullptr);
    ~StartWindow() override;

    // Builds the controls left for later, behind the curtains; once, before
    // any input can reach them.
    void buildCoveredControls();
    bool coveredControlsBuilt() const { return m_level != nullptr; }

    // The unit names shown (Label6(2)), as written: the exercise window
    // repeats them.
    QString unitNames() const;

    // Shows the unit system and the digits of the state after they were
    // changed elsewhere ("Opzioni"), or the letters after they were, as a
    // change made here shows them. Before the covered controls are built
    // only the window's title and menu show it; they show it once built.
    void showLevels();

    // For tests: the curtains run all their remaining ticks at once, so the
    // window stands as it does once they have opened.
    void finishCurtains();

Q_SIGNALS:
    // "Vai": the exercise window is to be shown, not modal.
    void exerciseRequested();
    // Menu "Stampa schede": the worksheet window is to be shown, not modal.
    void worksheetsRequested();
    // Menu "Istruzioni" and "Autore": the window is to be shown modal over this one.
    void instructionsRequested();
    void aboutRequested();
    // Menu "Opzioni": the options window is to be shown modal over this one.
    void optionsRequested();
    // The window is closing: the program ends, and every other window is to
    // be closed now.
    void closing();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One of the three columns of choices, in its frame ("Esci" stands
    // outside the last one), with the label that shows its choice.
    struct ChoiceColumn {
        QFrame* frame = nullptr;
        std::array<QPushButton*, 3> buttons {};
        std::unique_ptr<ChoiceArray> choices;
        QLabel* shownChoice = nullptr;
    };

    void buildCurtains();
    void buildLayout();
    void buildLevelBox(QWidget* parent);
    void buildMenu();
    void buildChoiceArrays();

    void ApriTendine();
    void narrowCurtains();
    void placeCurtains();
    void SceltaSimboli();
    std::optional<UnitSystemTitles> showUnitSystemTitles();
    void ImpostaCifre();
    void CambiaLivello();
    void advanceDigits();
    void showLevel();
    void ScegliTrova(int k);
    void ScegliOrdine(int k);
    void moveToOrderColumn();
    void moveToActionColumn();
    void chooseAction(int k);

    ProgramState& m_state;
    QWidget* m_innerArea = nullptr;
    LayoutScaler* m_scaler = nullptr;

    // Picture1 and Picture2, docked to the sides, and their timer.
    struct {
        QWidget* left = nullptr;
        QWidget* right = nullptr;
        QTimer* timer = nullptr;
        int leftTwips = 0;
        int rightTwips = 0;
    } m_curtains;

    // The top panel: the unit system and the digits, both changed by a
    // click, and the edition.
    struct {
        QLabel* title = nullptr;
        QLabel* subtitle = nullptr;
        QLabel* unitNames = nullptr;
        // The unit names on one line, left of the unit arrow.
        FittedText fittedUnitNames;
        QLabel* unitsArrow = nullptr;
        QLabel* digitsArrow = nullptr;
        QLabel* digits = nullptr;
        QLabel* version = nullptr;
        QLabel* input = nullptr;
    } m_levelBox;
    QLabel* m_level = nullptr;
    // The unit names as written (see unitNames()).
    QString m_unitNames = QStringLiteral(" u   d c m");
    bool m_levelsRead = false;

    struct {
        ChoiceColumn find;
        ChoiceColumn order;
        ChoiceColumn action;
    } m_columns;

    QAction* m_worksheetsEntry = nullptr;
    QObject* m_pressedLabel = nullptr;
};
