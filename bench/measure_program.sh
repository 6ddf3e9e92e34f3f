#!/usr/bin/env bash
# Runs the real PINTAVELOZ under Xvfb and prints its first-window time, idle
# CPU, CPU while the pointer moves over the canvas, CPU while a button is
# held still (on the canvas, and on a panel button that does nothing) and
# peak resident memory.
# Targets: idle and 200 pointer moves in 4 s at most 1 % of a core, a held
# button at most 5 %.
# Usage: bench/measure_program.sh [BUILD_FOLDER]
set -euo pipefail
# The build folder is named from where the script was started; the probe
# runs in a temporary folder.
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/e2e/xvfb_session.sh"
start_xvfb 1600x1200x24
cd "$WORK"
"$build/bench/program_probe" "$build/program/pintaveloz"
