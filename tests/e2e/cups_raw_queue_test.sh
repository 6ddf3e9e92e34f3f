#!/usr/bin/env bash
# Printing into a CUPS raw queue as a user sets it up: PINTAVELOZ_LPT1 names
# a FIFO that `lp -o raw` reads, a left click on the print button sends the
# whole (black) picture in the large upright layout, and the queue hands
# exactly those bytes to its printer.
#
# The cupsd is a private one: its own folders, a unix socket in the work
# folder and no network. Its printer is a backend of this test that copies
# the job into a file, as usb:// would copy it to a printer; CUPS's own
# file: device needs the gziptoany filter of the "cups" package, and without
# it CUPS reports such a job completed having written nothing.
# Without cupsd, lp and lpadmin the test says so and passes.
# Usage: cups_raw_queue_test.sh PINTAVELOZ
set -euo pipefail
program="$1"

for tool in cupsd lp lpadmin lpstat; do
  if ! PATH="$PATH:/usr/sbin:/sbin" command -v "$tool" >/dev/null; then
    echo "cupsd not installed: skipped"
    exit 77
  fi
done
cupsd="$(PATH="$PATH:/usr/sbin:/sbin" command -v cupsd)"
lpadmin="$(PATH="$PATH:/usr/sbin:/sbin" command -v lpadmin)"
cups_exec=/usr/lib/cups/daemon   # cups-exec, which starts every backend
[ -x "$cups_exec/cups-exec" ] || { echo "cups-exec not found: skipped"; exit 77; }

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/private_cupsd.sh"

stop_cups() {
  [ -n "${READER_PID:-}" ] && kill "$READER_PID" 2>/dev/null || true
  if [ -n "${CUPSD_PID:-}" ]; then
    kill "$CUPSD_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$CUPSD_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  stop_xvfb
}
trap stop_cups EXIT

start_xvfb 1600x1200x24

# The private cupsd.
cups="$WORK/cups"
mkdir -p "$cups/bin/backend" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log"
ln -s "$cups_exec" "$cups/bin/daemon"
# Mode 0700: a root cupsd runs it as root, so it can write into the work
# folder.
cat >"$cups/bin/backend/capture" <<'EOF'
#!/bin/sh
# capture:PATH - appends each job to PATH.
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "file of the test"'; exit 0; }
out="${DEVICE_URI#capture:}"
if [ $# -ge 6 ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
EOF
chmod 0700 "$cups/bin/backend/capture"
write_cupsd_config "$cups"
start_cupsd "$cupsd" "$cups"

printed="$WORK/printed.prn"
# -m raw is deprecated in CUPS 2.4 and still makes the queue raw.
"$lpadmin" -p escp -E -v "capture:$printed" -m raw 2>"$cups/log/lpadmin.out" || {
  cat "$cups/log/lpadmin.out"
  exit 1
}

# The FIFO and its reader. The program finds no printer on a FIFO without
# a reader, so the reader waits in it first; lp sends what it read as one
# job when the program lets go of the FIFO.
fifo="$WORK/lpt1"
mkfifo "$fifo"
export PINTAVELOZ_LPT1="$fifo"
lp -d escp -o raw <"$fifo" >"$cups/log/lp.out" 2>&1 &
READER_PID=$!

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
wait_for_pixel "$window" 20 620 "#00AA00"   # the panel is back
sleep 0.5   # a second print would have begun by now

# The user ends the program; its end closes the FIFO, and lp sends the job.
kill -TERM "$PROGRAM_PID"
wait_for_exit >"$WORK/code"   # not in a subshell: only the shell that started it can wait
code="$(cat "$WORK/code")"
[ "$code" = 0 ] || { echo "the program ended with $code"; exit 1; }
for _ in $(seq 100); do
  kill -0 "$READER_PID" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$READER_PID" 2>/dev/null; then
  echo "lp did not finish reading the FIFO"
  exit 1
fi
wait "$READER_PID" || { echo "lp failed: $(cat "$cups/log/lp.out")"; exit 1; }
READER_PID=""

# The job is done when the queue holds nothing more and it is listed as
# completed.
done_job=""
for _ in $(seq 100); do
  if [ -z "$(lpstat -o escp 2>/dev/null)" ]; then
    done_job="$(lpstat -W completed -o escp 2>/dev/null || true)"
    [ -n "$done_job" ] && break
  fi
  sleep 0.05
done
[ -n "$done_job" ] || {
  echo "the job did not complete: $(lpstat -o escp 2>&1)"
  grep -v '^D' "$cups/log/error_log" || true
  exit 1
}
[ "$(echo "$done_job" | wc -l)" = 1 ] || { echo "more than one job: $done_job"; exit 1; }

cmp "$WORK/expected.prn" "$printed" || {
  echo "the queue's printer got different bytes ($(stat -c %s "$printed" 2>/dev/null || echo 0) bytes, $expected_size expected)"
  exit 1
}
echo "print into a CUPS raw queue: passed"
