#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program needs on Debian 12, then configures and builds it.
#   scripts/setup.sh          packages to build and run componi; builds the
#                             program, its modules and what is installed with it
#   scripts/setup.sh --tests  also the packages the test suite uses; builds
#                             everything, the test suite included
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs (all processors
# this command may use, by default).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${COMPONI_BUILD_DIR:-$root/build}

packages=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev libcups2-dev sox
          librsvg2-bin fonts-liberation fonts-dejavu-core)
if [[ ${1:-} == --tests ]]; then
    packages+=(xvfb xdotool poppler-utils cups printer-driver-cups-pdf strace
               pulseaudio pulseaudio-utils)
    # A real X server's windows framed by a small window manager (openbox;
    # xprop tells when it is ready), with held keys sent through XTest.
    packages+=(openbox x11-utils)
    # The Debian package is built and checked: dpkg-shlibdeps (which needs
    # the file utility), the validators of the desktop entry and the
    # AppStream metadata, lintian, and man for the manual pages.
    packages+=(dpkg-dev file desktop-file-utils appstream lintian man-db)
    # The accessibility test: a private D-Bus session, the AT-SPI bus, a
    # window manager that activates windows, and the AT-SPI client library
    # for the system's Python.
    packages+=(dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi openbox x11-utils)
    # The screen reader, whose speech the tests read from speech-dispatcher's log.
    packages+=(orca speech-dispatcher)
    # The fuzz targets build with clang and its libFuzzer runtime; the
    # sources' layout is checked with clang-format.
    packages+=(clang libclang-rt-14-dev clang-format)
fi

# shellcheck source=install_packages.sh
source "$root/scripts/install_packages.sh"
install_missing_packages "${packages[@]}"

# Both commands configure the one build folder alike (the dev preset), so
# that switching between them rebuilds nothing. The test command adds the
# test suite to it and builds everything; the program alone builds only
# itself, its modules and the files installed with it, and on a fresh
# folder leaves the suite out, whose set-up needs the test packages.
configure=(cmake --preset dev -S "$root" -B "$build_dir")
targets=(--target componi_program)
if [[ ${1:-} == --tests ]]; then
    configure+=(-DCOMPONI_BUILD_TESTS=ON)
    targets=()
elif [[ ! -f $build_dir/CMakeCache.txt ]]; then
    configure+=(-DCOMPONI_BUILD_TESTS=OFF)
fi
"${configure[@]}"
cmake --build "$build_dir" "${targets[@]}" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
