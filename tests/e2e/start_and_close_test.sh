#!/usr/bin/env bash
# The real window appears at twice the size with the black canvas above the
# green panel; closing it asks the exit questions, and NO then SI end the
# program with exit code 0.
# Usage: start_and_close_test.sh PINTAVELOZ CLOSE_WINDOW
set -euo pipefail
program="$1"
close_window="$2"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

start_pintaveloz "$program"
window="$WINDOW"
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "1280x960" ] || { echo "window is $geometry, not 1280x960"; exit 1; }

read -r width height < <(convert "$WORK/shot.png" -format '%w %h\n' info:)
[ "$width" = 1280 ] && [ "$height" = 960 ] || { echo "screenshot is ${width}x${height}"; exit 1; }
canvas="$(convert "$WORK/shot.png" -crop 1280x600+0+0 -format '%[fx:maxima]' info:)"
[ "$canvas" = 0 ] || { echo "the canvas is not black"; exit 1; }

"$close_window" "$window"
wait_for_pixel "$window" 400 540 "#FFFFFF"  # the message box
click_screen "$window" 320 320   # NO: do not save
click_screen "$window" 240 320   # SI: leave
code="$(wait_for_exit)"
[ "$code" = 0 ] || { echo "exit code $code"; cat "$WORK/out.log"; exit 1; }
echo "start and close: passed"
