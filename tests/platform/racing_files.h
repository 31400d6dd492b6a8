// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// What writer `writer` of the racing-writers test puts into its file
// `file`: a text naming both, padded to a length of its own, so that no two
// files of the race hold the same bytes.
inline QByteArray racingContent(int writer, int file)
{
    QByteArray bytes = QByteArrayLiteral("writer %1, file %2\n");
    bytes.replace("%1", QByteArray::number(writer)).replace("%2", QByteArray::number(file));
    return bytes + QByteArray(1024 + (writer * 7919 + file * 104729) % 3072, char('a' + writer % 26));
}

// The base name and the extension every writer of the race asks for.
inline constexpr char kRacingBaseName[] = "race";
inline constexpr char kRacingExtension[] = ".pdf";
