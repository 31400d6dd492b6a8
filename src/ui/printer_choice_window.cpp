// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printer_choice_window.h"

#include "platform/printer_service.h"
#include "ui/accessible_roles.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/layout_scaler.h"
#include "ui/switch_keys.h"
#include "ui/twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kDefaultPrinterText = QStringLiteral("La stampante predefinita è \n");
const QString kUnknownDefaultText = QStringLiteral("La stampante predefinita non è nota.\n");
const QString kSilentSystemText = QStringLiteral("Il sistema di stampa non risponde.");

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

PrinterChoiceWindow::PrinterChoiceWindow(PrinterService& printer, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_printer(printer)
    // The two labels stand one above the other across the window, so that
    // a printer's name and the sentences about the print system read on
    // whole lines.
    , m_defaultPrinter(makeLabel(this, QStringLiteral("Label1"), twipsRect(432, 168, 5196, 1032)))
    , m_chosenPrinter(makeLabel(this, QStringLiteral("Label2"), twipsRect(432, 1260, 5196, 1032)))
    , m_printerList(new QComboBox(this))
    , m_closeKey(new WrappingButton(this))
{
    setObjectName(QStringLiteral("frmSceltaStampante"));
    setWindowTitle(QStringLiteral("Form1"));
    // A screen reader says what the window is for; the list is labelled by
    // the default printer, which is read with it as the window opens.
    setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(QStringLiteral("Scelta della stampante"));
    m_defaultPrinter->setBuddy(m_printerList);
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
    connect(m_printerList, &QComboBox::currentIndexChanged, this, &PrinterChoiceWindow::printerSelected);
    connect(m_printerList, &QComboBox::activated, this, &PrinterChoiceWindow::printerSelected);
    connect(m_closeKey, &QPushButton::clicked, this, &QWidget::hide);

    // Enter chooses the next entry as a choice in the list itself would.
    installSwitchKeys(this, [this](QComboBox* list, int entry) {
        list->setCurrentIndex(entry);
        printerSelected();
    });
    keepDesignSize(this, twipsSize(6060, 5460));
}

void PrinterChoiceWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    CaricaStampanti();
}

void PrinterChoiceWindow::CaricaStampanti()
{
    m_printer.lookUpPrinters(this, [this](const PrinterChoices& choices) { showPrinters(choices); });
}

void PrinterChoiceWindow::showPrinters(const PrinterChoices& choices)
{
    m_listed = choices.names;
    // The user's entry stays selected, and so does the one the user is
    // looking at in the open list: an answer that comes in meanwhile must
    // not put another printer under the user's Enter.
    QAbstractItemView* popup = m_printerList->view();
    const bool looking = popup->isVisible();
    const QString kept = looking ? popup->currentIndex().data().toString() : m_printerList->currentText();
    {
        // Only the user's selections count: filling the list is none.
        const QSignalBlocker quiet(m_printerList);
        m_printerList->clear();
        m_printerList->addItems(choices.names);
        const int entry = m_entryChosen || looking ? int(choices.names.indexOf(kept)) : 0;
        m_printerList->setCurrentIndex(qMax(entry, 0));
        if (looking)
            popup->setCurrentIndex(m_printerList->model()->index(m_printerList->currentIndex(), 0));
    }
    // The first selection, which the window ignores, is the one the first
    // filling makes.
    if (m_printerList->currentIndex() >= 0)
        m_firstSelectionSeen = true;
    MostraStampantePredefinita(choices);
}

void PrinterChoiceWindow::MostraStampantePredefinita(const PrinterChoices& choices)
{
    using PrintSystem = PrinterChoices::PrintSystem;
    switch (choices.system) {
    case PrintSystem::Asked:
        return;
    case PrintSystem::Silent:
        m_defaultPrinter->setText(kUnknownDefaultText + kSilentSystemText);
        m_defaultShown = false;
        return;
    case PrintSystem::Missing:
    case PrintSystem::Answered:
        if (!m_defaultShown)
            m_defaultPrinter->setText(kDefaultPrinterText + choices.defaultPrinter);
        // Without a print system the window asks again next time: one may
        // have started since.
        m_defaultShown = choices.system == PrintSystem::Answered;
        return;
    }
}

void PrinterChoiceWindow::printerSelected()
{
    if (!m_firstSelectionSeen) {
        m_firstSelectionSeen = true;
        return;
    }
    m_entryChosen = true;
    // The installed printers as the last look-up found them: asking the
    // print system again here would hold the window back while it answers.
    const qsizetype chosen = m_listed.indexOf(m_printerList->currentText());
    if (chosen >= 0)
        m_printer.setCurrentPrinter(int(chosen));
    m_chosenPrinter->setText(QStringLiteral("La stampante scelta è \n") + m_printer.currentPrinterName());
}
