#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts componi. The levels file
# componi.dat is kept in the folder this command is started from.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
exec "${COMPONI_BUILD_DIR:-$root/build}/src/app/componi" "$@"
