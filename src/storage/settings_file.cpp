// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/settings_file.h"

#include "storage/ascii_digits.h"
#include "storage/own_file.h"
#include "storage/settings_lines.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

using std::chrono::milliseconds;

namespace {

// Turns the text of the settings file into a Settings value and back. The rows of kKeys tie the
// words of the file to a Key, and readValue() and valueText() are the two directions for one key.
// A read splits the bytes with SettingsLines, applies the entries, then goes over the same lines
// again in faultsOf() for the notes. A save compares two Settings key by key and hands only the
// differing values to changeOwnFile(), whose callback edits the lines found at that moment.
const QString kGroup = QStringLiteral("Opzioni");
const QString kYes = QStringLiteral("si");
const QString kNo = QStringLiteral("no");

// A settings file is a few lines; anything larger is not one.
constexpr qint64 kSizeLimit = 64 * 1024;

enum class Key { Chime, Scanning, FullScreen, Letters, Colours };

// A key of the file, and its values as a note tells them.
struct KeyName {
    Key key;
    QString name;
    QString values;
};

// A new Key needs a row here and a case in both readValue() and valueText(); without the row its
// line is noted as an unknown choice. Saving goes through the rows in this order, so keys missing
// from the file are added in it.
const KeyName kKeys[] = {
    { Key::Chime, QStringLiteral("suono"), QStringLiteral("si o no") },
    { Key::Scanning, QStringLiteral("scansione"), QStringLiteral("no o i secondi di un passo, da 0,5 a 5") },
    { Key::FullScreen, QStringLiteral("schermo_intero"), QStringLiteral("si o no") },
    { Key::Letters, QStringLiteral("lettere"), QStringLiteral("normali o maiuscole") },
    { Key::Colours, QStringLiteral("colori"), QStringLiteral("pesca o contrasto") },
};

const KeyName* keyNamed(const QString& name)
{
    for (const KeyName& key : kKeys) {
        if (key.name.compare(name, Qt::CaseInsensitive) == 0)
            return &key;
    }
    return nullptr;
}

bool is(const QString& value, const QString& word) { return value.compare(word, Qt::CaseInsensitive) == 0; }

// "si" as a person writes it, with or without its accent.
std::optional<bool> yesOrNo(const QString& value)
{
    if (is(value, kYes) || is(value, QStringLiteral("sì")) || is(value, QStringLiteral("sí")))
        return true;
    if (is(value, kNo))
        return false;
    return std::nullopt;
}

QString yesOrNoText(bool value) { return value ? kYes : kNo; }

// The two values of a choice of two, as the file writes them.
template <typename Choice> struct TwoWords {
    QString first;
    QString second;

    // Choice(0) and Choice(1) are the first and second enumerator, so the words must stand in the
    // order Settings declares them: "normali" for AsWritten, "maiuscole" for Capitals.
    std::optional<Choice> from(const QString& value) const
    {
        if (is(value, first))
            return Choice(0);
        if (is(value, second))
            return Choice(1);
        return std::nullopt;
    }
    QString text(Choice choice) const { return choice == Choice(0) ? first : second; }
};

const TwoWords<Settings::Letters> kLettersWords { QStringLiteral("normali"), QStringLiteral("maiuscole") };
const TwoWords<Settings::Colours> kColoursWords { QStringLiteral("pesca"), QStringLiteral("contrasto") };

// "no", or a pace in range; a value that is neither gives none, and the
// outer optional is then empty.
std::optional<std::optional<milliseconds>> scanningFrom(const QString& value)
{
    // The outer optional holds an empty inner one here, so take() switches scanning off and
    // reports success; std::nullopt below empties the outer one and means a value that cannot be
    // used.
    if (is(value, kNo))
        return std::optional<milliseconds>();
    const std::optional<milliseconds> pace = secondsFromText(value);
    // Both ends belong to the range: "0,5" gives 500 and "5" gives 5000, which pass, while "5,001"
    // gives 5001 and does not.
    if (!pace || *pace < kShortestScanInterval || *pace > kLongestScanInterval)
        return std::nullopt;
    return pace;
}

template <typename Value> bool take(const std::optional<Value>& read, Value& setting)
{
    // A bad value leaves the setting as the default or an earlier line of the same key made it.
    if (read)
        setting = *read;
    return read.has_value();
}

// The value read into the settings; false where the key takes no such value.
bool readValue(Settings& settings, Key key, const QString& value)
{
    switch (key) {
    case Key::Chime:
        return take(yesOrNo(value), settings.chime);
    case Key::Scanning:
        return take(scanningFrom(value), settings.scanning);
    case Key::FullScreen:
        return take(yesOrNo(value), settings.fullScreen);
    case Key::Letters:
        return take(kLettersWords.from(value), settings.letters);
    case Key::Colours:
        return take(kColoursWords.from(value), settings.colours);
    }
    return false;
}

QString valueText(const Settings& settings, Key key)
{
    switch (key) {
    case Key::Chime:
        return yesOrNoText(settings.chime);
    case Key::Scanning:
        return settings.scanning ? secondsToText(*settings.scanning) : kNo;
    case Key::FullScreen:
        return yesOrNoText(settings.fullScreen);
    case Key::Letters:
        return kLettersWords.text(settings.letters);
    case Key::Colours:
        return kColoursWords.text(settings.colours);
    }
    return {};
}

// A line's text as a note quotes it: the start of a long one, with a
// question mark for each character a terminal would not show as one.
QString quoted(const QString& text)
{
    constexpr qsizetype kShown = 40;
    QString shown = text.size() > kShown ? text.first(kShown) + u'…' : text;
    for (QChar& c : shown) {
        if (!c.isPrint())
            c = u'?';
    }
    return u'"' + shown + u'"';
}

// What the lines of the file that count for nothing are, by line.
QList<std::pair<qsizetype, QString>> faultsOf(const SettingsLines& lines)
{
    QList<std::pair<qsizetype, QString>> faults;
    for (const SettingsLines::Stray& stray : lines.strays()) {
        if (!stray.keyBeforeGroup)
            faults.append(
                { stray.line, QStringLiteral("%1 non è una riga chiave=valore").arg(quoted(stray.text)) });
        else if (const KeyName* key = keyNamed(*stray.keyBeforeGroup))
            faults.append(
                { stray.line, QStringLiteral("%1 sta prima del gruppo [%2]").arg(key->name, kGroup) });
    }
    // Only the result of readValue() counts here. Judging values with the function that reads them
    // keeps the notes in step with the settings.
    Settings unused;
    for (const SettingsLines::Entry& entry : lines.entries()) {
        const KeyName* key = keyNamed(entry.key);
        if (!key)
            faults.append({ entry.line,
                QStringLiteral("%1 non è una scelta di questo programma").arg(quoted(entry.key)) });
        else if (!entry.value || !readValue(unused, key->key, *entry.value))
            faults.append({ entry.line,
                (entry.value ? QStringLiteral("%1 non è un valore di %2").arg(quoted(*entry.value), key->name)
                             : QStringLiteral("il valore di %1 non si legge").arg(key->name))
                    + QStringLiteral(" (si scrive %1)").arg(key->values) });
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

} // namespace

std::optional<milliseconds> secondsFromText(const QString& text)
{
    // One to three digits, then, after a point or a comma, one to three more.
    const auto part = [](QStringView digits) { return digits.size() <= 3 && isAsciiDigits(digits); };
    // An absent mark gives -1, so the larger result is the one present, or -1 for none. In "1.2,5"
    // the comma is taken, and the point left in the whole part fails the digit check.
    const qsizetype mark = std::max(text.indexOf(u'.'), text.indexOf(u','));
    const QStringView whole = QStringView(text).first(mark < 0 ? text.size() : mark);
    const QStringView fraction = mark < 0 ? QStringView() : QStringView(text).sliced(mark + 1);
    if (!part(whole) || (mark >= 0 && !part(fraction)))
        return std::nullopt;
    // Zeros on the right make the fraction thousandths: "1,25" gives 1 * 1000 + 250 = 1250. With
    // three digits a side the sum is at most 999999.
    return milliseconds(whole.toInt() * 1000 + fraction.toString().leftJustified(3, u'0').toInt());
}

QString secondsToText(milliseconds time)
{
    // Zeros on the left keep the digits in their place: 1050 leaves 50, then "050", then "05", so
    // the text is "1,05" and not "1,5". For 2000 all three zeros go, and the comma with them.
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

SettingsRead readSettingsFile(const QString& strNomeEseguibile)
{
    const QString name = settingsFileName(strNomeEseguibile);
    removeStaleTemporaries(name);
    SettingsRead read;
    QFile file;
    if (!openOwnFile(file, name, QIODevice::ReadOnly))
        return read;
    // One byte past the limit is enough to tell a file that is too large: 65536 bytes are
    // accepted, 65537 are not.
    const QByteArray bytes = file.read(kSizeLimit + 1);
    const QString where = strNomeEseguibile + QStringLiteral(": ") + name;
    if (bytes.size() > kSizeLimit) {
        read.notes.append(where
            + QStringLiteral(" è più grande di %1 KB e non è un file di impostazioni: valgono le scelte di "
                             "partenza, e il file resta com'è")
                  .arg(kSizeLimit / 1024));
        return read;
    }
    const SettingsLines lines(bytes, kGroup);
    // The entries come in the order of the lines, so the last readable value of a repeated key
    // wins: "suono=no" followed by "suono=forse" leaves the chime off.
    for (const SettingsLines::Entry& entry : lines.entries()) {
        if (const KeyName* key = keyNamed(entry.key); key && entry.value)
            readValue(read.settings, key->key, *entry.value);
    }
    // Lines are counted from 0 inside and from 1 in the note. The fault goes in last because it
    // quotes the file, where a "%2" would otherwise be taken for a place to fill.
    for (const auto& [line, fault] : faultsOf(lines))
        read.notes.append(QStringLiteral("%1, riga %2: %3: la riga resta com'è e non conta")
                              .arg(where)
                              .arg(line + 1)
                              .arg(fault));
    return read;
}

Settings readSettings(const QString& strNomeEseguibile)
{
    const SettingsRead read = readSettingsFile(strNomeEseguibile);
    for (const QString& note : read.notes)
        std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
    return read.settings;
}

bool saveSettings(const QString& strNomeEseguibile, const Settings& before, const Settings& chosen)
{
    QList<std::pair<QString, QByteArray>> changes;
    for (const KeyName& key : kKeys) {
        const QString value = valueText(chosen, key.key);
        if (value != valueText(before, key.key))
            changes.append({ key.name, value.toUtf8() });
    }
    // Equal choices count as saved, and no file is created for them.
    if (changes.isEmpty())
        return true;
    // changeOwnFile() may call this again when the file is replaced meanwhile, so each call builds
    // its lines anew from `current` and leaves `changes` as it is.
    return changeOwnFile(settingsFileName(strNomeEseguibile), kSizeLimit,
        [&changes](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
            // A larger file arrives cut at the limit plus one byte; writing it back would lose the
            // rest, so the save is refused and reports false.
            if (current && current->size() > kSizeLimit)
                return std::nullopt;
            SettingsLines lines(current.value_or(QByteArray()), kGroup);
            for (const auto& [key, value] : changes)
                lines.setValue(key, value);
            // Not a file that would then no longer read as one.
            if (lines.bytes().size() > kSizeLimit)
                return std::nullopt;
            return lines.bytes();
        });
}
