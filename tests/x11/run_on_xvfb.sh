#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on an X server of its own: Xvfb on a free display
# (chosen by the server), with a short key-repeat delay and a fast repeat, and
# openbox for focus and activation as on a desktop. Exits 77 (a skip) only
# when no X server can start.
#   run_on_xvfb.sh <program> [arguments...]
set -uo pipefail
# shellcheck source=../../scripts/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_server.sh"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb or xdotool is not installed (scripts/setup.sh --tests installs them)"
    exit 77
fi

work=$(mktemp -d)
cleanup() {
    [[ -n ${wm_pid:-} ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if ! start_x_server "$work" -ardelay 150 -arinterval 20; then
    echo "SKIP: Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 77
fi
unset WAYLAND_DISPLAY

if command -v openbox >/dev/null; then
    HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # The window manager is ready once it owns the screen's manager selection.
    for _ in $(seq 50); do
        xdotool getactivewindow >/dev/null 2>&1 && break
        sleep 0.1
    done
fi

QT_QPA_PLATFORM=xcb "$@"
