#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private 1920x1080 X server with the openbox window
# manager, so that windows get real frames and title bars as on a desktop.
#   run_with_window_manager.sh COMMAND [ARGS...]
# Exits 77 (the test is skipped) when the X server or the window manager
# is not installed, or the X server cannot start.
set -euo pipefail
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# shellcheck source=../../scripts/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_server.sh"

scratch=$(mktemp -d)
xvfb_pid='' wm_pid=''
cleanup() {
    if [[ -n $wm_pid ]]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

start_x_server "$scratch" -screen 0 1920x1080x24 || {
    echo "SKIP: Xvfb did not start:"
    cat "$scratch/xvfb.log"
    exit 77
}
HOME=$scratch openbox >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
"$@"
