#!/usr/bin/env bash
# The launcher is a valid desktop entry, starts the program by the name it
# is installed under with the file the desktop opens, offers itself for
# PCX pictures ("Open with", a double click), and names an icon drawn at
# every size it is installed at, each as large as its folder says.
# Usage: launcher_test.sh PACKAGING_FOLDER
set -euo pipefail
packaging="$1"
desktop="$packaging/pintaveloz.desktop"
out="$(desktop-file-validate "$desktop" 2>&1)" || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "desktop-file-validate: $out"; exit 1; }
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[ "$exec_line" = "pintaveloz %f" ] || { echo "Exec is '$exec_line'"; exit 1; }
mime_types="$(sed -n 's/^MimeType=//p' "$desktop")"
[ "$mime_types" = "image/vnd.zbrush.pcx;image/x-pcx;" ] || { echo "MimeType is '$mime_types'"; exit 1; }
icon="$(sed -n 's/^Icon=//p' "$desktop")"
for size in 16 22 24 32 48 64 128 256; do
  file="$packaging/icons/${icon}_$size.png"
  [ -f "$file" ] || { echo "no $file"; exit 1; }
  shape="$(identify -format '%wx%h %m' "$file")"
  [ "$shape" = "${size}x$size PNG" ] || { echo "$file is $shape"; exit 1; }
done
echo "launcher: passed"
