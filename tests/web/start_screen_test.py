#!/usr/bin/env python3
"""The page's start-up screen equals the desktop's pixel for pixel (the
tour's start.png, the pointer resting on the panel): the web machine's
canvas shows the same scan-out of the same program, and a real pointer
move reaches the program at the right screen pixel. Also reports the
first frame after a load from a cold and from a warm cache.

Usage: start_screen_test.py SITE_FOLDER REFERENCE_PNG
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402
import png_pixels  # noqa: E402
from page_hands import REST, describe_difference  # noqa: E402


def wait_for_screen(page, reference, limit_s):
    """The canvas once it equals the reference, or the last one seen; the
    pointer is moved to its resting place again meanwhile, as a user's
    mouse would be."""
    deadline = time.monotonic() + limit_s
    pixels = b""
    while time.monotonic() < deadline:
        pixels = page.canvas_rgb()
        if pixels == reference:
            return pixels
        page.move(*REST)
        time.sleep(0.1)
    return pixels


def main(page, reference_png):
    width, height, reference = png_pixels.read_rgb(reference_png)
    assert (width, height) == (640, 480)
    pixels = wait_for_screen(page, reference, 30)
    if pixels != reference:
        return [f"the start-up screen: {describe_difference(pixels, reference)}"]
    cold_ms = page.evaluate("Module.pintavelozFirstFrameMs")
    page.reload()
    pixels = wait_for_screen(page, reference, 30)
    if pixels != reference:
        return [f"after a reload: {describe_difference(pixels, reference)}"]
    warm_ms = page.evaluate("Module.pintavelozFirstFrameMs")
    print(f"start-up screen equal to {os.path.basename(reference_png)}; first frame "
          f"{cold_ms:.0f} ms from a cold cache, {warm_ms:.0f} ms from a warm one")
    return []


if __name__ == "__main__":
    sys.exit(page_hands.run(lambda page: main(page, sys.argv[2]), sys.argv[1]))
