// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/worksheet_print.h"
#include "printing/print_messages.h"

#include "platform/message_box.h"
#include "platform/printer_service.h"
#include "printing/courier_font.h"
#include "printing/exercise_line_pieces.h"
#include "printing/worksheet_state.h"

#include <algorithm>

namespace {

constexpr int kLeftTwips = 1000;
constexpr int kMaxLines = 30;

// Each block of ten lines stands apart: 800 twips between lines 10 and 11,
// 900 between lines 20 and 21.
int rowTop(int line)
{
    if (line <= 10)
        return 2000 + (line - 1) * 400;
    if (line <= 20)
        return 6000 + (line - 10) * 400;
    return 10500 + (line - 20) * 400;
}

} // namespace

bool IntestazioneScheda(PrinterService& printer, const QString& findTitle, const QString& orderTitle)
{
    return printer.setPosition(kLeftTwips, 900) && printer.setFontSize(13)
        && printer.printLine(QStringLiteral("Classe          Nome e cognome                     "))
        && printer.setFontSize(12) && printer.setPosition(kLeftTwips, 1300)
        && printer.printLine(findTitle + QStringLiteral("        ") + orderTitle);
}

void StampaScheda(const WorksheetState& sheet, PrinterService& printer, MessageBox& messages,
    const QString& findTitle, const QString& orderTitle)
{
    const QString font = CercaFontCourier(printer);
    if (font.isEmpty()) {
        messages.show(kCourierFontMessage, MessageBox::Icon::Exclamation, QString());
        return;
    }
    // The Courier found is the font of the whole page, heading included: a
    // printer that has only "Courier" must not be asked for "Courier New".
    bool printed = printer.setFontName(font) && IntestazioneScheda(printer, findTitle, orderTitle)
        && printer.setFontSize(sheet.intCopiaScheda == WorksheetCopy::Pupil ? 12 : 10);
    const int lines = std::clamp<int>(sheet.intNumeroOperazioni, 0, kMaxLines);
    for (int line = 1; printed && line <= lines; ++line) {
        printed = printer.setPosition(kLeftTwips, rowTop(line))
            && printer.printPieces(exerciseLinePieces(sheet.strRigheStampa[size_t(line)]));
    }
    finishPrint(printed, printer, messages);
}
