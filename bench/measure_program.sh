#!/usr/bin/env bash
# Runs the real PINTAVELOZ under Xvfb and prints its first-window time, idle
# CPU, CPU while the pointer moves over the canvas and peak memory.
# Usage: bench/measure_program.sh [BUILD_FOLDER]
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/e2e/xvfb_session.sh"
start_xvfb 1600x1200x24
cd "$WORK"
"$build/bench/program_probe" "$build/program/pintaveloz"
