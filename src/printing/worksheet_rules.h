// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/worksheet_display.h"

#include <QString>

#include <array>

class Clock;
class MessageBox;
class PrinterService;
class RandomSource;
struct ProgramState;
struct WorksheetState;

// A key pressed on a find or order option, as the window reads it from the
// key event: a digit key of either keyboard, and Enter.
struct OptionKey {
    // 0 to 9, or -1 for a key that is no digit.
    int digit = -1;
    // The digit (or Enter) came from the numeric pad.
    bool numericPad = false;
    bool enter = false;
};

// What happens on the worksheet window: the find and order choices and
// their markers and titles, the filling of a worksheet, the number of
// operations, the view of a copy, its print and "CANCELLA SCHEDA". It works
// on the worksheet's own values and on the program state for the choices,
// the exercise record and the pupil lines, asks the window for every
// visible change through the display and owns no widget. The choice arrays' own navigation (the
// highlight, Space, the held-key guards) stays with the window.
//
// How the window drives it:
//   window load, after the layout capture      load()
//   mouse press on Option1(k) / Option2(k)      findPressed(k) / orderPressed(k)
//   key down on Option1(k) / Option2(k)         findKey(k, key) / orderKey(k, key)
//   Space moved the focus to an option          reachedBySpace(choice, k)
//   click on Opt1(k)                            operationCountChosen(k)
//   a view button gains the focus / is clicked  viewFocused(copy) / viewChosen(copy)
//   a print button is clicked                   printChosen(copy)
//   "CANCELLA SCHEDA"                           clearSheet()
class WorksheetRules {
public:
    // The worksheet's values outlive the rules (see WorksheetState).
    WorksheetRules(ProgramState& state, WorksheetState& sheet, RandomSource& random, const Clock& clock,
        MessageBox& messages, PrinterService& printer, WorksheetDisplay& display);

    // The caption of the find option 0..2; the order title shows it after
    // Enter on that option.
    static QString findCaption(int option);

    void load();

    void findPressed(int option);
    // Whether the key was accepted; a key not accepted changes nothing.
    bool findKey(int option, OptionKey key);
    void orderPressed(int option);
    bool orderKey(int option, OptionKey key);
    void reachedBySpace(WorksheetChoice choice, int option);

    void operationCountChosen(int option);
    void viewFocused(WorksheetCopy copy);
    void viewChosen(WorksheetCopy copy);
    void printChosen(WorksheetCopy copy);
    void clearSheet();

private:
    void chooseFind(int option);
    void chooseOrder(int option);
    // Makes a new worksheet of lines 1 to count (both copies), not shown.
    void fillSheet(int count);
    void writeLines(int upTo, const QString& text);
    void setTitle(WorksheetChoice choice, const QString& text);

    ProgramState& m_s;
    WorksheetState& m_sheet;
    RandomSource& m_random;
    const Clock& m_clock;
    MessageBox& m_messages;
    PrinterService& m_printer;
    WorksheetDisplay& m_display;

    // The texts of Label1 and Label2, which head the print.
    std::array<QString, 2> m_titles;
};
