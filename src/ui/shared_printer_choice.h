// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class PrinterChoiceWindow;
class PrinterService;

// The one printer choice window of the run, shared by the windows that
// print: created at its first use, afterwards only hidden by its own button
// and shown again, so it keeps its list, labels and first-selection flag.
class SharedPrinterChoice {
public:
    explicit SharedPrinterChoice(PrinterService& printer);
    ~SharedPrinterChoice();

    // Creates the window if needed and shows it without blocking the caller.
    void show();

    // The window, or null before its first use.
    PrinterChoiceWindow* window() const { return m_window.get(); }

private:
    PrinterService& m_printer;
    std::unique_ptr<PrinterChoiceWindow> m_window;
};
