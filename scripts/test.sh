#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite headless.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL set the number of build
# jobs and of tests run at once (all processors this command may use, by
# default).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${COMPONI_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests
export QT_QPA_PLATFORM=offscreen

# Two more builds from CMakePresets.json: the whole suite under AddressSanitizer
# and UBSan (build-asan), and a short fuzzing run of the levels-file and
# number readers built with clang (build-fuzz). They run before the main
# suite so that the last test summary printed is the main suite's; the first
# failure ends the command with a non-zero status.
run_checked_builds() (
    cd "$root"
    for preset in asan fuzz; do
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
        ctest --preset "$preset" --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --label-exclude orca
    done
)
run_checked_builds

# The tests with the screen reader Orca listening run in a pass of their
# own, one at a time. Orca itself now and then stops speaking for a minute or
# more on a loaded machine while the program goes on answering the bus (seen
# in two runs of four beside six busy processes, never on a quiet machine);
# such a test is run once more, and fails only when it fails twice. The
# pass's output shows each try.
ctest --test-dir "$build_dir" --output-on-failure --label-regex orca --repeat until-pass:2
ctest --test-dir "$build_dir" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --label-exclude orca
