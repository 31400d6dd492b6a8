#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program with the set-up script and the test packages (the
# benchmarks use Xvfb and a print scheduler of their own), then builds and
# runs the benchmarks of bench/ (not part of the test suite) on the offscreen
# platform, then on an X server of its own framed by openbox: the start-up
# once more, and the key-to-pixels benchmark, which sends keys through XTest
# and sees the windows draw through XDamage (its build packages are
# installed here).
# Each prints its figures, prefixed "BENCH", beside a baseline measured in
# the same run; a summary of all of them ends the output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${COMPONI_BUILD_DIR:-$root/build}
# shellcheck source=install_packages.sh
source "$root/scripts/install_packages.sh"
install_missing_packages libxtst-dev libxdamage-dev
"$root/scripts/setup.sh" --tests
cmake --build "$build_dir" --target benchmarks --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

scratch=$(mktemp -d)
xvfb_pid='' wm_pid=''
cleanup() {
    if [[ -n $wm_pid ]]; then kill -TERM "$wm_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
log=$scratch/log
for bench in bench_startup bench_first_use bench_keypad bench_series_memory bench_rescale bench_worksheet_print; do
    "$build_dir/bench/$bench" | tee -a "$log"
done
# The worksheet once more with a print scheduler of the benchmark's own.
COMPONI_BENCH_SCHEDULER=1 "$build_dir/bench/bench_worksheet_print" | tee -a "$log"

# shellcheck source=x_server.sh
source "$root/scripts/x_server.sh"
start_x_server "$scratch" || { echo "Xvfb named no display:" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
HOME=$scratch openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
QT_QPA_PLATFORM=xcb "$build_dir/bench/bench_startup" | tee -a "$log"
"$build_dir/bench/bench_key_to_pixels" | tee -a "$log"

echo
echo "Summary:"
grep '^BENCH ' "$log" | sed 's/^BENCH /  /'
