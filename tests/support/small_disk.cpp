// SPDX-License-Identifier: GPL-3.0-or-later
#include "small_disk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Gives a test a tmpfs small enough to run full. mount() makes it the working folder, so the
// relative names used by fill() and oneMoreByteFits() land on it, and both belong between mount()
// and unmount().
QString SmallDisk::mount(int kibibytes)
{
    if (geteuid() != 0)
        return QStringLiteral("a full disk is simulated with a small tmpfs, and only root may mount it");
    auto mountPoint = std::make_unique<QTemporaryDir>();
    if (!mountPoint->isValid())
        return QStringLiteral("no temporary folder to mount a tmpfs on");
    const QByteArray target = QFile::encodeName(mountPoint->path());
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
    if (::mount("componi-small-disk", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
            options.constData())
        != 0)
        return QStringLiteral("mounting a tmpfs is not permitted here: ")
            + QString::fromLocal8Bit(std::strerror(errno));
    // Kept only once the mount has succeeded: on an earlier return the local QTemporaryDir removes
    // its own folder.
    m_mountPoint = std::move(mountPoint);
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_mountPoint->path());
    return {};
}

bool SmallDisk::unmount()
{
    if (!m_mountPoint)
        return true;
    // The process must leave the tmpfs first: a mount that holds a working folder is busy, and
    // umount() fails.
    QDir::setCurrent(m_previousFolder);
    const bool unmounted = umount(QFile::encodeName(m_mountPoint->path()).constData()) == 0;
    m_mountPoint.reset();
    return unmounted;
}

bool SmallDisk::fill(const QString& filler, qint64 freeBytes)
{
    QFile file(filler);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    while (file.write(page) == page.size()) { }
    while (file.write("f", 1) == 1) { }
    // With freeBytes 4096 the file loses one page and the last check expects a byte to fit; with 0
    // none may.
    if (oneMoreByteFits() || !file.resize(file.size() - freeBytes))
        return false;
    file.close();
    return oneMoreByteFits() == (freeBytes > 0);
}

bool SmallDisk::oneMoreByteFits()
{
    // Unbuffered, so that the write itself meets the full disk rather than a later flush.
    QFile probe(QStringLiteral("probe"));
    const bool fits = probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) == 1;
    probe.remove();
    return fits;
}
