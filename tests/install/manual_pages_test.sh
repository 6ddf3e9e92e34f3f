#!/usr/bin/env bash
# Every manual page renders without a warning from man or groff, and each
# page has its English twin with the same sections.
# Usage: manual_pages_test.sh MAN_FOLDER
set -euo pipefail
folder="$1"
failed=0
for page in "$folder"/*.1; do
  warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  if [ -n "$warnings" ]; then
    echo "$(basename "$page"): $warnings"
    failed=1
  fi
  lines="$(MANWIDTH=80 man -l "$page" 2>/dev/null | wc -l)"
  [ "$lines" -gt 20 ] || { echo "$(basename "$page") renders $lines lines"; failed=1; }
done
for page in "$folder"/*.1; do
  case "$page" in *.en.1) continue ;; esac
  twin="${page%.1}.en.1"
  [ -f "$twin" ] || { echo "no English page for $(basename "$page")"; failed=1; continue; }
  sections() { grep -c '^\.SH' "$1"; }
  [ "$(sections "$page")" = "$(sections "$twin")" ] ||
    { echo "$(basename "$page") and $(basename "$twin") differ in their sections"; failed=1; }
done
[ "$failed" = 0 ] && echo "manual pages: passed"
exit "$failed"
