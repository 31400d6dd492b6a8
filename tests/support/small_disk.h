// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A memory disk of a test's own, for what a full disk does: a tmpfs mounted
// on a temporary folder (only root may mount one), which is the working
// folder while it is mounted.
class SmallDisk {
public:
    // Mounts a disk of `kibibytes` and makes it the working folder; an empty
    // text, or why no such disk can be had here.
    QString mount(int kibibytes);
    // Goes back to the folder the test was in and unmounts the disk, if it
    // was mounted; false when the disk cannot be unmounted.
    [[nodiscard]] bool unmount();

    // Fills the disk with the file `filler`, unbuffered, until not one byte
    // more fits, then gives `freeBytes` back (whole pages of the tmpfs);
    // false when the disk did not end up that full.
    [[nodiscard]] static bool fill(const QString& filler, qint64 freeBytes);
    // Whether one more byte can still be written in the working folder.
    static bool oneMoreByteFits();

private:
    std::unique_ptr<QTemporaryDir> m_mountPoint;
    QString m_previousFolder;
};
