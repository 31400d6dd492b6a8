// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` into a new file of `folder`, named `baseName` followed by
// `extension`, or by "_2", "_3", ... and `extension` when that name is
// taken: an existing file is never overwritten, nor one that another
// program writing into the same folder names at the same moment, and the
// path returned is always the file this call wrote. The file appears under its
// name only once every byte of it has been written and has reached the
// disk; on any failure (a full disk, a folder that is gone) nothing is left
// behind. Returns the path of the file, or an empty text with `error`
// telling why.
//
// The bytes are written into a file without a name (O_TMPFILE), which the
// kernel removes by itself when the program dies before naming it. Where
// the file system has no such files, they go into a hidden file named
// ".<name>~componi-<host>-<process>-<n>.part", which a program killed in
// the middle of the write leaves behind; removeStaleUnfinishedFiles()
// clears those away.
QString writeNewFile(const QString& folder, const QString& baseName, const QString& extension,
    const QByteArray& bytes, QString& error);

// Removes from `folder` the hidden files of unfinished writes that
// writeNewFile() left there on this machine in a process that no longer
// runs; the files of a process still running, of another machine writing
// into a shared folder, and every other file stay. Returns how many it
// removed.
int removeStaleUnfinishedFiles(const QString& folder);
