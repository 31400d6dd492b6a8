#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package the build made, unpacked into a temporary root
# with dpkg-deb -x, as it would lie on a pupil's computer.
#   check_deb.sh contents PACKAGE_DIR VERSION APP_ID
#       the control data, the program with its chime and its modules, the
#       link in bin, the desktop entry, the AppStream metadata and the icons
#   check_deb.sh start PACKAGE_DIR VERSION APP_ID
#       starts the unpacked program offscreen in an empty working folder:
#       it must write its levels file componi.dat (the start window does so
#       when it loads), stay up, and end only by the SIGTERM sent to it;
#       then on an X server of its own, where two clicks open the printer
#       window, for which it must load its printing module from beside it,
#       and where it opens that window without the module too
set -euo pipefail

mode=$1 package_dir=$2 version=$3 app_id=$4
icon_sizes=(16 22 24 32 48 64 128 256)
# The chime and the printers, opened by the program on first use; it links
# none of the libraries they need.
modules=(componi_sound.so componi_printing.so)
not_linked='libQt6Multimedia|libQt6PrintSupport|libcups|libpulse'

# shellcheck source=find_package.sh
source "$(dirname "${BASH_SOURCE[0]}")/find_package.sh"
# shellcheck source=../../scripts/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_server.sh"

scratch=$(mktemp -d)
program_pid= xvfb_pid=
cleanup() {
    if [[ -n $program_pid ]]; then kill -KILL "$program_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# The program as the desktop starts it: through the link in bin, which must
# lead to the binary in lib/componi with the chime beside it.
check_program_layout() {
    [[ -L $root/usr/bin/componi ]] || fail "usr/bin/componi is not a link"
    [[ $(readlink "$root/usr/bin/componi") == ../lib/componi/componi ]] \
        || fail "usr/bin/componi points to $(readlink "$root/usr/bin/componi")"
    program=$(readlink -f "$root/usr/bin/componi")
    [[ $program == "$root/usr/lib/componi/componi" && -x $program ]] \
        || fail "usr/bin/componi does not lead to an executable usr/lib/componi/componi"
    [[ $(head -c 4 "$program" | od -An -c | tr -d ' ') == 177ELF ]] || fail "the program is not an ELF binary"
    local chime
    chime=$(dirname "$program")/positivo.wav
    [[ -f $chime ]] || fail "positivo.wav is not beside the program"
    [[ $(head -c 4 "$chime") == RIFF && $(tail -c +9 "$chime" | head -c 4) == WAVE ]] \
        || fail "positivo.wav is not a wave file"
    local module
    for module in "${modules[@]}"; do
        [[ -f $(dirname "$program")/modules/$module ]] || fail "$module is not in the modules folder beside the program"
    done
}

field() { dpkg-deb --field "$deb" "$1"; }

check_control() {
    [[ $(field Package) == componi ]] || fail "package name is '$(field Package)'"
    [[ $(field Version) == "$version" ]] || fail "package version is '$(field Version)', not $version"
    local depends
    depends=$(field Depends)
    # The fonts are named by hand; libqt6widgets6 and libc6 can only come
    # from dpkg-shlibdeps reading the binary.
    # libqt6widgets6 and libc6 can only come from dpkg-shlibdeps reading the
    # binary, the sound and print libraries from it reading the modules.
    for dependency in fonts-liberation fonts-dejavu-core libqt6widgets6 libc6 \
        libqt6multimedia6 libqt6printsupport6 libcups2; do
        grep -Eq "(^|, )$dependency( |,|\$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
    done
    local file
    for file in componi "${modules[@]/#/modules/}"; do
        if ldd "$root/usr/lib/componi/$file" | grep -q 'not found'; then
            fail "libraries of $file are missing: $(ldd "$root/usr/lib/componi/$file" | grep 'not found')"
        fi
    done
    local linked
    linked=$(readelf -d "$root/usr/lib/componi/componi" | grep NEEDED) || fail "readelf cannot read the program"
    if grep -Eq "$not_linked" <<<"$linked"; then
        fail "the program links what its modules are for: $(grep -E "$not_linked" <<<"$linked")"
    fi
}

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }

