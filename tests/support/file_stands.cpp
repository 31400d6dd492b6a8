// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_stands.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

// Puts something other than a plain file under a name, and tells afterwards what the name holds. A
// test takes its rows from addStandRows(), has makeStand() build the stand, runs the program's
// code and compares placeOf() with the expected place. lstat() looks at the name itself, so a link
// is reported as a link even when its target is missing. A failing lstat() counts as "nothing",
// whatever the reason.
QString placeOf(const QString& name)
{
    struct stat status { };
    if (lstat(QFile::encodeName(name).constData(), &status) != 0)
        return u"nothing"_s;
    switch (status.st_mode & S_IFMT) {
    case S_IFREG:
        return u"file"_s;
    case S_IFDIR:
        return u"folder"_s;
    case S_IFCHR:
        return u"character device"_s;
    case S_IFIFO:
        return u"FIFO"_s;
    case S_IFSOCK:
        return u"socket"_s;
    case S_IFLNK:
        return u"link to "_s + QFile::symLinkTarget(name);
    default:
        return u"other"_s;
    }
}

namespace {

// A short write counts as a failure too, so a link is not made to a file known to be incomplete.
bool writeFile(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// The name is taken relative to the current folder, so the test must have entered its working
// folder first. Nothing may stand under the name yet: the calls that make links, nodes, sockets
// and folders fail on an existing entry instead of replacing it.
QByteArray makeStand(Stand stand, const QString& name, const QString& outside, const QString& besideName,
    const QByteArray& content)
{
    const QByteArray path = QFile::encodeName(name);
    const QByteArray device = QFile::encodeName(outside + u"/null"_s);
    switch (stand) {
    case Stand::LinkOutside:
        // The target is written before the link, so the link leads to real content from the start.
        if (!writeFile(outside + u'/' + name, content) || !QFile::link(outside + u'/' + name, name))
            return "cannot make the link outside";
        return {};
    case Stand::LinkBeside:
        if (!writeFile(besideName, content) || !QFile::link(besideName, name))
            return "cannot make the link beside";
        return {};
    case Stand::DanglingLink:
        // Nothing here creates `missing`, and the link can be made all the same, because a
        // symbolic link does not need its target to exist.
        return QFile::link(outside + u"/missing"_s, name) ? QByteArray() : "cannot make the dangling link";
    case Stand::LinkToDevice:
    case Stand::Device: {
        // A node of its own with the numbers of /dev/null, so that a fault
        // replaces nothing of the machine's.
        const QByteArray node = stand == Stand::Device ? path : device;
        if (mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return "making a device node needs root: " + QByteArray(std::strerror(errno));
        if (stand == Stand::LinkToDevice && !QFile::link(QFile::decodeName(device), name))
            return "cannot make the link to the device";
        return {};
    }
    case Stand::Fifo:
        return mkfifo(path.constData(), 0666) == 0 ? QByteArray() : "cannot make the FIFO";
    case Stand::Socket: {
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0)
            return "cannot make a socket";
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the last byte is left out of the copy, so the path keeps
        // its terminating zero.
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        // bind() is what creates the entry in the folder. The entry outlives the descriptor, so
        // the socket can be closed at once and its name still stands.
        const bool bound = bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(listener);
        return bound ? QByteArray() : "cannot bind the socket";
    }
    case Stand::Folder:
        return QDir().mkdir(name) ? QByteArray() : "cannot make the folder";
    }
    return "unknown stand";
}

void addStandRows()
{
    // The Stand column relies on the Q_DECLARE_METATYPE in the header, and the columns must be
    // declared before the first row.
    QTest::addColumn<Stand>("stand");
    QTest::addColumn<QString>("place");
    QTest::newRow("link to a file outside the folder") << Stand::LinkOutside << u"link"_s;
    QTest::newRow("link to a file beside it") << Stand::LinkBeside << u"link"_s;
    QTest::newRow("dangling link") << Stand::DanglingLink << u"link"_s;
    QTest::newRow("link to a character device") << Stand::LinkToDevice << u"link"_s;
    QTest::newRow("character device") << Stand::Device << u"character device"_s;
    QTest::newRow("FIFO") << Stand::Fifo << u"FIFO"_s;
    QTest::newRow("socket") << Stand::Socket << u"socket"_s;
    QTest::newRow("folder") << Stand::Folder << u"folder"_s;
}
