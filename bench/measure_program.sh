#!/usr/bin/env bash
# Runs the real PINTAVELOZ under Xvfb and prints its first-window time, idle
# CPU, CPU while the pointer moves over the canvas, CPU while a pencil
# stroke follows the same moves, CPU while a button is held still (on the
# canvas, and on a panel button that does nothing) and peak resident
# memory, also after every tool and dialog has been used once (its print
# goes to a file of the private folder). With --peer NAME it measures
# another paint program the same way, in a home folder of its own, for the
# figures side by side: mtpaint with its paint tool chosen (F4), grafx2 as
# installed, grafx2-software on SDL's software renderer with the window
# surface an X image (as installed SDL draws through OpenGL, which Mesa
# runs on the processor under Xvfb; SDL_RENDER_DRIVER=software alone still
# shows its surface through an OpenGL texture, SDL_FRAMEBUFFER_ACCELERATION=0
# stops that). A peer that is not installed is skipped (exit 3).
# Targets: idle and 200 pointer moves in 4 s at most 1 % of a core, a held
# button at most 5 % (bench/targets.tsv).
# --start-only measures only the starts (first window, first panel frame),
# each listed; --starts N sets how many; --program FILE measures that
# PINTAVELOZ executable (a second build, for a before and after).
# Usage: bench/measure_program.sh [--figures] [--start-only] [--starts N]
#        [--program FILE] [--peer mtpaint|grafx2|grafx2-software] [BUILD_FOLDER]
set -euo pipefail
options=()
later=()
peer=""
program=""
while [ $# -gt 0 ]; do
  case "$1" in
    --figures) options+=(--figures); shift ;;
    --start-only) later+=(--start-only); shift ;;
    --starts) later+=(--starts="$2"); shift 2 ;;
    --program) program="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"; shift 2 ;;
    --peer) peer="$2"; shift 2 ;;
    *) break ;;
  esac
done
# The build folder is named from where the script was started; the probe
# runs in a temporary folder.
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

command=("${program:-$build/program/pintaveloz}")
case "$peer" in
  "") ;;
  mtpaint) options+=(--peer="mtPaint" --starts=3 --paint-key=F4); command=(mtpaint) ;;
  grafx2) options+=(--peer="GrafX2" --starts=3); command=(grafx2) ;;
  grafx2-software)
    options+=(--peer="GrafX2" --starts=3)
    command=(env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 grafx2) ;;
  *) echo "measure_program: unknown peer $peer (mtpaint, grafx2, grafx2-software)" >&2; exit 2 ;;
esac
installed="${peer%-software}"
if [ -n "$peer" ] && ! command -v "$installed" >/dev/null; then
  echo "peer $peer not installed (apt-get install $installed)" >&2
  exit 3
fi

source "$here/../tests/e2e/xvfb_session.sh"
start_xvfb 1600x1200x24
cd "$WORK"
# A peer keeps its settings under the home folder; the first start writes
# them here and not in the user's.
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/.config" XDG_DATA_HOME="$WORK/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
# PINTAVELOZ's print, one of the things it does once, goes to a file here.
export PINTAVELOZ_LPT1="$WORK/lpt1.prn"
"$build/bench/program_probe" "${options[@]}" "${later[@]}" "${command[@]}"
