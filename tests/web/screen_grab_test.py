#!/usr/bin/env python3
"""Shift+Print Screen and the page's "Capturar pantalla" write the screen
as CAPTURIX does: the next pantN.PCX in C:\\DIBUJOS, whose pixels through
its palette are the canvas's, kept across a reload (IndexedDB). Print
Screen without Shift grabs nothing; a release without its press (some
systems deliver only that) grabs once. Catches a grab that writes nothing
(the page's file system refusing the grabber's way of placing a file), a
screen written from the wrong planes or palette, a grab left in memory
only, and a key that grabs twice or without Shift.

Usage: screen_grab_test.py SITE_FOLDER
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402
import pcx_pixels  # noqa: E402
from page_hands import SHIFT  # noqa: E402

GRABS = "FS.readdir('/dibujos').filter((n) => /^pant\\d+\\.pcx$/i.test(n)).sort()"


# How a grab is asked for, and the grabs it must leave in the folder.
CASES = [
    ("the page's button", lambda page: page.click_element("#grab-screen"), ["pant1.PCX"]),
    ("Shift+Print Screen", lambda page: page.press("PrintScreen", SHIFT),
     ["pant1.PCX", "pant2.PCX"]),
    ("Print Screen alone", lambda page: page.press("PrintScreen"), ["pant1.PCX", "pant2.PCX"]),
    ("a Shift+Print Screen release alone",
     lambda page: page.press("PrintScreen", SHIFT, kinds=("keyUp",)),
     ["pant1.PCX", "pant2.PCX", "pant3.PCX"]),
]


def screen_of(data):
    """The screen a grab holds, as the canvas shows it: red, green, blue."""
    indices, palette = pcx_pixels.decode(data)
    colours = [bytes(colour) for colour in palette]
    return b"".join(colours[i] for i in indices)


def main(page):
    failures = []
    if page.evaluate(GRABS):
        return ["the drawings folder holds grabs before the test"]
    shown = page.canvas_rgb()
    for name, ask, grabs in CASES:
        ask(page)
        found = page.wait_for(f"(() => {{ const g = {GRABS}; "
                              f"return g.length === {len(grabs)} ? g : null; }})()", 3)
        found = found or page.evaluate(GRABS)
        if found != grabs:
            failures.append(f"{name}: the folder's grabs are {found}, not {grabs}")
    first = page.file_bytes("/dibujos/pant1.PCX")
    if first is None:
        return failures + ["no pant1.PCX to compare"]
    grabbed = screen_of(first)
    if grabbed != shown:
        wrong = next(i for i in range(0, len(shown), 3) if grabbed[i:i + 3] != shown[i:i + 3])
        failures.append(f"pant1.PCX differs from the screen; first at ({wrong // 3 % 640}, "
                        f"{wrong // 3 // 640}): {grabbed[wrong:wrong + 3].hex()} instead of "
                        f"{shown[wrong:wrong + 3].hex()}")
    # The grab reaches the browser's storage once the program is idle.
    page.wait_for("false", 1.5)
    page.reload()
    if page.wait_for_file("/dibujos/pant1.PCX", 10) != first:
        failures.append("after a reload, pant1.PCX is missing or different")
    if not failures:
        print("three grabs, each the next pantN.PCX; the first equals the screen and is kept "
              "across a reload")
    return failures


if __name__ == "__main__":
    sys.exit(page_hands.run(main, sys.argv[1]))
