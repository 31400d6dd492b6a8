#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with the screen reader Orca listening, on a private session
# of its own:
# - an X server (start_x_server, with a short key-repeat delay and a fast
#   repeat, as run_on_xvfb.sh) and the openbox window manager;
# - a private D-Bus session and the AT-SPI bus on it;
# - speech-dispatcher with its dummy output module, which speaks nothing
#   but logs every message at log level 5, and Orca on it;
# - fresh home, configuration, data, cache and runtime folders.
# Once Orca has said that it is on, the command runs with Qt's accessibility
# on, the X platform, and SPEECH_LOG naming the file in which what Orca says
# is logged ("Queueing message |...|" lines). Its status is the script's.
#   run_orca.sh COMMAND [ARGUMENTS...]
# Exits 77 (skipped) only when the X server, a bus or Orca cannot start.
set -uo pipefail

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

for tool in Xvfb xdotool openbox dbus-daemon orca speech-dispatcher; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --tests installs it)"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi-bus-launcher is not installed"

scratch=$(mktemp -d)
started=()
cleanup() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill -TERM "${started[i]}" 2>/dev/null || true
    done
    # speech-dispatcher was started by Orca, in its own process group.
    [[ -s $scratch/speech/pid ]] && kill -TERM "$(cat "$scratch/speech/pid")" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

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

export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime XDG_CONFIG_HOME=$scratch/home/.config \
    XDG_DATA_HOME=$scratch/home/.local/share XDG_CACHE_HOME=$scratch/home/.cache GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$scratch/speech"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY SPEECHD_ADDRESS

status=0
start_x_server "$scratch" -ardelay 150 -arinterval 20 || status=$?
started+=("$xvfb_pid")
((status == 0)) || { show_log Xvfb "$scratch/xvfb.log"; skip "Xvfb did not start"; }
wait_until 100 xdotool getmouselocation \
    || { show_log Xvfb "$scratch/xvfb.log"; skip "Xvfb named display $DISPLAY but does not answer on it"; }

dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=3 \
    3>"$scratch/bus-address" >"$scratch/dbus.log" 2>&1 &
started+=($!)
wait_until 100 test -s "$scratch/bus-address" \
    || { show_log dbus-daemon "$scratch/dbus.log"; skip "the D-Bus session did not start"; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus-address")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 &
started+=($!)
a11y_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        | grep -q 'unix:'
}
wait_until 100 a11y_address \
    || { show_log at-spi-bus-launcher "$scratch/at-spi.log"; skip "the AT-SPI bus did not start"; }

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
started+=($!)
wait_until 100 sh -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || { show_log openbox "$scratch/openbox.log"; fail "openbox did not start"; }

# What would be spoken goes into the log, nothing to a sound card.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "$scratch/speech"
AddModule "dummy" "sd_dummy" "dummy.conf"
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
export SPEECH_LOG=$scratch/speech/speech-dispatcher.log

# ORCA_DEBUG_FILE, when set, names a file for Orca's own debugging log.
orca --replace ${ORCA_DEBUG_FILE:+--debug-file="$ORCA_DEBUG_FILE"} >"$scratch/orca.log" 2>&1 &
started+=($!)
orca_on() { grep -q 'Queueing message |.*Screen.*reader.*on' "$SPEECH_LOG"; }
# Orca starts in a few seconds; on a loaded machine, or under a sanitizer
# build beside other tests, it may take much longer.
if ! wait_until 600 orca_on; then
    show_log orca "$scratch/orca.log"
    show_log speech-dispatcher "$SPEECH_LOG"
    skip "Orca did not start speaking within 60 s"
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
"$@" || status=$?
if ((status != 0 && status != 77)); then
    show_log orca "$scratch/orca.log"
fi
exit "$status"
