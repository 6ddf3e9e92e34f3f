#!/usr/bin/env bash
# The real mouse draws a rubber band: CUADROS, a click on the canvas, and
# the outline follows the pointer in XOR grey.
# Usage: rubber_band_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

start_pintaveloz "$program"
window="$WINDOW"
click_screen "$window" 80 415               # CUADROS
click_screen "$window" 100 100              # the first corner
xdotool mousemove --window "$window" 401 301
wait_for_pixel "$window" 400 250 "#AAAAAA"  # the right edge at (200, 125)
wait_for_pixel "$window" 300 200 "#AAAAAA"  # the top edge at (150, 100)
pixel="$(pixel_at "$WORK/shot.png" 300 250)"
[ "$pixel" = "#000000" ] || { echo "inside the outline is $pixel"; exit 1; }
echo "rubber band: passed"
