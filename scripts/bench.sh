#!/usr/bin/env bash
# Builds the program with the set-up script, then builds and runs the
# benchmarks of bench/ (not part of the test suite) on the offscreen
# platform. Each prints its figures, prefixed "BENCH", beside a baseline
# measured in the same run; a summary of all of them ends the output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${COMPONI_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
cmake --build "$build_dir" --target benchmarks --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for bench in bench_startup bench_keypad bench_rescale bench_worksheet_print; do
    "$build_dir/bench/$bench" | tee -a "$log"
done
echo
echo "Summary:"
grep '^BENCH ' "$log" | sed 's/^BENCH /  /'
