// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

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
// text file a teacher can read:
//
//   [Opzioni]
//   suono=si
//   scansione=no
//   schermo_intero=no
//   lettere=normali
//   colori=pesca
//
// where scansione is "no" or the seconds of one step (1,5), lettere is
// "normali" or "maiuscole" and colori "pesca" or "contrasto". A missing key
// keeps its default and an unknown key is passed over; a file that does not
// start with its group, or holds a line or a value it cannot take, is not
// this program's and gives the defaults as a whole.
QString settingsFileName(const QString& strNomeEseguibile);

// The settings the file holds; the defaults when it is missing, unreadable,
// damaged or not a file of its own.
Settings readSettings(const QString& strNomeEseguibile);

// Replaces the file's whole content with the settings; false when it could
// not be written, and then the file is left as it was.
bool saveSettings(const QString& strNomeEseguibile, const Settings& settings);
