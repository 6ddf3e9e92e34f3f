#!/usr/bin/env python3
"""The page's pointer is the desktop's: the DOS arrow of the desktop's
colour cursor (its table read from platform/pointer_arrow.h), drawn
over the canvas at the screen's scale with its hot spot on the pointer's
pixel, the browser's own cursor hidden over the canvas, the arrow gone
when the pointer leaves it; the screen's pixels around it are whole
squares of device pixels, at the page's own size, twice as large, and on a
screen of two device pixels a CSS pixel. Catches an arrow that differs
from the desktop's, sits off by the letterbox or a scale, a browser cursor
shown beside it, or a canvas centred half a pixel off the grid (its rows
blended or shifted).

Also measures a pointer move to pixels over 50 moves: from the move's
event to the frame that shows the arrow at its new place, and to the frame
after the program has drawn the move (the readout's new coordinates on the
canvas); both are reported, and the test fails only when the median of the
program's is beyond 100 ms (the machine is shared; the page's goal is
16 ms).

Usage: pointer_test.py SITE_FOLDER DESKTOP_SCREEN_SOURCE
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import base64
import os
import re
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402
import png_pixels  # noqa: E402

# Each move's times: its event, the next frame (the arrow moved in the
# event's handler), the program's first drawing of the readout's rows
# (345..365) after it, and the frame after that drawing.
MEASURE = """(() => {
  if (window.pintavelozMoves) return true;
  const moves = window.pintavelozMoves = [];
  window.addEventListener('pointermove', (event) => {
    const move = {at: event.timeStamp, arrow: null, drawn: null};
    moves.push(move);
    requestAnimationFrame(() => { move.arrow = performance.now(); });
  }, true);
  const put = Module.pintavelozPutRows;
  Module.pintavelozPutRows = (pixels, first, rows) => {
    put(pixels, first, rows);
    const move = moves[moves.length - 1];
    if (move && move.drawn === null && first <= 365 && first + rows > 345) {
      move.drawn = -1;
      requestAnimationFrame(() => { move.drawn = performance.now(); });
    }
  };
  return true;
})()"""

MOVES = 50
BOUND_MS = 100

SCREEN_BOX = """(() => {
  const box = document.getElementById('screen').getBoundingClientRect();
  return [box.left, box.top, box.width / 640, window.devicePixelRatio];
})()"""

ARROW_SHOWN = """(() => {
  const canvas = document.getElementById('screen');
  const arrow = [...document.querySelectorAll('canvas')].find((c) => c !== canvas);
  return [getComputedStyle(canvas).cursor, arrow ? getComputedStyle(arrow).display : 'none'];
})()"""


def desktop_arrow(source):
    """The arrow table both screens draw: '#' white, 'X' black, '.' clear."""
    with open(source, encoding="utf-8") as text:
        table = re.search(r"kPointerArrow = \{(.*?)\};", text.read(), re.S).group(1)
    return re.findall(r'"([.#X]+)"', table)


def screenshot(browser, left, top, width, height):
    shot = browser.command("Page.captureScreenshot", format="png",
                           clip={"x": left, "y": top, "width": width, "height": height,
                                 "scale": 1})
    with tempfile.NamedTemporaryFile(suffix=".png") as picture:
        picture.write(base64.b64decode(shot["data"]))
        picture.flush()
        return png_pixels.read_rgb(picture.name)


def check_arrow_look(page, arrow, x, y):
    """The page's pixels around the pointer at (x, y) against the screen
    with the desktop's arrow over it; a fault's description, or None."""
    left, top, css_per_pixel, ratio = page.evaluate(SCREEN_BOX)
    screen = page.canvas_rgb()
    device = round(css_per_pixel * ratio)
    # Two screen pixels around the arrow, in device pixels.
    x0, y0 = x - 2, y - 2
    columns, rows = len(arrow[0]) + 4, len(arrow) + 4
    width, height, shown = screenshot(page.browser, left + x0 * css_per_pixel,
                                      top + y0 * css_per_pixel, columns * css_per_pixel,
                                      rows * css_per_pixel)
    if (width, height) != (columns * device, rows * device):
        return f"a screenshot of {width} x {height} for {columns} x {rows} screen pixels"
    wrong = 0
    first = None
    for py in range(height):
        for px in range(width):
            sx, sy = x0 + px // device, y0 + py // device
            ax, ay = sx - x, sy - y
            mark = arrow[ay][ax] if 0 <= ay < len(arrow) and 0 <= ax < len(arrow[0]) else "."
            if mark == "#":
                want = b"\xff\xff\xff"
            elif mark == "X":
                want = b"\x00\x00\x00"
            else:
                at = 3 * (sy * 640 + sx)
                want = screen[at:at + 3]
            at = 3 * (py * width + px)
            if shown[at:at + 3] != want:
                wrong += 1
                if first is None:
                    first = (sx, sy, shown[at:at + 3].hex(), want.hex())
    if wrong:
        return (f"{wrong} device pixels differ; the first on screen pixel ({first[0]}, "
                f"{first[1]}): {first[2]} instead of {first[3]}")
    return None


def main(page, desktop_source):
    arrow = desktop_arrow(desktop_source)
    page.pointer(600, 460, 0)
    # On the canvas window and on the panel, where the readout's label
    # and a colour swatch lie under the arrow; at the page's own scale,
    # then twice as large and on a screen of two device pixels a CSS
    # pixel.
    for viewport in (None, (1600, 1400, 1), (1000, 800, 2)):
        if viewport:
            width, height, ratio = viewport
            page.command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=ratio, mobile=False)
            # The page fits its canvas on the resize event, before a frame.
            page.evaluate("new Promise((done) => requestAnimationFrame("
                          "() => requestAnimationFrame(() => done(true))))")
            page.at = None
        for x, y in ((120, 80), (150, 350), (620, 455)):
            page.pointer(x, y, 0)
            fault = check_arrow_look(page, arrow, x, y)
            if fault:
                return [f"the arrow at ({x}, {y}), {viewport or 'as opened'}: {fault}"]
            cursor, display = page.evaluate(ARROW_SHOWN)
            if cursor != "none" or display == "none":
                return [f"over the canvas, the browser's cursor is {cursor!r} and "
                        f"the arrow's display {display!r}"]
    # Out of the canvas, into the black margin: the browser's cursor
    # there, no arrow.
    left, top, css_per_pixel, _ = page.evaluate(SCREEN_BOX)
    if top >= 2:
        page.command("Input.dispatchMouseEvent", type="mouseMoved", x=left + 100, y=top / 2)
        _, display = page.evaluate(ARROW_SHOWN)
        if display != "none":
            return ["the arrow stays when the pointer leaves the canvas"]
        page.at = None

    page.evaluate(MEASURE)
    for i in range(MOVES):
        page.pointer(100 + 7 * i, 60 + 3 * (i % 10), 0)
    moves = page.evaluate("window.pintavelozMoves")
    arrow_ms = [m["arrow"] - m["at"] for m in moves if m["arrow"] is not None]
    drawn_ms = [m["drawn"] - m["at"] for m in moves if m["drawn"] not in (None, -1)]
    if len(moves) < MOVES or len(arrow_ms) < len(moves) or len(drawn_ms) < len(moves):
        return [f"of {len(moves)} moves, {len(arrow_ms)} showed the arrow and "
                f"{len(drawn_ms)} the program's drawing"]
    print(f"pointer move to the arrow's frame: median {statistics.median(arrow_ms):.1f} ms, "
          f"max {max(arrow_ms):.1f} ms; to the frame with the program's drawing of it: "
          f"median {statistics.median(drawn_ms):.1f} ms, max {max(drawn_ms):.1f} ms "
          f"({len(moves)} moves)")
    if statistics.median(drawn_ms) > BOUND_MS:
        return [f"a move reaches the canvas in more than {BOUND_MS} ms"]
    print("the arrow is the desktop's, at the pointer's pixel, the browser's cursor hidden")
    return []


if __name__ == "__main__":
    sys.exit(page_hands.run(lambda page: main(page, sys.argv[2]), sys.argv[1]))
