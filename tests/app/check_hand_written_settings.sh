#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program (with the first-frame hook of the start-up benchmark,
# so that it ends by itself) in a folder holding a settings file written by
# hand with slips, a hidden file that a killed save left, and files that
# only look like one: the program starts, tells of each slip in one line on
# standard error, leaves the settings file byte for byte as it was, and
# removes the killed save's file alone.
#   check_hand_written_settings.sh PROGRAM
set -uo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
printf '; Impostazioni della classe 3B\r\n[opzioni]\r\n; il suono resta acceso\r\nSuono = "SI" ; per la verifica\r\nvolume_registro=7\r\ncolori=contrasto\r\nlettere=grandi\r\n; per l'"'"'alunna Mar\xeda\r\n' >componi.ini
cp componi.ini teacher.ini
echo ' 3  2 ' >componi.dat
echo 'lasciato' >.componi.ini.tmp-Ab12Cd
echo 'altro' >.componi.ini.tmp-Ab12
echo 'altro' >componi.ini.Ab12Cd

COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME=1 "$1" >out 2>err
status=$?
fail() {
    echo "$1" >&2
    echo "standard error:" >&2
    cat err >&2
    exit 1
}
((status == 0)) || fail "the program ended with status $status"
grep -q '^first-frame ' out || fail "the program did not show its start window"
expected="componi: componi.ini, riga 5: \"volume_registro\" non è una scelta di questo programma: la riga resta com'è e non conta
componi: componi.ini, riga 7: \"grandi\" non è un valore di lettere (si scrive normali o maiuscole): la riga resta com'è e non conta"
[[ $(grep '^componi: ' err) == "$expected" ]] || fail "the notes are not the two expected"
cmp -s componi.ini teacher.ini || fail "the settings file was changed"
[[ $(cat componi.dat) == ' 3  2 ' ]] || fail "the levels file was changed"
left=$(find . -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[[ $left == '.componi.ini.tmp-Ab12 componi.dat componi.ini componi.ini.Ab12Cd err out teacher.ini ' ]] \
    || fail "the folder holds: $left"
