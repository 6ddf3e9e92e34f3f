#!/usr/bin/env python3
"""A print in the page (the print button, the whole picture with a box
drawn on it) becomes one page image, offered as a PNG at the printer's 240
dots an inch: its dots are those of escp2png's page of the same bytes, the
9-pin's page of the desktop; "Imprimir…" shows it at that size for the
browser's printing. Catches a printer that is not ready in the page
("IMPRESORA NO PREPARADA"), a print cut into several pages or none, a page
drawn from the wrong ink, size or rows, and one that prints at another
size.

Usage: printed_page_test.py SITE_FOLDER ESCP2PNG
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import base64
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402

PRINT_BUTTON = (90, 385)
BOXES_BUTTON = (90, 425)

# The width of the page shown for the browser's printing, in CSS pixels
# (96 an inch), once it is there.
PRINT_VIEW_WIDTH = """(() => {
  const frame = document.getElementById('printed-frame');
  const image = frame && frame.contentDocument && frame.contentDocument.querySelector('img');
  return image && image.complete ? parseFloat(getComputedStyle(image).width) : null;
})()"""

# The number of prints the page has offered, counted by the page's own
# hook wrapped here.
COUNT_PRINTS = """(() => {
  const printed = Module.pintavelozPrinted;
  window.prints = 0;
  Module.pintavelozPrinted = function () { ++window.prints; return printed.apply(this, arguments); };
})()"""

# The offered PNG and escp2png's, both decoded by the browser: their sizes,
# the pixels where one has ink and the other paper, and the ink.
COMPARE = """(async () => {
  const link = document.getElementById('printed-png');
  const offered = await (await fetch(link.href)).blob();
  const offeredBytes = new Uint8Array(await offered.arrayBuffer());
  let png = '';
  for (let i = 0; i < offeredBytes.length; i += 0x8000)
    png += String.fromCharCode.apply(null, offeredBytes.subarray(i, i + 0x8000));
  const expected = new Blob([Uint8Array.from(atob(%r), (c) => c.charCodeAt(0))],
                            {type: 'image/png'});
  const ink = async (blob) => {
    const bitmap = await createImageBitmap(blob);
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const dots = new Uint8Array(bitmap.width * bitmap.height);
    for (let i = 0; i < dots.length; ++i) dots[i] = rgba[4 * i] < 128 ? 1 : 0;
    return [bitmap.width, bitmap.height, dots];
  };
  const [w1, h1, a] = await ink(offered);
  const [w2, h2, b] = await ink(expected);
  let differ = 0, inked = 0;
  if (w1 === w2 && h1 === h2) {
    for (let i = 0; i < a.length; ++i) { differ += a[i] !== b[i]; inked += a[i]; }
  }
  return {offered: [w1, h1], expected: [w2, h2], differ: differ, inked: inked, png: btoa(png),
          name: link.download, shown: !document.getElementById('printed-page').hidden};
})()"""


def resolution_fault(png):
    """What is wrong with the chunks of the offered PNG, or None: each
    chunk's CRC right, and a pHYs of 240 an inch both ways (9449 a metre)."""
    at, resolution = 8, None
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        data = png[at + 8:at + 8 + length]
        if struct.unpack(">I", png[at + 8 + length:at + 12 + length])[0] != zlib.crc32(kind + data):
            return f"the {kind.decode()} chunk's CRC is wrong"
        if kind == b"pHYs":
            resolution = struct.unpack(">IIB", data)
        at += 12 + length
    if resolution != (9449, 9449, 1):
        return f"the resolution is {resolution}, not 240 an inch"
    return None


def main(page, escp2png):
    # A box on the black picture: polarity 0 prints the light colours.
    page.click(*BOXES_BUTTON)
    for corner in ((40, 30), (230, 150), (5, 5)):
        page.click(*corner)
    page.evaluate(COUNT_PRINTS)
    page.click(*PRINT_BUTTON)
    if not page.wait_for("window.prints > 0 && Module.pintavelozLastPrint.png !== null", 20):
        return ["the print button gave the page no printed page"]
    page.wait_for("false", 1)
    if page.evaluate("window.prints") != 1:
        return [f"one print gave {page.evaluate('window.prints')} pages"]
    stream = page.bytes_of("Module.pintavelozLastPrint.stream")
    with tempfile.TemporaryDirectory(prefix="pintaveloz-print-") as folder:
        stream_path = os.path.join(folder, "print.prn")
        png_path = os.path.join(folder, "page.png")
        with open(stream_path, "wb") as prn:
            prn.write(stream)
        run = subprocess.run([escp2png, stream_path, png_path], capture_output=True, text=True)
        if run.returncode != 0:
            return [f"escp2png: {run.stderr.strip()}"]
        with open(png_path, "rb") as png:
            expected = base64.b64encode(png.read()).decode()
    found = page.evaluate(COMPARE % expected)
    failures = []
    if not found["shown"]:
        failures.append("the printed page's links are not shown")
    if found["name"] != "SIN_NOMBRE-impreso.png":
        failures.append(f"the page downloads as {found['name']!r}")
    if found["offered"] != found["expected"]:
        failures.append(f"the page is {found['offered']}, escp2png's {found['expected']}")
    elif found["differ"]:
        failures.append(f"{found['differ']} of the page's pixels differ from escp2png's")
    elif found["inked"] == 0:
        failures.append("the page has no ink: the box was not printed")
    fault = resolution_fault(base64.b64decode(found["png"]))
    if fault:
        failures.append(f"the offered PNG: {fault}")
    page.click_element("#printed-print")
    shown_width = page.wait_for(PRINT_VIEW_WIDTH, 5)
    want_width = found["offered"][0] / 240 * 96
    if shown_width is None or abs(shown_width - want_width) > 0.5:
        failures.append(f"the page to print is {shown_width} CSS pixels wide, not {want_width}")
    if not failures:
        print(f"one print, one page of {found['offered'][0]} x {found['offered'][1]} with "
              f"{found['inked']} inked pixels, the same as escp2png's of its "
              f"{len(stream)} bytes")
    return failures


if __name__ == "__main__":
    tool = sys.argv[2]
    if not os.access(tool, os.X_OK):
        print(f"skipped: no {tool} (a desktop build with libpng makes it)")
        sys.exit(page_hands.SKIP)
    sys.exit(page_hands.run(lambda page: main(page, tool), sys.argv[1]))
