// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/worksheet_display.h"
#include "printing/worksheet_rules.h"

#include <QMainWindow>

#include <array>
#include <memory>

class ChoiceArray;
class Clock;
class MessageBox;
class PrinterService;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class RandomSource;
class SharedPrinterChoice;
struct ProgramState;
struct WorksheetState;

// The worksheet window: the teacher chooses what the pupil finds and how
// the symbols are ordered, which fills a worksheet; then the number of
// operations, a view of the pupil or the teacher copy, and the print of the
// copy shown last. The worksheet rules decide what is shown; the window lays
// out the controls, draws what the rules ask and turns clicks and keys into
// calls on the rules. The window frees itself when it is closed.
class WorksheetWindow final : public QMainWindow, public WorksheetDisplay {
    Q_OBJECT

public:
    // The worksheet's values outlive the window (see WorksheetState).
    WorksheetWindow(ProgramState& state, WorksheetState& sheet, RandomSource& random, const Clock& clock,
        MessageBox& messages, PrinterService& printer, SharedPrinterChoice& printerChoice,
        QWidget* parent = nullptr);
    ~WorksheetWindow() override;

    // WorksheetDisplay
    void setMarkers(WorksheetChoice choice, int red) override;
    void setTitle(WorksheetChoice choice, const QString& text) override;
    void setOrderCaption(int option, const QString& caption) override;
    void setLine(int line, const QString& text) override;
    void setLinesLook(WorksheetCopy copy) override;
    void showPrintButton(std::optional<WorksheetCopy> copy) override;
    void setOrderChoiceEnabled(bool enabled) override;
    void setSheetControlsEnabled(bool enabled) override;
    void focusOption(WorksheetChoice choice, int option) override;
    void focusOperationCounts() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The options of one choice array, their markers and its title.
    struct ChoiceControls {
        std::array<QPushButton*, 3> options {};
        std::array<QLabel*, 3> markers {};
        QLabel* title = nullptr;
        std::unique_ptr<ChoiceArray> keys;
    };
    // The view and print buttons of one copy.
    struct CopyButtons {
        QPushButton* view = nullptr;
        QPushButton* print = nullptr;
    };

    void buildLayout();
    void buildChoiceKeys();

    ChoiceControls& controls(WorksheetChoice choice);
    CopyButtons& buttons(WorksheetCopy copy);

    WorksheetRules m_rules;
    SharedPrinterChoice& m_printerChoice;

    QWidget* m_inner = nullptr;
    struct {
        ChoiceControls find;
        ChoiceControls order;
    } m_choices;
    // Frame7, which holds the order choice.
    QFrame* m_orderFrame = nullptr;
    // Frame1: the number of operations, the copies and "CANCELLA SCHEDA".
    QFrame* m_sheetFrame = nullptr;
    // Indexed 1 to 30 like the worksheet lines; entry 0 stays empty.
    std::array<QLabel*, kWorksheetLines + 1> m_lines {};
    std::array<QRadioButton*, 3> m_operationCounts {};
    struct {
        CopyButtons pupil;
        CopyButtons teacher;
    } m_copies;
};
