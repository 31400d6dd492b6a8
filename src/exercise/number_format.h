// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class MessageBox;

// A number's text, and whether its whole part was too large to write.
struct FormattedNumber {
    QString text;
    bool overflow = false;
};

// The text in which every numeric answer is shown and compared: full stop
// between thousands, decimal comma, decimals without trailing zeros and a 0
// before a leading comma ("1.234,5", "0,017", "7"). N is never negative;
// a negative N or NaN gives "". A whole part of 2^31 or more gives "" and
// overflow. It shows nothing.
FormattedNumber formatNumber(double n);

// formatNumber's text; an overflow first shows "Numero troppo grande!".
QString FormattaNumero(double n, MessageBox& messages);

// Reads a number written the Italian way, whatever the machine's locale:
// full stops are skipped wherever they stand, the comma is the decimal
// separator and a final comma is allowed. Nothing else is accepted.
std::optional<double> readNumber(const QString& text);
