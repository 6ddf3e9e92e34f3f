#!/usr/bin/env python3
"""PNG pictures in the page, through the program's own dialogs, as on the
desktop (libpng and zlib built for the page):
- a PNG cut short and a file that is no picture both give the same
  "FORMATO INCORRECTO" box, and answering it leaves the screen as it was:
  catches a libpng error that does not come back to the reader in the
  page (its longjmp), or a half-read picture shown;
- a 4-bit PNG put into C: loads pixel for pixel, with its own palette:
  catches a codec that reads nothing, or reads wrong, in the page;
- that picture saved as COPIA.PNG is a 4-bit indexed PNG with every
  pixel of the loaded one and of the screen: catches a writer missing in
  the page or writing another picture.

Usage: png_picture_test.py SITE_FOLDER
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import os
import struct
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402
import png_pixels  # noqa: E402
from page_hands import CTRL, REST  # noqa: E402

FOLDER = "/dibujos"
CANVAS_ROWS = 300  # the picture's rows the screen shows above the panel
# The sixteen colours in an order of their own, so that a loaded palette
# shows on the screen.
PALETTE = bytes.fromhex("ffffff ffff55 ff55ff ff5555 55ffff 55ff55 5555ff 555555"
                        "aaaaaa aa5500 aa00aa aa0000 00aaaa 00aa00 0000aa 000000")

# The program's buttons and fields, in screen pixels. The chooser's name
# field holds ten letters.
NAME_LABEL = (150, 325)
SAVE_BUTTON = (25, 380)
LOAD_BUTTON = (55, 380)
CHOOSER_NAME = (350, 170)
CHOOSER_SI = (480, 240)


def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def four_bit_png():
    """A whole 640 x 480 picture, every pixel's index from its place, so a
    pixel out of place or a wrong colour shows."""
    def index(x, y):
        return (x * 7 + y * 3 + (x * y) // 97) % 16

    rows = bytearray()
    for y in range(480):
        rows.append(0)  # no filter
        rows += bytes(index(x, y) << 4 | index(x + 1, y) for x in range(0, 640, 2))
    header = struct.pack(">IIBBBBB", 640, 480, 4, 3, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", PALETTE) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def settled_screen(page, unlike=b"", limit_s=10):
    """The screen once two looks half a second apart agree, and it is not
    `unlike`."""
    deadline = time.monotonic() + limit_s
    last = page.canvas_rgb()
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = page.canvas_rgb()
        if now == last and now != unlike:
            return now
        last = now
    return last


def wait_for_screen(page, wanted, limit_s=10):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        pixels = page.canvas_rgb()
        if pixels == wanted:
            return True
        time.sleep(0.1)
    return False


def wait_for_rows(page, wanted, rows, limit_s=10):
    """None once the screen's top rows equal the picture's, else where they
    differ at the end."""
    deadline = time.monotonic() + limit_s
    while True:
        wrong = difference(page.canvas_rgb(), wanted, rows)
        if wrong is None or time.monotonic() > deadline:
            return wrong
        time.sleep(0.1)


def type_name(page, name):
    page.press("Backspace", CTRL)
    page.type(name)
    page.press("Enter")


def start_load(page, name):
    """The load button, the name typed in the chooser, SI, and NO to saving
    the picture on the screen first."""
    page.click(*LOAD_BUTTON)
    page.click(*CHOOSER_NAME)
    type_name(page, name)
    page.click(*CHOOSER_SI)
    page.press("n")  # "¿DESEA GRABAR EL DIBUJO ACTUAL?"


def answer_box(page):
    """SI, and the pointer back to rest on the panel, where the readout
    shows the tool's unit and not the pointer's place."""
    page.press("Enter")
    for point in ((REST[0] + 1, REST[1]), REST):
        page.move(*point)
        time.sleep(0.1)


def difference(pixels, reference, rows):
    for i in range(0, 640 * rows * 3, 3):
        if pixels[i:i + 3] != reference[i:i + 3]:
            at = i // 3
            return (f"({at % 640}, {at // 640}) is {pixels[i:i + 3].hex()}, "
                    f"not {reference[i:i + 3].hex()}")
    return None


def refused_files(page):
    """A PNG cut short in its pixels gives the box a file that is no
    picture gives, and nothing changes."""
    before = settled_screen(page)
    page.put_file(f"{FOLDER}/RARO.PCX", b"no picture at all\n" * 16)
    start_load(page, "raro.pcx")
    wrong_format_box = settled_screen(page, unlike=before)
    if wrong_format_box == before:
        return "RARO.PCX: no box"
    answer_box(page)
    if not wait_for_screen(page, before):
        return "RARO.PCX: the screen is not as it was after the box"
    good = four_bit_png()
    page.put_file(f"{FOLDER}/CORTE.PNG", good[:len(good) // 2])
    start_load(page, "corte.png")
    if not wait_for_screen(page, wrong_format_box):
        return "CORTE.PNG: not the FORMATO INCORRECTO box of RARO.PCX"
    answer_box(page)
    if not wait_for_screen(page, before):
        return "CORTE.PNG: the screen is not as it was after the box"
    return None


def load_and_save(page):
    """LINEAS.PNG loads pixel for pixel; saved again as COPIA.PNG it is a
    4-bit indexed PNG of the same pixels."""
    page.put_file(f"{FOLDER}/LINEAS.PNG", four_bit_png())
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "lineas.png")
        with open(path, "wb") as out:
            out.write(four_bit_png())
        _, _, wanted = png_pixels.read_rgb(path)
        start_load(page, "lineas.png")
        wrong = wait_for_rows(page, wanted, CANVAS_ROWS)
        if wrong:
            return f"LINEAS.PNG on the screen: {wrong}"
        page.click(*NAME_LABEL)  # the picture's new name
        type_name(page, "copia.png")
        page.click(*SAVE_BUTTON)
        page.press("Enter")  # SI: the whole picture
        if not page.wait_for("Module.FS.analyzePath('%s/COPIA.PNG').exists" % FOLDER, 10):
            return "the save wrote no COPIA.PNG"
        time.sleep(0.5)
        saved = page.file_bytes(f"{FOLDER}/COPIA.PNG") or b""
        path = os.path.join(folder, "copia.png")
        with open(path, "wb") as out:
            out.write(saved)
        width, height, depth, colour = struct.unpack(">IIBB", saved[16:26])
        if (saved[:8], width, height, depth, colour) != (b"\x89PNG\r\n\x1a\n", 640, 480, 4, 3):
            return (f"COPIA.PNG is not a 640 x 480 indexed PNG of 4 bits: {width} x {height}, "
                    f"depth {depth}, colour type {colour}")
        _, _, copied = png_pixels.read_rgb(path)
        wrong = difference(copied, wanted, 480)
        if wrong:
            return f"COPIA.PNG against LINEAS.PNG: {wrong}"
        wrong = wait_for_rows(page, copied, CANVAS_ROWS)
        if wrong:
            return f"the screen against COPIA.PNG: {wrong}"
    return None


def main(page):
    failures = []
    for case in (refused_files, load_and_save):
        fault = case(page)
        if fault:
            failures.append(f"{case.__name__}: {fault}")
        else:
            print(f"{case.__name__}: passed")
    return failures


if __name__ == "__main__":
    sys.exit(page_hands.run(main, sys.argv[1]))
