#!/usr/bin/env bash
# Printing on a printer of today through CUPS, as a user does it with no
# setting at all: no printer device, so the print goes to CUPS's default
# destination, here a PDF printer (Debian's cups-pdf) of a private cupsd.
# One click gives one job, titled with the picture's name, whose page, on
# the queue's paper, holds at the printer's 240 an inch the page escp2png
# draws from the same print sent to a file, and rasterised with pdftoppm
# shows its ink there; a stopped queue gives "IMPRESORA NO PREPARADA" and
# no job.
#
# The cupsd is a private one (its own folders, a unix socket in the work
# folder, no network) and runs as root, which cups-pdf needs; cups-pdf
# reads the settings of a queue from /etc/cups/cups-pdf-QUEUE.conf, which
# the test writes for its own queue and removes. Skipped (77) without
# cupsd, cups-pdf, pdftoppm or escp2png, or when not root.
# Usage: cups_pdf_test.sh PINTAVELOZ
set -euo pipefail
program="$1"

skip() {
  echo "$1: skipped"
  exit 77
}
for tool in cupsd lpadmin lpstat cupsdisable pdftoppm pdfinfo pdfimages; do
  PATH="$PATH:/usr/sbin:/sbin" command -v "$tool" >/dev/null || skip "$tool not installed"
done
cupsd="$(PATH="$PATH:/usr/sbin:/sbin" command -v cupsd)"
lpadmin="$(PATH="$PATH:/usr/sbin:/sbin" command -v lpadmin)"
cupsdisable="$(PATH="$PATH:/usr/sbin:/sbin" command -v cupsdisable)"
cups_lib=/usr/lib/cups
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$cups_lib/daemon/cups-exec" ] || skip "cups-exec not found"
[ -e "$cups_lib/backend/cups-pdf" ] && [ -r "$ppd" ] || skip "cups-pdf not installed"
for filter in pdftopdf pdftops; do
  [ -x "$cups_lib/filter/$filter" ] || skip "the CUPS filter $filter (cups-filters) not installed"
done
[ "$(id -u)" = 0 ] || skip "cups-pdf runs only under a cupsd of root"
[ -w /etc/cups ] || skip "/etc/cups may not be written"
preview="$(dirname "$program")/escp2png"
[ -x "$preview" ] || skip "escp2png not built (no libpng)"
if [ -e /dev/usb/lp0 ] || [ -e /dev/lp0 ]; then
  # A printer device is the default printer; CUPS is then named.
  printer_setting="cups:"
else
  printer_setting=""
fi

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/private_cupsd.sh"

queue="pintaveloz-pdf-$$"
cups_pdf_conf="/etc/cups/cups-pdf-$queue.conf"
stop_cups() {
  if [ -n "${PROGRAM_PID:-}" ]; then kill "$PROGRAM_PID" 2>/dev/null || true; fi
  if [ -n "${CUPSD_PID:-}" ]; then
    kill "$CUPSD_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$CUPSD_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  rm -f "$cups_pdf_conf"
  stop_xvfb
}
trap stop_cups EXIT

start_xvfb 1600x1200x24

# The picture: sixteen upright bars, one of each colour, 40 pixels wide, as
# a PCX: each line of plane p is 16 runs of 5 bytes, FFh where bit p of the
# bar's colour is set.
{
  printf '\012\005\001\001\000\000\000\000\177\002\337\001\000\000\000\000'
  printf '\000\000\000\000\000\252\000\252\000\000\252\252\252\000\000\252\000\252'
  printf '\252\125\000\252\252\252\125\125\125\125\125\377\125\377\125\125\377\377'
  printf '\377\125\125\377\125\377\377\377\125\377\377\377'
  printf '\000\004\120\000\001\000'
  head -c 58 /dev/zero
  line=""
  for plane in 0 1 2 3; do
    for k in $(seq 0 15); do
      if (( (k >> plane) & 1 )); then byte='\377'; else byte='\000'; fi
      line+="\\305$byte"
    done
  done
  for _ in $(seq 480); do printf "$line"; done
} >"$WORK/barras.pcx"

