#!/usr/bin/env bash
# CAPTURIX's autostart entry, the one the README tells users to copy into
# ~/.config/autostart: a valid desktop entry that starts the installed
# grabber by name, kept out of the menus, which the grabber has no place in.
# Usage: autostart_test.sh ENTRY
set -euo pipefail
entry="$1"
out="$(desktop-file-validate "$entry" 2>&1)" || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "desktop-file-validate: $out"; exit 1; }
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
[ "$exec_line" = "capturix" ] || { echo "Exec is '$exec_line'"; exit 1; }
grep -qx 'NoDisplay=true' "$entry" || { echo "the entry would show in the menus"; exit 1; }
grep -qx 'Terminal=false' "$entry" || { echo "the entry would open a terminal"; exit 1; }
echo "autostart entry: passed"
