#!/usr/bin/env bash
# --help and --version of both programs answer on standard output with 0
# and no display; an unknown option is refused with 2. capturix --help
# installs nothing: no vector appears and no daemon stays behind;
# capturix --stop ends a resident one.
# Usage: options_test.sh PINTAVELOZ
set -euo pipefail
program="$1"
capturix="$(dirname "$program")/capturix"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Runs a program without a display; sets CODE, OUT and ERR.
run() {
  CODE=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$work/out" 2>"$work/err" || CODE=$?
  OUT="$(cat "$work/out")"
  ERR="$(cat "$work/err")"
}
expect() {  # WHAT CODE OUT-PATTERN ERR-PATTERN
  [ "$CODE" = "$2" ] || { echo "$1: exit code $CODE, not $2"; echo "$OUT"; echo "$ERR"; exit 1; }
  [[ "$OUT" =~ $3 ]] || { echo "$1: standard output was: $OUT"; exit 1; }
  [[ "$ERR" =~ $4 ]] || { echo "$1: standard error was: $ERR"; exit 1; }
}

for binary in "$program" "$capturix"; do
  name="$(basename "$binary")"
  run "$binary" --help
  expect "$name --help" 0 "^Uso: $name " "^$"
  run "$binary" --version
  expect "$name --version" 0 "^[A-Z]+ [0-9]+\.[0-9]+\.[0-9]+$" "^$"
  run "$binary" --borrar-todo
  expect "$name --borrar-todo" 2 "^$" "opción desconocida: --borrar-todo"
done
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || { echo "capturix --help installed something:"; ls -lA "$XDG_RUNTIME_DIR"; exit 1; }

# capturix --stop ends the resident CAPTURIX: its vector and its socket go.
run "$capturix" --stop
expect "capturix --stop with none resident" 1 "^$" "no estaba instalado"
run "$capturix"
expect "capturix" 0 "^CAPTURIX instalado" "^$"
[ -L "$XDG_RUNTIME_DIR/pintaveloz/int5" ] || { echo "capturix installed no vector"; exit 1; }
run "$capturix" --stop
expect "capturix --stop" 0 "^CAPTURIX desinstalado" "^$"
for _ in $(seq 1 40); do
  [ -z "$(ls -A "$XDG_RUNTIME_DIR/pintaveloz")" ] && break
  sleep 0.05
done
[ -z "$(ls -A "$XDG_RUNTIME_DIR/pintaveloz")" ] ||
  { echo "the resident CAPTURIX did not end:"; ls -lA "$XDG_RUNTIME_DIR/pintaveloz"; exit 1; }
echo "options: passed"
