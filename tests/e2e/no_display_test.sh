#!/usr/bin/env bash
# Without a display there is no pointer: the program says so in the text
# console and ends with exit code 1; a display that is named but will not
# open is said to be so instead. It runs as a user would start it, with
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

# A display that is named but does not open is no missing mouse: standard
# error says which display would not open, and why. No X server listens on
# so high a display number.
err="$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:65000 timeout -s KILL 10 "$1" 2>&1 >/dev/null)"
code=$?
[ "$code" = 1 ] || { echo "a display that does not open: exit code $code, not 1"; echo "$err"; exit 1; }
case "$err" in
  *"No se puede abrir la pantalla :65000: "?*) ;;
  *) echo "a display that does not open printed: $err"; exit 1 ;;
esac
case "$err" in
  *"Ratón no presente"*) echo "a display that does not open claims no mouse"; exit 1 ;;
esac
echo "no display: passed"
