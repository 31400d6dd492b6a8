// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/worksheet_lines.h"

#include "exercise/alignment_spaces.h"
#include "exercise/generator.h"
#include "exercise/line_labels.h"
#include "exercise/number_format.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"

#include <optional>

namespace {

// Unlike trimmed(), this keeps the leading blanks, which the teacher line of RigaTrovaSimbolo
// needs.
QString withoutTrailingSpaces(const QString& text)
{
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == u' ')
        --length;
    return text.left(length);
}

// Entry 0 passes too, although fillWorksheet starts at 1.
bool isLineIndex(int index) { return index >= 0 && index < kLineCount; }

} // namespace

void RigaTrovaNumero(ProgramState& s, WorksheetState& sheet, MessageBox& messages)
{
    if (!isLineIndex(sheet.intRigaScheda))
        return;
    const QString simbolo = s.strSimboloRisultato.trimmed();
    // Pads on the left: a composition of 12 characters gets 18 spaces and ends in column 30.
    sheet.strSpaziSchedaTesto = spaces(30 - s.strComposizione.size());
    // A one-letter symbol gets a space in front, so that one- and two-letter
    // symbols end in the same column.
    const QString pupilLine = sheet.strSpaziSchedaTesto + s.strComposizione + QStringLiteral(" = ......     ")
        + (simbolo.size() == 1 ? QStringLiteral(" ") : QString()) + simbolo;

    // Before any pattern has been drawn the expected number is still an empty
    // text; it is then written as it stands.
    const std::optional<double> numero = readNumber(s.strRisultato);
    sheet.strRispostaScheda = numero ? FormattaNumero(*numero, messages) : s.strRisultato;
    // Right-aligns the answer in 15 characters, so that the closing brackets line up: an answer of
    // 4 characters gets 11 spaces before the label.
    sheet.strSpaziSchedaNumero = spaces(15 - sheet.strRispostaScheda.size());

    const auto line = size_t(sheet.intRigaScheda);
    s.strEserciziEseguiti[line] = pupilLine;
    sheet.strRigheDocenti[line] = pupilLine + QStringLiteral("   ") + sheet.strSpaziSchedaNumero
        + kAnswerLabel + QLatin1Char(' ') + sheet.strRispostaScheda + QLatin1Char(')');
}

void RigaTrovaSimbolo(ProgramState& s, WorksheetState& sheet)
{
    if (!isLineIndex(sheet.intRigaScheda))
        return;
    sheet.strSpaziSchedaTesto = spaces(30 - s.strComposizione.size());
    // The number is right-aligned in 13 characters, so that the dots for the symbol start in one
    // column.
    sheet.strSpaziSchedaNumero = spaces(13 - s.strRisultato.size());
    const QString pupilLine = sheet.strSpaziSchedaTesto + s.strComposizione + QStringLiteral(" = ")
        + sheet.strSpaziSchedaNumero + s.strRisultato + QStringLiteral("  ... ");

    // The symbol keeps its leading blanks: " u " gives "(R. u)". One space
    // more before a one-letter symbol makes every teacher line end together.
    const int blanks = s.strSimboloRisultato.trimmed().size() == 1 ? 11 : 10;
    const auto line = size_t(sheet.intRigaScheda);
    s.strEserciziEseguiti[line] = pupilLine;
    // Blanks and symbol together keep one width: " u" takes 11 + 2 characters, a two-letter symbol
    // with one leading blank 10 + 3.
    sheet.strRigheDocenti[line] = pupilLine + spaces(blanks) + kAnswerLabel
        + withoutTrailingSpaces(s.strSimboloRisultato) + QLatin1Char(')');
}

// Reads the exercise held in the program state, so GeneraEsercizio must have run for this line
// before.
void Visualizza(
    ProgramState& s, WorksheetState& sheet, RandomSource& random, const Clock& clock, MessageBox& messages)
{
    // This runs for every line, and a fast fill can read the same clock value twice; the lines
    // still differ because reseed mixes the seed into the running state.
    random.reseed(clock.secondsSinceMidnight());
    switch (s.intTrova) {
    case FindChoice::Number:
        RigaTrovaNumero(s, sheet, messages);
        break;
    case FindChoice::Symbol:
        RigaTrovaSimbolo(s, sheet);
        break;
    case FindChoice::Either:
        // As next() stays below 1, the pick is 1 or 2: 0.3 gives 1, 0.7 gives 2.
        s.intSceltaCasuale = RandomPick(int(random.next() * 2) + 1);
        if (s.intSceltaCasuale == RandomPick::First)
            RigaTrovaNumero(s, sheet, messages);
        else
            RigaTrovaSimbolo(s, sheet);
        break;
    // The line's entries in both arrays keep what they held.
    default:
        break;
    }
}

// A count of 0 or less does nothing. For a count beyond the arrays, the line builders skip the
// excess lines, though an exercise is still generated for each.
void fillWorksheet(ProgramState& s, WorksheetState& sheet, int count, RandomSource& random,
    const Clock& clock, MessageBox& messages)
{
    for (int line = 1; line <= count; ++line) {
        // Set before Visualizza, whose builders take their target entry from it; after the loop it
        // stays at the last line filled.
        sheet.intRigaScheda = qint16(line);
        GeneraEsercizio(s, random, clock, messages);
        Visualizza(s, sheet, random, clock, messages);
    }
}
