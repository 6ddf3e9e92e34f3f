#!/usr/bin/env bash
# The exit button, NO and SI end the program with exit code 0.
# Usage: exit_button_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

start_pintaveloz "$program"
window="$WINDOW"
click_screen "$window" 125 385              # the exit button
wait_for_pixel "$window" 400 540 "#FFFFFF"  # "¿DESEA GRABAR EL DIBUJO?"
click_screen "$window" 320 320              # NO: do not save
click_screen "$window" 240 320              # SI: leave
code="$(wait_for_exit)"
[ "$code" = 0 ] || { echo "exit code $code"; cat "$WORK/out.log"; exit 1; }
echo "exit button: passed"
