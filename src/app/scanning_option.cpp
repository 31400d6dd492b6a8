// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanning_option.h"

#include <QRegularExpression>

namespace {

// Finds the scanning option among the arguments and turns its seconds into a pace. Arguments that
// don't begin with the option are passed over, and the first faulty use ends the search with a
// refusal text instead of a pace.
const QString kOption = QStringLiteral("--scansione");

ScanningChoice refused(const QString& argument, const QString& reason)
{
    // Both texts go in with one arg() call, so a "%2" typed by the user stays as typed.
    return { std::nullopt,
        QStringLiteral("componi: %1: %2\n"
                       "Uso: componi [--scansione[=SECONDI]], con SECONDI da 0,5 a 5 (senza numero: 1,5).")
            .arg(argument, reason) };
}

// "2", "0,5", "1.25": seconds in tenths, hundredths or thousandths at most.
std::optional<std::chrono::milliseconds> secondsFrom(const QString& text)
{
    static const QRegularExpression seconds(QStringLiteral("^([0-9]{1,3})(?:[.,]([0-9]{1,3}))?$"));
    const QRegularExpressionMatch match = seconds.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Padding on the right makes the digits milliseconds: "1,25" gives 1000 + 250 = 1250, and "2",
    // with no fraction, 2000 + 0.
    const QString fraction = match.captured(2).leftJustified(3, QLatin1Char('0'));
    return std::chrono::milliseconds(match.captured(1).toInt() * 1000 + fraction.toInt());
}

} // namespace

ScanningChoice scanningFromArguments(const QStringList& arguments)
{
    ScanningChoice choice;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(kOption))
            continue;
        // A second use is refused even when it repeats the same pace.
        if (choice.interval)
            return refused(argument, QStringLiteral("la scansione è chiesta più di una volta."));
        if (argument == kOption) {
            // "--scansione 2" means the seconds the user typed apart.
            if (i + 1 < arguments.size() && secondsFrom(arguments.at(i + 1)))
                return refused(argument + QLatin1Char(' ') + arguments.at(i + 1),
                    QStringLiteral("i secondi si scrivono attaccati, come --scansione=%1.")
                        .arg(arguments.at(i + 1)));
            choice.interval = kDefaultScanInterval;
            continue;
        }
        // The argument starts with the option but isn't equal to it, so a character at this index
        // exists.
        if (argument.at(kOption.size()) != QLatin1Char('='))
            return refused(argument, QStringLiteral("opzione sconosciuta; forse --scansione=SECONDI?"));
        const QString value = argument.mid(kOption.size() + 1);
        if (value.isEmpty())
            return refused(argument, QStringLiteral("mancano i secondi dopo =."));
        const std::optional<std::chrono::milliseconds> interval = secondsFrom(value);
        if (!interval)
            return refused(
                argument, QStringLiteral("\"%1\" non è un numero di secondi come 2 o 1,5.").arg(value));
        // Both limits are themselves accepted.
        if (*interval < kShortestScanInterval || *interval > kLongestScanInterval)
            return refused(
                argument, QStringLiteral("%1 secondi è fuori dall'intervallo da 0,5 a 5.").arg(value));
        choice.interval = interval;
    }
    // Without the option the pace stays empty, which is no refusal.
    return choice;
}
