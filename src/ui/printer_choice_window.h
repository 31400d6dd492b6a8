// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer_service.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The printer choice: the installed printers in a drop-down list; the one
// chosen becomes the printer of every later print of the run. "C H I U D I"
// only hides the window, which keeps its labels and flag when shown again.
// The window keeps its design size.
//
// Each time the window opens it looks the printers up again, and never
// waits for the print system to do so: it opens with the printers that
// need none ("File PDF"), adds the system's as they come, and says so when
// the print system does not answer. The default printer it names is the
// one the system named the first time it answered.
class PrinterChoiceWindow : public QWidget {
    Q_OBJECT

public:
    explicit PrinterChoiceWindow(PrinterService& printer, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CaricaStampanti();
    void showPrinters(const PrinterChoices& choices);
    void MostraStampantePredefinita(const PrinterChoices& choices);
    void printerSelected();

    PrinterService& m_printer;
    // The first selection comes from filling the list, not from the user.
    bool m_firstSelectionSeen = false;
    // The user chose an entry: a new list keeps it selected.
    bool m_entryChosen = false;
    // The printers of the last look-up.
    QStringList m_listed;
    // Label1 names the default the print system gave.
    bool m_defaultShown = false;
    QLabel* m_defaultPrinter;
    QLabel* m_chosenPrinter;
    QComboBox* m_printerList;
    QPushButton* m_closeKey;
};
