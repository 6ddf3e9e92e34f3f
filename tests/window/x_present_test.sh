#!/usr/bin/env bash
# The picture the X server scales is the picture SDL's window surface
# showed, pixel for pixel, on three servers: one with RENDER and shared
# memory (the frame in a 640 x 480 shared image, no window-sized one, the
# server's pixmap that image itself; and, with no_shared_pixmaps preloaded,
# as where the server offers no shared pixmaps, the image put into a
# pixmap of the server's own), one without shared memory (the frame sent in
# the requests), one without RENDER (SDL's window surface, the way it
# was). On each: lines and a box drawn by clicks (presents of a few rows),
# the window covered by another and uncovered (its lost content drawn
# again), made larger (the picture centred at twice the size, black around
# it) and smaller (once the size, black around it), and a line drawn there.
# Usage: x_present_test.sh PINTAVELOZ COVER_WINDOW NO_SHARED_PIXMAPS
set -euo pipefail
program="$1"
cover_window="$2"
no_shared_pixmaps="$3"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../e2e/xvfb_session.sh"
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
# The program as it is, or with the shim preloaded (a sanitizer's runtime
# then no longer comes first among the libraries, which it would refuse).
launch="$program"
printf '#!/bin/sh\nexec env LD_PRELOAD=%q ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" %q "$@"\n' \
  "$no_shared_pixmaps" "$program" >"$results/without_shared_pixmaps"
chmod +x "$results/without_shared_pixmaps"
command -v import >/dev/null && command -v compare >/dev/null || { echo "no ImageMagick"; exit 77; }

# The shared-memory segments the program maps, by size in bytes.
shared_segments() {
  local range rest
  while read -r range rest; do
    case "$rest" in
      *SYSV*) echo $(( 0x${range#*-} - 0x${range%-*} )) ;;
    esac
  done <"/proc/$1/maps" | sort -n | tr '\n' ' '
}

click_at() {  # window x y
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

shot() {  # name
  sleep 0.5
  import -window "$WINDOW" "$out/$1.png"
}

# One server: its extra options, the folder for the shots, the segments
# the program must map.
run_on_server() {
  local name="$1" segments="$2"
  shift 2
  out="$results/$name"
  mkdir -p "$out"
  (
    trap stop_xvfb EXIT
    start_xvfb 1600x1200x24 "$@"
    start_pintaveloz "$launch"
    if [ "$launch" != "$program" ] &&
        ! grep -qF "$(basename "$no_shared_pixmaps")" "/proc/$PROGRAM_PID/maps"; then
      echo "$name: the program runs without $no_shared_pixmaps"; exit 1
    fi
    seen="$(shared_segments "$PROGRAM_PID")"
    [ "$seen" = "$segments" ] || {
      echo "$name: the program maps shared segments of [$seen] bytes, not [$segments]"; exit 1; }
    click_screen "$WINDOW" 60 425    # LINEAS
    click_screen "$WINDOW" 100 200
    click_screen "$WINDOW" 300 220
    click_screen "$WINDOW" 90 425    # CUADROS
    click_screen "$WINDOW" 100 100
    click_screen "$WINDOW" 200 150
    shot drawn
    "$cover_window" "$WINDOW"
    shot uncovered
    xdotool windowsize "$WINDOW" 1500 1100
    shot larger
    xdotool windowsize "$WINDOW" 1000 800
    shot smaller
    click_screen_once() { click_at "$WINDOW" $(( 180 + $1 )) $(( 160 + $2 )); }
    click_screen_once 60 425         # LINEAS, at once the size
    click_screen_once 400 50
    click_screen_once 600 280
    # The pointer off the line's end, where the tool may still mark it.
    xdotool mousemove --window "$WINDOW" $(( 180 + 500 )) $(( 160 + 100 ))
    shot smaller_drawn
  )
}

run_on_server render_shm "1228800 "
launch="$results/without_shared_pixmaps"
run_on_server render_shm_put "1228800 "
launch="$program"
run_on_server render_plain "" -extension MIT-SHM
run_on_server surface "4915200 " -extension RENDER

failed=0
for picture in drawn uncovered larger smaller smaller_drawn; do
  for name in render_shm render_shm_put render_plain; do
    if ! differ="$(compare -metric AE "$results/$name/$picture.png" "$results/surface/$picture.png" \
        null: 2>&1)" || [ "$differ" != "0" ]; then
      echo "$name, $picture: $differ pixels differ from SDL's window surface"
      failed=1
    fi
  done
done
# Covered and uncovered, the window shows what it showed.
for name in render_shm render_shm_put render_plain surface; do
  differ="$(compare -metric AE "$results/$name/drawn.png" "$results/$name/uncovered.png" null: 2>&1)" ||
    true
  [ "$differ" = "0" ] || { echo "$name: $differ pixels not drawn again after the cover"; failed=1; }
done
# The larger window has the picture at twice the size in its middle, the
# smaller one once the size, and only black around them.
around() {  # picture picture_x picture_y picture_width picture_height window_width window_height
  local picture="$results/render_shm/$1.png" x="$2" y="$3" w="$4" h="$5" ww="$6" wh="$7" part
  for part in "${ww}x${y}+0+0" "${ww}x$(( wh - y - h ))+0+$(( y + h ))" "${x}x${h}+0+${y}" \
      "$(( ww - x - w ))x${h}+$(( x + w ))+${y}"; do
    colours="$(convert "$picture" -crop "$part" +repage -unique-colors -depth 8 txt:- |
      sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr '\n' ' ')"
    [ "$colours" = "#000000 " ] || { echo "$1: around the picture ($part) is $colours"; failed=1; }
  done
}
middle() {  # picture geometry reference
  local differ
  convert "$results/render_shm/$1.png" -crop "$2" +repage "$results/middle.png"
  differ="$(compare -metric AE "$results/middle.png" "$3" null: 2>&1)" || true
  [ "$differ" = "0" ] || { echo "$1: $differ pixels of the picture differ"; failed=1; }
}
around larger 110 70 1280 960 1500 1100
middle larger 1280x960+110+70 "$results/render_shm/drawn.png"
around smaller 180 160 640 480 1000 800
convert "$results/render_shm/drawn.png" -sample 50% "$results/once.png"
middle smaller 640x480+180+160 "$results/once.png"
[ "$failed" = 0 ] || exit 1
echo "x present: passed"
