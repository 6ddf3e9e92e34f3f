#!/usr/bin/env bash
# The real mouse draws with the stroke tools: a pencil stroke with the
# button held, a line from two clicks ended by a right click, and a spiral
# that runs until a click and leaves the program answering.
# Usage: draw_strokes_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

white="#FFFFFF"
# Moves to a point of the 640 x 480 screen, in a window at twice the size.
move_screen() {
  xdotool mousemove --window "$1" $(( $2 * 2 + 1 )) $(( $3 * 2 + 1 ))
  sleep 0.05
}
right_click_screen() {
  move_screen "$1" "$2" "$3"
  sleep 0.1
  xdotool click 3
  sleep 0.3
}

start_pintaveloz "$program"
window="$WINDOW"

# The pencil is chosen at start: a 3 x 3 white square per stamp.
move_screen "$window" 100 100
xdotool mousedown 1
for x in $(seq 102 2 160); do move_screen "$window" "$x" 100; done
xdotool mouseup 1
wait_for_pixel "$window" 260 198 "$white"   # (130, 99), inside the stroke
pixel="$(pixel_at "$WORK/shot.png" 260 220)"  # (130, 110), below it
[ "$pixel" = "#000000" ] || { echo "below the pencil stroke is $pixel"; exit 1; }

# LINEAS: click at (100, 200), click at (300, 200), right click elsewhere.
click_screen "$window" 50 415
click_screen "$window" 100 200
click_screen "$window" 300 200
right_click_screen "$window" 400 250
wait_for_pixel "$window" 400 400 "$white"   # (200, 200) on the segment
move_screen "$window" 600 460
sleep 0.3
import -window "$window" "$WORK/shot.png"
pixel="$(pixel_at "$WORK/shot.png" 700 450)"  # (350, 225) where the band was
[ "$pixel" = "#000000" ] || { echo "the rubber band was left: $pixel"; exit 1; }

# ESPIRALES: place the diagram at (400, 150) and draw with a right click;
# the curve starts at (455, 150). A click stops it.
click_screen "$window" 170 415
click_screen "$window" 400 150
right_click_screen "$window" 400 150
wait_for_pixel "$window" 910 300 "$white"
sleep 1
click_screen "$window" 400 150

# The program answers again: a line in the lines tool.
click_screen "$window" 50 415
click_screen "$window" 20 280
click_screen "$window" 120 280
right_click_screen "$window" 120 290
wait_for_pixel "$window" 140 560 "$white"   # (70, 280)
kill -0 "$PROGRAM_PID" || { echo "the program ended"; exit 1; }
echo "draw strokes: passed"
