#!/usr/bin/env bash
# The real mouse copies a box outline with RECORTES and mirrors the
# original with EFECTOS: the copy lands under the copy outline, the mirror
# moves the box's left edge to where the right one was.
# Usage: copy_effect_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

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

click_screen "$window" 80 445    # RECORTES, a single copy
click_screen "$window" 90 90     # source corner
click_screen "$window" 210 160   # other source corner: the copy outline starts
click_screen "$window" 510 160   # the copy's lower-right corner: pasted at (390, 90)
wait_for_pixel "$window" 900 200 "#FFFFFF"   # the copy's top edge at (450, 100)
expect_pixel 800 250 "#FFFFFF" "the copy's left edge"
expect_pixel 900 250 "#000000" "inside the copy"
expect_pixel 200 250 "#FFFFFF" "the source stays"

click_screen "$window" 110 445   # EFECTOS, mirror
click_screen "$window" 90 90     # first corner
click_screen "$window" 300 160   # second corner: held
click_screen "$window" 10 10     # mirrored around column 195
wait_for_pixel "$window" 580 250 "#FFFFFF"   # the left edge now at x = 290
expect_pixel 200 250 "#000000" "where the left edge was"
expect_pixel 380 250 "#FFFFFF" "the old right edge at x = 190"
expect_pixel 800 250 "#FFFFFF" "the copy is left alone"
echo "copy and effect: passed"
