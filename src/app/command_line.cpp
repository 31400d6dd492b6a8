// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "componi_version.h"
#include "storage/settings_file.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>

namespace {

// Turns the program's arguments into one of three outcomes: run, perhaps with a scan interval;
// answer with a text; or refuse with a reason. readCommandLine takes the scanning option apart
// itself, hands the rest to QCommandLineParser and then decides in a fixed order: parser errors,
// help, version, bad seconds, extra words. The table of own options feeds both the parser and the
// help text, so the two stay in step.
const QString kScanning = QStringLiteral("scansione");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

// The program's own options, as the help lists them.
struct OwnOption {
    // Names carry no dashes here, as QCommandLineOption expects; the dashed form for the reader is
    // in the next field.
    QStringList names;
    const char* shown;
    const char16_t* description;
};

const std::array<OwnOption, 3> kOwnOptions { {
    { { kScanning }, "--scansione[=SECONDI]",
        u"Scansione automatica per questa volta: l'evidenziazione passa da sola al tasto seguente "
        u"ogni SECONDI secondi, da 0,5 a 5, con la virgola o il punto (senza numero, 1,5). "
        u"Prevale sulla scansione scelta in \"Opzioni\"." },
    { { QStringLiteral("h"), kHelp }, "-h, --help", u"Mostra questo aiuto ed esce." },
    { { kVersion }, "--version", u"Mostra la versione del programma ed esce." },
} };

// Qt's own options for every program, which the application object takes
// from the command line: those that take a value, and those that do not.
const std::array kQtValueOptions { "style", "stylesheet", "platform", "platformpluginpath", "platformtheme",
    "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
    "qmljsdebugger", "dialogs", "fontengine" };
const std::array kQtFlagOptions { "widgetcount", "reverse", "nograb", "dograb", "sync" };

const QString kUsageHint = QStringLiteral("Per le opzioni: componi --help");

// All three texts go into a single arg call, so a "%1" typed by the user is shown as it is and not
// filled in by a later replacement.
CommandLine refused(const QString& argument, const QString& reason)
{
    return { CommandLine::Outcome::Refused, std::nullopt,
        QStringLiteral("componi: %1: %2\n%3").arg(argument, reason, kUsageHint) };
}

// Qt's parser says in English which option lacks its value or has one it
// does not take; the option is the part in quotes.
CommandLine valueRefused(const QString& error)
{
    // In "Missing value after '-style'." the quotes stand at 20 and 27, so the six characters from
    // 21 give -style. A message without two quotes is shown whole in place of the option.
    const qsizetype from = error.indexOf(QLatin1Char('\''));
    const qsizetype to = error.lastIndexOf(QLatin1Char('\''));
    const QString option = from >= 0 && to > from ? error.mid(from + 1, to - from - 1) : error;
    return refused(option,
        error.startsWith(QStringLiteral("Missing")) ? QStringLiteral("manca il valore dell'opzione.")
                                                    : QStringLiteral("questa opzione non prende un valore."));
}

CommandLine answered(const QString& text) { return { CommandLine::Outcome::Answered, std::nullopt, text }; }

// A description as lines of at most 78 characters, each set in by six.
QString indented(const QString& description)
{
    constexpr qsizetype kWidth = 78 - 6;
    QString text;
    QString line;
    for (const QString& word : description.split(QLatin1Char(' '))) {
        // The 1 is the space before the word: a line of 66 takes a word of 5 (72 in all) but not
        // one of 6. A word longer than the width gets a line to itself, since an empty line is not
        // broken.
        if (!line.isEmpty() && line.size() + 1 + word.size() > kWidth) {
            text += QStringLiteral("      ") + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The loop writes a line out only when the next word overflows it, so the last one is still
    // waiting here.
    return text + QStringLiteral("      ") + line + QLatin1Char('\n');
}

QString helpText()
{
    QString text = QStringLiteral("Uso: componi [OPZIONI]\n"
                                  "Esercizi di composizione di numeri e misure dalle parti del valore\n"
                                  "posizionale.\n\nOpzioni:\n");
    for (const OwnOption& option : kOwnOptions)
        text += QStringLiteral("  %1\n").arg(QLatin1String(option.shown))
            + indented(QString::fromUtf16(option.description));
    text += QStringLiteral("\nAccetta anche le opzioni comuni ai programmi Qt, come -style STILE.\n\n"
                           "File, nella cartella da cui si avvia il programma:\n"
                           "  componi.dat  il sistema di unità e le cifre di ogni coefficiente\n"
                           "  componi.ini  le altre scelte di \"Opzioni\": il suono, la scansione\n"
                           "               automatica, lo schermo intero, le lettere, i colori\n");
    return text;
}

// Works on its own copy and returns it, so the flag can be set inside the addOption call.
QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

void addOptions(QCommandLineParser& parser)
{
    // "-style" is one option, as Qt reads it, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OwnOption& option : kOwnOptions)
        parser.addOption(QCommandLineOption(option.names, QString::fromUtf16(option.description)));
    // The value name is what makes the parser expect a value; the flags below are added without
    // one. Left out of these lists, a Qt option still present in the arguments would be refused as
    // unknown.
    for (const char* name : kQtValueOptions)
        parser.addOption(
            hidden(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("valore"))));
    for (const char* name : kQtFlagOptions)
        parser.addOption(hidden(QCommandLineOption(QLatin1String(name))));
}

// Both dash forms count, as the parser also reads a single dash as a long option.
bool isScanningWithValue(const QString& argument)
{
    return argument.startsWith(QStringLiteral("--scansione="))
        || argument.startsWith(QStringLiteral("-scansione="));
}

// The seconds of --scansione=SECONDI, or why they are refused.
CommandLine scanningFrom(const QString& argument)
{
    const QString value = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
    if (value.isEmpty())
        return refused(argument, QStringLiteral("mancano i secondi dopo =."));
    const std::optional<std::chrono::milliseconds> interval = secondsFromText(value);
    if (!interval)
        return refused(
            argument, QStringLiteral("\"%1\" non è un numero di secondi come 2 o 1,5.").arg(value));
    // Both limits are themselves accepted.
    if (*interval < kShortestScanInterval || *interval > kLongestScanInterval)
        return refused(argument, QStringLiteral("%1 secondi è fuori dall'intervallo da 0,5 a 5.").arg(value));
    return { CommandLine::Outcome::Run, interval, QString() };
}

} // namespace

// The arguments must come without the program's name: parse() skips the first entry of its list,
// which is filled in here, and a name passed in as well would be refused as an extra word.
CommandLine readCommandLine(const QStringList& arguments)
{
    // Qt's parser knows no option whose value may be left out: the seconds
    // of --scansione=SECONDI are taken apart first, and the parser sees the
    // option alone.
    QStringList forParser { QStringLiteral("componi") };
    CommandLine scanning;
    QString scanningArgument;
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--")) {
            forParser << argument;
            continue;
        }
        const bool withValue = isScanningWithValue(argument);
        if (withValue || argument == QStringLiteral("--scansione")
            || argument == QStringLiteral("-scansione")) {
            // A second request is refused at once, even beside --help, and whether or not the two
            // agree.
            if (!scanningArgument.isEmpty())
                return refused(argument, QStringLiteral("la scansione è chiesta più di una volta."));
            scanningArgument = argument;
            // A refusal is only kept for now, so "--scansione=9 --help" still shows the help. The
            // empty first brace gives the outcome whose value is zero, which has to be Run.
            scanning = withValue ? scanningFrom(argument) : CommandLine { {}, kDefaultScanInterval, {} };
            forParser << QStringLiteral("--scansione");
        } else {
            forParser << argument;
        }
    }

    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(forParser)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Parsing failed with no unknown option, so a value is missing or not wanted.
        if (unknown.isEmpty())
            return valueRefused(parser.errorText());
        const QString name = unknown.constFirst();
        // The parser reports names without dashes or value; this finds the argument as typed, so
        // "foo" leads back to "--foo=3". If nothing matches, the name is shown with two dashes.
        const auto typed = std::find_if(arguments.cbegin(), arguments.cend(), [&name](const QString& a) {
            const QString bare = a.section(QLatin1Char('='), 0, 0);
            return bare == QLatin1Char('-') + name || bare == QStringLiteral("--") + name;
        });
        const QString argument = typed != arguments.cend() ? *typed : QStringLiteral("--") + name;
        // "--scansione2" is an unknown option that begins like the scanning one, so it gets the
        // hint.
        return refused(argument,
            name.startsWith(kScanning) ? QStringLiteral("opzione sconosciuta; forse --scansione=SECONDI?")
                                       : QStringLiteral("opzione sconosciuta."));
    }
    if (parser.isSet(kHelp))
        return answered(helpText());
    if (parser.isSet(kVersion))
        return answered(QStringLiteral("componi %1\n").arg(QStringLiteral(COMPONI_VERSION)));
    if (scanning.outcome == CommandLine::Outcome::Refused)
        return scanning;
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        // "--scansione 2" means the seconds the user typed apart.
        const qsizetype at = arguments.indexOf(extra.constFirst());
        // For "--scansione 2" the extra word is at 1 with the option just before it, and the
        // message suggests --scansione=2. The test on the position also covers a word that was not
        // found, at -1.
        if (at > 0 && arguments.at(at - 1) == QStringLiteral("--scansione")
            && secondsFromText(extra.constFirst()))
            return refused(QStringLiteral("--scansione ") + extra.constFirst(),
                QStringLiteral("i secondi si scrivono attaccati, come --scansione=%1.")
                    .arg(extra.constFirst()));
        return refused(extra.constFirst(), QStringLiteral("argomento in più: il programma non apre file."));
    }
    // Holds the interval read, the default one for a bare --scansione, or the untouched initial
    // value when scanning was not asked for.
    return scanning;
}
