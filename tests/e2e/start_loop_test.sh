#!/usr/bin/env bash
# The program starts every time on a working display: forty starts in a row
# on one Xvfb each show the window with its panel (SDL's own choice of
# driver, which a busy machine can make blind, must not make a start refuse
# with "Ratón no presente"), and each ends with 0 on SIGTERM.
# Usage: start_loop_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

starts=40
for start in $(seq 1 "$starts"); do
  start_pintaveloz "$program" || { echo "start $start of $starts showed no window"; exit 1; }
  kill -TERM "$PROGRAM_PID"
  EXIT_CODE=""
  wait_for_exit 2 >/dev/null || true
  [ "$EXIT_CODE" = 0 ] || { echo "start $start: SIGTERM ended it with '$EXIT_CODE'"; cat "$WORK/out.log"; exit 1; }
  # The next start's window is looked for by its title: this one must be
  # gone first.
  for _ in $(seq 1 100); do
    [ -z "$(xdotool search --name 'PINTAVELOZ$' 2>/dev/null || true)" ] && break
    sleep 0.02
  done
done
echo "start loop: $starts of $starts starts showed the window; passed"
