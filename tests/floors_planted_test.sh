#!/usr/bin/env bash
# The floors check refuses what it exists for: includes planted in a small
# tree of their own. SDL's machine is reached from program/main.cpp alone,
# never from another file of program/ or any floor, and no floor climbs.
# Usage: floors_planted_test.sh CHECK_FLOORS
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

plant() {  # FILE INCLUDED
  mkdir -p "$tree/$(dirname "$1")"
  printf '#include "%s"\n' "$2" >>"$tree/$1"
}
plant program/main.cpp platform/sdl/sdl_machine.h        # allowed
plant tools/pencil.cpp platform/sdl/sdl_input.h          # refused
plant program/startup.cpp platform/sdl/sdl_machine.h     # refused
plant app/panel.cpp platform/scripted/scripted_machine.h # refused
plant app/mouse.cpp tools/tools.h                        # refused: climbs
plant tools/boxes.cpp app/widgets/box.h                  # allowed
mkdir -p "$tree/graphics" && printf '#include <SDL.h>\n' >"$tree/graphics/setup.cpp"

if report="$("$check" "$tree")"; then
  echo "the check passed a tree with planted includes"; exit 1
fi
expected='app/mouse.cpp
app/panel.cpp
graphics/setup.cpp
program/startup.cpp
tools/pencil.cpp'
refused="$(printf '%s\n' "$report" | cut -d: -f1 | sort -u)"
[ "$refused" = "$expected" ] || {
  printf 'refused:\n%s\nexpected:\n%s\nreport:\n%s\n' "$refused" "$expected" "$report"; exit 1
}
echo "planted includes: refused"
