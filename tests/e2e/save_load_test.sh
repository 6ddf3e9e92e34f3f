#!/usr/bin/env bash
# Saving and loading as a user does it with the real mouse and keyboard: a
# stroke drawn, the save button, a typed name, Enter, SI for the whole
# picture; a new picture; the load button, the name typed in the chooser,
# SI, NO to saving the blank picture: the stroke is back. Then a second
# stroke, never saved, and SIGTERM with the exit question open: the program
# ends with 0 and RESCATE.PCX holds the picture, not the question's box.
# Usage: save_load_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# Types a text into the field being edited: Ctrl+Backspace empties it first.
type_name() {
  xdotool key --window "$1" ctrl+BackSpace
  sleep 0.1
  xdotool type --window "$1" --delay 50 "$2"
  xdotool key --window "$1" Return
  sleep 0.3
}

start_pintaveloz "$program"
window="$WINDOW"

click_screen "$window" 200 100               # a pencil stamp in white
wait_for_pixel "$window" 401 201 "#FFFFFF"

click_screen "$window" 25 380                # the save button: name the picture
type_name "$window" "casa"
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿PANTALLA COMPLETA?"
click_screen "$window" 240 320               # SI: the whole picture
wait_for_pixel "$window" 20 620 "#00AA00"    # the panel is back
[ -s "$WORK/CASA.PCX" ] || { echo "CASA.PCX was not written"; ls -l "$WORK"; exit 1; }
[ "$(head -c 1 "$WORK/CASA.PCX" | od -An -tu1 | tr -d ' ')" = 10 ] || { echo "not a PCX file"; exit 1; }

click_screen "$window" 125 385               # the exit button
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿DESEA GRABAR EL DIBUJO?"
click_screen "$window" 320 320               # NO
click_screen "$window" 320 320               # NO: a new picture
wait_for_pixel "$window" 401 201 "#000000"

click_screen "$window" 55 380                # the load button: the chooser
click_screen "$window" 350 170               # its name field
type_name "$window" "casa.pcx"
click_screen "$window" 480 240               # SI
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿DESEA GRABAR EL DIBUJO ACTUAL?"
click_screen "$window" 320 320               # NO
wait_for_pixel "$window" 401 201 "#FFFFFF"   # the stamp is back

click_screen "$window" 300 280               # a stroke the exit question will cover
wait_for_pixel "$window" 601 561 "#FFFFFF"
click_screen "$window" 125 385               # the exit question open over it
wait_for_pixel "$window" 400 540 "#FFFFFF"
kill -TERM "$PROGRAM_PID"
wait_for_exit >"$WORK/code"   # not in a subshell: only the shell that started it can wait
code="$(cat "$WORK/code")"
[ "$code" = 0 ] || { echo "SIGTERM ended the program with $code"; exit 1; }
[ -s "$WORK/RESCATE.PCX" ] || { echo "no rescue copy"; ls -l "$WORK"; cat "$WORK/out.log"; exit 1; }
grep -q RESCATE.PCX "$WORK/out.log" || { echo "the console does not say where the copy went"; cat "$WORK/out.log"; exit 1; }
# The rescue copy loads back with both strokes.
start_pintaveloz "$program"
window="$WINDOW"
click_screen "$window" 55 380                # the load button: CASA.PCX, RESCATE.PCX listed
click_screen "$window" 230 245               # the second file
click_screen "$window" 480 240               # SI
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿DESEA GRABAR EL DIBUJO ACTUAL?"
click_screen "$window" 320 320               # NO
wait_for_pixel "$window" 401 201 "#FFFFFF"
wait_for_pixel "$window" 601 561 "#FFFFFF"
wait_for_pixel "$window" 382 502 "#000000"   # where the box's frame was

echo "save and load: passed"
