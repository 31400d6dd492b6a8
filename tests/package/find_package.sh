# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package checks once they have set package_dir: fail, and
# the one package the build made there, as deb.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

shopt -s nullglob
debs=("$package_dir"/componi_*.deb)
((${#debs[@]} == 1)) || fail "expected one componi_*.deb in $package_dir, found ${#debs[@]}"
deb=${debs[0]}
