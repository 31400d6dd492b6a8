// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/own_file.h"

#include "storage/content_placing.h"

#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// What a name holds, looked at without following a symbolic link.
enum class Place { Free, RegularFile, Other };

Place placeOf(const QByteArray& path)
{
    struct stat status { };
    if (lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? Place::Free : Place::Other;
    return S_ISREG(status.st_mode) ? Place::RegularFile : Place::Other;
}

// A copy that holds the lock this long is stopped or stuck, and is not
// waited for: see changeOwnFile().
constexpr std::chrono::milliseconds kLockWait { 1000 };
constexpr std::chrono::milliseconds kLockRetry { 5 };
// Each try of a save that finds the file replaced under it starts again;
// only copies saving without end could keep it from ever ending.
constexpr int kSaveTries = 50;

// Waits for the lock at most kLockWait; where the file system has no locks
// the save goes on without.
void lockForSaving(int descriptor)
{
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK
        && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(kLockRetry);
}

// At most `limit` bytes of the file from its start; none where it cannot be read.
std::optional<QByteArray> readUpTo(int descriptor, qint64 limit)
{
    QByteArray bytes(limit, Qt::Uninitialized);
    qint64 read = 0;
    while (read < limit) {
        const ssize_t part = ::pread(descriptor, bytes.data() + read, size_t(limit - read), off_t(read));
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return std::nullopt;
        if (part == 0)
            break;
        read += part;
    }
    bytes.truncate(read);
    return bytes;
}

// Opens the file for the save, for writing where it may be written in place.
int openForSaving(const QByteArray& path)
{
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int descriptor = ::open(path.constData(), O_RDWR | kFlags);
    if (descriptor >= 0 || (errno != EACCES && errno != EROFS))
        return descriptor;
    return ::open(path.constData(), O_RDONLY | kFlags);
}

// One try of a save over the file that the name holds now.
Placing changeExisting(const QString& name, qint64 limit, const FileChange& change)
{
    const QByteArray path = QFile::encodeName(name);
    const int descriptor = openForSaving(path);
    if (descriptor < 0)
        return errno == ENOENT ? Placing::NameMoved : Placing::Failed;
    const auto closeFile = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return Placing::Failed;
    lockForSaving(descriptor);
    // Another save may have put a new file in its place while this one
    // waited for the lock.
    const FileIdentity read { status.st_dev, status.st_ino, status.st_mode, status.st_gid };
    if (!read.isAt(path))
        return Placing::NameMoved;
    const std::optional<QByteArray> current = readUpTo(descriptor, limit + 1);
    if (!current)
        return Placing::Failed;
    const std::optional<QByteArray> content = change(current);
    if (!content)
        return Placing::Failed;
    return *content == *current ? Placing::Done : placeContent(name, *content, read, descriptor);
}

Placing createNew(const QString& name, const FileChange& change)
{
    const std::optional<QByteArray> content = change(std::nullopt);
    return content ? placeContent(name, *content, std::nullopt, -1) : Placing::Failed;
}

} // namespace

// A symbolic link is not followed, and a FIFO, a device, a socket or a
// folder is never opened: opening a FIFO would wait for its other end.
bool openOwnFile(QFile& file, const QString& name, QIODevice::OpenMode mode)
{
    const QByteArray path = QFile::encodeName(name);
    if (placeOf(path) != Place::RegularFile)
        return false;
    const int access = mode.testFlag(QIODevice::WriteOnly) ? O_WRONLY : O_RDONLY;
    const int descriptor = ::open(path.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // The name may have changed between the look and the opening.
    struct stat status { };
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

bool changeOwnFile(const QString& name, qint64 limit, const FileChange& change)
{
    const QByteArray path = QFile::encodeName(name);
    for (int i = 0; i < kSaveTries; ++i) {
        Placing placing = Placing::Failed;
        switch (placeOf(path)) {
        case Place::Other:
            return false;
        case Place::Free:
            placing = createNew(name, change);
            break;
        case Place::RegularFile:
            placing = changeExisting(name, limit, change);
            break;
        }
        if (placing != Placing::NameMoved)
            return placing == Placing::Done;
    }
    return false;
}
