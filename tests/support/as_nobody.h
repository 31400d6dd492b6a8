// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScopeGuard>
#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

// A folder that the pupil may not make files in needs a user who lacks its
// write permission: root may write anywhere, so a test running as root
// drops to the user nobody for a while.

// The user nobody, when the test runs as root and the user exists; else null.
inline const passwd* nobodyForDropping()
{
    const passwd* nobody = getpwnam("nobody");
    return geteuid() == 0 ? nobody : nullptr;
}

// Runs `work` with nobody's effective user and group, and goes back to root
// afterwards.
template <typename Work> void runAsNobody(const passwd& nobody, Work work)
{
    if (setegid(nobody.pw_gid) != 0 || seteuid(nobody.pw_uid) != 0)
        qFatal("cannot become nobody");
    const auto backToRoot = qScopeGuard([] {
        if (seteuid(0) != 0 || setegid(0) != 0)
            qFatal("cannot return to root");
    });
    work();
}
