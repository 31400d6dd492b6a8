#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with the screen reader Orca listening, on a private session
# of its own:
# - an X server with openbox, a private D-Bus session and the AT-SPI bus on
#   it (a11y_session.sh), the X server with a short key-repeat delay and a
#   fast repeat, as run_on_xvfb.sh;
# - speech-dispatcher with an output module that speaks nothing, logging
#   every message at log level 5, and Orca on it, speaking Italian, started
#   beside any other Orca of the user (orca_alone.py) and ended by its own
#   process number: a screen reader the user has on, or another test
#   session's, goes on speaking;
# - fresh home, configuration, data, cache and runtime folders.
# Once Orca has said that it is on, the command runs with Qt's accessibility
# on, the X platform, and SPEECH_LOG naming the file in which what Orca says
# is logged ("Queueing message |...|" lines) and ORCA_PID naming Orca's
# process. Its status is the script's.
#   run_orca.sh COMMAND [ARGUMENTS...]
# Exits 77 (skipped) only when the X server, a bus or Orca cannot start.
set -uo pipefail

# shellcheck source=a11y_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/a11y_session.sh"

for tool in Xvfb xdotool openbox dbus-daemon orca speech-dispatcher; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --tests installs it)"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi-bus-launcher is not installed"

scratch=$(mktemp -d)
start_a11y_session "$scratch" -ardelay 150 -arinterval 20
# speech-dispatcher is started by Orca, in a process group of its own; it
# writes its number under the runtime folder, which is the session's own.
stop_speech() {
    local pid_file=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    [[ -s $pid_file ]] && kill -TERM "$(cat "$pid_file")" 2>/dev/null
    stop_a11y_session
}
trap stop_speech EXIT
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$scratch/speech"
unset SPEECHD_ADDRESS

# What would be spoken goes into the log, nothing to a sound card. The
# output module is the generic one running `true` for every message:
# speech-dispatcher's dummy module plays a recorded warning through sox for
# each message instead, and Orca, which stops the speech at every new
# message, then waited on it for half a minute and more.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/silent.conf" <<CONF
GenericExecuteSynth "true"
AddVoice "en" "MALE1" "silent"
DefaultVoice "silent"
GenericLanguage "en" "english" "utf-8"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "$scratch/speech"
AddModule "silent" "sd_generic" "$XDG_CONFIG_HOME/speech-dispatcher/silent.conf"
DefaultModule silent
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
export SPEECH_LOG=$scratch/speech/speech-dispatcher.log

# ORCA_DEBUG_FILE, when set, names a file for Orca's own debugging log.
# ORCA_COMMAND, when set, starts Orca instead (orca_beside_desktop.sh starts
# one named as a desktop's).
orca_command=(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_alone.py" ${ORCA_DEBUG_FILE:+"$ORCA_DEBUG_FILE"})
[[ -n ${ORCA_COMMAND:-} ]] && read -ra orca_command <<<"$ORCA_COMMAND"
LANGUAGE=it "${orca_command[@]}" >"$scratch/orca.log" 2>&1 &
ORCA_PID=$!
started+=("$ORCA_PID")
export ORCA_PID
orca_on() { grep -q "Queueing message |.*Lettore.*schermo.*attivo" "$SPEECH_LOG"; }
# Orca starts in a few seconds; on a loaded machine, or under a sanitizer
# build beside other tests, it may take much longer.
if ! wait_until 600 orca_on; then
    show_log orca "$scratch/orca.log"
    show_log speech-dispatcher "$SPEECH_LOG"
    skip "Orca did not start speaking within 60 s"
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
"$@" || status=$?
if ((status != 0 && status != 77)); then
    show_log orca "$scratch/orca.log"
fi
exit "$status"
