// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/new_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxCopies = 999;

// The name of copy `copy` of a file: the base name alone for the first.
QString copyName(const QString& baseName, int copy, const QString& extension)
{
    return baseName + (copy == 1 ? QString() : QStringLiteral("_%1").arg(copy)) + extension;
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The machine in the names of the hidden files: a folder shared by several
// machines holds the files of processes that only their own machine knows.
QString machineName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : QString(name).replace(u'/', u'_');
}

// The hidden name of unfinished file `number` of this process.
QString hiddenName(const QString& baseName, int number)
{
    return QStringLiteral(".%1~componi-%2-%3-%4.part")
        .arg(baseName, machineName())
        .arg(qint64(::getpid()))
        .arg(number);
}

// The file the bytes go into before they get their name: a file without
// a name, or else a hidden file of this process.
struct Unfinished {
    int handle = -1;
    // Empty for a file without a name.
    QString hiddenPath;
};

// Opens a hidden file of this process in `dir`, created new: a name is
// passed over only when the kernel says it is taken.
bool openHidden(Unfinished& file, const QDir& dir, const QString& baseName, QString& error)
{
    for (int number = 1; number <= kMaxCopies; ++number) {
        const QString name = dir.filePath(hiddenName(baseName, number));
        file.handle
            = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.handle >= 0) {
            file.hiddenPath = name;
            return true;
        }
        if (errno != EEXIST) {
            error = systemError(errno);
            return false;
        }
    }
    error = QStringLiteral("every hidden name is taken");
    return false;
}

// Opens the file to write the bytes into, so that no half-written file
// ever carries the name of a finished one. The file takes the permissions
// every new file of the user takes.
bool openUnfinished(Unfinished& file, const QDir& dir, const QString& baseName, QString& error)
{
    file.handle = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (file.handle >= 0)
        return true;
    // A file system without unnamed files says EOPNOTSUPP; a kernel that
    // does not know them takes the folder for the file (EISDIR).
    if (errno != EOPNOTSUPP && errno != EISDIR) {
        error = systemError(errno);
        return false;
    }
    return openHidden(file, dir, baseName, error);
}

bool writeAll(int handle, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(handle, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno != EINTR)
            return false;
        written += qMax<ssize_t>(step, 0);
    }
    return ::fsync(handle) == 0;
}

enum class Naming { Taken, InUse, Failed };

// Gives the unnamed file the name `target` only if no file has it: the
// kernel refuses a link over an existing name. A link through /proc needs
// no privilege; without /proc, the link from the handle itself, which may
// need one.
int linkUnnamed(int handle, const QByteArray& target)
{
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(handle);
    if (::linkat(AT_FDCWD, own.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno == EEXIST)
        return -1;
    return ::linkat(handle, "", AT_FDCWD, target.constData(), AT_EMPTY_PATH);
}

// Gives the hidden file `from` the name `to` only if no file has that
// name, in one step: another program writing into the same folder at the
// same moment either takes the name first, and this one is told so, or
// finds it taken. Where the file system cannot rename without replacing
// (the kernel answers EINVAL or ENOSYS, as over NFS), a second link to the
// file takes the name under the same rule, and the hidden name goes.
int renameHidden(const QByteArray& from, const QByteArray& to)
{
    const int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS))
        return result;
    if (::link(from.constData(), to.constData()) != 0)
        return -1;
    ::unlink(from.constData());
    return 0;
}

Naming takeName(const Unfinished& file, const QString& to, QString& error)
{
    const QByteArray target = QFile::encodeName(to);
    const int result = file.hiddenPath.isEmpty() ? linkUnnamed(file.handle, target)
                                                 : renameHidden(QFile::encodeName(file.hiddenPath), target);
    if (result == 0)
        return Naming::Taken;
    if (errno == EEXIST)
        return Naming::InUse;
    error = QStringLiteral("the file %1 cannot be made: %2").arg(to, systemError(errno));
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
    Unfinished file;
    QString why;
    if (!openUnfinished(file, dir, baseName, why)) {
        error = QStringLiteral("no file can be created in %1: %2").arg(folder, why);
        return {};
    }
    bool named = false;
    auto closeUnfinished = qScopeGuard([&file, &named] {
        ::close(file.handle);
        if (!named && !file.hiddenPath.isEmpty())
            ::unlink(QFile::encodeName(file.hiddenPath).constData());
    });
    struct stat written { };
    if (!writeAll(file.handle, bytes) || ::fstat(file.handle, &written) != 0
        || written.st_size != bytes.size()) {
        error = QStringLiteral("the file for %1 could not be written whole: %2")
                    .arg(copyName(baseName, 1, extension), systemError(errno));
        return {};
    }
    // The name is taken by the kernel, never by looking first: a look and
    // a naming are two steps another writer can come between.
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString name = dir.filePath(copyName(baseName, copy, extension));
        switch (takeName(file, name, error)) {
        case Naming::Taken:
            named = true;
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

int removeStaleUnfinishedFiles(const QString& folder)
{
    static const QRegularExpression ours(QStringLiteral("^\\..*~componi-(.+)-(\\d+)-\\d+\\.part$"));
    QDir dir(folder);
    int removed = 0;
    const QStringList candidates
        = dir.entryList({ QStringLiteral(".*~componi-*.part") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        const QRegularExpressionMatch match = ours.match(name);
        if (!match.hasMatch() || match.captured(1) != machineName())
            continue;
        // A process that runs, or that this user may not signal, is there.
        bool isNumber = false;
        const pid_t process = pid_t(match.captured(2).toInt(&isNumber));
        if (!isNumber || process <= 0 || ::kill(process, 0) == 0 || errno != ESRCH)
            continue;
        removed += int(dir.remove(name));
    }
    return removed;
}
