#pragma once

#include <memory>

class FrmSceltaStampante;
class PrinterService;

// The one printer choice window of the run, shared by the report and the
// worksheet windows. It is loaded at its first use, so its label names the
// printer that is current then, and afterwards only hidden and shown again:
// it keeps its list and its labels until the program ends, when the owner
// of the program's windows destroys this holder.
class PrinterChoice {
public:
    explicit PrinterChoice(PrinterService& printer);
    ~PrinterChoice();

    // Loads the window if needed and shows it without blocking the others.
    void show();

    // The window if it has been loaded, otherwise null.
    FrmSceltaStampante* loadedWindow() const { return m_window.get(); }

private:
    PrinterService& m_printer;
    std::unique_ptr<FrmSceltaStampante> m_window;
};
