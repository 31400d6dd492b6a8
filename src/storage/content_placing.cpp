// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/content_placing.h"

#include "storage/own_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr int kRandomLength = 6;
constexpr int kNameTries = 100;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A file descriptor closed when it goes.
class Handle {
public:
    explicit Handle(int descriptor = -1)
        : m_descriptor(descriptor)
    {
    }
    Handle(Handle&& other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1))
    {
    }
    Handle& operator=(Handle&& other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~Handle()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int get() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

QByteArray folderOf(const QString& name) { return QFile::encodeName(QFileInfo(name).path()); }

// ".<name>.tmp-": the hidden files of a save begin so, and end in
// kRandomLength letters or digits.
QByteArray temporaryPrefix(const QString& name)
{
    return '.' + QFile::encodeName(QFileInfo(name).fileName()) + ".tmp-";
}

bool isTemporaryName(const char* entry, const QByteArray& prefix)
{
    const QByteArrayView name(entry);
    if (name.size() != prefix.size() + kRandomLength || !name.startsWith(prefix))
        return false;
    for (const char c : name.sliced(prefix.size())) {
        if (!QByteArrayView(kAlphabet).contains(c))
            return false;
    }
    return true;
}

QByteArray newTemporaryPath(const QString& name)
{
    QByteArray path = folderOf(name) + '/' + temporaryPrefix(name);
    for (int i = 0; i < kRandomLength; ++i)
        path += kAlphabet[QRandomGenerator::global()->bounded(int(sizeof(kAlphabet) - 1))];
    return path;
}

bool writeWhole(int descriptor, const QByteArray& bytes, off_t at)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t part
            = ::pwrite(descriptor, bytes.constData() + written, bytes.size() - written, at + written);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return false;
        written += part;
    }
    return true;
}

// The new file's content on the disk, with the old file's permissions and
// (where this user may give it) its group.
bool fill(int descriptor, const QByteArray& content, const std::optional<FileIdentity>& replaced)
{
    if (replaced) {
        if (::fchmod(descriptor, replaced->mode & 07777) != 0)
            return false;
        // Where this user is no member of that group, the file keeps this
        // user's.
        [[maybe_unused]] const bool grouped = ::fchown(descriptor, uid_t(-1), replaced->group) == 0;
    }
    return writeWhole(descriptor, content, 0) && ::fsync(descriptor) == 0;
}

// A file holding the content, or why there is none.
struct Staged {
    Handle file;
    int error = 0;
};

Staged failed() { return { Handle(), errno }; }

