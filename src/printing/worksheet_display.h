// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The two choice arrays of the worksheet window, each with a red marker
// under every option:
//   Find:  Option1(0..2), markers Label3(0..2), title Label1
//   Order: Option2(0..2), markers Label4(0..2), title Label2
enum class WorksheetChoice { Find, Order };

// The two copies of a worksheet, numbered as intCopiaScheda, which is
// None until a copy has been shown or printed.
enum class WorksheetCopy : qint16 {
    None = 0,
    Pupil = 1, // Frame3 "ALUNNI": CmdVisualizzaSchedaAlunni, CmdStampaSchedaAlunni
    Teacher = 2, // Frame4 "DOCENTI": CmdVisualizzaSchedaDocenti, CmdStampaSchedaDocenti
};

// The number of worksheet lines on screen, LblOp(1) to LblOp(30).
inline constexpr int kWorksheetLines = 30;

// What the worksheet rules ask of the worksheet window. The window implements
// it by writing the controls named above; every text, marker, enabled frame
// and visible print button comes from the rules. Each call is one plain
// widget update.
class WorksheetDisplay {
public:
    virtual ~WorksheetDisplay() = default;

    // Makes the marker of option red (0..2) and the array's other markers
    // normal; -1 makes all three normal.
    virtual void setMarkers(WorksheetChoice choice, int red) = 0;
    // The find title (Label1) or the order title (Label2).
    virtual void setTitle(WorksheetChoice choice, const QString& text) = 0;
    // The caption of an order option, Option2(option).
    virtual void setOrderCaption(int option, const QString& caption) = 0;
    // The text of line LblOp(line), line 1 to kWorksheetLines.
    virtual void setLine(int line, const QString& text) = 0;
    // The lines take the size the copy is viewed in; the teacher lines are
    // longer and shown smaller.
    virtual void setLinesLook(WorksheetCopy copy) = 0;
    // Shows the print button of the copy and hides the other one; no copy
    // hides both.
    virtual void showPrintButton(std::optional<WorksheetCopy> copy) = 0;
    // Frame7: the order choice.
    virtual void setOrderChoiceEnabled(bool enabled) = 0;
    // Frame1: the number of operations, the views, the prints and
    // "CANCELLA SCHEDA".
    virtual void setSheetControlsEnabled(bool enabled) = 0;
    // Moves the keyboard focus to an option if it can take it.
    virtual void focusOption(WorksheetChoice choice, int option) = 0;
    // Moves the keyboard focus to the first number of operations, Opt1(0).
    virtual void focusOperationCounts() = 0;
};
