#!/usr/bin/env bash
# The cursor over the window is the DOS arrow at the window's scale while
# the driver shows the pointer, and nothing at all while the driver hides
# it (the whole picture shown until a click), then the arrow again; on a
# server with RENDER (colour cursors) and one without (the cursors made
# from bitmaps). Catches a hidden pointer that shows a cursor (SDL's own,
# the desktop's), a pointer that stays hidden, or an arrow of the wrong
# shape or scale.
# Usage: pointer_hidden_test.sh PINTAVELOZ POINTER_IMAGE POINTER_ARROW_H
set -euo pipefail
program="$1"
pointer_image="$2"
arrow_header="$3"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../e2e/xvfb_session.sh"
# Each server is started and stopped by its own subshell.
trap - EXIT

# The header's table, each cell a block of 2 x 2 (the window's scale on a
# 1600 x 1200 screen).
arrow="$(sed -n '/kPointerArrow = {/,/};/p' "$arrow_header" | grep -o '"[.#X]*"' | tr -d '"' |
  sed 's/./&&/g' | sed 'p')"
[ -n "$arrow" ] || { echo "no arrow table in $arrow_header"; exit 1; }

# Waits until the cursor over the window is the arrow (shown) or has no
# opaque pixel (hidden).
expect_pointer() {  # server state
  local image=""
  for _ in $(seq 1 40); do
    image="$("$pointer_image")"
    case "$2" in
      shown) [ "$image" = "$arrow" ] && return 0 ;;
      hidden) printf '%s\n' "$image" | grep -q '[^.]' || return 0 ;;
    esac
    sleep 0.05
  done
  echo "$1: the pointer should be $2; the cursor over the window is:"
  printf '%s\n' "$image"
  return 1
}

run_on_server() {  # name, Xvfb's extra options
  local name="$1"
  shift
  (
    trap stop_xvfb EXIT
    start_xvfb 1600x1200x24 "$@"
    start_pintaveloz "$program"
    xdotool mousemove --window "$WINDOW" 601 401
    expect_pointer "$name, at the start" shown
    click_screen "$WINDOW" 240 425    # the whole picture, until a click
    xdotool mousemove --window "$WINDOW" 621 421
    expect_pointer "$name, the whole picture shown" hidden
    xdotool click 1
    expect_pointer "$name, back at the panel" shown
  )
}

run_on_server render
run_on_server no_render -extension RENDER
echo "pointer hidden: passed"
