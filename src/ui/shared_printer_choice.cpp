// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shared_printer_choice.h"

#include "ui/printer_choice_window.h"
#include "ui/window_platform.h"

// Makes the printer choice window on the first show and brings that same window forward
// afterwards.
SharedPrinterChoice::SharedPrinterChoice(PrinterService& printer)
    : m_printer(printer)
{
}

// Defined here, where the window's full type is known, because unique_ptr needs it to delete the
// window.
SharedPrinterChoice::~SharedPrinterChoice() = default;

void SharedPrinterChoice::show()
{
    if (!m_window)
        m_window = std::make_unique<PrinterChoiceWindow>(m_printer);
    bringForward(m_window.get());
}
