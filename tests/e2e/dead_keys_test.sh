#!/usr/bin/env bash
# Letters composed with dead keys on a Spanish keyboard reach the program:
# right after the window appears, the first keys it ever gets are
# dead_acute a, dead_acute e, dead_tilde n (and ¿, a key of its own) typed
# into the text tool; that line must show exactly the ink of "áéñ¿" typed
# as plain letters, and more than "aen?". Then the name field of the save
# dialog: dead_tilde n, u names the file ñU.PCX. Catches composed letters
# lost while the desktop's input method is not open yet, a dead key typed
# as an accent of its own, and an accent dropped.
# Usage: dead_keys_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
command -v setxkbmap >/dev/null || { echo "setxkbmap not installed (x11-xkb-utils)"; exit 77; }
start_xvfb 1600x1200x24
# The layout a Spanish user's desktop has, with its dead keys.
setxkbmap -layout es

# The ink of the white letters in a window area (x, y, w, h in window
# pixels), cropped to its bounding box into FILE; prints "width height".
ink() {
  convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -fill black +opaque "#FFFFFF" \
    -trim +repage "$5"
  identify -format "%w %h" "$5"
}

# TEXTOS, the rectangle (x, y)-(x + 100, y + 50), confirmed: the entry
# starts.
open_entry() {
  click_screen "$window" 170 445
  click_screen "$window" "$1" "$2"
  click_screen "$window" $(( $1 + 100 )) $(( $2 + 50 ))
  click_screen "$window" 10 10
}

# Straight after the window appears, without waiting for the panel: the
# clicks wait in the queue like the keys after them.
cd "$WORK"
"$program" >"$WORK/out.log" 2>&1 &
PROGRAM_PID=$!
window="$(wait_for_window)" || { report_program; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true

open_entry 100 30
xdotool key --delay 80 dead_acute a dead_acute e dead_tilde n questiondown
sleep 0.2
xdotool key Return
sleep 0.5
open_entry 100 130
xdotool type --delay 80 "áéñ¿"
sleep 0.2
xdotool key Return
sleep 0.5
open_entry 100 230
xdotool type --delay 80 "aen?"
sleep 0.2
xdotool key Return
sleep 0.5

import -window "$window" "$WORK/shot.png"
# Accents reach about 20 rows above a line's top, descenders about 30 below
# its baseline 45 rows lower: each line's band of 100 rows, in window pixels.
read -r dead_w dead_h <<<"$(ink 180 10 900 200 "$WORK/dead.png")"
read -r typed_w typed_h <<<"$(ink 180 210 900 200 "$WORK/typed.png")"
read -r plain_w plain_h <<<"$(ink 180 410 900 200 "$WORK/plain.png")"
echo "dead keys: ${dead_w} x ${dead_h}, áéñ¿: ${typed_w} x ${typed_h}, aen?: ${plain_w} x ${plain_h}"
[ "$plain_h" -gt 40 ] || { echo "the plain line was not typed"; exit 1; }
[ "$typed_h" -gt $(( plain_h + 10 )) ] || { echo "áéñ¿ typed as letters lost their accents"; exit 1; }
[ "$dead_w" = "$typed_w" ] && [ "$dead_h" = "$typed_h" ] ||
  { echo "the letters composed with dead keys are not áéñ¿"; exit 1; }
differing="$(compare -metric AE "$WORK/dead.png" "$WORK/typed.png" null: 2>&1 || true)"
[ "$differing" = 0 ] || { echo "the composed line differs from áéñ¿ in $differing pixels"; exit 1; }

# The name field: the save button, dead_tilde n, u, Enter, SI for the whole
# picture.
click_screen "$window" 25 380
xdotool key --delay 80 ctrl+BackSpace dead_tilde n u Return
sleep 0.3
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿PANTALLA COMPLETA?"
click_screen "$window" 240 320
wait_for_pixel "$window" 20 620 "#00AA00"    # the panel is back
# Upper case is for the plain letters of a name: ñU.PCX.
[ -s "$WORK/ñU.PCX" ] || { echo "ñU.PCX was not written"; ls "$WORK"; exit 1; }
echo "dead keys: passed"
