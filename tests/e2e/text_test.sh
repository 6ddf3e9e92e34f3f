#!/usr/bin/env bash
# The real keyboard types a line with the text tool: "ñ¿" typed with
# xdotool, Spanish letters as the desktop's text input gives them, drawn
# with the tilde above the n and the turned question mark below the line;
# the same rectangle elsewhere with "n?" gives ink of the same width but
# less height.
# Usage: text_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# The ink of the white letters in a window area (x, y, w, h in window
# pixels) as "width height", 0 0 when there is none.
ink_box() {
  convert "$WORK/shot.png" -crop "$3x$4+$1+$2" +repage -fill black +opaque "#FFFFFF" \
    -trim -format "%w %h" info: 2>/dev/null || echo "0 0"
}

# One line: TEXTOS, the rectangle (x, 100)-(x + 100, 150), confirmed, the
# text typed and Enter.
type_line() {
  click_screen "$window" 170 445   # TEXTOS
  click_screen "$window" "$1" 100
  click_screen "$window" $(( $1 + 100 )) 150
  click_screen "$window" 10 10     # confirmed: the entry starts
  xdotool type --delay 80 "$2"
  sleep 0.2
  xdotool key Return
  sleep 0.5
}

start_pintaveloz "$program"
window="$WINDOW"
xdotool windowfocus --sync "$window" 2>/dev/null || true

type_line 100 "ñ¿"
type_line 400 "n?"
import -window "$window" "$WORK/shot.png"
# The lines' rows: accents from about 20 rows above the top, descenders
# about 30 below the baseline 45 rows lower; in window pixels.
read -r accented_w accented_h <<<"$(ink_box 180 100 300 260)"
read -r plain_w plain_h <<<"$(ink_box 780 100 300 260)"
echo "ñ¿: ${accented_w} x ${accented_h}, n?: ${plain_w} x ${plain_h}"
[ "$plain_h" -gt 40 ] || { echo "the plain line was not typed"; exit 1; }
[ "$accented_h" -gt $(( plain_h + 10 )) ] ||
  { echo "ñ and ¿ did not arrive with their tilde and turn"; exit 1; }
diff=$(( accented_w - plain_w ))
[ "${diff#-}" -le 8 ] || { echo "the lines' widths differ: a letter is missing"; exit 1; }
echo "text: passed"
