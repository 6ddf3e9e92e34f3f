#!/usr/bin/env bash
# The real mouse draws with three tools: a box outline with CUADROS, its
# inside filled in red with RELLENO (red picked as the background colour
# with the right button), and a circle with CIRCULOS; nothing of the
# rubber bands stays behind.
# Usage: draw_shapes_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# A right click at a point of the 640 x 480 screen, window at twice the size.
right_click_screen() {
  xdotool mousemove --window "$1" $(( $2 * 2 + 1 )) $(( $3 * 2 + 1 ))
  sleep 0.15
  xdotool click 3
  sleep 0.3
}

expect_pixel() {
  local seen
  seen="$(pixel_at "$WORK/shot.png" "$1" "$2")"
  [ "$seen" = "$3" ] || { echo "$4: pixel ($1, $2) is $seen, not $3"; exit 1; }
}

start_pintaveloz "$program"
window="$WINDOW"

click_screen "$window" 80 415    # CUADROS
click_screen "$window" 100 100   # first corner
click_screen "$window" 200 150   # second corner: held
click_screen "$window" 300 250   # third click: drawn
wait_for_pixel "$window" 300 200 "#FFFFFF"   # the top edge at (150, 100)
expect_pixel 400 250 "#FFFFFF" "right edge"
expect_pixel 300 250 "#000000" "inside the box"

right_click_screen "$window" 255 355   # colour 4 as the background colour
click_screen "$window" 50 445          # RELLENO
click_screen "$window" 150 125         # inside the box
wait_for_pixel "$window" 300 250 "#AA0000"
expect_pixel 398 298 "#AA0000" "inside corner"
expect_pixel 198 250 "#000000" "left of the box"
expect_pixel 400 250 "#FFFFFF" "the outline stays"

click_screen "$window" 110 415   # CIRCULOS
click_screen "$window" 400 150   # centre
click_screen "$window" 430 140   # radius 30: held
click_screen "$window" 10 10     # drawn
wait_for_pixel "$window" 860 300 "#FFFFFF"   # (430, 150)
expect_pixel 800 240 "#FFFFFF" "top of the circle"
expect_pixel 800 300 "#000000" "centre of the circle"
# No grey rubber band left anywhere on the canvas window.
grey="$(convert "$WORK/shot.png" -crop 1280x600+0+0 -fill black +opaque "#AAAAAA" \
  -format "%[fx:mean>0]" info:)"
[ "$grey" = "0" ] || { echo "a grey outline is left on the canvas"; exit 1; }
echo "draw shapes: passed"
