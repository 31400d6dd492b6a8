#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screen reader a user has on at the desktop goes on speaking while the
# tests start and end Orcas of their own: a "desktop" Orca on a private
# session (run_orca.sh with ORCA_COMMAND), named "orca" as /usr/bin/orca
# names itself, must still be running, and still be the same process, after
# a test session's Orca has started, spoken and ended. (/usr/bin/orca itself
# would refuse to start beside the Orca of a developer at the desktop.)
#   orca_beside_desktop.sh
# Exits 77 (skipped) when either session cannot start.
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=a11y_session.sh
source "$here/a11y_session.sh"

flags=$(mktemp -d)
desktop_pid=
stop_desktop() {
    touch "$flags/done"
    [[ -n $desktop_pid ]] && wait "$desktop_pid"
    rm -rf "$flags"
}
trap stop_desktop EXIT

# The desktop session holds until told it is done.
ORCA_COMMAND="/usr/bin/python3 $here/orca_alone.py --named-orca" bash "$here/run_orca.sh" bash -c \
    'echo "$ORCA_PID" >"$1/orca"; until [[ -e $1/done ]]; do sleep 0.2; done' _ "$flags" \
    >"$flags/desktop.log" 2>&1 &
desktop_pid=$!
if ! wait_until 900 test -s "$flags/orca"; then
    show_log "the desktop session" "$flags/desktop.log"
    skip "the desktop session's Orca did not start"
fi
orca=$(cat "$flags/orca")
orca_alive() { [[ $(ps -o comm= -p "$orca") == orca ]]; }
orca_alive || fail "the desktop Orca ($orca) is not a process named orca"
started_at=$(ps -o lstart= -p "$orca")

status=0
bash "$here/run_orca.sh" true || status=$?
((status == 0)) || exit "$status"

orca_alive && [[ $(ps -o lstart= -p "$orca") == "$started_at" ]] \
    || fail "the desktop Orca ($orca) was ended by the test session's"
echo "PASS: the desktop Orca ($orca) still runs after a test session's Orca came and went"
