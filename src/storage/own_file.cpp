// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/own_file.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// Where no new file can be made beside the file (a teacher's prepared
// folder, a shared classroom drive) but the file itself may be written: the
// content goes over the start of the old one, which is then cut to its
// length, so the file is never emptied first.
bool writeInPlace(const QString& name, const QByteArray& content)
{
    QFile file;
    return openOwnFile(file, name, QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(content) == content.size() && file.resize(content.size());
}

} // namespace

bool isTakenByOther(const QString& name) { return placeOf(QFile::encodeName(name)) == Place::Other; }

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

bool replaceOwnFile(const QString& name, const QByteArray& content)
{
    if (isTakenByOther(name))
        return false;
    // The new content replaces the file only once it is completely written,
    // so a full disk or a crash leaves the previous file as it was. Unbuffered,
    // because Qt 6.4 flushes a buffered QSaveFile at commit() without checking
    // the result: on a full disk it would replace the file with an empty one.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeInPlace(name, content);
    return file.write(content) == content.size() && file.commit();
}
