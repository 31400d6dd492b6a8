#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the chime of a right answer: two soft notes a fifth apart, a short
# C6 and a G6 that fades out, mono 16-bit PCM, the wave format the
# program's sound player loads.
#   scripts/make_chime.sh OUTPUT.wav
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n -r 22050 -c 1 -b 16 "$work/c6.wav" synth 0.15 sine 1046.5 fade l 0.005 0.15 0.12 gain -n -6
sox -n -r 22050 -c 1 -b 16 "$work/g6.wav" synth 0.45 sine 1568 fade l 0.005 0.45 0.38 gain -n -6
sox "$work/c6.wav" "$work/g6.wav" -b 16 "$out"
