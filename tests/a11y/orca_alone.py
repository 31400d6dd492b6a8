#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the screen reader Orca on the session of the environment, beside
any other Orca of the same user, and ends nothing.

/usr/bin/orca refuses to start while another Orca of the user runs anywhere
on the machine, and with --replace it kills them all: a desktop user's own
screen reader and every other test session's. This does what /usr/bin/orca
does, without that check. The process keeps the name of the interpreter, so
that an Orca started later (the user's, or one with --replace) neither
refuses to start because of this one nor ends it.
    orca_alone.py [--named-orca] [DEBUG_FILE]
With --named-orca the process is named "orca", as /usr/bin/orca names
itself: it stands for a desktop user's Orca, which `orca --replace` would
find and end. With DEBUG_FILE, Orca writes its own debugging log there.
Run with /usr/bin/python3, which holds Debian's Orca and its libraries.
"""

import ctypes
import sys

sys.prefix = "/usr"

from orca import debug  # noqa: E402
from orca import orca  # noqa: E402


PR_SET_NAME = 15


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--named-orca"]:
        arguments.pop(0)
        ctypes.CDLL("libc.so.6").prctl(PR_SET_NAME, b"orca", 0, 0, 0)
    if arguments:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(arguments[0], "w")
    manager = orca.getSettingsManager()
    if not manager:
        print("Orca has no settings manager", file=sys.stderr)
        return 1
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