# Starts the program on the picture, clicks the print button once and waits
# for the panel to come back.
print_once() {
  cd "$WORK"
  "$program" barras.pcx >"$WORK/out.log" 2>&1 &
  PROGRAM_PID=$!
  WINDOW="$(wait_for_window)" || { report_program; return 1; }
  wait_for_pixel "$WINDOW" 20 620 "#00AA00" || { report_program; return 1; }
  click_screen "$WINDOW" 85 380   # the print button
  wait_for_pixel "$WINDOW" 20 620 "#00AA00"
  sleep 0.5   # a second print would have begun by now
}
end_program() {
  kill -TERM "$PROGRAM_PID"
  wait_for_exit >"$WORK/code"
  PROGRAM_PID=""
  [ "$(cat "$WORK/code")" = 0 ] || { echo "the program ended with $(cat "$WORK/code")"; exit 1; }
}

# The reference: the same print as raw bytes in a file, drawn by escp2png.
PINTAVELOZ_LPT1="$WORK/barras.prn" print_once
end_program
"$preview" "$WORK/barras.prn" "$WORK/reference.png" >/dev/null

# The private cupsd with its PDF printer as the default destination. Its
# filters run as the user lp, who must reach them and the spooled job
# through the work folder.
chmod 0755 "$WORK"
cups="$WORK/cups"
mkdir -p "$cups/bin" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log" "$cups/ppd" \
  "$WORK/pdf"
for part in daemon filter; do ln -s "$cups_lib/$part" "$cups/bin/$part"; done
mkdir "$cups/bin/backend"
ln -s "$cups_lib/backend/cups-pdf" "$cups/bin/backend/cups-pdf"
write_cupsd_config "$cups"
# The queue's own settings, found through its device URI cups-pdf:/QUEUE;
# the file takes its name from the job's title.
cat >"$cups_pdf_conf" <<EOF
Out $WORK/pdf
AnonDirName $WORK/pdf
TitlePref 1
Log $cups/log
EOF
start_cupsd "$cupsd" "$cups"
# Its paper is A3, on which the large upright layout (9.6 inches across)
# fits upright: the page must come on the destination's own paper.
"$lpadmin" -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o PageSize=A3 \
  -o printer-error-policy=abort-job \
  2>"$cups/log/lpadmin.out" || { cat "$cups/log/lpadmin.out"; exit 1; }
"$lpadmin" -d "$queue" 2>>"$cups/log/lpadmin.out" || { cat "$cups/log/lpadmin.out"; exit 1; }

PINTAVELOZ_LPT1="$printer_setting" print_once
end_program

# One job, done, and one PDF from it.
jobs=""
for _ in $(seq 200); do
  if [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]; then
    jobs="$(lpstat -W completed -o "$queue" 2>/dev/null || true)"
    [ -n "$jobs" ] && [ -n "$(ls "$WORK/pdf")" ] && break
  fi
  sleep 0.05
