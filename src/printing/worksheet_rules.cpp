// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/worksheet_rules.h"

#include "platform/printer_service.h"
#include "printing/worksheet_lines.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"

#include <QtGlobal>

namespace {

constexpr const char16_t* kFindCaptions[]
    = { u"CALCOLA IL NUMERO", u"CALCOLA IL SIMBOLO", u" NUMERO O  SIMBOLO " };
constexpr const char16_t* kFindTitles[]
    = { u"Trova il numero", u"Trova il simbolo", u"Trova il numero o il simbolo" };
constexpr const char16_t* kOrderTitles[]
    = { u"Simboli ordinati", u"Simboli non ordinati", u"Simboli ordinati e non ordinati" };
// Opt1(0) to Opt1(2).
constexpr qint16 kOperationCounts[] = { 10, 20, 30 };
// The print's document name, by intCopiaScheda - 1.
constexpr const char16_t* kDocumentNames[] = { u"Scheda alunni", u"Scheda docenti" };

QString text(const char16_t* literal) { return QString::fromUtf16(literal); }

// Only the digits of the main keyboard count on this window's arrays.
int mainKeyboardDigit(OptionKey key) { return key.numericPad ? -1 : key.digit; }

} // namespace

WorksheetRules::WorksheetRules(ProgramState& state, WorksheetState& sheet, RandomSource& random,
    const Clock& clock, MessageBox& messages, PrinterService& printer, WorksheetDisplay& display)
    : m_s(state)
    , m_sheet(sheet)
    , m_random(random)
    , m_clock(clock)
    , m_messages(messages)
    , m_printer(printer)
    , m_display(display)
{
}

QString WorksheetRules::findCaption(int option) { return text(kFindCaptions[option]); }

// The order options show the symbols of the unit system, from the highest
// place down and from the lowest up; the third keeps its caption. Only the
// find choice is available.
void WorksheetRules::load()
{
    setTitle(WorksheetChoice::Find, QString());
    setTitle(WorksheetChoice::Order, QString());
    m_sheet.intNumeroOperazioni = kOperationCounts[2];
    m_display.setOrderCaption(0,
        m_s.strSimbolo1 + QStringLiteral("   ") + m_s.strSimbolo2 + QStringLiteral(" ") + m_s.strSimbolo3
            + QStringLiteral(" ") + m_s.strSimbolo4);
    m_display.setOrderCaption(1,
        m_s.strSimbolo4 + QStringLiteral(" ") + m_s.strSimbolo3 + QStringLiteral(" ") + m_s.strSimbolo2
            + QStringLiteral("   ") + m_s.strSimbolo1);
    m_display.showPrintButton(std::nullopt);
    m_display.setOrderChoiceEnabled(false);
    m_display.setSheetControlsEnabled(false);
    m_display.focusOption(WorksheetChoice::Find, 0);
}

void WorksheetRules::findPressed(int option)
{
    m_display.setMarkers(WorksheetChoice::Order, -1);
    m_display.setMarkers(WorksheetChoice::Find, option);
    chooseFind(option);
    writeLines(kWorksheetLines, QString());
    m_display.showPrintButton(std::nullopt);
    m_display.setOrderChoiceEnabled(true);
    m_display.focusOption(WorksheetChoice::Order, 0);
}

bool WorksheetRules::findKey(int option, OptionKey key)
{
    const int digit = mainKeyboardDigit(key);
    if (digit == 1 || digit == 2) {
        m_display.focusOption(WorksheetChoice::Find, digit - 1);
        return true;
    }
    if (!key.enter)
        return false;
    // Enter leaves the lines, the print buttons and the order markers as
    // they are; the order title shows the option's own caption until an
    // order is chosen.
    m_display.setMarkers(WorksheetChoice::Find, option);
    chooseFind(option);
    setTitle(WorksheetChoice::Order, findCaption(option));
    m_display.setOrderChoiceEnabled(true);
    m_display.focusOption(WorksheetChoice::Order, 0);
    return true;
}

void WorksheetRules::orderPressed(int option)
{
    chooseOrder(option);
    writeLines(kWorksheetLines, QString());
    m_display.showPrintButton(std::nullopt);
    fillSheet(kWorksheetLines);
    m_display.setMarkers(WorksheetChoice::Order, option);
    setTitle(WorksheetChoice::Order, m_s.strTrova);
    m_display.setSheetControlsEnabled(true);
}

