#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private 1920x1080 X server with the openbox window
# manager, so that windows get real frames and title bars as on a desktop.
#   run_with_window_manager.sh COMMAND [ARGS...]
# Exits 77 (the test is skipped) when the X server or the window manager
# is not installed.
set -euo pipefail
for tool in xvfb-run xauth openbox xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    # The window manager is ready once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    status=0
    "$@" || status=$?
    kill "$wm"
    exit "$status"' run_with_window_manager "$@"
