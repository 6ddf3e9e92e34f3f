# Shared by the end-to-end tests: starts a private Xvfb and cleans up.
# Sourced; sets DISPLAY and WORK.
set -euo pipefail

start_xvfb() {  # [size [Xvfb's extra options]]
  local size="${1:-1600x1200x24}"
  [ $# -gt 0 ] && shift
  WORK="$(mktemp -d)"
  # Xvfb picks a free display itself and says which, so tests that run at
  # the same time (other builds on the machine) never share one. A desktop's
  # X server stays up between its clients; a bare Xvfb resets when its last
  # client leaves and refuses connections meanwhile, so -noreset keeps it
  # the display a user has.
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset "$@" 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 200); do
    if [ -s "$WORK/display" ]; then
      export DISPLAY=":$(head -n 1 "$WORK/display")"
      for _ in $(seq 1 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
      done
      break
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "could not start Xvfb" >&2
  cat "$WORK/xvfb.log" >&2 || true
  return 1
}

stop_xvfb() {
  # The program would answer a polite end with its exit questions.
  [ -n "${PROGRAM_PID:-}" ] && kill -9 "$PROGRAM_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${WORK:-}" ] && rm -rf "$WORK"
}
trap stop_xvfb EXIT

# Waits for the program's window; prints its id. Its title ends with the
# program's name ("SIN.NOMBRE — PINTAVELOZ").
# A loaded machine can take a while to start SDL and its X connection. A
# program that has ended shows no window any more.
wait_for_window() {
  local id=""
  for _ in $(seq 1 400); do
    id="$(xdotool search --name 'PINTAVELOZ$' 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    if [ -n "${PROGRAM_PID:-}" ] && ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      echo "the program ended before its window appeared" >&2
      return 1
    fi
    sleep 0.05
  done
  echo "the window did not appear" >&2
  return 1
}

# What the program said, and how it ended if it has: why a window or a
# panel did not show.
report_program() {
  local code
  if [ -n "${PROGRAM_PID:-}" ] && ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
    code=0
    wait "$PROGRAM_PID" || code=$?
    PROGRAM_PID=""
    echo "the program ended with exit code $code" >&2
  fi
  echo "the program's output:" >&2
  cat "$WORK/out.log" >&2 || true
}

# Waits for the program to end, at most SECONDS (10); prints its exit code
# and sets EXIT_CODE. Call it in the shell that started the program (with
# its output redirected, not in $(...)), which alone can wait for it.
wait_for_exit() {
  local seconds="${1:-10}" code=0
  for _ in $(seq 1 $(( seconds * 20 ))); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      wait "$PROGRAM_PID" || code=$?
      PROGRAM_PID=""
      EXIT_CODE="$code"
      echo "$code"
      return 0
    fi
    sleep 0.05
  done
  echo "the program did not end within $seconds s" >&2
  return 1
}

# The colour of one pixel of a screenshot, as #RRGGBB.
pixel_at() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}

# Clicks at a point of the 640 x 480 screen, in a window at twice the size.
click_screen() {
  xdotool mousemove --window "$1" $(( $2 * 2 + 1 )) $(( $3 * 2 + 1 ))
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

# Waits until a pixel of the window shows a colour; the screenshot stays in
# $WORK/shot.png.
wait_for_pixel() {
  local window="$1" x="$2" y="$3" colour="$4" seen=""
  for _ in $(seq 1 50); do
    import -window "$window" "$WORK/shot.png" 2>/dev/null || true
    seen="$(pixel_at "$WORK/shot.png" "$x" "$y")"
    [ "$seen" = "$colour" ] && return 0
    sleep 0.1
  done
  echo "pixel ($x, $y) is $seen, not $colour" >&2
  return 1
}

# Starts the program in the work folder and waits until its panel shows;
# sets PROGRAM_PID and WINDOW.
start_pintaveloz() {
  cd "$WORK"
  "$1" >"$WORK/out.log" 2>&1 &
  PROGRAM_PID=$!
  WINDOW="$(wait_for_window)" || { report_program; return 1; }
  wait_for_pixel "$WINDOW" 20 620 "#00AA00" || { report_program; return 1; }  # the green panel
}
