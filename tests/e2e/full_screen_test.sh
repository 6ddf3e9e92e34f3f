#!/usr/bin/env bash
# Alt+Enter with no window manager to carry it out: the window keeps its
# size, and the picture must stay where the window really is, so that the
# lower tools can still be reached.
# Usage: full_screen_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

start_pintaveloz "$program"
window="$WINDOW"
xdotool key --window "$window" alt+Return
sleep 0.5
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "1280x960" ] || { echo "window is $geometry: a window manager is at work"; exit 1; }
wait_for_pixel "$window" 20 620 "#00AA00"    # the green panel, not shifted
wait_for_pixel "$window" 2 2 "#000000"       # the canvas from the corner
click_screen "$window" 80 415                # CUADROS, in the lower rows
click_screen "$window" 100 100               # the first corner
xdotool mousemove --window "$window" 401 301
wait_for_pixel "$window" 400 250 "#AAAAAA"   # the rubber band's right edge
xdotool key --window "$window" alt+Return    # and back
sleep 0.5
wait_for_pixel "$window" 20 620 "#00AA00"
echo "full screen: passed"
