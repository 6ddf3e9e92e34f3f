#!/usr/bin/env python3
"""A picture saved in the page survives a reload: Ctrl+S, a typed name,
Enter and SI (the whole picture) write CASA.PCX into the drawing folder
(C:\\DIBUJOS), which the page keeps in IndexedDB; after a reload the
folder holds it byte for byte. Catches a drive C: that lives in memory
only, or a write-back that never happens.

Usage: saved_picture_test.py SITE_FOLDER
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402
from page_hands import CTRL  # noqa: E402

SAVED = "/dibujos/CASA.PCX"


def main(page):
    if page.file_bytes(SAVED) is not None:
        return [f"{SAVED} is there before the save"]
    page.press("s", CTRL)
    page.press("Backspace", CTRL)
    page.type("casa")
    page.press("Enter")
    page.press("Enter")  # SI: the whole picture
    saved = page.wait_for_file(SAVED)
    if not saved:
        return [f"the save wrote no {SAVED}"]
    # The write-back happens once the program is idle again.
    time.sleep(1.5)
    page.reload()
    reloaded = page.wait_for_file(SAVED, 30)
    if reloaded != saved:
        return [f"after a reload, {SAVED} is {'missing' if not reloaded else 'different'}"]
    print(f"{SAVED} ({len(saved)} bytes) kept across a reload")
    return []


if __name__ == "__main__":
    sys.exit(page_hands.run(main, sys.argv[1]))
