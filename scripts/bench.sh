#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program with the set-up script and the test packages (the
# benchmarks use Xvfb and a print scheduler of their own), then builds and
# runs the benchmarks of bench/ (not part of the test suite) on the offscreen
# platform, and the start-up once more on an X server of its own.
# Each prints its figures, prefixed "BENCH", beside a baseline measured in
# the same run; a summary of all of them ends the output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${COMPONI_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests
cmake --build "$build_dir" --target benchmarks --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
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
QT_QPA_PLATFORM=xcb "$build_dir/bench/bench_startup" | tee -a "$log"

echo
echo "Summary:"
grep '^BENCH ' "$log" | sed 's/^BENCH /  /'
