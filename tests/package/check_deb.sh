#!/usr/bin/env bash
# Checks the Debian package the build made, unpacked into a temporary root
# with dpkg-deb -x, as it would lie on a pupil's computer.
#   check_deb.sh contents PACKAGE_DIR VERSION APP_ID
#       the control data, the program with its chime, the link in bin, the
#       desktop entry, the AppStream metadata and the icons
#   check_deb.sh start PACKAGE_DIR VERSION APP_ID
#       starts the unpacked program offscreen in an empty working folder:
#       it must write its levels file componi.dat (the start window does so
#       when it loads), stay up, and end only by the SIGTERM sent to it
set -euo pipefail

mode=$1 package_dir=$2 version=$3 app_id=$4
icon_sizes=(16 22 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

shopt -s nullglob
debs=("$package_dir"/componi_*.deb)
((${#debs[@]} == 1)) || fail "expected one componi_*.deb in $package_dir, found ${#debs[@]}"
deb=${debs[0]}

scratch=$(mktemp -d)
program_pid=
cleanup() {
    if [[ -n $program_pid ]]; then kill -KILL "$program_pid" 2>/dev/null || true; fi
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
}

field() { dpkg-deb --field "$deb" "$1"; }

check_control() {
    [[ $(field Package) == componi ]] || fail "package name is '$(field Package)'"
    [[ $(field Version) == "$version" ]] || fail "package version is '$(field Version)', not $version"
    local depends
    depends=$(field Depends)
    # The fonts are named by hand; libqt6widgets6 and libc6 can only come
    # from dpkg-shlibdeps reading the binary.
    for dependency in fonts-liberation fonts-dejavu-core libqt6widgets6 libc6; do
        grep -Eq "(^|, )$dependency( |,|\$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
    done
    if ldd "$root/usr/lib/componi/componi" | grep -q 'not found'; then
        fail "libraries of the program are missing: $(ldd "$root/usr/lib/componi/componi" | grep 'not found')"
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

case $mode in
contents)
    check_program_layout
    check_control
    check_desktop_integration
    ;;
start)
    check_program_layout
    check_start
    ;;
*) fail "unknown mode $mode" ;;
esac
echo "PASS: $mode of $(basename "$deb")"
