#!/usr/bin/env bash
# Printing to a file as a user does it: PINTAVELOZ_LPT1 names the file, a
# left click on the print button sends the whole (black) picture in the
# large upright layout, once for the one click; escp2png, built beside the
# program, draws the page.
# Usage: print_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

print_file="$WORK/impresora.prn"
export PINTAVELOZ_LPT1="$print_file"

# 10 13 ESC 3 24, then 60 bands of ESC Z 2199, 2199 blank columns, 10 13.
{
  printf '\n\r\0333\030'
  for _ in $(seq 60); do
    printf '\033Z\227\010'
    head -c 2199 /dev/zero
    printf '\n\r'
  done
} >"$WORK/expected.prn"
expected_size="$(stat -c %s "$WORK/expected.prn")"

start_pintaveloz "$program"
window="$WINDOW"
click_screen "$window" 85 380   # the print button

size=0
for _ in $(seq 100); do
  size="$(stat -c %s "$print_file" 2>/dev/null || echo 0)"
  [ "$size" -ge "$expected_size" ] && break
  sleep 0.05
done
sleep 0.5   # a second print would have begun by now
cmp "$WORK/expected.prn" "$print_file" || {
  echo "the printed bytes differ ($(stat -c %s "$print_file") bytes, $expected_size expected)"
  exit 1
}

wait_for_pixel "$window" 20 620 "#00AA00"   # the panel is back

preview="$(dirname "$program")/escp2png"
if [ -x "$preview" ]; then
  report="$("$preview" "$print_file" "$WORK/page.png")"
  case "$report" in
    "0 dots, "*) ;;
    *) echo "escp2png: $report"; exit 1 ;;
  esac
  [ -s "$WORK/page.png" ] || { echo "no page drawn"; exit 1; }
fi
echo "print to a file: passed"
