#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program with the first-frame hook of the start-up benchmark:
# it must print "first-frame WIDTHxHEIGHT" and end by itself with status 0.
#   check_first_frame.sh PROGRAM
set -uo pipefail
out=$(COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME=1 "$1")
status=$?
if ((status != 0)) || [[ ! $out =~ ^first-frame\ [0-9]+x[0-9]+$ ]]; then
    echo "the program ended with status $status and printed: $out" >&2
    exit 1
fi
