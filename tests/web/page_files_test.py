#!/usr/bin/env python3
"""The page's "Abrir…" and "Descargar": a PCX of the user's computer goes
into C:\\DIBUJOS under a DOS name (8.3, capitals) that replaces nothing,
the program's own chooser loads it (the pointer on the load button, the
file list, Enter) and shows its pixels, and its download is the same file
byte for byte; a picture the program has just saved downloads at once,
the bytes the program wrote. Catches an upload the program cannot see or
name, one that overwrites a drawing, a file that is not a picture taken
in, and a download of stale or missing bytes (the write-back to IndexedDB
still under way).

Usage: page_files_test.py SITE_FOLDER
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402
import pcx_pixels  # noqa: E402
from page_hands import CTRL  # noqa: E402

LOAD_BUTTON = (60, 385)
# The chooser's file list, rows of 10 pixels from its top at y = 230: the
# second row (CASA.PCX, MIDIBUJ1.PCX, MIDIBUJO.PCX by then).
FILE_ROW = (250, 245)

# A host name, the picture's kind, the names the folder has (upper case),
# and the DOS name the page gives it.
NAMES = [
    ("casa.pcx", "PCX", [], "CASA.PCX"),
    ("Mi dibujo.pcx", "PCX", [], "MIDIBUJO.PCX"),
    ("árbol de Navidad.png", "PNG", [], "ARBOLDEN.PNG"),
    ("foto.final.png", "PNG", [], "FOTOFINA.PNG"),
    ("a+b=c;d.pcx", "PCX", [], "ABCD.PCX"),
    ("日本.png", "PNG", [], "DIBUJO.PNG"),
    # The extension is the picture's kind, as the program tells a file.
    ("casa.png", "PCX", [], "CASA.PCX"),
    ("casa.pcx", "PCX", ["CASA.PCX"], "CASA1.PCX"),
    ("casa.pcx", "PCX", ["CASA.PCX", "CASA1.PCX"], "CASA2.PCX"),
    ("abcdefgh.pcx", "PCX", ["ABCDEFGH.PCX"], "ABCDEFG1.PCX"),
    ("casa.pcx", "PCX", ["CASA.PNG"], "CASA.PCX"),
]

# The option list of the downloads, read as the user turns to it.
CHOOSE = """(() => {
  const list = document.getElementById('pictures');
  list.focus();
  list.value = %r;
  list.dispatchEvent(new Event('change'));
  return list.value;
})()"""


def pattern():
    """Every colour in every plane's place: index (x / 8) xor (y / 4)."""
    return bytes(((x >> 3) ^ (y >> 2)) & 15 for y in range(480) for x in range(640))


def upload(page, path):
    document = page.command("DOM.getDocument")["root"]["nodeId"]
    node = page.command("DOM.querySelector", nodeId=document,
                        selector="#open-picture-file")["nodeId"]
    page.command("DOM.setFileInputFiles", files=[path], nodeId=node)


def download(page, name, folder):
    """The file the page's download link gives for a name of the list."""
    if page.evaluate(CHOOSE % name) != name:
        return None
    page.click_element("#download-picture")
    path = os.path.join(folder, name)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if os.path.isfile(path) and not os.path.exists(path + ".crdownload"):
            with open(path, "rb") as data:
                return data.read()
        time.sleep(0.1)
    return None


def check_names(page):
    failures = []
    for host, kind, taken, expected in NAMES:
        got = page.evaluate(f"Module.pintavelozDosName({host!r}, {kind!r}, {taken!r})")
        if got != expected:
            failures.append(f"{host!r} with {taken} becomes {got!r}, not {expected!r}")
    return failures


def check_saved_download(page, folder):
    """Ctrl+S as a new picture CASA.PCX, then at once its download."""
    page.press("s", CTRL)
    page.press("Backspace", CTRL)
    page.type("casa")
    page.press("Enter")
    page.press("Enter")  # SI: the whole picture
    saved = page.wait_for_file("/dibujos/CASA.PCX")
    if saved is None:
        return ["the save wrote no C:\\DIBUJOS\\CASA.PCX"]
    got = download(page, "CASA.PCX", folder)
    if got != saved:
        return [f"the download of the saved CASA.PCX is {'missing' if got is None else 'other'}"]
    return []


def check_open_and_load(page, source, folder):
    picture = pcx_pixels.encode(pattern())
    with open(os.path.join(source, "mi dibujo.pcx"), "wb") as pcx:
        pcx.write(picture)
    with open(os.path.join(source, "notas.txt"), "wb") as text:
        text.write(b"no es un dibujo\n" * 20)
    failures = []
    upload(page, os.path.join(source, "mi dibujo.pcx"))
    if page.wait_for_file("/dibujos/MIDIBUJO.PCX") != picture:
        return ["the opened picture is not C:\\DIBUJOS\\MIDIBUJO.PCX byte for byte"]
    # The same name again: the first stays, the second takes a number.
    page.evaluate("FS.writeFile('/dibujos/MIDIBUJO.PCX', new Uint8Array([10, 5, 1, 1]))")
    upload(page, os.path.join(source, "mi dibujo.pcx"))
    if page.wait_for_file("/dibujos/MIDIBUJ1.PCX") != picture:
        failures.append("a second picture of the same name is not MIDIBUJ1.PCX")
    if page.file_bytes("/dibujos/MIDIBUJO.PCX") != bytes([10, 5, 1, 1]):
        failures.append("opening a picture of a name in use replaced that file")
    before = page.evaluate("FS.readdir('/dibujos').length")
    upload(page, os.path.join(source, "notas.txt"))
    page.wait_for("false", 0.5)
    if page.evaluate("FS.readdir('/dibujos').length") != before:
        failures.append("a text file was taken in as a picture")

    # The program's own chooser, driven by the pointer and a key.
    page.click(*LOAD_BUTTON)
    page.wait_for("false", 0.5)
    page.click(*FILE_ROW)
    page.press("Enter")
    page.press("n")  # no need to save the current picture
    colours = None
    want = pattern()
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        shown = page.canvas_rgb()
        # The palette's swatches show the colours the picture is shown in.
        colours = [shown[3 * (355 * 640 + 215 + 10 * i):3 * (355 * 640 + 215 + 10 * i) + 3]
                   for i in range(16)]
        window = b"".join(colours[i] for i in want[:300 * 640])
        if shown[:len(window)] == window:
            break
        time.sleep(0.2)
    else:
        kept = os.path.join(os.getcwd(), "page_files_test_screen.ppm")
        with open(kept, "wb") as ppm:
            ppm.write(b"P6\n640 480\n255\n" + shown)
        failures.append(f"the canvas window does not show the opened picture after the load "
                        f"(the screen: {kept})")

    got = download(page, "MIDIBUJ1.PCX", folder)
    if got != picture:
        failures.append(f"the download of MIDIBUJ1.PCX is {'missing' if got is None else 'other'}")
    return failures


def main(page):
    failures = check_names(page)
    with tempfile.TemporaryDirectory(prefix="pintaveloz-files-") as folder:
        source = os.path.join(folder, "computer")
        downloads = os.path.join(folder, "downloads")
        os.mkdir(source)
        os.mkdir(downloads)
        page.command("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        failures += check_saved_download(page, downloads)
        failures += check_open_and_load(page, source, downloads)
    if not failures:
        print(f"{len(NAMES)} names; a saved picture downloaded at once; a PCX opened as "
              "MIDIBUJO.PCX and MIDIBUJ1.PCX, loaded by the program, downloaded the same")
    return failures


if __name__ == "__main__":
    sys.exit(page_hands.run(main, sys.argv[1]))
