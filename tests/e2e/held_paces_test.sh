#!/usr/bin/env bash
# Actions repeated while a button is held keep their own pace on the real
# window, not the pace of the machine's idle wait (a quarter of a second):
# a spray held still keeps adding dots every few milliseconds, a held
# magnifier arrow steps every 200 ms, a held scroll arrow moves a band every
# 200 ms and no faster. xdotool holds each button for a time of its own, so
# the hold does not depend on how fast the script's commands start.
# Usage: held_paces_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
# A sanitizer build runs too slowly for its paces to mean anything.
if grep -qa __asan_init "$program"; then
  echo "held paces: skipped, the program is a sanitizer build"
  exit 77
fi
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# Points of the 640 x 480 screen, in a window at twice the size.
move_screen() {
  xdotool mousemove --window "$1" $(( $2 * 2 + 1 )) $(( $3 * 2 + 1 ))
  sleep 0.15
}
right_click_screen() {
  move_screen "$1" "$2" "$3"
  xdotool click 3
  sleep 0.3
}
# Holds the left button still at a point for a number of seconds.
hold_screen() {
  move_screen "$1" "$2" "$3"
  xdotool mousedown 1 sleep "$4" mouseup 1
  sleep 0.3
}
shoot() {
  sleep 0.1
  import -window "$1" "$WORK/shot.png"
}
# Pixels of one colour in a box of the screen, counted once per screen
# pixel (the window shows each as 2 x 2).
count_colour() {
  local x="$1" y="$2" width="$3" height="$4" colour="$5"
  convert "$WORK/shot.png" -crop "$(( width * 2 ))x$(( height * 2 ))+$(( x * 2 ))+$(( y * 2 ))" \
    +repage -sample "${width}x${height}" txt:- | grep -ci "$colour" || true
}

start_pintaveloz "$program"
window="$WINDOW"

# LAPIZ's options (a right click on its button): the spray, size 8. Each
# stamp puts 9 dots into the 18 x 18 square whose lower-right corner is the
# pointer. Stamped every 10 ms for a second, ~900 dots cover nearly all of
# its 324 cells; at four stamps a second, about 35.
right_click_screen "$window" 25 425
wait_for_pixel "$window" 780 540 "#FFFFFF"   # (390, 270), the dialog's face
click_screen "$window" 280 270              # shape 4, the spray
click_screen "$window" 360 290              # size 8
click_screen "$window" 285 370              # SI
hold_screen "$window" 300 150 1
shoot "$window"
sprayed="$(count_colour 283 133 18 18 '#FFFFFF')"
echo "spray held one second: $sprayed of 324 cells"
[ "$sprayed" -ge 200 ] || { echo "the spray held still filled only $sprayed of 324 cells"; exit 1; }
outside="$(count_colour 301 151 20 20 '#FFFFFF')"
[ "$outside" = 0 ] || { echo "the spray left its square: $outside dots"; exit 1; }

# LUPA's frame (light cyan) starts at (9, 9); the right arrow held for two
# seconds steps it 20 pixels at once and every 200 ms after: 10 or 11
# steps, and 5 at the idle wait's pace.
cyan="#55FFFF"
click_screen "$window" 25 450
wait_for_pixel "$window" 18 40 "$cyan"      # the frame's left edge at (9, 20)
hold_screen "$window" 458 382 2
shoot "$window"
left="$(convert "$WORK/shot.png" -crop 1280x1+0+40 txt:- |
  awk -F, -v c="$cyan" 'toupper($0) ~ c && !found { print $1; found = 1 }')"
[ -n "$left" ] || { echo "the magnifier's frame is gone"; exit 1; }
steps=$(( (left / 2 - 9) / 20 ))
echo "magnifier arrow held two seconds: $steps steps"
[ "$steps" -ge 8 ] && [ "$steps" -le 12 ] ||
  { echo "the held arrow stepped $steps times in two seconds, not 10 or 11"; exit 1; }

# The scroll indicator's blue bar starts at row 376 + band. Held for 0.8 s
# the lower arrow moves at once and after 200, 400 and 600 ms: band 4, and
# band 2 at the idle wait's pace. Held for 0.1 s the upper arrow moves one
# band only.
band_shown() {
  local row
  for row in 376 377 378 379 380; do
    if [ "$(pixel_at "$WORK/shot.png" 800 $(( row * 2 )))" = "#5555FF" ]; then
      echo $(( row - 376 ))
      return 0
    fi
  done
  echo none
}
hold_screen "$window" 400 400 0.8
shoot "$window"
band="$(band_shown)"
echo "scroll arrow held 0.8 s: band $band"
[ "$band" = 4 ] || { echo "the held scroll arrow reached band $band, not 4"; exit 1; }
hold_screen "$window" 400 365 0.1
shoot "$window"
band="$(band_shown)"
[ "$band" = 3 ] || { echo "a short hold on the upper arrow gave band $band, not 3"; exit 1; }
kill -0 "$PROGRAM_PID" || { echo "the program ended"; exit 1; }
echo "held paces: passed"
