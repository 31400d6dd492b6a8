#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where assistive technology meets it, and runs the
# AT-SPI client against it:
# - an X server of its own (start_x_server) with a window manager
#   (openbox), so that windows become active and the focused key, which is
#   the highlighted key, is reported as focused;
# - a private D-Bus session and the AT-SPI bus on it (at-spi-bus-launcher,
#   which starts the accessibility bus and its registry);
# - the program with Qt's accessibility on, in an empty working folder
#   holding a levels file for the thousands with one digit.
# The program must end by itself, with status 0, after the client pressed
# "Esci" on the start window.
#   run_atspi.sh PROGRAM CLIENT
# Exits 77 (skipped) when the X server or a bus cannot start.
set -euo pipefail

program=$1 client=$2
# shellcheck source=../../scripts/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_server.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}

scratch=$(mktemp -d)
started=()
cleanup() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill -TERM "${started[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Prints the last lines of a log with a heading.
show_log() { echo "--- $1:"; tail -n 20 "$2" 2>/dev/null || true; }

# Waits up to 10 s for a command to succeed.
wait_until() {
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

runtime=$scratch/runtime work=$scratch/work
mkdir -m 700 "$runtime" "$scratch/home"
mkdir "$work"
# Nothing of the caller's desktop: its session bus, its accessibility bus,
# its settings, its display.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$runtime HOME=$scratch/home GSETTINGS_BACKEND=memory

status=0
start_x_server "$scratch" || status=$?
started+=("$xvfb_pid")
((status == 0)) || { show_log Xvfb "$scratch/xvfb.log"; skip "Xvfb did not start"; }
wait_until xprop -root -notype _NET_SUPPORTING_WM_CHECK \
    || { show_log Xvfb "$scratch/xvfb.log"; skip "Xvfb named display $DISPLAY but does not answer on it"; }

dbus-daemon --session --nofork --address="unix:path=$runtime/bus" --print-address=3 \
    3>"$scratch/bus-address" >"$scratch/dbus.log" 2>&1 &
started+=($!)
wait_until test -s "$scratch/bus-address" \
    || { show_log dbus-daemon "$scratch/dbus.log"; skip "the D-Bus session did not start"; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus-address")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 &
started+=($!)
a11y_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        | grep -q 'unix:'
}
wait_until a11y_address \
    || { show_log at-spi-bus-launcher "$scratch/at-spi.log"; skip "the AT-SPI bus did not start"; }

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
started+=($!)
wait_until sh -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || {
        show_log openbox "$scratch/openbox.log"
        show_log Xvfb "$scratch/xvfb.log"
        fail "openbox did not start"
    }

printf ' 3  1 \r\n' >"$work/componi.dat"
(
    cd "$work"
    # No print scheduler: the program's printer list stays the PDF printer.
    export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 CUPS_SERVER=$scratch/no-cups.sock
    exec "$program"
) >"$scratch/componi.log" 2>&1 &
program_pid=$!
started+=("$program_pid")

# Debian's python3-gi belongs to the system's Python, not to another one
# earlier on the PATH.
status=0
/usr/bin/python3 "$client" "$program_pid" || status=$?
if ((status != 0)); then
    show_log componi "$scratch/componi.log"
    fail "the AT-SPI client failed (status $status)"
fi

for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null \
    && fail "the program is still running 10 s after 'Esci' on the start window"
status=0
wait "$program_pid" || status=$?
((status == 0)) || { show_log componi "$scratch/componi.log"; fail "the program ended with status $status"; }
echo "PASS: $(basename "$client") drove the program through the AT-SPI bus"
