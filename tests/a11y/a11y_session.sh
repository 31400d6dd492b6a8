# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that run the program where assistive technology
# meets it. Gives fail, skip (exit 77), show_log and wait_until, and
#   start_a11y_session SCRATCH [Xvfb options...]
# which starts, each recorded in `started` (stopped in reverse order on
# exit, with SCRATCH removed):
# - an X server of its own (start_x_server) and, once it answers, the
#   openbox window manager, so that windows become active and the focused
#   key is reported as focused;
# - a private D-Bus session and the AT-SPI bus on it (at-spi-bus-launcher,
#   which starts the accessibility bus and its registry).
# Nothing of the caller's desktop is used: HOME, XDG_RUNTIME_DIR and the
# settings are fresh folders of SCRATCH. It skips when the X server or a bus
# cannot start, and fails when openbox cannot.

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

# Prints the last lines of a log with a heading.
show_log() { echo "--- $1:"; tail -n 20 "$2" 2>/dev/null || true; }

# Waits up to $1 tenths of a second for a command to succeed.
wait_until() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

started=()
a11y_scratch=
stop_a11y_session() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill -TERM "${started[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [[ -n $a11y_scratch ]] && rm -rf "$a11y_scratch"
}

a11y_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        | grep -q 'unix:'
}

start_a11y_session() {
    a11y_scratch=$1
    shift
    trap stop_a11y_session EXIT
    export HOME=$a11y_scratch/home XDG_RUNTIME_DIR=$a11y_scratch/runtime GSETTINGS_BACKEND=memory
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY

    local status=0
    start_x_server "$a11y_scratch" "$@" || status=$?
    started+=("$xvfb_pid")
    ((status == 0)) || { show_log Xvfb "$a11y_scratch/xvfb.log"; skip "Xvfb did not start"; }
    wait_until 100 xprop -root -notype _NET_SUPPORTING_WM_CHECK \
        || { show_log Xvfb "$a11y_scratch/xvfb.log"; skip "Xvfb named display $DISPLAY but does not answer on it"; }

    dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=3 \
        3>"$a11y_scratch/bus-address" >"$a11y_scratch/dbus.log" 2>&1 &
    started+=($!)
    wait_until 100 test -s "$a11y_scratch/bus-address" \
        || { show_log dbus-daemon "$a11y_scratch/dbus.log"; skip "the D-Bus session did not start"; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$a11y_scratch/bus-address")
    export DBUS_SESSION_BUS_ADDRESS

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$a11y_scratch/at-spi.log" 2>&1 &
    started+=($!)
    wait_until 100 a11y_address \
        || { show_log at-spi-bus-launcher "$a11y_scratch/at-spi.log"; skip "the AT-SPI bus did not start"; }

    openbox --sm-disable >"$a11y_scratch/openbox.log" 2>&1 &
    started+=($!)
    wait_until 100 sh -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
        || {
            show_log openbox "$a11y_scratch/openbox.log"
            show_log Xvfb "$a11y_scratch/xvfb.log"
            fail "openbox did not start"
        }
}