// A digit key makes a new worksheet with the order chosen before; 1 to 3
// first move to their option, Enter first chooses the option it is on.
bool WorksheetRules::orderKey(int option, OptionKey key)
{
    const int digit = mainKeyboardDigit(key);
    if (digit >= 1 && digit <= 3) {
        m_display.focusOption(WorksheetChoice::Order, digit - 1);
    } else if (key.enter) {
        chooseOrder(option);
        m_display.setMarkers(WorksheetChoice::Order, option);
    } else if (digit < 0 || digit > 6) {
        return false;
    }
    writeLines(m_sheet.intNumeroOperazioni, QString());
    m_display.showPrintButton(std::nullopt);
    fillSheet(m_sheet.intNumeroOperazioni);
    setTitle(WorksheetChoice::Order, m_s.strTrova);
    m_display.setSheetControlsEnabled(true);
    // Space stays on the order choices; with Enter a switch user goes on to
    // what follows a worksheet: its number of operations, views and prints.
    if (key.enter)
        m_display.focusOperationCounts();
    return true;
}

// Space moves the red marker with the focus.
void WorksheetRules::reachedBySpace(WorksheetChoice choice, int option)
{
    m_display.setMarkers(choice, option);
}

// The lines already filled stay as they are: a view shows the first lines
// of the worksheet made last, or whatever the arrays held beyond them.
void WorksheetRules::operationCountChosen(int option)
{
    writeLines(kWorksheetLines, QStringLiteral(" "));
    m_display.showPrintButton(std::nullopt);
    m_sheet.intNumeroOperazioni = kOperationCounts[option];
}

void WorksheetRules::viewFocused(WorksheetCopy copy) { m_display.showPrintButton(copy); }

void WorksheetRules::viewChosen(WorksheetCopy copy)
{
    m_display.showPrintButton(copy);
    m_sheet.intCopiaScheda = copy;
    writeLines(kWorksheetLines, QStringLiteral(" "));
    m_display.setLinesLook(copy);
    const LineArray& lines = copy == WorksheetCopy::Pupil ? m_s.strEserciziEseguiti : m_sheet.strRigheDocenti;
    const int upTo = qBound(0, int(m_sheet.intNumeroOperazioni), kWorksheetLines);
    for (int i = 1; i <= upTo; ++i) {
        m_display.setLine(i, lines[size_t(i)]);
        m_sheet.strRigheStampa[size_t(i)] = lines[size_t(i)];
    }
}

// The print sends strRigheStampa: the copy shown last, whichever it is.
void WorksheetRules::printChosen(WorksheetCopy copy)
{
    m_sheet.intCopiaScheda = copy;
    m_printer.setDocumentName(text(kDocumentNames[int(copy) - 1]));
    StampaScheda(m_sheet, m_printer, m_messages, m_titles[size_t(WorksheetChoice::Find)],
        m_titles[size_t(WorksheetChoice::Order)]);
}

// The new worksheet is not shown: the teacher chooses again to go on.
void WorksheetRules::clearSheet()
{
    m_display.setMarkers(WorksheetChoice::Find, -1);
    m_display.setMarkers(WorksheetChoice::Order, -1);
    setTitle(WorksheetChoice::Find, QString());
    setTitle(WorksheetChoice::Order, QString());
    m_display.setSheetControlsEnabled(false);
    m_display.showPrintButton(std::nullopt);
    writeLines(kWorksheetLines, QString());
    fillSheet(m_sheet.intNumeroOperazioni);
    // Frame1 held the focus: the next step is a find choice.
    m_display.focusOption(WorksheetChoice::Find, 0);
}

void WorksheetRules::chooseFind(int option)
{
    m_s.intTrova = FindChoice(option + 1);
    setTitle(WorksheetChoice::Find, text(kFindTitles[option]));
}

void WorksheetRules::chooseOrder(int option)
{
    m_s.intOrdine = OrderChoice(option + 1);
    m_s.strTrova = text(kOrderTitles[option]);
}

void WorksheetRules::fillSheet(int count)
{
    fillWorksheet(m_s, m_sheet, count, m_random, m_clock, m_messages);
}

void WorksheetRules::writeLines(int upTo, const QString& text)
{
    for (int i = 1; i <= qMin(upTo, kWorksheetLines); ++i)
        m_display.setLine(i, text);
}

void WorksheetRules::setTitle(WorksheetChoice choice, const QString& text)
{
    m_titles[size_t(choice)] = text;
    m_display.setTitle(choice, text);
}
