# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that need an X server of their own.
#   start_x_server FOLDER [Xvfb options...]
# Starts Xvfb on the first free display, which the server picks and names,
# with its log in FOLDER/xvfb.log; sets xvfb_pid and exports DISPLAY. The
# screen is 1280x1024 unless the options give another "-screen 0".
# Returns 1 when the server named no display within 10 s.
#
# -noreset keeps the server as it is when its last client leaves. Without it
# a short-lived client (xprop or xdotool asking whether the window manager is
# up) that leaves while no other is connected makes the server reset, and a
# client connecting while it resets can be dropped.
start_x_server() {
    local folder=$1
    shift
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" \
        3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        if [[ -s $folder/display ]]; then
            DISPLAY=:$(head -n 1 "$folder/display")
            export DISPLAY
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
