#!/usr/bin/env bash
# The launcher's icons in packaging/icons: one PNG at every size a desktop
# asks for, each pixel transparent or one of the program's sixteen colours
# (the VGA's start palette) with no blend between them, and each the same
# as launcher_icon draws now from the pictogram's sources (run
# packaging/make_icons.sh after changing a drawing). The small sizes are
# drawn by hand, not scaled.
# Usage: pictogram_icons_test.sh LAUNCHER_ICON PICTOGRAM_FOLDER ICON_FOLDER
set -euo pipefail
launcher_icon="$1" sources="$2" icons="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
colours=" 000000FF 0000AAFF 00AA00FF 00AAAAFF AA0000FF AA00AAFF AA5500FF AAAAAAFF \
555555FF 5555FFFF 55FF55FF 55FFFFFF FF5555FF FF55FFFF FFFF55FF FFFFFFFF "
for size in 16 22 24 32 48; do
  [ -f "$sources/pictogram_$size.txt" ] || { echo "no drawing for $size pixels"; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$icons/pintaveloz_$size.png"
  [ -f "$icon" ] || { echo "no $icon"; exit 1; }
  shape="$(identify -format '%wx%h %m' "$icon")"
  [ "$shape" = "${size}x$size PNG" ] || { echo "$icon is $shape"; exit 1; }
  # Every pixel as RRGGBBAA; a transparent one may have any colour.
  convert "$icon" -depth 8 RGBA:- | od -An -v -tx1 -w4 | tr -d ' ' | tr 'a-f' 'A-F' |
    sort -u >"$work/seen"
  while read -r pixel; do
    [ "${pixel:6:2}" = "00" ] && continue
    [[ "$colours" == *" $pixel "* ]] || { echo "$icon has the colour #$pixel"; exit 1; }
  done <"$work/seen"
  "$launcher_icon" "$sources" "$size" "$work/made.png"
  convert "$work/made.png" -depth 8 RGBA:"$work/made.rgba"
  convert "$icon" -depth 8 RGBA:"$work/kept.rgba"
  cmp -s "$work/made.rgba" "$work/kept.rgba" ||
    { echo "pintaveloz_$size.png differs from the pictogram: run packaging/make_icons.sh"; exit 1; }
done
echo "pictogram icons: passed"
