#!/usr/bin/env python3
"""The page's start-up screen equals the desktop's pixel for pixel (the
tour's start.png, the pointer resting on the panel): the web machine's
canvas shows the same scan-out of the same program, and a real pointer
move reaches the program at the right screen pixel. Served from a local port, loaded in headless Chromium; the
canvas's pixels are read through the DevTools protocol. Also reports the
first frame after a load from a cold and from a warm cache.

Usage: start_screen_test.py SITE_FOLDER REFERENCE_PNG
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import base64
import functools
import http.server
import os
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import png_pixels  # noqa: E402

SKIP = 77

# The canvas's pixels as red, green, blue bytes in base64, once the program
# has drawn its first frame; an empty text before.
CANVAS_PIXELS = """(() => {
  const canvas = document.getElementById('screen');
  if (!canvas || typeof Module === 'undefined' ||
      Module.pintavelozFirstFrameMs === undefined) return '';
  const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
  const rgb = new Uint8Array(640 * 480 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2];
  }
  let text = '';
  for (let i = 0; i < rgb.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
  }
  return btoa(text);
})()"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


# Where the page shows a screen pixel's centre, in the page's pixels.
PAGE_POINT = """(() => {
  const box = document.getElementById('screen').getBoundingClientRect();
  return [box.left + (%d + 0.5) * box.width / 640, box.top + (%d + 0.5) * box.height / 480];
})()"""

# The tour's pictures are taken with the pointer at rest on the panel,
# where the readout shows the tool's unit and not the pointer's place.
REST = (600, 460)


def reload(browser):
    """Reloads the page and returns once the new document runs: until then
    the old page still answers."""
    browser.evaluate("window.pintavelozOldPage = true")
    browser.command("Page.reload")
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if browser.evaluate("window.pintavelozOldPage === undefined"):
            return
        time.sleep(0.05)
    raise RuntimeError("the page did not reload")


def wait_for_screen(browser, reference, limit_s):
    """The canvas once it equals the reference, or the last one seen. Once
    the first frame is there, the mouse is moved to the resting place, as a
    user's mouse would be."""
    deadline = time.monotonic() + limit_s
    pixels = b""
    while time.monotonic() < deadline:
        text = browser.evaluate(CANVAS_PIXELS)
        if text:
            pixels = base64.b64decode(text)
            if pixels == reference:
                return pixels
            x, y = browser.evaluate(PAGE_POINT % REST)
            browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.1)
    return pixels


def describe_difference(pixels, reference):
    if len(pixels) != len(reference):
        return "no frame on the canvas"
    wrong = [i // 3 for i in range(0, len(reference), 3) if pixels[i:i + 3] != reference[i:i + 3]]
    first = wrong[0]
    return (f"{len(wrong)} pixels differ; the first at ({first % 640}, {first // 640}): "
            f"{pixels[3 * first:3 * first + 3].hex()} instead of "
            f"{reference[3 * first:3 * first + 3].hex()}")


def main():
    site, reference_png = sys.argv[1], sys.argv[2]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"skipped: no web build in {site}")
        return SKIP
    if chromium is None:
        print("skipped: no chromium")
        return SKIP
    width, height, reference = png_pixels.read_rgb(reference_png)
    assert (width, height) == (640, 480)

    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = devtools.Browser(chromium)
    try:
        browser.command("Page.enable")
        browser.command("Runtime.enable")
        browser.command("Page.navigate", url=url)
        pixels = wait_for_screen(browser, reference, 30)
        if pixels != reference:
            print(f"FAIL: the start-up screen: {describe_difference(pixels, reference)}")
            return 1
        cold_ms = browser.evaluate("Module.pintavelozFirstFrameMs")
        reload(browser)
        pixels = wait_for_screen(browser, reference, 30)
        if pixels != reference:
            print(f"FAIL: after a reload: {describe_difference(pixels, reference)}")
            return 1
        warm_ms = browser.evaluate("Module.pintavelozFirstFrameMs")
        print(f"start-up screen equal to {os.path.basename(reference_png)}; first frame "
              f"{cold_ms:.0f} ms from a cold cache, {warm_ms:.0f} ms from a warm one")
        return 0
    finally:
        if browser.console:
            print("the page's console:\n  " + "\n  ".join(browser.console[-20:]))
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
