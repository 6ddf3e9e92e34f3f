#!/usr/bin/env bash
# CAPTURIX with the real window: capturix installed from the terminal, a
# box drawn, Shift+Print Screen pressed in the window; pant1.PCX appears in
# the painter's folder and shows the same pixels as the window.
# Usage: capturix_test.sh PINTAVELOZ (capturix is built beside it)
set -euo pipefail
program="$(realpath "$1")"
capturix="$(dirname "$program")/capturix"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

DAEMON_PID=""
stop_all() {
  [ -n "$DAEMON_PID" ] && kill "$DAEMON_PID" 2>/dev/null || true
  stop_xvfb
}
trap stop_all EXIT

export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
banner="$("$capturix")"
[ "$banner" = "CAPTURIX instalado: Mayús+Impr Pant graba la pantalla en pantN.PCX" ] ||
  { echo "banner: $banner"; exit 1; }
vector="$(readlink "$XDG_RUNTIME_DIR/pintaveloz/int5")"
DAEMON_PID="${vector#handler.}"
kill -0 "$DAEMON_PID" || { echo "capturix is not resident"; exit 1; }

start_pintaveloz "$program"
window="$WINDOW"
click_screen "$window" 80 415    # CUADROS
click_screen "$window" 100 100   # first corner
click_screen "$window" 200 150   # second corner: held
click_screen "$window" 300 250   # third click: drawn
wait_for_pixel "$window" 300 200 "#FFFFFF"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key shift+Print
for _ in $(seq 1 100); do
  [ -f "$WORK/pant1.PCX" ] && break
  sleep 0.05
done
[ -f "$WORK/pant1.PCX" ] || { echo "no pant1.PCX in the painter's folder"; exit 1; }

# The file's pixels against the window's, at the window's half size.
import -window "$window" "$WORK/shot.png"
convert "$WORK/shot.png" -sample 50% "$WORK/screen.png"
convert "$WORK/pant1.PCX" "$WORK/grab.png"
size="$(identify -format '%wx%h' "$WORK/grab.png")"
[ "$size" = "640x480" ] || { echo "the grab is $size"; exit 1; }
differ="$(compare -metric AE "$WORK/screen.png" "$WORK/grab.png" null: 2>&1 || true)"
[ "$differ" = "0" ] || { echo "$differ pixels differ between the window and pant1.PCX"; exit 1; }
echo "capturix: passed"
