#!/usr/bin/env bash
# Draws the launcher's icons again from the pictogram's sources in
# assets/pictogram/, at the sizes desktops use, into packaging/icons/. Run
# after a drawing changed; the window tests say when these files no longer
# match the drawings.
# Usage: packaging/make_icons.sh BUILD   (a build configured with libpng)
set -euo pipefail
build="${1:?usage: make_icons.sh BUILD}"
here="$(cd "$(dirname "$0")" && pwd)"
cmake --build "$build" --target launcher_icon
rm -f "$here"/icons/pintaveloz_*.png
for size in 16 22 24 32 48 64 128 256; do
  "$build/generators/launcher_icon/launcher_icon" "$here/../assets/pictogram" "$size" \
    "$here/icons/pintaveloz_$size.png"
done
