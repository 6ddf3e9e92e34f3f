#!/usr/bin/env bash
# The launcher's icons kept in packaging/icons are those the name plate of
# the icon sheet just built gives; when the plate changes, run
# packaging/make_icons.sh.
# Usage: icons_current_test.sh LAUNCHER_ICON ICONOS_PIC ICON_FOLDER
set -euo pipefail
launcher_icon="$1" sheet="$2" icons="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in 48 64 128 256; do
  "$launcher_icon" "$sheet" "$size" "$work/$size.png"
  convert "$work/$size.png" -depth 8 rgb:"$work/made.rgb"
  convert "$icons/pintaveloz_$size.png" -depth 8 rgb:"$work/kept.rgb"
  cmp -s "$work/made.rgb" "$work/kept.rgb" ||
    { echo "pintaveloz_$size.png differs from the name plate: run packaging/make_icons.sh"; exit 1; }
done
echo "icons current: passed"
