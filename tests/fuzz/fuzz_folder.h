// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A broken invariant ends the run like a crash, so libFuzzer keeps the input.
inline void require(bool condition, const char* invariant)
{
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

// One empty working folder for the whole run, removed at exit; in memory
// when the machine offers it, since every save waits for the disk.
inline void enterFuzzFolder()
{
    static QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? QStringLiteral("/dev/shm/componi-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/componi-fuzz-XXXXXX"));
    require(folder.isValid() && QDir::setCurrent(folder.path()), "a fresh working folder");
}