check_desktop_integration() {
    local desktop=$root/usr/share/applications/$app_id.desktop
    [[ -f $desktop ]] || fail "no desktop entry $app_id.desktop"
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
    grep -qx 'Exec=componi' "$desktop" || fail "the desktop entry does not start componi"
    grep -qx 'Icon=componi' "$desktop" || fail "the desktop entry does not name the icon componi"

    local icons=$root/usr/share/icons/hicolor
    grep -q '<svg' "$icons/scalable/apps/componi.svg" || fail "no scalable icon"
    for size in "${icon_sizes[@]}"; do
        local png=$icons/${size}x${size}/apps/componi.png
        [[ -f $png ]] || fail "no icon of $size pixels"
        [[ $(png_size "$png") == "${size}x${size}" ]] || fail "the $size-pixel icon is $(png_size "$png")"
    done

    # validate-tree also checks that the desktop entry the metadata
    # launches is there.
    appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed metadata"
    grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" \
        || fail "the AppStream metadata has no release $version"
}

# Fails with the status of the program, which has ended by itself.
fail_ended() {
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    fail "the program ended by itself with status $status $1"
}

# Waits up to 30 s for the levels file; the program must not end meanwhile.
wait_for_levels_file() {
    for _ in $(seq 300); do
        [[ -f $1/componi.dat ]] && return 0
        kill -0 "$program_pid" 2>/dev/null || fail_ended "before writing componi.dat"
        sleep 0.1
    done
    fail "the program wrote no componi.dat in its working folder within 30 s"
}

check_start() {
    local work=$scratch/work runtime=$scratch/runtime
    mkdir "$work" "$runtime"
    chmod 700 "$runtime"
    (
        cd "$work"
        export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime HOME=$work
        exec "$root/usr/bin/componi"
    ) &
    program_pid=$!
    wait_for_levels_file "$work"
    [[ ! -e $root/usr/lib/componi/componi.dat ]] || fail "componi.dat was written beside the program"

    # Still up a moment later, with its window's timers running.
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail_ended "after writing componi.dat"
    kill -TERM "$program_pid"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    ((status == 128 + 15)) || fail "the program ended with status $status on SIGTERM (a crash or an abort?)"
}

# The one shown window of the program that is none of the windows given,
# waited for up to 10 s.
program_window() {
    local window
    for _ in $(seq 100); do
        for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
            [[ " $* " != *" $window "* ]] && { echo "$window"; return 0; }
        done
        kill -0 "$program_pid" 2>/dev/null || fail_ended "before showing its window"
        sleep 0.1
    done
    fail "the program showed no new window within 10 s"
}

# The first entry of a window's menu bar, clicked.
click_first_menu_entry() {
    xdotool mousemove --window "$1" 30 10 click 1
}

module_mapped() { grep -q " $root/usr/lib/componi/modules/$1\$" "/proc/$program_pid/maps"; }

# Starts the unpacked program on the X server in a working folder of its
# own and opens its printer window, the first use of the printers: the
# start window's "Stampa schede", then the worksheet window's "Impostazione
# stampante". The program must still be up with that window shown.
open_printer_window() {
    local work runtime
    work=$(mktemp -d "$scratch/work-XXXXXX") runtime=$(mktemp -d "$scratch/runtime-XXXXXX")
    (
        cd "$work"
        export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime HOME=$work CUPS_SERVER=/nonexistent/cups.sock
        exec "$root/usr/bin/componi"
    ) &
    program_pid=$!
    local start worksheet
    start=$(program_window)
    module_mapped componi_printing.so && fail "the printing module was loaded at start"
    click_first_menu_entry "$start"
    worksheet=$(program_window "$start")
    click_first_menu_entry "$worksheet"
    program_window "$start" "$worksheet" >/dev/null
}

stop_program() {
    kill -TERM "$program_pid"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    ((status == 128 + 15)) || fail "the program ended with status $status on SIGTERM (a crash or an abort?) $1"
}

# The printing module is opened from beside the program at the first
# printer call; without it the program has no printer and goes on.
check_modules_found() {
    start_x_server "$scratch" || fail "Xvfb named no display within 10 s: $(cat "$scratch/xvfb.log")"
    open_printer_window
    module_mapped componi_printing.so || fail "the program did not load componi_printing.so from beside it"
    module_mapped componi_sound.so && fail "the sound module was loaded before any chime"
    stop_program "with its printer window open"

    rm "$root/usr/lib/componi/modules/componi_printing.so"
    open_printer_window
    sleep 0.5
    kill -0 "$program_pid" 2>/dev/null || fail_ended "with its printer window open and no printing module"
    stop_program "with its printer window open and no printing module"
}

case $mode in
contents)
    check_program_layout
    check_control
    check_desktop_integration
    ;;
start)
    check_program_layout
    check_start
    check_modules_found
    ;;
*) fail "unknown mode $mode" ;;
esac
echo "PASS: $mode of $(basename "$deb")"
