#!/usr/bin/env python3
"""A picture saved in the page survives a reload: Ctrl+S, a typed name,
Enter and SI (the whole picture) write CASA.PCX into the drawing folder
(C:\\DIBUJOS), which the page keeps in IndexedDB; after a reload the
folder holds it byte for byte. Catches a drive C: that lives in memory
only, or a write-back that never happens.

Usage: saved_picture_test.py SITE_FOLDER
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import functools
import http.server
import os
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from start_screen_test import PAGE_POINT, REST, SKIP, QuietHandler, reload  # noqa: E402

CTRL = 2
# Key values, Windows key codes and the text they type.
KEYS = {"Enter": (13, "\r"), "Backspace": (8, "")}

SAVED = "/dibujos/CASA.PCX"
# The saved file's bytes as hex, or an empty text while it is not there.
SAVED_BYTES = """(() => {
  if (typeof Module === 'undefined' || !Module.FS || !Module.FS.analyzePath('%s').exists)
    return '';
  return Array.from(Module.FS.readFile('%s'), (b) => b.toString(16).padStart(2, '0')).join('');
})()""" % (SAVED, SAVED)


def press(browser, key, modifiers=0):
    if key in KEYS:
        code, text = KEYS[key]
    else:
        code, text = ord(key.upper()), ("" if modifiers else key)
    browser.command("Input.dispatchKeyEvent", type="keyDown", key=key, text=text,
                    windowsVirtualKeyCode=code, modifiers=modifiers)
    browser.command("Input.dispatchKeyEvent", type="keyUp", key=key,
                    windowsVirtualKeyCode=code, modifiers=modifiers)
    time.sleep(0.15)


def wait_for(browser, expression, limit_s):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(0.1)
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
        if browser.evaluate(SAVED_BYTES):
            print(f"FAIL: {SAVED} is there before the save")
            return 1
        x, y = browser.evaluate(PAGE_POINT % REST)
        browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        press(browser, "s", CTRL)
        press(browser, "Backspace", CTRL)
        for letter in "casa":
            press(browser, letter)
        press(browser, "Enter")
        press(browser, "Enter")  # SI: the whole picture
        saved = wait_for(browser, SAVED_BYTES, 10)
        if not saved:
            print(f"FAIL: the save wrote no {SAVED}")
            return 1
        # The write-back happens once the program is idle again.
        time.sleep(1.5)
        reload(browser)
        reloaded = wait_for(browser, SAVED_BYTES, 30)
        if reloaded != saved:
            print(f"FAIL: after a reload, {SAVED} is "
                  f"{'missing' if not reloaded else 'different'}")
            return 1
        print(f"{SAVED} ({len(saved) // 2} bytes) kept across a reload")
        return 0
    finally:
        if browser.console:
            print("the page's console:\n  " + "\n  ".join(browser.console[-20:]))
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
