#!/usr/bin/env bash
# Without a display there is no pointer: the program says so in the text
# console and ends with exit code 1. It runs as a user would start it, with
# no display and no video driver named; SDL's own fallback to a driver that
# shows nothing must not leave it running where nobody sees it.
# Usage: no_display_test.sh PINTAVELOZ
set -uo pipefail
# A user's session has its runtime folder, where a Wayland client looks.
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$runtime}"
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -s KILL 10 "$1" 2>&1)"
code=$?
[ "$code" = 1 ] || { echo "exit code $code, not 1"; echo "$out"; exit 1; }
[ "$out" = "Ratón no presente" ] || { echo "printed: $out"; exit 1; }
echo "no display: passed"
