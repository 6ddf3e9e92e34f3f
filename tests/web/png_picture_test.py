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

import base64
import functools
import http.server
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import png_pixels  # noqa: E402
from saved_picture_test import CTRL, press, wait_for  # noqa: E402
from start_screen_test import CANVAS_PIXELS, PAGE_POINT, REST, SKIP, QuietHandler  # noqa: E402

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


def put_file(browser, name, data):
    text = base64.b64encode(data).decode()
    browser.evaluate(f"Module.FS.writeFile('{FOLDER}/{name}', "
                     f"Uint8Array.from(atob('{text}'), (c) => c.charCodeAt(0)))")


def read_file(browser, name):
    text = browser.evaluate(f"""(() => {{
      if (!Module.FS.analyzePath('{FOLDER}/{name}').exists) return '';
      const bytes = Module.FS.readFile('{FOLDER}/{name}');
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }})()""")
    return base64.b64decode(text) if text else b""


def screen(browser):
    return base64.b64decode(browser.evaluate(CANVAS_PIXELS))


def settled_screen(browser, unlike=b"", limit_s=10):
    """The screen once two looks half a second apart agree, and it is not
    `unlike`."""
    deadline = time.monotonic() + limit_s
    last = screen(browser)
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = screen(browser)
        if now == last and now != unlike:
            return now
        last = now
    return last


def wait_for_screen(browser, wanted, limit_s=10):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        pixels = screen(browser)
        if pixels == wanted:
            return True
        time.sleep(0.1)
    return False


def wait_for_rows(browser, wanted, rows, limit_s=10):
    """None once the screen's top rows equal the picture's, else where they
    differ at the end."""
    deadline = time.monotonic() + limit_s
    while True:
        wrong = difference(screen(browser), wanted, rows)
        if wrong is None or time.monotonic() > deadline:
            return wrong
        time.sleep(0.1)


def click(browser, point):
    x, y = browser.evaluate(PAGE_POINT % point)
    browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    time.sleep(0.1)
    for kind in ("mousePressed", "mouseReleased"):
        browser.command("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                        clickCount=1)
        time.sleep(0.1)
    time.sleep(0.2)


def type_name(browser, name):
    press(browser, "Backspace", CTRL)
    for letter in name:
        if letter == ".":  # the full stop's key code is not its letter's
            browser.command("Input.dispatchKeyEvent", type="keyDown", key=".", text=".",
                            windowsVirtualKeyCode=0xBE)
            browser.command("Input.dispatchKeyEvent", type="keyUp", key=".",
                            windowsVirtualKeyCode=0xBE)
            time.sleep(0.15)
        else:
            press(browser, letter)
    press(browser, "Enter")


def start_load(browser, name):
    """The load button, the name typed in the chooser, SI, and NO to saving
    the picture on the screen first."""
    click(browser, LOAD_BUTTON)
    click(browser, CHOOSER_NAME)
    type_name(browser, name)
    click(browser, CHOOSER_SI)
    press(browser, "n")  # "¿DESEA GRABAR EL DIBUJO ACTUAL?"


def answer_box(browser):
    """SI, and the pointer back to rest on the panel, where the readout
    shows the tool's unit and not the pointer's place."""
    press(browser, "Enter")
    for point in ((REST[0] + 1, REST[1]), REST):
        x, y = browser.evaluate(PAGE_POINT % point)
        browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.1)


def difference(pixels, reference, rows):
    for i in range(0, 640 * rows * 3, 3):
        if pixels[i:i + 3] != reference[i:i + 3]:
            at = i // 3
            return (f"({at % 640}, {at // 640}) is {pixels[i:i + 3].hex()}, "
                    f"not {reference[i:i + 3].hex()}")
    return None


def refused_files(browser):
    """A PNG cut short in its pixels gives the box a file that is no
    picture gives, and nothing changes."""
    before = settled_screen(browser)
    put_file(browser, "RARO.PCX", b"no picture at all\n" * 16)
    start_load(browser, "raro.pcx")
    wrong_format_box = settled_screen(browser, unlike=before)
    if wrong_format_box == before:
        return "RARO.PCX: no box"
    answer_box(browser)
    if not wait_for_screen(browser, before):
        return "RARO.PCX: the screen is not as it was after the box"
    good = four_bit_png()
    put_file(browser, "CORTE.PNG", good[:len(good) // 2])
    start_load(browser, "corte.png")
    if not wait_for_screen(browser, wrong_format_box):
        return "CORTE.PNG: not the FORMATO INCORRECTO box of RARO.PCX"
    answer_box(browser)
    if not wait_for_screen(browser, before):
        return "CORTE.PNG: the screen is not as it was after the box"
    return None


def load_and_save(browser):
    """LINEAS.PNG loads pixel for pixel; saved again as COPIA.PNG it is a
    4-bit indexed PNG of the same pixels."""
    put_file(browser, "LINEAS.PNG", four_bit_png())
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "lineas.png")
        with open(path, "wb") as out:
            out.write(four_bit_png())
        _, _, wanted = png_pixels.read_rgb(path)
        start_load(browser, "lineas.png")
        wrong = wait_for_rows(browser, wanted, CANVAS_ROWS)
        if wrong:
            return f"LINEAS.PNG on the screen: {wrong}"
        click(browser, NAME_LABEL)  # the picture's new name
        type_name(browser, "copia.png")
        click(browser, SAVE_BUTTON)
        press(browser, "Enter")  # SI: the whole picture
        if not wait_for(browser, "Module.FS.analyzePath('%s/COPIA.PNG').exists" % FOLDER, 10):
            return "the save wrote no COPIA.PNG"
        time.sleep(0.5)
        saved = read_file(browser, "COPIA.PNG")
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
        wrong = wait_for_rows(browser, copied, CANVAS_ROWS)
        if wrong:
            return f"the screen against COPIA.PNG: {wrong}"
    return None


def main():
    site = sys.argv[1]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"skipped: no web build in {site}")
        return SKIP
    if chromium is None:
        print("skipped: no chromium")
        return SKIP
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = devtools.Browser(chromium)
    try:
        browser.command("Page.enable")
        browser.command("Runtime.enable")
        browser.command("Page.navigate", url=url)
        if not wait_for(browser, "typeof Module !== 'undefined' && "
                        "Module.pintavelozFirstFrameMs !== undefined", 30):
            print("FAIL: no first frame")
            return 1
        x, y = browser.evaluate(PAGE_POINT % REST)
        browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        failed = 0
        for case in (refused_files, load_and_save):
            fault = case(browser)
            print(f"{case.__name__}: {'FAIL: ' + fault if fault else 'passed'}")
            failed += fault is not None
        return 1 if failed else 0
    finally:
        if browser.console:
            print("the page's console:\n  " + "\n  ".join(browser.console[-20:]))
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
