/*
 * Creates the window on demand and brings it to the front.
 */
#include "ui/printer_choice.h"

#include "ui/frm_scelta_stampante.h"

PrinterChoice::PrinterChoice(PrinterService& printer)
    : m_printer(printer)
{
}

// Defined here because unique_ptr must delete a complete type, which the header only
// forward-declares.
PrinterChoice::~PrinterChoice() = default;

void PrinterChoice::show()
{
    if (!m_window)
        m_window = std::make_unique<FrmSceltaStampante>(m_printer);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
