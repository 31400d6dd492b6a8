// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report_window.h"

#include "platform/message_box.h"
#include "printing/courier_font.h"
#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "state/program_state.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/layout_scaler.h"
#include "ui/shared_printer_choice.h"
#include "ui/switch_keys.h"
#include "ui/twips.h"
#include "ui/window_colours.h"
#include "ui/window_platform.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace {

// The window's inner area in twips.
constexpr int kInnerWidth = 11910;
constexpr int kInnerHeight = 8730;

// Tops of LblOp(1) to LblOp(30): the rows are not evenly spaced.
constexpr std::array<int, ReportWindow::kLineLabels> kLineTops { 375, 600, 870, 1125, 1395, 1650, 1905, 2175,
    2430, 2685, 3000, 3270, 3525, 3780, 4050, 4320, 4575, 4830, 5085, 5340, 5685, 5940, 6195, 6435, 6690,
    6945, 7200, 7440, 7650, 7890 };
// The lines span the inner width, so that the longest log line shows whole.
constexpr int kLineLeft = 60;
constexpr int kLineWidth = kInnerWidth - 2 * kLineLeft;
constexpr int kLineHeight = 240;

struct Button {
    const char16_t* caption;
    int left;
};
constexpr std::array<Button, 2> kButtons { { { u"ESCI", 90 }, { u"STAMPA L'ESERCIZIO", 3060 } } };

} // namespace

ReportWindow::ReportWindow(const ProgramState& state, PrinterService& printer, MessageBox& messages,
    SharedPrinterChoice& printerChoice, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_printer(printer)
    , m_messages(messages)
    , m_printerChoice(printerChoice)
{
    setObjectName(QStringLiteral("FrmStampaEsercizioTre"));
    setWindowTitle(QStringLiteral("FINESTRA DI STAMPA "));
    setAttribute(Qt::WA_DeleteOnClose);

    frameHighlightedEntry(menuBar());
    QAction* printerEntry = menuBar()->addAction(QStringLiteral("Scegli la stampante"));
    printerEntry->setObjectName(QStringLiteral("mnuScegli"));
    connect(printerEntry, &QAction::triggered, this, [this] { m_printerChoice.show(); });

    auto* inner = new QWidget(this);
    setCentralWidget(inner);
    inner->resize(twipsSize(kInnerWidth, kInnerHeight));
    setFill(inner, kPeachFill);

    QLabel* title = addLabel(inner, QStringLiteral("Label5"), QString(), { 45, 0, 11190, 360 },
        { FontFace::Arial, 15.75, true, QColor(192, 0, 0) }, Qt::AlignHCenter);
    setLabelText(title, QStringLiteral("E S E R C I Z I   E S E G U I T I "));

    // The log lines are laid out for a fixed-width font and shown unchanged,
    // never wrapped. Where two rows are closest they overlap by a pixel or
    // two, which does not show since labels draw no fill of their own.
    for (int i = 1; i <= kLineLabels; ++i) {
        QLabel* label = addLabel(inner, arrayName("LblOp", i), QString(),
            { kLineLeft, kLineTops[size_t(i - 1)], kLineWidth, kLineHeight },
            { FontFace::Courier, 12, false, Qt::black });
        label->setWordWrap(false);
        m_logLines[size_t(i - 1)] = label;
    }

    for (int index = 0; index < int(kButtons.size()); ++index) {
        const Button& b = kButtons[size_t(index)];
        QPushButton* button = addButton(inner, arrayName("Command1", index), QString::fromUtf16(b.caption),
            { b.left, 8175, 2805, 510 }, { FontFace::Arial, 11.25, true, Qt::black });
        button->setAutoDefault(false);
        setButtonFill(button, kPeachFill);
        highlightOnFocus(button);
        connect(button, &QPushButton::clicked, this, [this, index] { pressButton(index); });
    }

    resize(inner->size() + QSize(0, menuBar()->sizeHint().height()));
    installSwitchKeys(this);

    // The proportions are taken from the design places, before the log
    // fills the labels.
    auto* scaler = new LayoutScaler(inner);
    scaler->capture();
    showLog();
}

void ReportWindow::showLog()
{
    const QString courier = CercaFontCourier(m_printer);
    if (courier.isEmpty()) {
        m_messages.show(kCourierFontMessage, MessageBox::Icon::Exclamation, QString());
        return;
    }
    const auto lineFont = [courierNew = courier == QLatin1String("Courier New")](double points) {
        return courierNew ? programFont(FontFace::CourierNew, points, true)
                          : programFont(FontFace::Courier, points, false);
    };
    // One size for every line, chosen from the longest line the log can
    // hold, so that the columns line up and no line loses its end; the
    // smallest when even that is too wide.
    const QString longest(kLongestLogLine, u'0');
    const int width = twipsToPixels(kLineWidth);
    const QFont font = lineFont(logLineSize([&](double points) {
        return QFontMetrics(lineFont(points)).horizontalAdvance(longest) <= width;
    }).value_or(kSmallestLogPoints));
    const int shown = std::clamp<int>(m_state.intNumeroEsercizio, 0, kLineLabels);
    for (int i = 1; i <= shown; ++i) {
        setDesignFont(m_logLines[size_t(i - 1)], font);
        m_logLines[size_t(i - 1)]->setText(m_state.strEserciziEseguiti[size_t(i)]);
    }
}

void ReportWindow::pressButton(int index)
{
    if (index == 0) {
        Q_EMIT exerciseWindowRequested();
        close();
        return;
    }
    StampaEsercizio(m_state, m_printer, m_messages);
}
