#!/usr/bin/env bash
# A file dropped on the real window, as a file manager drops it (XDND, with
# drop_file): the save question first, as for the load button; NO, and the
# picture saved before is back. A dropped file that is no picture of ours
# says "FORMATO INCORRECTO" over the picture, which stays.
# Usage: drop_test.sh PINTAVELOZ CLOSE_WINDOW
set -euo pipefail
program="$1"
drop_file="$(dirname "$2")/drop_file"
[ -x "$drop_file" ] || { echo "no drop_file beside close_window: skipped"; exit 77; }
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

start_pintaveloz "$program"
window="$WINDOW"

key() {
  xdotool key --window "$window" "$1"
  sleep 0.4
}

click_screen "$window" 200 100               # a pencil stamp in white
wait_for_pixel "$window" 401 201 "#FFFFFF"
key ctrl+s                                   # saved as CASA.PCX
key ctrl+BackSpace
xdotool type --window "$window" --delay 50 "casa"
key Return
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿PANTALLA COMPLETA?"
key Return
wait_for_pixel "$window" 20 620 "#00AA00"
[ -s "$WORK/CASA.PCX" ] || { echo "CASA.PCX was not written"; exit 1; }
click_screen "$window" 125 385               # the exit button
wait_for_pixel "$window" 400 540 "#FFFFFF"
click_screen "$window" 320 320               # NO
click_screen "$window" 320 320               # NO: a new picture
wait_for_pixel "$window" 401 201 "#000000"

"$drop_file" "$window" "file://$WORK/CASA.PCX"
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿DESEA GRABAR EL DIBUJO ACTUAL?"
[ "$(pixel_at "$WORK/shot.png" 401 201)" = "#000000" ] || { echo "loaded before the answer"; exit 1; }
click_screen "$window" 320 320               # NO
wait_for_pixel "$window" 401 201 "#FFFFFF"   # the stamp is back
xdotool search --name 'CASA.PCX' >/dev/null || { echo "the title does not name CASA.PCX"; exit 1; }

printf 'no es un dibujo\n' >"$WORK/nota.pcx"
"$drop_file" "$window" "file://$WORK/nota.pcx"
wait_for_pixel "$window" 400 540 "#FFFFFF"   # the save question
click_screen "$window" 320 320               # NO
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "FORMATO INCORRECTO" over the picture
# A box of SI alone (white where NO would be), whose line reaches the 18th
# letter of "FORMATO INCORRECTO" ("IMPOSIBLE CARGAR" ends two letters sooner).
[ "$(pixel_at "$WORK/shot.png" 641 641)" = "#FFFFFF" ] || { echo "not a one-button box"; exit 1; }
ink="$(convert "$WORK/shot.png" -crop 24x16+674+540 -format '%[fx:minima]' info:)"
[ "$ink" = 0 ] || { echo "the message is not FORMATO INCORRECTO"; exit 1; }
click_screen "$window" 240 320               # SI
wait_for_pixel "$window" 20 620 "#00AA00"
wait_for_pixel "$window" 401 201 "#FFFFFF"   # the picture stays
echo "drop: passed"
