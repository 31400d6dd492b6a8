// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/settings_file.h"

#include "storage/ascii_digits.h"
#include "storage/own_file.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>

using std::chrono::milliseconds;

namespace {

const QString kGroup = QStringLiteral("[Opzioni]");
const QString kChimeKey = QStringLiteral("suono");
const QString kScanningKey = QStringLiteral("scansione");
const QString kFullScreenKey = QStringLiteral("schermo_intero");
const QString kLettersKey = QStringLiteral("lettere");
const QString kColoursKey = QStringLiteral("colori");
const QString kYes = QStringLiteral("si");
const QString kNo = QStringLiteral("no");

// A settings file is a few lines; anything larger is not one.
constexpr qint64 kSizeLimit = 64 * 1024;

std::optional<bool> yesOrNo(const QString& value)
{
    if (value == kYes)
        return true;
    if (value == kNo)
        return false;
    return std::nullopt;
}

QString yesOrNoText(bool value) { return value ? kYes : kNo; }

// The two values of a choice of two, as the file writes them.
template <typename Choice> struct TwoWords {
    QString first;
    QString second;

    std::optional<Choice> from(const QString& value) const
    {
        if (value == first)
            return Choice(0);
        if (value == second)
            return Choice(1);
        return std::nullopt;
    }
    QString text(Choice choice) const { return choice == Choice(0) ? first : second; }
};

const TwoWords<Settings::Letters> kLettersWords { QStringLiteral("normali"), QStringLiteral("maiuscole") };
const TwoWords<Settings::Colours> kColoursWords { QStringLiteral("pesca"), QStringLiteral("contrasto") };

// The key's value read into `setting` when the file has the key; false when
// its value is not one the key takes.
template <typename Value, typename Reader>
bool readEntry(const QHash<QString, QString>& entries, const QString& key, Reader read, Value& setting)
{
    if (!entries.contains(key))
        return true;
    const auto value = read(entries.value(key));
    if (!value)
        return false;
    setting = *value;
    return true;
}

// "no", or a pace in range; a value that is neither gives none, and the
// outer optional is then empty.
std::optional<std::optional<milliseconds>> scanningFrom(const QString& value)
{
    if (value == kNo)
        return std::optional<milliseconds>();
    const std::optional<milliseconds> pace = secondsFromText(value);
    if (!pace || *pace < kShortestScanInterval || *pace > kLongestScanInterval)
        return std::nullopt;
    return pace;
}

// The keys and values of the file's lines after its group; none when a line
// is neither blank, a comment nor key=value, or the group is missing.
std::optional<QHash<QString, QString>> entriesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    while (!lines.isEmpty() && lines.constFirst().isEmpty())
        lines.removeFirst();
    if (lines.isEmpty() || lines.constFirst() != kGroup)
        return std::nullopt;
    QHash<QString, QString> entries;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return std::nullopt;
        entries.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return entries;
}

std::optional<Settings> settingsFrom(const QHash<QString, QString>& entries)
{
    Settings settings;
    const auto letters = [](const QString& value) { return kLettersWords.from(value); };
    const auto colours = [](const QString& value) { return kColoursWords.from(value); };
    const bool read = readEntry(entries, kChimeKey, yesOrNo, settings.chime)
        && readEntry(entries, kScanningKey, scanningFrom, settings.scanning)
        && readEntry(entries, kFullScreenKey, yesOrNo, settings.fullScreen)
        && readEntry(entries, kLettersKey, letters, settings.letters)
        && readEntry(entries, kColoursKey, colours, settings.colours);
    if (!read)
        return std::nullopt;
    return settings;
}

} // namespace

std::optional<milliseconds> secondsFromText(const QString& text)
{
    // One to three digits, then, after a point or a comma, one to three more.
    const auto part = [](QStringView digits) { return digits.size() <= 3 && isAsciiDigits(digits); };
    const qsizetype mark = std::max(text.indexOf(u'.'), text.indexOf(u','));
    const QStringView whole = QStringView(text).first(mark < 0 ? text.size() : mark);
    const QStringView fraction = mark < 0 ? QStringView() : QStringView(text).sliced(mark + 1);
    if (!part(whole) || (mark >= 0 && !part(fraction)))
        return std::nullopt;
    return milliseconds(whole.toInt() * 1000 + fraction.toString().leftJustified(3, u'0').toInt());
}

QString secondsToText(milliseconds time)
{
    QString fraction = QString::number(time.count() % 1000).rightJustified(3, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const QString whole = QString::number(time.count() / 1000);
    return fraction.isEmpty() ? whole : whole + QLatin1Char(',') + fraction;
}

QString settingsFileName(const QString& strNomeEseguibile)
{
    return strNomeEseguibile + QStringLiteral(".ini");
}

Settings readSettings(const QString& strNomeEseguibile)
{
    QFile file;
    if (!openOwnFile(file, settingsFileName(strNomeEseguibile), QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kSizeLimit + 1);
    if (bytes.size() > kSizeLimit)
        return {};
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter) || text.contains(QChar::Null))
        return {};
    const std::optional<QHash<QString, QString>> entries = entriesOf(text);
    if (!entries)
        return {};
    return settingsFrom(*entries).value_or(Settings {});
}

bool saveSettings(const QString& strNomeEseguibile, const Settings& settings)
{
    const QString scanning = settings.scanning ? secondsToText(*settings.scanning) : kNo;
    const std::pair<QString, QString> entries[] = {
        { kChimeKey, yesOrNoText(settings.chime) },
        { kScanningKey, scanning },
        { kFullScreenKey, yesOrNoText(settings.fullScreen) },
        { kLettersKey, kLettersWords.text(settings.letters) },
        { kColoursKey, kColoursWords.text(settings.colours) },
    };
    QString text = kGroup + QLatin1Char('\n');
    for (const auto& [key, value] : entries)
        text += key + QLatin1Char('=') + value + QLatin1Char('\n');
    return replaceOwnFile(settingsFileName(strNomeEseguibile), text.toUtf8());
}
