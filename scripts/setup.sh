#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program needs on Debian 12, then configures and builds it.
#   scripts/setup.sh          packages to build and run componi
#   scripts/setup.sh --tests  also the packages the test suite uses
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${COMPONI_BUILD_DIR:-$root/build}

packages=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev libcups2-dev sox
          librsvg2-bin fonts-liberation fonts-dejavu-core)
if [[ ${1:-} == --tests ]]; then
    packages+=(xvfb xdotool poppler-utils cups printer-driver-cups-pdf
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
    # The screen reader, whose speech the tests read from its dummy output.
    packages+=(orca speech-dispatcher)
    # The fuzz targets build with clang and its libFuzzer runtime; the
    # sources' layout is checked with clang-format.
    packages+=(clang libclang-rt-14-dev clang-format)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    if ((EUID == 0)); then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

werror=OFF
[[ ${CI:-} == true || ${1:-} == --tests ]] && werror=ON
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOMPONI_WERROR=$werror
cmake --build "$build_dir" --parallel "$(nproc)"
