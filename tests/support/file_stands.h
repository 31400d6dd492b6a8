// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// Things that can stand in the place of a file the program keeps in the
// working folder, instead of a file of its own.
enum class Stand { LinkOutside, LinkBeside, DanglingLink, LinkToDevice, Device, Fifo, Socket, Folder };
Q_DECLARE_METATYPE(Stand)

// What a name holds, without following a link: "nothing", "file", "folder",
// "character device", "FIFO", "socket" or "link to " and where it points.
QString placeOf(const QString& name);

// Makes the stand under `name` in the working folder. A link to a file
// points to one holding `content`: outside the folder, `outside/name`; beside
// it, `besideName`. A device is a node of its own with the numbers of
// /dev/null (a link to a device points to such a node in `outside`). The
// result is empty, or why the stand cannot be made here (a device node
// needs root), or what failed.
QByteArray makeStand(Stand stand, const QString& name, const QString& outside, const QString& besideName,
    const QByteArray& content);

// The rows of a test over every stand: the columns "stand" and "place", the
// place as placeOf() names it ("link" for every link, where it points being
// the test's to fill in, since it knows the folder outside).
void addStandRows();
