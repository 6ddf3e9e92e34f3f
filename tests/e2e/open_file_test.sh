#!/usr/bin/env bash
# A picture named on the command line, as the file manager names it, opens
# in the window with its name in the title: `pintaveloz blanco.pcx` shows a
# white canvas over the usual panel.
# Usage: open_file_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# A 640 x 480 PCX of colour 15 in the standard 16 colours: every line of
# each plane is 80 bytes of FFh, a run of 63 and one of 17.
{
  printf '\012\005\001\001\000\000\000\000\177\002\337\001\000\000\000\000'
  printf '\000\000\000\000\000\252\000\252\000\000\252\252\252\000\000\252\000\252'
  printf '\252\125\000\252\252\252\125\125\125\125\125\377\125\377\125\125\377\377'
  printf '\377\125\125\377\125\377\377\377\125\377\377\377'
  printf '\000\004\120\000\001\000'
  head -c 58 /dev/zero
  for _ in $(seq 1920); do printf '\377\377\321\377'; done
} >"$WORK/blanco.pcx"
[ "$(stat -c %s "$WORK/blanco.pcx")" = $(( 128 + 1920 * 4 )) ] || { echo "the test file is malformed"; exit 1; }

cd "$WORK"
"$program" blanco.pcx >"$WORK/out.log" 2>&1 &
PROGRAM_PID=$!
WINDOW="$(wait_for_window)"
wait_for_pixel "$WINDOW" 20 620 "#00AA00"    # the green panel
wait_for_pixel "$WINDOW" 401 201 "#FFFFFF"   # the white canvas
title="$(xdotool getwindowname "$WINDOW")"
[[ "$title" == *BLANCO.PCX* || "$title" == *blanco.pcx* ]] || { echo "the title is: $title"; exit 1; }
echo "a picture named at the start: passed"
