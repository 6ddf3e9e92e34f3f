#!/usr/bin/env bash
# The metainfo that software centres list: appstreamcli accepts it, it
# names the launcher that is installed and the launcher's PCX types, and
# each screenshot it shows is a picture of docs/tour/ of the size it states.
# Skipped where appstreamcli is not installed.
# Usage: metainfo_test.sh BUILD SOURCE
set -euo pipefail
build="$1"
source="$2"
command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed"; exit 77; }
metainfo=("$build"/packaging/*.metainfo.xml)
[ "${#metainfo[@]}" = 1 ] && [ -f "${metainfo[0]}" ] || { echo "no one metainfo in $build/packaging"; exit 1; }
metainfo="${metainfo[0]}"
# No network: the screenshots are checked against docs/tour/ below.
out="$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)" || { echo "$out"; exit 1; }
echo "$out"
tag() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo"; }

launcher="$source/packaging/$(tag launchable)"
[ -f "$launcher" ] || { echo "the launchable $(tag launchable) is not in packaging/"; exit 1; }
declared="$(tag mediatype | sort | tr '\n' ';')"
offered="$(sed -n 's/^MimeType=//p' "$launcher" | tr ';' '\n' | sed '/^$/d' | sort | tr '\n' ';')"
[ "$declared" = "$offered" ] || { echo "metainfo types '$declared', launcher types '$offered'"; exit 1; }

shots=0
while read -r width height url; do
  file="$source/docs/tour/${url##*/}"
  [[ "$url" == */docs/tour/* ]] || { echo "screenshot $url is not from docs/tour"; exit 1; }
  [ -f "$file" ] || { echo "no $file for the screenshot $url"; exit 1; }
  shape="$(identify -format '%w %h' "$file")"
  [ "$shape" = "$width $height" ] || { echo "$file is $shape, the metainfo says $width $height"; exit 1; }
  shots=$((shots + 1))
done < <(sed -n 's:.*<image[^>]*width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*:\1 \2 \3:p' "$metainfo")
[ "$shots" -gt 0 ] || { echo "no screenshot"; exit 1; }
echo "metainfo: passed ($shots screenshots)"
