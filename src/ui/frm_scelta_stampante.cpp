// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_scelta_stampante.h"

#include "platform/printer_service.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/layout_scaler.h"
#include "ui/switch_keys.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Lets the user pick a printer from a list and names two printers in labels: the one current at
// construction and the one chosen since. The constructor connects the list before filling it, and
// printerSelected passes later selections on to PrinterService, whose answer the labels show.
QLabel* makeLabel(QWidget* window, const QString& name, const QRect& geometry)
{
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(programFont(FontFace::MsSansSerif, 9.75, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

FrmSceltaStampante::FrmSceltaStampante(PrinterService& printer, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_printer(printer)
    , m_defaultPrinter(makeLabel(this, QStringLiteral("Label1"), twipsRect(432, 168, 1716, 1524)))
    , m_chosenPrinter(makeLabel(this, QStringLiteral("Label2"), twipsRect(3276, 120, 1704, 1452)))
    , m_printerList(new QComboBox(this))
    , m_closeKey(new WrappingButton(this))
{
    setObjectName(QStringLiteral("frmSceltaStampante"));
    setWindowTitle(QStringLiteral("Form1"));
    QPalette fill = palette();
    fill.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(fill);
    setAutoFillBackground(true);

    m_printerList->setObjectName(QStringLiteral("Combo1"));
    m_printerList->setGeometry(twipsRect(612, 2400, 4632, 336));
    m_printerList->setFont(programFont(FontFace::MsSansSerif, 9.75, true));
    ringOnFocus(m_printerList);

    m_closeKey->setObjectName(QStringLiteral("Command2"));
    setCaption(m_closeKey, QStringLiteral("C H I U D I"));
    m_closeKey->setGeometry(twipsRect(1128, 4188, 3168, 648));
    m_closeKey->setFont(programFont(FontFace::MsSansSerif, 13.5, true));
    m_closeKey->setAutoDefault(false);
    setButtonFill(m_closeKey, QColor(255, 255, 128));
    highlightOnFocus(m_closeKey);

    // Choosing the entry that is already shown selected gives no change of
    // index, so the activation of an entry counts as a selection too.
    connect(m_printerList, &QComboBox::currentIndexChanged, this, &FrmSceltaStampante::printerSelected);
    connect(m_printerList, &QComboBox::activated, this, &FrmSceltaStampante::printerSelected);
    connect(m_closeKey, &QPushButton::clicked, this, &QWidget::hide);

    // Must follow the connections: adding items to the empty list selects row 0 and emits
    // currentIndexChanged, which printerSelected has to use up. Filled earlier, the user's first
    // signal would be swallowed instead.
    CaricaStampanti();
    MostraStampantePredefinita();
    installSwitchKeys(this);
    keepDesignSize(this, twipsSize(6060, 5460));
}

void FrmSceltaStampante::CaricaStampanti()
{
    m_printerList->addItems(m_printer.printerNames());
    m_printerList->setCurrentIndex(0);
}

// Runs once, at construction; later choices change only the other label.
void FrmSceltaStampante::MostraStampantePredefinita()
{
    m_defaultPrinter->setText(
        QStringLiteral("La stampante predefinita è \n") + m_printer.currentPrinterName());
}

// Picking a different entry runs this twice, through both signals, with the same result; picking
// the entry already shown runs it once.
void FrmSceltaStampante::printerSelected()
{
    // Keeps filling the list from changing the printer: with A and B listed and B current, the
    // list shows A, but B stays current until the user picks an entry.
    if (!m_firstSelectionSeen) {
        m_firstSelectionSeen = true;
        return;
    }
    // If the name is no longer among the printers, chosen is -1, the current printer stays and the
    // label names that one.
    const qsizetype chosen = m_printer.printerNames().indexOf(m_printerList->currentText());
    if (chosen >= 0)
        m_printer.setCurrentPrinter(int(chosen));
    m_chosenPrinter->setText(QStringLiteral("La stampante scelta è \n") + m_printer.currentPrinterName());
}
