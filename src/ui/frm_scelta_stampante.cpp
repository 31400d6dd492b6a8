// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_scelta_stampante.h"

#include "platform/printer_service.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/switch_keys.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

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
    , m_label1(makeLabel(this, QStringLiteral("Label1"), twipsRect(432, 168, 1716, 1524)))
    , m_label2(makeLabel(this, QStringLiteral("Label2"), twipsRect(3276, 120, 1704, 1452)))
    , m_combo1(new QComboBox(this))
    , m_command2(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmSceltaStampante"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(twipsSize(6060, 5460));
    QPalette fill = palette();
    fill.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(fill);
    setAutoFillBackground(true);

    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setGeometry(twipsRect(612, 2400, 4632, 336));
    m_combo1->setFont(programFont(FontFace::MsSansSerif, 9.75, true));

    m_command2->setObjectName(QStringLiteral("Command2"));
    setCaption(m_command2, QStringLiteral("C H I U D I"));
    m_command2->setGeometry(twipsRect(1128, 4188, 3168, 648));
    m_command2->setFont(programFont(FontFace::MsSansSerif, 13.5, true));
    m_command2->setAutoDefault(false);
    QPalette button = m_command2->palette();
    button.setColor(QPalette::Button, QColor(255, 255, 128));
    m_command2->setPalette(button);

    // Choosing the entry that is already shown selected gives no change of
    // index, so the activation of an entry counts as a selection too.
    connect(m_combo1, &QComboBox::currentIndexChanged, this, &FrmSceltaStampante::Combo1_Click);
    connect(m_combo1, &QComboBox::activated, this, &FrmSceltaStampante::Combo1_Click);
    connect(m_command2, &QPushButton::clicked, this, &QWidget::hide);

    CaricaStampanti();
    MostraStampantePredefinita();
    installSwitchKeys(this);
}

void FrmSceltaStampante::CaricaStampanti()
{
    m_combo1->addItems(m_printer.printerNames());
    m_combo1->setCurrentIndex(0);
}

void FrmSceltaStampante::MostraStampantePredefinita()
{
    m_label1->setText(QStringLiteral("La stampante predefinita è \n") + m_printer.currentPrinterName());
}

void FrmSceltaStampante::Combo1_Click()
{
    if (!m_primaSelezioneAvvenuta) {
        m_primaSelezioneAvvenuta = true;
        return;
    }
    const qsizetype chosen = m_printer.printerNames().indexOf(m_combo1->currentText());
    if (chosen >= 0)
        m_printer.setCurrentPrinter(int(chosen));
    m_label2->setText(QStringLiteral("La stampante scelta è \n") + m_printer.currentPrinterName());
}
