// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>

// How new content takes the place of a file of the program's own (see
// changeOwnFile() in own_file.h, which decides when).

// The file a save read its content from, as the kernel knows it.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    mode_t mode;
    gid_t group;

    bool isAt(const QByteArray& path) const;
};

enum class Placing {
    Done,
    // Another save changed the name's content meanwhile: read it again.
    NameMoved,
    Failed,
};

// Puts `content` in the place of `name`, which holds the file `replaced`
// (opened as `replacedHandle`, locked) or, where `replaced` is none, nothing
// yet. The new file keeps the old one's permissions and group.
Placing placeContent(const QString& name, const QByteArray& content,
    const std::optional<FileIdentity>& replaced, int replacedHandle);
