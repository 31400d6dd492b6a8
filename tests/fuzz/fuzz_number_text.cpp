// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a typed number: reading never crashes and accepts only digits,
// full stops and one comma; the formatted text of a number read has the
// Italian shape, reads back to the same value and formats to the same text.

#include "exercise/number_format.h"
#include "recording_message_box.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A broken invariant ends the run like a crash, so libFuzzer keeps the input.
void require(bool condition, const char* invariant)
{
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

QRegularExpression wholeText(const QString& pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Digits of the typed text between its first and last non-zero digit: with 15
// or fewer, a double holds the number exactly enough to survive 15 digits.
qsizetype significantDigits(const QString& typed)
{
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    QString digits = typed;
    digits.remove(u'.').remove(u',');
    const qsizetype first = digits.indexOf(nonZeroDigit);
    return first < 0 ? 0 : digits.lastIndexOf(nonZeroDigit) - first + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QRegularExpression typedShape = wholeText(QStringLiteral("[0-9.]*(,[0-9.]*)?"));
    static const QRegularExpression italianShape
        = wholeText(QStringLiteral("(0|[1-9][0-9]{0,2}(\\.[0-9]{3})*)(,[0-9]*[1-9])?"));
    constexpr double kTooLarge = 2147483648.0;

    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<double> value = readNumber(typed);
    if (!value)
        return 0;
    require(typedShape.match(typed).hasMatch(), "only digits, full stops and one comma read");
    require(std::isfinite(*value) && *value >= 0, "a number read is finite and not negative");

    RecordingMessageBox messages;
    const QString text = FormattaNumero(*value, messages);
    if (text.isEmpty()) {
        require(messages.messages.size() == 1 && *value >= kTooLarge - 1,
            "only a number too large has no text, and it says so");
        return 0;
    }
    require(messages.messages.isEmpty() && *value < kTooLarge, "a number that fits is silent");
    require(italianShape.match(text).hasMatch(), "the text has the Italian shape");

    const std::optional<double> again = readNumber(text);
    require(again.has_value(), "the formatted text reads");
    if (significantDigits(typed) <= 15)
        require(*again == *value, "the formatted text reads back to the same value");
    else
        require(std::abs(*again - *value) <= *value * 1e-14, "the text keeps 15 digits");
    require(FormattaNumero(*again, messages) == text && messages.messages.isEmpty(),
        "the text read back formats to the same text");
    return 0;
}
