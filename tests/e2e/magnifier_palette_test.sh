#!/usr/bin/env bash
# The real mouse paints a cell through the magnifier's zoom panel and sees
# the canvas pixel change, then drags the palette editor's red slider on
# the white foreground and sees every white pixel of the screen turn cyan.
# Usage: magnifier_palette_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# A point of the 640 x 480 screen in the window at twice the size.
move_screen() {
  xdotool mousemove --window "$1" $(( $2 * 2 + 1 )) $(( $3 * 2 + 1 ))
  sleep 0.15
}

expect_pixel() {
  local seen
  seen="$(pixel_at "$WORK/shot.png" "$1" "$2")"
  [ "$seen" = "$3" ] || { echo "$4: pixel ($1, $2) is $seen, not $3"; exit 1; }
}

# Whether a screenshot holds any pixel of a colour: 1 or 0.
holds_colour() {
  convert "$1" -fill black +opaque "$2" -format "%[fx:mean>0]" info:
}

start_pintaveloz "$program"
window="$WINDOW"

click_screen "$window" 20 445    # LUPA: the square at (10, 10)
click_screen "$window" 482 322   # cell (0, 0) in the white foreground
wait_for_pixel "$window" 21 21 "#FFFFFF"     # canvas pixel (10, 10)
expect_pixel 965 645 "#FFFFFF" "the painted cell"
expect_pixel 975 645 "#000000" "the next cell"
expect_pixel 23 21 "#000000" "canvas pixel (11, 10)"

click_screen "$window" 200 445   # the palette editor
wait_for_pixel "$window" 621 461 "#FFFFFF"   # the popup's inside at (310, 230)
[ "$(holds_colour "$WORK/shot.png" "#00FFFF")" = "0" ] || { echo "cyan before the drag"; exit 1; }
# Along the red slider from level 30 and off its left end: red 0.
move_screen "$window" 230 170
xdotool mousedown 1
for x in 220 210 200 190 150; do move_screen "$window" "$x" 170; done
xdotool mouseup 1
wait_for_pixel "$window" 621 461 "#00FFFF"
[ "$(holds_colour "$WORK/shot.png" "#FFFFFF")" = "0" ] || { echo "a white pixel is left"; exit 1; }
expect_pixel 21 21 "#00FFFF" "canvas pixel (10, 10)"
expect_pixel 965 645 "#00FFFF" "the painted cell"
expect_pixel 731 711 "#00FFFF" "the palette's colour 15"

click_screen "$window" 250 250   # "  SI"
wait_for_pixel "$window" 621 461 "#000000"   # the canvas under the popup again
expect_pixel 21 21 "#00FFFF" "the colour stays after SI"
echo "magnifier and palette: passed"
