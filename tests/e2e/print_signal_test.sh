#!/usr/bin/env bash
# SIGTERM while a print waits for a printer that stopped taking bytes: the
# program ends within a second with 0, not at the printer's stall limit,
# and the unsaved stroke is in RESCATE.PCX.
# Usage: print_signal_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24

# A printer that is there but never reads: the FIFO held open by a process
# that reads nothing, so the print fills the pipe and stalls.
mkfifo "$WORK/lpt1"
sleep 600 <>"$WORK/lpt1" &
holder=$!
trap 'kill "$holder" 2>/dev/null || true; stop_xvfb' EXIT
export PINTAVELOZ_LPT1="$WORK/lpt1"

start_pintaveloz "$program"
click_screen "$WINDOW" 300 280               # a pencil stamp, never saved
wait_for_pixel "$WINDOW" 601 561 "#FFFFFF"
click_screen "$WINDOW" 85 380                # the print button
sleep 1                                      # the pipe is full by now

kill -TERM "$PROGRAM_PID"
wait_for_exit 1 >/dev/null ||
  { echo "SIGTERM during the stalled print did not end the program within a second"; exit 1; }
[ "$EXIT_CODE" = 0 ] || { echo "SIGTERM ended the program with $EXIT_CODE"; cat "$WORK/out.log"; exit 1; }
[ -s "$WORK/RESCATE.PCX" ] || { echo "no rescue copy"; ls -l "$WORK"; cat "$WORK/out.log"; exit 1; }
echo "signal during a stalled print: passed"