// The content in a file of the folder that has no name yet, locked before
// anyone can see it. Where the file system has no such files (EOPNOTSUPP,
// or EISDIR from a kernel that does not know them) the error is
// EOPNOTSUPP.
Staged unnamedFile(
    const QString& name, const QByteArray& content, const std::optional<FileIdentity>& replaced)
{
    Handle file(::open(folderOf(name).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.isOpen())
        return { Handle(), errno == EISDIR || errno == EINVAL ? EOPNOTSUPP : errno };
    if (::flock(file.get(), LOCK_EX) != 0 || !fill(file.get(), content, replaced))
        return failed();
    return { std::move(file) };
}

// Gives the unnamed file the name `path`; false with errno set where it
// cannot. Without /proc, only a user who may open any file by its number
// (root) can name it.
bool nameUnnamed(int descriptor, const QByteArray& path)
{
    if (::linkat(descriptor, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(descriptor);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// A hidden file of the folder holding the content, locked for as long as it
// has that name, so that removeStaleTemporaries() passes over it.
Staged hiddenFile(const QString& name, const QByteArray& content, const std::optional<FileIdentity>& replaced,
    QByteArray& path)
{
    for (int i = 0; i < kNameTries; ++i) {
        path = newTemporaryPath(name);
        Handle file(::open(path.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.isOpen() && errno == EEXIST)
            continue;
        if (!file.isOpen())
            return failed();
        if (::flock(file.get(), LOCK_EX) != 0 || !fill(file.get(), content, replaced)) {
            Staged why = failed();
            ::unlink(path.constData());
            return why;
        }
        return { std::move(file) };
    }
    return { Handle(), EEXIST };
}

// The rename makes the change lasting where the folder is written to the
// disk too.
void syncFolder(const QString& name)
{
    const Handle folder(::open(folderOf(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        ::fsync(folder.get());
}

// Where the folder takes no new file: the content goes over the start of
// the old file, which is then cut to its length, so the file is never
// emptied first.
Placing writeInPlace(int descriptor, const QByteArray& content)
{
    const bool written = writeWhole(descriptor, content, 0) && ::ftruncate(descriptor, content.size()) == 0
        && ::fsync(descriptor) == 0;
    return written ? Placing::Done : Placing::Failed;
}

// The hidden file `hiddenPath` becomes the file: a new name for it where
// there was no file (refused if one has come), or a rename over the file the
// save read, once it is sure that nobody has replaced that file meanwhile. A
// hidden file gone (removeStaleTemporaries() of another copy may take one
// that was not locked yet) means the save starts again. Where the folder
// lets nobody but the file's owner replace it (a shared folder with the
// sticky bit), the content goes in place.
Placing putInPlace(const QString& name, const QByteArray& hiddenPath, const QByteArray& content,
    const std::optional<FileIdentity>& replaced, int replacedHandle)
{
    const QByteArray path = QFile::encodeName(name);
    if (replaced && !replaced->isAt(path)) {
        ::unlink(hiddenPath.constData());
        return Placing::NameMoved;
    }
    const bool named = replaced ? ::rename(hiddenPath.constData(), path.constData()) == 0
                                : ::link(hiddenPath.constData(), path.constData()) == 0;
    const int why = errno;
    if (!named || !replaced)
        ::unlink(hiddenPath.constData());
    if (named) {
        syncFolder(name);
        return Placing::Done;
    }
    if (replaced && (why == EPERM || why == EACCES))
        return writeInPlace(replacedHandle, content);
    return why == ENOENT || (!replaced && why == EEXIST) ? Placing::NameMoved : Placing::Failed;
}

} // namespace

bool FileIdentity::isAt(const QByteArray& path) const
{
    struct stat status { };
    return ::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_dev == device
        && status.st_ino == inode;
}

Placing placeContent(const QString& name, const QByteArray& content,
    const std::optional<FileIdentity>& replaced, int replacedHandle)
{
    Staged staged = unnamedFile(name, content, replaced);
    if (staged.file.isOpen()) {
        // A kill until the new content has a name leaves nothing behind.
        if (!replaced) {
            if (nameUnnamed(staged.file.get(), QFile::encodeName(name))) {
                syncFolder(name);
                return Placing::Done;
            }
            if (errno == EEXIST)
                return Placing::NameMoved;
        } else {
            for (int i = 0; i < kNameTries; ++i) {
                const QByteArray hidden = newTemporaryPath(name);
                if (nameUnnamed(staged.file.get(), hidden))
                    return putInPlace(name, hidden, content, replaced, replacedHandle);
                if (errno != EEXIST)
                    break;
            }
        }
        // The kernel names no unnamed file here: a hidden file instead.
        staged.error = EOPNOTSUPP;
    }
    QByteArray hidden;
    if (staged.error == EOPNOTSUPP) {
        staged = hiddenFile(name, content, replaced, hidden);
        if (staged.file.isOpen())
            return putInPlace(name, hidden, content, replaced, replacedHandle);
    }
    const bool folderRefuses = staged.error == EACCES || staged.error == EPERM;
    return replaced && folderRefuses ? writeInPlace(replacedHandle, content) : Placing::Failed;
}

void removeStaleTemporaries(const QString& name)
{
    const QByteArray folder = folderOf(name);
    const QByteArray prefix = temporaryPrefix(name);
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name, prefix))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        Handle file(::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file.isOpen())
            continue;
        // A save that is still writing it holds its lock; one that was
        // killed holds nothing any more.
        struct stat status { };
        if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
            || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        const FileIdentity stale { status.st_dev, status.st_ino, status.st_mode, status.st_gid };
        if (stale.isAt(path))
            ::unlink(path.constData());
    }
    ::closedir(entries);
}
