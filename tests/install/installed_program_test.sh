#!/usr/bin/env bash
# The program as a user gets it: the Debian package unpacked into a
# temporary root (package), or `cmake --install` into a temporary root under
# another prefix (prefix). Everything is where a desktop and man look for
# it, and the launcher's command, run from an empty folder with the
# installed bin/ on the PATH and no video driver named, starts the installed
# program, which finds its icon sheet in share/pintaveloz and shows its
# green panel on the screen.
# Usage: installed_program_test.sh package|prefix BUILD
set -euo pipefail
mode="$1"
build="$2"
source "$(dirname "$0")/../e2e/xvfb_session.sh"
start_xvfb 1600x1200x24
root="$WORK/root"

case "$mode" in
  package)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
      { cat "$WORK/cpack.log"; exit 1; }
    deb="$(ls "$WORK"/package/pintaveloz_*.deb)"
    depends="$(dpkg-deb -f "$deb" Depends)"
    for needed in libsdl2-2.0-0 libc6; do
      grep -q "\b$needed\b" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
    done
    if grep -q -- '-dev\b' <<<"$depends"; then echo "Depends names a -dev package: $depends"; exit 1; fi
    dpkg-deb -x "$deb" "$root"
    prefix="$root/usr"
    ;;
  prefix)
    DESTDIR="$root" cmake --install "$build" --prefix /opt/pintaveloz >"$WORK/install.log" 2>&1 ||
      { cat "$WORK/install.log"; exit 1; }
    prefix="$root/opt/pintaveloz"
    ;;
  *)
    echo "usage: installed_program_test.sh package|prefix BUILD" >&2
    exit 2
    ;;
esac

expected=(
  bin/pintaveloz
  share/pintaveloz/iconos.pic
  share/doc/pintaveloz/NOTICE
  share/doc/pintaveloz/copyright
  share/doc/pintaveloz/LICENSE
  share/doc/pintaveloz/changelog.gz
  share/applications/pintaveloz.desktop
  share/metainfo/invalid.pintaveloz.pintaveloz.metainfo.xml
  share/man/man1/pintaveloz.1.gz
  share/man/es/man1/pintaveloz.1.gz
)
for size in 16 22 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/pintaveloz.png"); done
# The grabber and the print preview go wherever the build made them.
[ -x "$build/program/capturix" ] &&
  expected+=(bin/capturix share/man/man1/capturix.1.gz share/man/es/man1/capturix.1.gz
    share/pintaveloz/capturix.desktop)
[ -x "$build/program/escp2png" ] &&
  expected+=(bin/escp2png share/man/man1/escp2png.1.gz share/man/es/man1/escp2png.1.gz)
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
# The licence a packager looks for first, machine-readable, with the
# terms of the font data the programs hold.
copyright="$prefix/share/doc/pintaveloz/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "copyright is not machine-readable"; exit 1; }
for licence in GPL-3+ Hershey; do
  grep -qx "License: $licence" "$copyright" || { echo "copyright does not state $licence"; exit 1; }
done
for program in "$prefix"/bin/*; do
  [ -x "$program" ] || { echo "not executable: $program"; exit 1; }
done
for page in "$prefix"/share/man/man1/*.1.gz "$prefix"/share/man/es/man1/*.1.gz; do
  warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done

command="$(sed -n 's/^Exec=//p' "$prefix/share/applications/pintaveloz.desktop")"
mkdir "$WORK/home"
cd "$WORK/home"
env -u SDL_VIDEODRIVER PATH="$prefix/bin:$PATH" $command >"$WORK/out.log" 2>&1 &
PROGRAM_PID=$!
WINDOW="$(wait_for_window)" || { cat "$WORK/out.log"; exit 1; }
wait_for_pixel "$WINDOW" 20 620 "#00AA00" || { cat "$WORK/out.log"; exit 1; }
running="$(readlink "/proc/$PROGRAM_PID/exe")"
[ "$running" = "$prefix/bin/pintaveloz" ] || { echo "the program running is $running"; exit 1; }

# The panel is on the screen itself, not only in the window's contents.
import -window root "$WORK/root.png"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
seen="$(pixel_at "$WORK/root.png" $((X + 20)) $((Y + 620)))"
[ "$seen" = "#00AA00" ] || { echo "the screen shows $seen where the panel is"; exit 1; }
[ ! -s "$WORK/out.log" ] || { echo "the program printed:"; cat "$WORK/out.log"; exit 1; }
echo "installed program ($mode): passed"
