#!/usr/bin/env bash
# The window as a desktop sees it: its title names the picture and marks it
# changed after a pencil stroke ("*SIN.NOMBRE — PINTAVELOZ"), bare again
# after a save as a user does it ("CASA.PCX — PINTAVELOZ"); the window
# carries its own icon (_NET_WM_ICON), for task bars that do not go by the
# launcher.
# Usage: window_title_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
command -v xprop >/dev/null || { echo "xprop (x11-utils) is not installed"; exit 77; }
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# The title as UTF-8, as a task bar reads it (_NET_WM_NAME).
utf8_title() {
  xprop -id "$1" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p' |
    sed 's/\\342\\200\\224/\xE2\x80\x94/g'
}

# Waits until the window's title is TITLE.
wait_for_title() {
  local window="$1" title="$2" seen=""
  for _ in $(seq 1 50); do
    seen="$(utf8_title "$window")"
    [ "$seen" = "$title" ] && return 0
    sleep 0.1
  done
  echo "the title is '$seen', not '$title'" >&2
  return 1
}

start_pintaveloz "$program"
window="$WINDOW"
wait_for_title "$window" "SIN.NOMBRE — PINTAVELOZ"
# The name a window list shows goes by the same title.
[[ "$(xdotool getwindowname "$window")" == *PINTAVELOZ ]] ||
  { echo "the window's name is $(xdotool getwindowname "$window")"; exit 1; }

# The window's icon: width, height, then one ARGB cardinal per pixel, the
# pictogram's 32 x 32 drawing at twice its size: its top left pixel is
# transparent, the picture's black frame at (0, 12) opaque black, its light
# blue sky at (4, 16).
icon="$(xprop -id "$window" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //')"
IFS=', ' read -r -a values <<<"$icon"
[ "${#values[@]}" = $(( 2 + 64 * 64 )) ] && [ "${values[0]}" = 64 ] && [ "${values[1]}" = 64 ] ||
  { echo "the window's icon: ${icon:0:200}"; exit 1; }
argb() { printf '%08X' "${values[$(( 2 + $2 * 64 + $1 ))]}"; }
[ "$(argb 0 0)" = 00000000 ] && [ "$(argb 0 12)" = FF000000 ] && [ "$(argb 4 16)" = FF5555FF ] ||
  { echo "the icon's pixels: $(argb 0 0) $(argb 0 12) $(argb 4 16)"; exit 1; }

xdotool mousemove --window "$window" 401 201
sleep 0.15
xdotool mousedown 1
for x in 420 440 460; do xdotool mousemove --window "$window" "$x" 221; sleep 0.05; done
xdotool mouseup 1
wait_for_pixel "$window" 401 201 "#FFFFFF"
wait_for_title "$window" "*SIN.NOMBRE — PINTAVELOZ"

click_screen "$window" 25 380                # the save button: name the picture
xdotool key --window "$window" ctrl+BackSpace
sleep 0.1
xdotool type --window "$window" --delay 50 "casa"
xdotool key --window "$window" Return
sleep 0.3
wait_for_pixel "$window" 400 540 "#FFFFFF"   # "¿PANTALLA COMPLETA?"
click_screen "$window" 240 320               # SI: the whole picture
wait_for_pixel "$window" 20 620 "#00AA00"    # the panel is back
[ -s "$WORK/CASA.PCX" ] || { echo "CASA.PCX was not written"; ls -l "$WORK"; exit 1; }
wait_for_title "$window" "CASA.PCX — PINTAVELOZ"

echo "window title and icon: passed"
