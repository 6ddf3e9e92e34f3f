#!/usr/bin/env bash
# The desktop's keys on the real window, typed with xdotool: Ctrl+S asks the
# picture's name as the save button does and Enter answers "  SI" to the
# whole screen; Ctrl+Z takes back a stroke not yet stored; F11 switches to
# full screen and back as Alt+Enter does and types nothing into the text
# tool; Ctrl+P prints into the file PINTAVELOZ_LPT1 names; Ctrl+O opens the
# file chooser, where Enter on the pattern leaves it open and Escape closes
# it; Ctrl+Q asks the exit questions: Escape is
# CANCEL, then N and S leave with exit code 0.
# Usage: keys_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24
export PINTAVELOZ_LPT1="$WORK/impresora.prn"

start_pintaveloz "$program"
window="$WINDOW"

key() {
  xdotool key --window "$window" "$1"
  sleep 0.4
}
# The white pixels in a rectangle of the window: a letter the text tool drew.
white_in() {
  import -window "$window" "$WORK/shot.png" 2>/dev/null
  convert "$WORK/shot.png" -crop "$1" -fill black +opaque "#FFFFFF" -format '%[fx:maxima]' info:
}

click_screen "$window" 200 100               # a pencil stamp in white
wait_for_pixel "$window" 401 201 "#FFFFFF"
key ctrl+s                                   # the name field, as the save button asks it
key ctrl+BackSpace
xdotool type --window "$window" --delay 50 "casa"
key Return
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿PANTALLA COMPLETA?"
key Return                                   # "  SI": the whole picture
wait_for_pixel "$window" 20 620 "#00AA00"    # the panel is back
[ -s "$WORK/CASA.PCX" ] || { echo "Ctrl+S wrote no CASA.PCX"; ls -l "$WORK"; exit 1; }

click_screen "$window" 300 280               # a second stamp, not stored
wait_for_pixel "$window" 601 561 "#FFFFFF"
key ctrl+z
wait_for_pixel "$window" 601 561 "#000000"   # undone
wait_for_pixel "$window" 401 201 "#FFFFFF"   # the saved stamp stays

key ctrl+p                                   # printed as a click on the print button
for _ in $(seq 100); do [ -s "$PINTAVELOZ_LPT1" ] && break; sleep 0.05; done
[ -s "$PINTAVELOZ_LPT1" ] || { echo "Ctrl+P printed nothing"; exit 1; }
wait_for_pixel "$window" 20 620 "#00AA00"

key ctrl+o
wait_for_pixel "$window" 390 310 "#AAAAAA"   # the file chooser
key Return                                   # "  SI" on *.PCX: a pattern is never chosen
sleep 0.4
wait_for_pixel "$window" 390 310 "#AAAAAA"   # still open
key Escape                                   # CANCEL
wait_for_pixel "$window" 390 310 "#000000"   # closed over the canvas
wait_for_pixel "$window" 401 201 "#FFFFFF"   # the picture as it was

click_screen "$window" 170 445               # TEXTOS
click_screen "$window" 400 150               # the rectangle's first corner
click_screen "$window" 500 200               # held
click_screen "$window" 450 170               # confirmed: typing starts
key F11
key F11
key Return                                   # an empty line
[ "$(white_in 200x100+800+300)" = 0 ] || { echo "F11 typed a letter"; exit 1; }
key F11                                      # full screen with no window manager
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "1280x960" ] || { echo "window is $geometry: a window manager is at work"; exit 1; }
wait_for_pixel "$window" 20 620 "#00AA00"    # the panel stays in place
key F11

key ctrl+q
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿DESEA GRABAR EL DIBUJO?"
key Escape                                   # CANCEL
wait_for_pixel "$window" 400 540 "#000000"   # the box is gone, the program goes on
key ctrl+q
wait_for_pixel "$window" 400 540 "#FFFFFF"
key n                                        # NO: do not save
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿DESEA SALIR DE PINTAVELOZ?"
# SI: leave. The window may be gone before the key's release is sent.
xdotool key --window "$window" s 2>/dev/null || true
wait_for_exit >"$WORK/code"
code="$(cat "$WORK/code")"
[ "$code" = 0 ] || { echo "exit code $code"; cat "$WORK/out.log"; exit 1; }
echo "keys: passed"
