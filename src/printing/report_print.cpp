// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/report_print.h"
#include "printing/print_messages.h"

#include "platform/message_box.h"
#include "platform/printer_service.h"
#include "printing/courier_font.h"
#include "printing/exercise_line_pieces.h"
#include "state/program_state.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kLeftTwips = 1000;

// The size of the log lines where there is room enough, and the step down
// to the smallest that still reads well.
constexpr double kLargestPoints = 10.0;
constexpr double kStepPoints = 0.5;

struct LogPlacement {
    double points;
    int left;
};

// The one size and left edge of every log line, chosen from the page and
// the longest line the log can hold, so that all lines share one column
// grid and none can run past the printable area.
std::optional<LogPlacement> placeLog(PrinterService& printer, const QString& font)
{
    const QString longest(kLongestLogLine, u'0');
    const int width = printer.printableWidthTwips();
    for (const int left : { kLeftTwips, 0 }) {
        const std::optional<double> points = logLineSize(
            [&](double size) { return left + printer.textWidthTwips(longest, font, size, true) <= width; });
        if (points)
            return LogPlacement { *points, left };
    }
    return std::nullopt;
}

// The log is printed in two blocks: after line 10 the page leaves a gap
// and line 11 starts at 9000 twips, not at 6000.
int rowTop(int line) { return (line <= 10 ? 2000 : 5000) + (line - 1) * 400; }

} // namespace

std::optional<double> logLineSize(const std::function<bool(double points)>& fits)
{
    for (double points = kLargestPoints; points >= kSmallestLogPoints; points -= kStepPoints) {
        if (fits(points))
            return points;
    }
    return std::nullopt;
}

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
        messages.show(kCourierFontMessage, MessageBox::Icon::Exclamation, QString());
        return;
    }
    const std::optional<LogPlacement> placement = placeLog(printer, font);
    if (!placement) {
        messages.show(printingProblemMessage(printer), MessageBox::Icon::Critical, QString());
        return;
    }
    printer.setDocumentName(QStringLiteral("Esercizio"));
    bool printed = printer.setFontName(font) && IntestazioneEsercizio(printer)
        && printer.setFontSize(placement->points) && printer.setFontBold(true);
    // The log holds lines 1 to 60; a series that ran past them has no more.
    const int lines = std::clamp<int>(state.intNumeroEsercizio, 0, kLineCount - 1);
    for (int line = 1; printed && line <= lines; ++line) {
        printed = printer.setPosition(placement->left, rowTop(line))
            && printer.printPieces(exerciseLinePieces(state.strEserciziEseguiti[size_t(line)]));
    }
    finishPrint(printed, printer, messages);
}
