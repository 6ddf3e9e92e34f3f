#!/usr/bin/env bash
# Runs the real PINTAVELOZ under Xvfb and prints its first-window time, idle
# CPU, CPU while the pointer moves over the canvas, CPU while a button is
# held still (on the canvas, and on a panel button that does nothing) and
# peak resident memory. With --peer NAME it measures another paint program
# (mtpaint or grafx2) the same way, in a home folder of its own, for the
# figures side by side; a peer that is not installed is skipped (exit 3).
# Targets: idle and 200 pointer moves in 4 s at most 1 % of a core, a held
# button at most 5 % (bench/targets.tsv).
# Usage: bench/measure_program.sh [--figures] [--peer NAME] [BUILD_FOLDER]
set -euo pipefail
options=()
peer=""
while [ $# -gt 0 ]; do
  case "$1" in
    --figures) options+=(--figures); shift ;;
    --peer) peer="$2"; shift 2 ;;
    *) break ;;
  esac
done
# The build folder is named from where the script was started; the probe
# runs in a temporary folder.
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

command=("$build/program/pintaveloz")
case "$peer" in
  "") ;;
  mtpaint) options+=(--peer="mtPaint" --starts=3); command=(mtpaint) ;;
  grafx2) options+=(--peer="GrafX2" --starts=3); command=(grafx2) ;;
  *) echo "measure_program: unknown peer $peer (mtpaint, grafx2)" >&2; exit 2 ;;
esac
if [ -n "$peer" ] && ! command -v "${command[0]}" >/dev/null; then
  echo "peer $peer not installed (apt-get install $peer)" >&2
  exit 3
fi

source "$here/../tests/e2e/xvfb_session.sh"
start_xvfb 1600x1200x24
cd "$WORK"
# A peer keeps its settings under the home folder; the first start writes
# them here and not in the user's.
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/.config" XDG_DATA_HOME="$WORK/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
"$build/bench/program_probe" "${options[@]}" "${command[@]}"
