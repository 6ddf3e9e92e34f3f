#!/usr/bin/env bash
# Makes the real pictures of this folder again: ImageMagick's built-in
# rose:, logo: and wizard: at 640 x 480, reduced to 16 colours with
# Floyd-Steinberg dithering, written as PCX files of four planes by the
# codec's own encoder (pcx_from_ppm, built in BUILD_FOLDER first).
# Usage: bench/pictures/make_pictures.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
command -v convert >/dev/null || { echo "make_pictures: ImageMagick's convert is not installed" >&2; exit 1; }
cmake --build "$build" --target pcx_from_ppm >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for name in rose logo wizard; do
  convert "$name:" -resize '640x480!' -dither FloydSteinberg -colors 16 -depth 8 "ppm:$work/$name.ppm"
  "$build/bench/pcx_from_ppm" "$work/$name.ppm" "$here/$name.pcx"
  echo "make_pictures: $name.pcx, $(stat -c %s "$here/$name.pcx") bytes"
done
