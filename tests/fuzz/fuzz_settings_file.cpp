// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes at all as the settings file (after a first byte that picks a
// choice): reading never crashes; a save of that one choice then reads back
// as the settings read before with that choice changed, and keeps every
// line of the file but the one it changes.

#include "storage/settings_file.h"

#include "fuzz_folder.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

const QString kProgramName = QStringLiteral("componi");
const QString kFileName = QStringLiteral("componi.ini");
constexpr qsizetype kSizeLimit = 64 * 1024;

// The settings with the choice `which` changed.
Settings changed(Settings settings, std::uint8_t which)
{
    switch (which % 5) {
    case 0:
        settings.chime = !settings.chime;
        break;
    case 1:
        settings.scanning = settings.scanning ? std::nullopt : std::optional(std::chrono::milliseconds(1500));
        break;
    case 2:
        settings.fullScreen = !settings.fullScreen;
        break;
    case 3:
        settings.letters = settings.letters == Settings::Letters::Capitals ? Settings::Letters::AsWritten
                                                                           : Settings::Letters::Capitals;
        break;
    default:
        settings.colours = settings.colours == Settings::Colours::HighContrast
            ? Settings::Colours::Peach
            : Settings::Colours::HighContrast;
    }
    return settings;
}

// Whether the lines stand in `after` in the same order, others between them
// allowed; `skipped` is one of them that need not, or -1.
bool standInOrder(const QList<QByteArray>& lines, qsizetype skipped, const QList<QByteArray>& after)
{
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == skipped)
            continue;
        while (at < after.size() && after.at(at) != lines.at(i))
            ++at;
        if (at == after.size())
            return false;
        ++at;
    }
    return true;
}

// Whether every line of `before` but at most one stands in `after`, in the
// same order.
bool keepsAllLinesButOne(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> old = before.split('\n');
    const QList<QByteArray> now = after.split('\n');
    for (qsizetype skipped = -1; skipped < old.size(); ++skipped) {
        if (standInOrder(old, skipped, now))
            return true;
    }
    return false;
}

QByteArray readBytes()
{
    QFile file(kFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QFile file(kFileName);
    require(file.open(QIODevice::WriteOnly), "the settings file can be written");
    require(file.write(bytes) == bytes.size(), "the whole input is written");
    file.close();

    const SettingsRead read = readSettingsFile(kProgramName);
    for (const QString& note : read.notes)
        require(!note.contains(QLatin1Char('\n')), "a note is one line");
    const Settings chosen = changed(read.settings, data[0]);
    const bool saved = saveSettings(kProgramName, read.settings, chosen);
    const QByteArray after = readBytes();
    if (!saved) {
        require(after == bytes, "a refused save leaves the file as it was");
        require(bytes.size() + 64 > kSizeLimit, "only a file near the size limit refuses a save");
        return 0;
    }
    require(readSettingsFile(kProgramName).settings == chosen,
        "the saved choice reads back, and nothing else changed");
    require(keepsAllLinesButOne(bytes, after), "every other line of the file is kept");
    require(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() == 1,
        "nothing is left beside the file");
    return 0;
}
