// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/new_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <unistd.h>

namespace {

constexpr int kMaxCopies = 999;

// The name of copy `copy` of a file: the base name alone for the first.
QString copyName(const QString& baseName, int copy, const QString& extension)
{
    return baseName + (copy == 1 ? QString() : QStringLiteral("_%1").arg(copy)) + extension;
}

// Opens a new hidden file of `dir` to write the file into before it gets
// its name, so that no half-written file ever carries the name of a
// finished one. The file takes the permissions every new file of the user
// takes.
bool openUnfinished(QFile& file, const QDir& dir, const QString& baseName)
{
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        file.setFileName(dir.filePath(QLatin1Char('.') + copyName(baseName, copy, QStringLiteral(".part"))));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!file.exists())
            return false;
    }
    return false;
}

} // namespace

QString writeNewFile(const QString& folder, const QString& baseName, const QString& extension,
    const QByteArray& bytes, QString& error)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        error = QStringLiteral("the folder %1 does not exist").arg(folder);
        return {};
    }
    QFile file;
    if (!openUnfinished(file, dir, baseName)) {
        error = QStringLiteral("no file can be created in %1: %2").arg(folder, file.errorString());
        return {};
    }
    // Removed by its name: QFile::remove() gives up when the data it still
    // holds cannot be written, which on a full disk is the very case.
    auto removeUnfinished = qScopeGuard([&file] {
        file.close();
        QFile::remove(file.fileName());
    });
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        error = QStringLiteral("the file %1 could not be written whole: %2")
                    .arg(file.fileName(), file.errorString());
        return {};
    }
    file.close();
    if (file.error() != QFileDevice::NoError || QFileInfo(file.fileName()).size() != bytes.size()) {
        error
            = QStringLiteral("the file %1 was not closed whole: %2").arg(file.fileName(), file.errorString());
        return {};
    }
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString name = dir.filePath(copyName(baseName, copy, extension));
        // A rename never replaces a file of that name.
        if (!QFileInfo::exists(name) && file.rename(name)) {
            removeUnfinished.dismiss();
            return name;
        }
        if (!QFileInfo::exists(name)) {
            error = QStringLiteral("the file %1 cannot be made: %2").arg(name, file.errorString());
            return {};
        }
    }
    error = QStringLiteral("every name for %1 in %2 is taken").arg(baseName, folder);
    return {};
}