done
[ -n "$jobs" ] || {
  echo "no job completed: $(lpstat -o "$queue" 2>&1)"
  grep -v '^D' "$cups/log/error_log" || true
  grep -h 'ERROR\|ERRNO\|ghostscript' "$cups/log/"cups-pdf*_log 2>/dev/null || true
  exit 1
}
[ "$(echo "$jobs" | wc -l)" = 1 ] || { echo "more than one job: $jobs"; exit 1; }
pdfs=("$WORK/pdf"/*)
[ "${#pdfs[@]}" = 1 ] || { echo "not one PDF: ${pdfs[*]}"; exit 1; }
case "$(basename "${pdfs[0]}" | tr '[:lower:]' '[:upper:]')" in
  *BARRAS*) ;;
  *) echo "the job is not titled with the picture's name: ${pdfs[0]}"; exit 1 ;;
esac

# Its page against escp2png's. The queue's paper, A3, upright; on it one
# image at 240 an inch that holds, dot for dot, escp2png's page at its top
# left and blank paper elsewhere (the queue's Ghostscript rewrites the PDF
# and may move the image by a fraction of a dot, so the image is compared
# as the page holds it); rasterised, the ink lies where escp2png's does, to
# within that fraction.
pdfinfo "${pdfs[0]}" | grep -q '^Page size: *842 x 1191 pts' || {
  echo "the page is not upright A3: $(pdfinfo "${pdfs[0]}" | grep '^Page size')"
  exit 1
}
images="$(pdfimages -list "${pdfs[0]}" | tail -n +3)"
[ "$(echo "$images" | wc -l)" = 1 ] && [ "$(echo "$images" | awk '{print $13, $14}')" = "240 240" ] || {
  echo "the page is not one image at 240 an inch: $images"
  exit 1
}
read -r ref_w ref_h < <(identify -format '%w %h\n' "$WORK/reference.png")
convert "$WORK/reference.png" -colorspace Gray -threshold 50% "$WORK/reference.pbm"
pdfimages "${pdfs[0]}" "$WORK/image"
convert "$WORK/image-000.pbm" -crop "${ref_w}x${ref_h}+0+0" +repage "$WORK/image_print.pbm"
differ="$(compare -metric AE "$WORK/reference.pbm" "$WORK/image_print.pbm" null: 2>&1 || true)"
[ "$differ" = 0 ] || { echo "the printed page differs from escp2png's in $differ dots"; exit 1; }
outside="$(convert "$WORK/image-000.pbm" -fill white \
  -draw "rectangle 0,0 $((ref_w - 1)),$((ref_h - 1))" -negate -format '%[fx:int(mean*w*h+0.5)]' info:)"
[ "$outside" = 0 ] || { echo "$outside dots of ink outside the print"; exit 1; }
pdftoppm -r 240 -gray -singlefile "${pdfs[0]}" "$WORK/sheet"
read -r ink_w ink_h ink_x ink_y < <(convert "$WORK/sheet.pgm" -threshold 50% -trim \
  -format '%w %h %X %Y\n' info: | tr -d '+')
read -r ref_ink_w ref_ink_h ref_ink_x ref_ink_y < <(convert "$WORK/reference.pbm" -trim \
  -format '%w %h %X %Y\n' info: | tr -d '+')
for pair in "$ink_x $ref_ink_x" "$ink_y $ref_ink_y" "$((ink_x + ink_w)) $((ref_ink_x + ref_ink_w))" \
  "$((ink_y + ink_h)) $((ref_ink_y + ref_ink_h))"; do
  read -r got want <<<"$pair"
  (( got - want <= 1 && want - got <= 1 )) || {
    echo "the ink on the page spans ${ink_w}x${ink_h}+${ink_x}+${ink_y}, escp2png's ${ref_ink_w}x${ref_ink_h}+${ref_ink_x}+${ref_ink_y}"
    exit 1
  }
done

# A stopped queue: "IMPRESORA NO PREPARADA", the picture not shown whole,
# and no job.
"$cupsdisable" "$queue"
cd "$WORK"
PINTAVELOZ_LPT1="$printer_setting" "$program" barras.pcx >"$WORK/out.log" 2>&1 &
PROGRAM_PID=$!
WINDOW="$(wait_for_window)" || { report_program; exit 1; }
wait_for_pixel "$WINDOW" 20 620 "#00AA00" || { report_program; exit 1; }
click_screen "$WINDOW" 85 380
wait_for_pixel "$WINDOW" 402 522 "#FFFFFF"   # the message box's face
wait_for_pixel "$WINDOW" 20 620 "#00AA00"    # the panel still there
end_program
sleep 0.5
after="$(lpstat -W all -o "$queue" 2>/dev/null | wc -l)"
[ "$after" = 1 ] || { echo "a stopped queue got a job: $(lpstat -W all -o "$queue")"; exit 1; }
echo "print through CUPS on a PDF printer: passed"
