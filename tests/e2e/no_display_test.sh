#!/usr/bin/env bash
# Without a display there is no pointer: the program says so in the text
# console and ends with exit code 1.
# Usage: no_display_test.sh PINTAVELOZ
set -uo pipefail
out="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$1" 2>&1)"
code=$?
[ "$code" = 1 ] || { echo "exit code $code, not 1"; exit 1; }
[ "$out" = "Ratón no presente" ] || { echo "printed: $out"; exit 1; }
echo "no display: passed"
