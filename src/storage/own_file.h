// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

// The files the program keeps in the working folder (the levels file, the
// settings file) are read and written only as regular files of their own,
// or created where the name is free: a symbolic link, a FIFO, a device, a
// socket or a folder of that name is never opened, not even through a link
// to a file beside it.

// Whether the name holds something else than a regular file, looked at
// without following a link. A free name is no such thing.
bool isTakenByOther(const QString& name);

// Opens the name only when it holds a regular file of its own.
bool openOwnFile(QFile& file, const QString& name, QIODevice::OpenMode mode);

// Replaces the file's whole content: as a whole where the folder takes a
// new file (a full disk or a crash leaves the old file as it was), in place
// where only the file itself may be written. Nothing is written where the
// name holds anything else than a regular file; the result says whether the
// content was written.
bool replaceOwnFile(const QString& name, const QByteArray& content);
