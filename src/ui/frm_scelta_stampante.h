// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class PrinterService;
class QComboBox;
class QLabel;
class QPushButton;

// The printer choice: the installed printers in a drop-down list; the one
// chosen becomes the printer of every later print of the run. "C H I U D I"
// only hides the window, which keeps its list, labels and flag when shown
// again. The window keeps its design size.
class FrmSceltaStampante : public QWidget {
    Q_OBJECT

public:
    explicit FrmSceltaStampante(PrinterService& printer, QWidget* parent = nullptr);

private:
    void CaricaStampanti();
    void MostraStampantePredefinita();
    void printerSelected();

    PrinterService& m_printer;
    // The first selection comes from filling the list, not from the user.
    bool m_firstSelectionSeen = false;
    QLabel* m_defaultPrinter;
    QLabel* m_chosenPrinter;
    QComboBox* m_printerList;
    QPushButton* m_closeKey;
};
