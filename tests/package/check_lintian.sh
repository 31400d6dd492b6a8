#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package the build made as a distribution would.
#   check_lintian.sh lint PACKAGE_DIR CPACK_CONFIG
#       lintian on the package, and on the same package built again with
#       umask 077 (the folders must still be open to every user): no error
#       and no warning; the informational tags are printed
#   check_lintian.sh documents PACKAGE_DIR VERSION APP_ID
#       the manual pages render with man, in English and in Italian, without
#       a formatter warning; the changelog is the package's version; the
#       copyright file, the desktop entry and the AppStream metadata state
#       the licence and the Italian name
set -euo pipefail

mode=$1 package_dir=$2

# shellcheck source=find_package.sh
source "$(dirname "${BASH_SOURCE[0]}")/find_package.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Errors and warnings fail; informational and experimental tags are shown
# with the rest, so that the test output lists everything lintian says.
run_lintian() {
    echo "lintian $(basename "$1"):"
    local status=0
    lintian --fail-on error,warning --display-info --display-experimental --pedantic "$1" || status=$?
    ((status == 0)) || fail "lintian reports errors or warnings on $1 (status $status)"
}

check_lint() {
    local cpack_config=$3
    run_lintian "$deb"

    (umask 077 && cpack --config "$cpack_config" -B "$scratch/strict" >"$scratch/cpack.log" 2>&1) \
        || fail "cpack with umask 077 failed: $(cat "$scratch/cpack.log")"
    local strict=("$scratch"/strict/componi_*.deb)
    ((${#strict[@]} == 1)) || fail "cpack with umask 077 made no package"
    local closed
    closed=$(dpkg-deb -c "${strict[0]}" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }')
    [[ -z $closed ]] || fail "folders of the package built with umask 077 are not rwxr-xr-x: $closed"
    run_lintian "${strict[0]}"
}

# Renders a page as lintian does, failing on any formatter warning, and
# prints it.
render() {
    local warnings=$scratch/man-warnings
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" >"$scratch/page" 2>"$warnings" \
        || fail "man cannot render $1: $(cat "$warnings")"
    [[ ! -s $warnings ]] || fail "man warns on $1: $(cat "$warnings")"
    cat "$scratch/page"
}

# The page that man finds for a language in the unpacked tree, rendered; it
# must hold each of the given texts.
check_page() {
    local language=$1 expected_path=$2
    shift 2
    local path
    path=$(MANPATH=$root/usr/share/man man -L "$language" -w 6 componi) \
        || fail "man -L $language finds no componi(6)"
    [[ $path == "$root/$expected_path" ]] || fail "man -L $language finds $path, not $expected_path"
    gzip -t "$path" || fail "$expected_path is not gzip data"
    # The header's extra flags are 2 for the best compression.
    [[ $(od -An -tu1 -j8 -N1 "$path" | tr -d ' ') == 2 ]] \
        || fail "$expected_path is not compressed with gzip -9"
    local page
    page=$(render "$path")
    for text in "$@"; do
        grep -qF -- "$text" <<<"$page" || fail "$expected_path lacks '$text'"
    done
    echo "man -l $expected_path renders $(wc -l <<<"$page") lines"
}

check_documents() {
    local version=$3 app_id=$4
    root=$scratch/root
    dpkg-deb -x "$deb" "$root"

    check_page C usr/share/man/man6/componi.6.gz "COMPONI(6)" "NAME" "place-value exercises" "OPTIONS" \
        "componi.dat" "Esercizio_YYYY-MM-DD_hh-mm-ss.pdf" "Componi $version"
    check_page it usr/share/man/it/man6/componi.6.gz "COMPONI(6)" "NOME" "esercizi di composizione" \
        "OPZIONI" "componi.dat" "Il file dei livelli" "Scheda docenti_AAAA-MM-GG_hh-mm-ss.pdf" \
        "Componi $version"
    lexgrog "$root/usr/share/man/man6/componi.6.gz" >/dev/null || fail "lexgrog finds no whatis entry"

    local doc=$root/usr/share/doc/componi
    gzip -dc "$doc/changelog.gz" >"$scratch/changelog" || fail "changelog.gz is not gzip data"
    local latest
    latest=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
    [[ $latest == "$version" ]] || fail "the changelog's latest entry is $latest, not $version"

    local copyright=$doc/copyright
    local format=https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
    head -1 "$copyright" | grep -qxF "Format: $format" \
        || fail "the copyright file is not in the machine-readable format"
    grep -qx 'License: GPL-3.0-or-later' "$copyright" || fail "the copyright file names no GPL-3.0-or-later"
    grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" \
        || fail "the copyright file does not refer to the system's GPL-3"
    [[ -f /usr/share/common-licenses/GPL-3 ]] || fail "this system has no /usr/share/common-licenses/GPL-3"

    local desktop=$root/usr/share/applications/$app_id.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
    for line in 'Name[it]=Componi' 'Comment[it]=Componi numeri e misure dalle loro parti'; do
        grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
    done
    grep -Eqx 'Categories=Education;(.+;)?' "$desktop" || fail "the desktop entry is not in Education"

    local metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"
    grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
        || fail "the metadata declares no project_license GPL-3.0-or-later"
    grep -qF '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" \
        || fail "the metadata declares no metadata_license"
}

case $mode in
lint) check_lint "$@" ;;
documents) check_documents "$@" ;;
*) fail "unknown mode $mode" ;;
esac
echo "PASS: $mode of $(basename "$deb")"
