// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/new_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
// finished one. A name is passed over only when the kernel says it is
// taken: another writer may free it again at any moment. The file takes
// the permissions every new file of the user takes. Returns the file's
// path, or an empty text with `error` telling why.
QString openUnfinished(QFile& file, const QDir& dir, const QString& baseName, QString& error)
{
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString name
            = dir.filePath(QLatin1Char('.') + copyName(baseName, copy, QStringLiteral(".part")));
        const int handle
            = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            if (file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
                return name;
            ::close(handle);
            ::unlink(QFile::encodeName(name).constData());
            error = file.errorString();
            return {};
        }
        if (errno != EEXIST) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
    }
    error = QStringLiteral("every hidden name is taken");
    return {};
}

enum class Naming { Taken, InUse, Failed };

// Gives the finished file `from` the name `to` only if no file has that
// name, in one step: another program writing into the same folder at the
// same moment either takes the name first, and this one is told so, or
// finds it taken. Where the file system cannot rename without replacing
// (the kernel answers EINVAL or ENOSYS, as over NFS), a second link to the
// file takes the name under the same rule, and the hidden name goes.
Naming takeName(const QString& from, const QString& to, QString& error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = ::link(source.constData(), target.constData());
        if (result == 0)
            ::unlink(source.constData());
    }
    if (result == 0)
        return Naming::Taken;
    if (errno == EEXIST)
        return Naming::InUse;
    error = QStringLiteral("the file %1 cannot be made: %2")
                .arg(to, QString::fromLocal8Bit(std::strerror(errno)));
    return Naming::Failed;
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
    QString why;
    const QString unfinished = openUnfinished(file, dir, baseName, why);
    if (unfinished.isEmpty()) {
        error = QStringLiteral("no file can be created in %1: %2").arg(folder, why);
        return {};
    }
    // Removed by its name: QFile::remove() gives up when the data it still
    // holds cannot be written, which on a full disk is the very case.
    auto removeUnfinished = qScopeGuard([&file, &unfinished] {
        file.close();
        QFile::remove(unfinished);
    });
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        error = QStringLiteral("the file %1 could not be written whole: %2")
                    .arg(unfinished, file.errorString());
        return {};
    }
    file.close();
    if (file.error() != QFileDevice::NoError || QFileInfo(unfinished).size() != bytes.size()) {
        error = QStringLiteral("the file %1 was not closed whole: %2").arg(unfinished, file.errorString());
        return {};
    }
    // The name is taken by the kernel, never by looking first: a look and
    // a rename are two steps another writer can come between.
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString name = dir.filePath(copyName(baseName, copy, extension));
        switch (takeName(unfinished, name, error)) {
        case Naming::Taken:
            removeUnfinished.dismiss();
            return name;
        case Naming::InUse:
            continue;
        case Naming::Failed:
            return {};
        }
    }
    error = QStringLiteral("every name for %1 in %2 is taken").arg(baseName, folder);
    return {};
}
