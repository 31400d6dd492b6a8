// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <array>

class MessageBox;
class SharedPrinterChoice;
class PrinterService;
class QLabel;
class QPushButton;
struct ProgramState;

// The report of the current series: one label per line of the series log,
// in the current printer's Courier font, and "STAMPA L'ESERCIZIO", which
// prints the log as one page. The log is read once, when the window opens.
// "ESCI" asks for the exercise window and unloads this window; the window
// is deleted when it closes, so it is created on the heap.
class ReportWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kLineLabels = 30;

    ReportWindow(const ProgramState& state, PrinterService& printer, MessageBox& messages,
        SharedPrinterChoice& printerChoice, QWidget* parent = nullptr);

Q_SIGNALS:
    // "ESCI" was pressed: the exercise window is to be shown again. The
    // window unloads itself right after this signal.
    void exerciseWindowRequested();

private:
    // Shows the lines of the series log, each in its label.
    void showLog();
    // "ESCI" (0) or "STAMPA L'ESERCIZIO" (1).
    void pressButton(int index);

    const ProgramState& m_state;
    PrinterService& m_printer;
    MessageBox& m_messages;
    SharedPrinterChoice& m_printerChoice;
    // LblOp(1) to LblOp(30): LblOp(1) is element 0.
    std::array<QLabel*, kLineLabels> m_logLines {};
};
