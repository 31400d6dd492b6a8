// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The choices a teacher makes in "Opzioni" besides the unit system and the
// digits (which stay in the levels file). The defaults are the program
// without options: the chime on, no automatic scanning, windows as placed,
// the letters as written and the peach colours.
struct Settings {
    // Capitals show every word in capital letters; the unit symbols keep
    // their case, which is their meaning.
    enum class Letters { AsWritten, Capitals };
    // The high-contrast colours: dark text on white, a dark highlight.
    enum class Colours { Peach, HighContrast };

    bool chime = true;
    // The time of one step of automatic scanning; none while it is off.
    std::optional<std::chrono::milliseconds> scanning;
    bool fullScreen = false;
    Letters letters = Letters::AsWritten;
    Colours colours = Colours::Peach;

    bool operator==(const Settings&) const = default;
};

// The pace of automatic scanning runs from half a second to five.
inline constexpr std::chrono::milliseconds kShortestScanInterval { 500 };
inline constexpr std::chrono::milliseconds kLongestScanInterval { 5000 };

// Seconds as the program reads them on its command line and in its settings
// file: "2", "0,5", "1.25" (a comma or a full stop, thousandths at most);
// none for any other text. The range is not checked here.
std::optional<std::chrono::milliseconds> secondsFromText(const QString& text);
// Seconds written the Italian way, without trailing zeros: "0,5", "2", "1,25".
QString secondsToText(std::chrono::milliseconds time);

// The settings file "<strNomeEseguibile>.ini" of the working folder, kept
// under the same rules as the levels file (see own_file.h). It is a small
// text file a teacher can read and write by hand:
//
//   ; scelte della classe 3B
//   [Opzioni]
//   suono=si
//   scansione=no
//   schermo_intero=no
//   lettere=normali
//   colori=pesca ; contrasto per Marco
//
// where scansione is "no" or the seconds of one step (1,5), lettere is
// "normali" or "maiuscole" and colori "pesca" or "contrasto". The file is
// read as settings_lines.h describes: comment lines, other groups, keys the
// program does not know, blanks, quotes, a comment after a value, keys and
// values in any case ("sì" and "SI" too) and lines in Latin-1. Each key is
// read on its own: a missing key keeps its default, and a line that cannot
// be read costs that line alone, which the reading tells in a note.
QString settingsFileName(const QString& strNomeEseguibile);

// What the file holds, with a note (in Italian, naming the file and the
// line) for each line that counts for nothing: a value the key does not
// take, a key the program does not know, a line that is no key=value, a key
// before the group. The defaults where the file is missing, larger than any
// settings file, or not a file of its own. What a save killed half-way left
// beside the file is removed first.
struct SettingsRead {
    Settings settings;
    QStringList notes;
};
SettingsRead readSettingsFile(const QString& strNomeEseguibile);

// readSettingsFile(), with each note written on standard error: the teacher
// who starts the program from a terminal learns which line does not count,
// and a pupil sees no message.
Settings readSettings(const QString& strNomeEseguibile);

// Writes into the file the values in which `chosen` differs from `before`,
// each over its key's last line in the group (a missing key gets a line, a
// missing group is added at the end), over what the file holds at that
// moment, as changeOwnFile() writes: every other line stays as it was,
// byte for byte, and so do the choices another copy of the program has
// saved meanwhile. False when it could not be written, and then the file is
// left as it was.
bool saveSettings(const QString& strNomeEseguibile, const Settings& before, const Settings& chosen);
