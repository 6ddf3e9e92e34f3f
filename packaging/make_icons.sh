#!/usr/bin/env bash
# Draws the launcher's icons again from the name plate of the icon sheet, at
# the sizes desktops use, into packaging/icons/. Run after the name plate
# changed; the install tests say when these files no longer match it.
# Usage: packaging/make_icons.sh BUILD   (a build configured with libpng)
set -euo pipefail
build="${1:?usage: make_icons.sh BUILD}"
here="$(cd "$(dirname "$0")" && pwd)"
cmake --build "$build" --target launcher_icon iconos
for size in 48 64 128 256; do
  "$build/generators/launcher_icon/launcher_icon" "$build/program/iconos.pic" "$size" \
    "$here/icons/pintaveloz_$size.png"
done
