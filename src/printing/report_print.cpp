#include "printing/report_print.h"
#include "printing/print_messages.h"

#include "platform/message_box.h"
#include "platform/printer_service.h"
#include "printing/courier_font.h"
#include "state/program_state.h"

#include <algorithm>

namespace {

constexpr int kLeftTwips = 1000;

// The log is printed in two blocks: after line 10 the page leaves a gap
// and line 11 starts at 9000 twips, not at 6000.
int rowTop(int line) { return (line <= 10 ? 2000 : 5000) + (line - 1) * 400; }

} // namespace

bool IntestazioneEsercizio(PrinterService& printer)
{
    return printer.setPosition(kLeftTwips, 1000) && printer.setFontSize(16)
        && printer.printLine(QStringLiteral("SCUOLA ELEMENTARE DI ")) && printer.setX(kLeftTwips)
        && printer.printLine(QStringLiteral("Componi i seguenti valori"));
}

void StampaEsercizio(const ProgramState& state, PrinterService& printer, MessageBox& messages)
{
    const QString font = CercaFontCourier(printer);
    if (font.isEmpty()) {
        messages.show(kMessaggioFontCourier, MessageBox::Icon::Exclamation, QString());
        return;
    }
    printer.setDocumentName(QStringLiteral("Esercizio"));
    bool printed = printer.setFontName(font) && IntestazioneEsercizio(printer) && printer.setFontSize(10)
        && printer.setFontBold(true);
    // The log holds lines 1 to 60; a series that ran past them has no more.
    const int lines = std::clamp<int>(state.intNumeroEsercizio, 0, kLineCount - 1);
    for (int line = 1; printed && line <= lines; ++line) {
        printed = printer.setPosition(kLeftTwips, rowTop(line))
            && printer.printLine(state.strEserciziEseguiti[size_t(line)]);
    }
    finishPrint(printed, printer, messages);
}
