#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT end the program within a second with exit code
# 0, leaving graphics mode, also while the exit question waits for an answer
# nobody gives.
# Usage: signal_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# Sends the signal and waits at most a second for the end; sets CODE to
# the exit code. Not in a subshell, which could not wait for the program.
end_with() {
  kill -s "$1" "$PROGRAM_PID"
  CODE=0
  for _ in $(seq 1 20); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      wait "$PROGRAM_PID" || CODE=$?
      PROGRAM_PID=""
      return 0
    fi
    sleep 0.05
  done
  echo "SIG$1 did not end the program within a second" >&2
  return 1
}

for signal in TERM HUP INT; do
  for where in "main loop" "exit question"; do
    start_pintaveloz "$program"
    if [ "$where" = "exit question" ]; then
      click_screen "$WINDOW" 125 385               # the exit button
      wait_for_pixel "$WINDOW" 400 540 "#FFFFFF"   # "¿DESEA GRABAR EL DIBUJO?"
    fi
    end_with "$signal"
    [ "$CODE" = 0 ] || { echo "SIG$signal in the $where: exit code $CODE"; cat "$WORK/out.log"; exit 1; }
    [ ! -s "$WORK/out.log" ] || { echo "SIG$signal in the $where printed:"; cat "$WORK/out.log"; exit 1; }
  done
done
echo "signals: passed"
