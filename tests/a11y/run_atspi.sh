#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where assistive technology meets it, and runs the
# AT-SPI client against it: on a session of its own (a11y_session.sh: an X
# server with openbox, a private D-Bus session and the AT-SPI bus), the
# program with Qt's accessibility on, in an empty working folder holding a
# levels file for the thousands with one digit. The client is given the
# program's process id and that folder.
# The program must end by itself, with status 0, after the client pressed
# "Esci" on the start window.
#   run_atspi.sh PROGRAM CLIENT
# Exits 77 (skipped) when the X server or a bus cannot start.
set -euo pipefail

program=$1 client=$2
# shellcheck source=a11y_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/a11y_session.sh"

scratch=$(mktemp -d)
work=$scratch/work
mkdir "$work"
start_a11y_session "$scratch"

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
/usr/bin/python3 "$client" "$program_pid" "$work" || status=$?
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
