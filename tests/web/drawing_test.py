#!/usr/bin/env python3
"""A box, a pencil stroke and a typed text line drawn in the page with the
browser's pointer and key events equal, pixel for pixel, the scripted
machine's screen after the same script (drawing_script.txt, played there
by web_script_screen). Catches a page whose events reach the program at
other pixels (the letterbox scale), with other buttons or other key bytes,
or whose canvas shows something else than video memory.

Each step is held until the program is idle again, so both sides see the
same states; a held pencil stamps again in place every 10 ms, which the
default brush in one colour makes no different however often it happens.

Usage: drawing_test.py SITE_FOLDER WEB_SCRIPT_SCREEN SCRIPT
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402
from page_hands import describe_difference  # noqa: E402


def read_steps(path):
    steps = []
    with open(path, encoding="utf-8") as script:
        for line in script:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            kind, _, rest = line.partition(" ")
            if kind == "point":
                x, y, buttons = (int(word) for word in rest.split())
                steps.append(("point", x, y, buttons))
            elif kind in ("keys", "key"):
                steps.append((kind, rest))
            else:
                raise ValueError(f"not a step: {line}")
    return steps


def read_ppm(path):
    with open(path, "rb") as picture:
        data = picture.read()
    header = data.split(b"\n", 3)
    assert header[0] == b"P6" and header[1] == b"640 480" and header[2] == b"255"
    return header[3]


def write_ppm(path, rgb):
    with open(path, "wb") as picture:
        picture.write(b"P6\n640 480\n255\n" + rgb)


def main(page, script_screen, script):
    with tempfile.TemporaryDirectory(prefix="pintaveloz-drawing-") as folder:
        expected_ppm = os.path.join(folder, "scripted.ppm")
        run = subprocess.run([script_screen, script, expected_ppm], capture_output=True,
                             text=True)
        if run.returncode != 0:
            return [f"web_script_screen: {run.stderr.strip()}"]
        expected = read_ppm(expected_ppm)
    for step in read_steps(script):
        if step[0] == "point":
            page.pointer(step[1], step[2], step[3])
        elif step[0] == "keys":
            for character in step[1]:
                page.key(character)
        else:
            page.key(step[1])
    shown = page.canvas_rgb()
    if shown != expected:
        kept = os.path.join(os.getcwd(), "drawing_test_page.ppm")
        write_ppm(kept, shown)
        return [f"the page's screen after the script: {describe_difference(shown, expected)} "
                f"(the page's screen: {kept})"]
    print(f"the page's screen equals the scripted machine's after {page.events} events")
    return []


if __name__ == "__main__":
    site, script_screen, script = sys.argv[1], sys.argv[2], sys.argv[3]
    if not os.access(script_screen, os.X_OK):
        print(f"skipped: no {script_screen} (a desktop build with its tests makes it)")
        sys.exit(page_hands.SKIP)
    sys.exit(page_hands.run(lambda page: main(page, script_screen, script), site))
