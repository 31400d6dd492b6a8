// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/worksheet_display.h"

#include <QString>

#include <array>
#include <optional>

// Keeps what the worksheet window would show, so a test reads the screen
// back after any sequence of calls on the rules. The frames start enabled
// and the focus nowhere, as the widgets do before the window loads.
class RecordingWorksheetDisplay final : public WorksheetDisplay {
public:
    // The red marker of each choice (Find, Order), -1 for none.
    std::array<int, 2> redMarkers { -1, -1 };
    std::array<QString, 2> titles;
    std::array<QString, 3> orderCaptions;
    // Indexed 1 to 30 like the worksheet lines.
    std::array<QString, kWorksheetLines + 1> lines;
    std::optional<WorksheetCopy> linesLook;
    std::optional<WorksheetCopy> printButton;
    bool orderChoiceEnabled = true;
    bool sheetControlsEnabled = true;
    // The object name of the control with the focus: "Option2(0)", "Opt1(0)".
    QString focus;

    static size_t at(WorksheetChoice choice) { return size_t(choice); }

    int redMarker(WorksheetChoice choice) const { return redMarkers[at(choice)]; }
    QString title(WorksheetChoice choice) const { return titles[at(choice)]; }

    void setMarkers(WorksheetChoice choice, int red) override { redMarkers[at(choice)] = red; }
    void setTitle(WorksheetChoice choice, const QString& text) override { titles[at(choice)] = text; }
    void setOrderCaption(int option, const QString& caption) override
    {
        orderCaptions.at(size_t(option)) = caption;
    }
    void setLine(int line, const QString& text) override { lines.at(size_t(line)) = text; }
    void setLinesLook(WorksheetCopy copy) override { linesLook = copy; }
    void showPrintButton(std::optional<WorksheetCopy> copy) override { printButton = copy; }
    // A disabled frame cannot keep the focus or take it, as with widgets.
    void setOrderChoiceEnabled(bool enabled) override
    {
        orderChoiceEnabled = enabled;
        if (!enabled && focus.startsWith(QLatin1String("Option2")))
            focus.clear();
    }
    void setSheetControlsEnabled(bool enabled) override
    {
        sheetControlsEnabled = enabled;
        if (!enabled && focus.startsWith(QLatin1String("Opt1")))
            focus.clear();
    }
    void focusOption(WorksheetChoice choice, int option) override
    {
        if (choice == WorksheetChoice::Order && !orderChoiceEnabled)
            return;
        focus
            = QStringLiteral("%1(%2)")
                  .arg(choice == WorksheetChoice::Find ? QLatin1String("Option1") : QLatin1String("Option2"))
                  .arg(option);
    }
    void focusOperationCounts() override
    {
        if (sheetControlsEnabled)
            focus = QStringLiteral("Opt1(0)");
    }
};
