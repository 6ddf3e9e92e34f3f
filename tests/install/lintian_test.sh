#!/usr/bin/env bash
# The Debian package as a distribution's archive judges it: lintian finds no
# error and no warning (a placeholder maintainer, a missing changelog or
# manual page, a program built without the hardening flags, a file where
# Debian does not keep it). Skipped where lintian is not installed.
# Usage: lintian_test.sh BUILD fortified|unfortified
#   unfortified: a build without the fortified C library calls (a debug or
#   sanitizer build), which lintian notes and this test then passes over.
set -euo pipefail
build="$1"
fortify="$2"
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/package/pintaveloz_*.deb)"
# Every tag is printed, the informational ones too, so that a failure
# shows the whole judgement.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; exit 1; }
cat "$work/lintian.log"
# lintian only informs of a program built without bindnow or fortified
# calls; the package is built with every hardening flag, so any such note
# means the flags no longer reach a program.
notes="$(grep 'hardening-' "$work/lintian.log" || true)"
[ "$fortify" = unfortified ] && notes="$(grep -v 'hardening-no-fortify-functions' <<<"$notes" || true)"
if [ -n "$notes" ]; then
  echo "a program of the package is built without the hardening flags"
  exit 1
fi
echo "lintian: passed"
