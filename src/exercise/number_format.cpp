// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/number_format.h"

#include "platform/message_box.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// The largest whole part a number text may have: a 32-bit signed integer.
constexpr qint64 kLargestWholePart = std::numeric_limits<qint32>::max();

// A non-negative number rounded to 15 significant digits and written out in
// full, never with an exponent, without trailing zeros in the decimals.
struct PlainDigits {
    QString whole;
    QString decimals;
};

PlainDigits plainDigits(double n)
{
    constexpr int kSignificantDigits = 15;
    // "d.dddddddddddddde+xx": the rounded digits and the power of ten of the first.
    const QString scientific = QString::number(n, 'e', kSignificantDigits - 1);
    const qsizetype exponentMark = scientific.indexOf(u'e');
    QString digits = scientific.left(exponentMark);
    digits.remove(1, 1);
    const int wholeDigitCount = QStringView(scientific).mid(exponentMark + 1).toInt() + 1;

    PlainDigits parts;
    if (wholeDigitCount <= 0) {
        parts.whole = QStringLiteral("0");
        parts.decimals = QString(-wholeDigitCount, u'0') + digits;
    } else if (wholeDigitCount >= kSignificantDigits) {
        parts.whole = digits + QString(wholeDigitCount - kSignificantDigits, u'0');
    } else {
        parts.whole = digits.left(wholeDigitCount);
        parts.decimals = digits.mid(wholeDigitCount);
    }
    while (parts.decimals.endsWith(u'0'))
        parts.decimals.chop(1);
    return parts;
}

QString groupThousands(QString whole)
{
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u'.');
    return whole;
}

} // namespace

FormattedNumber formatNumber(double n)
{
    if (std::isnan(n) || n < 0)
        return {};
    if (n >= double(kLargestWholePart) + 1)
        return { QString(), true };
    // Adding zero turns a negative zero into zero, which prints without a sign.
    const PlainDigits parts = plainDigits(n + 0.0);
    // Rounding to 15 digits can carry into the whole part (2147483647.9999999).
    if (parts.whole.toLongLong() > kLargestWholePart)
        return { QString(), true };
    QString text = groupThousands(parts.whole);
    if (!parts.decimals.isEmpty())
        text += u',' + parts.decimals;
    return { text };
}

QString FormattaNumero(double n, MessageBox& messages)
{
    const FormattedNumber number = formatNumber(n);
    if (number.overflow) {
        messages.show(QStringLiteral("Numero troppo grande!"), MessageBox::Icon::Critical,
            QStringLiteral("Errore di overflow"));
    }
    return number.text;
}

std::optional<double> readNumber(const QString& text)
{
    // Digits with at most one comma among them, and at least one digit. The
    // whole text must match: "$" alone would also let a final line feed in.
    static const QRegularExpression italianNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("(?=.*[0-9])[0-9]*(,[0-9]*)?")));
    QString digits = text;
    digits.remove(u'.');
    if (!italianNumber.match(digits).hasMatch())
        return std::nullopt;
    digits.replace(u',', u'.');
    if (digits.endsWith(u'.'))
        digits.chop(1);
    // QString::toDouble always reads the C form, whatever the machine's locale.
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
