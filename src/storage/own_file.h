// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

class QFile;

// The files the program keeps in the working folder (the levels file, the
// settings file) are read and written only as regular files of their own,
// or created where the name is free: a symbolic link, a FIFO, a device, a
// socket or a folder of that name is never opened, not even through a link
// to a file beside it.

// Opens the name only when it holds a regular file of its own.
bool openOwnFile(QFile& file, const QString& name, QIODevice::OpenMode mode);

// What a save makes of the file: given its content at that moment (at most
// the first limit + 1 bytes; none where there is no file yet), the content
// that replaces it, or none to leave it as it is.
using FileChange = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current)>;

// Changes the file as `change` says, over what it holds at that moment:
// another copy of the program in the same folder (a second window, a
// classroom's shared folder) may have saved since this one read it. The
// read, the change and the write happen under a lock on the file, so two
// saves at the same moment each see the other's; a copy that holds the lock
// longer than a second (stopped, or stuck on a hung network drive) is not
// waited for, and its own save, when it goes on, starts again over this one.
//
// The new content is written into an unnamed file of the folder, and takes
// the file's name only once it is whole and on the disk: a full disk, a
// crash or a kill at any moment leaves the old file or the new one, never a
// mix. Where the file system has no unnamed files a hidden one,
// ".<name>.tmp-XXXXXX", takes its place (see removeStaleTemporaries()).
// Where the folder takes no new file but the file itself may be written,
// the content goes over the old one in place.
//
// Nothing is written where the name holds anything else than a regular file;
// the result says whether the file now holds what `change` made of it.
bool changeOwnFile(const QString& name, qint64 limit, const FileChange& change);

// Removes the hidden files ".<name>.tmp-XXXXXX" that a save of `name`,
// killed between naming its new content and putting it in place, left
// beside it: only those of exactly that form, regular files, that no save
// of any copy of the program is still writing.
void removeStaleTemporaries(const QString& name);
