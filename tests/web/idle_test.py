#!/usr/bin/env python3
"""An idle tab computes nearly nothing: with the program waiting for the
user in its main loop, five seconds cost the page's thread a few
milliseconds of script and tasks (Chromium's own counters). Catches a
machine whose waits spin (a poll loop that never sleeps, a wait that ends
at once) instead of giving the thread to the browser. The bound is loose,
5 % of a core, since the machine running the tests is shared; the figure
is reported.

Usage: idle_test.py SITE_FOLDER
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_hands  # noqa: E402

IDLE_S = 5
BOUND_MS = 250


def metrics(page):
    found = page.command("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in found}


def main(page):
    # The pointer rests on the canvas, the pencil chosen: the main loop's
    # own wait, with the readout showing the place.
    page.pointer(300, 150, 0)
    page.command("Performance.enable")
    before = metrics(page)
    time.sleep(IDLE_S)
    after = metrics(page)
    script_ms = 1000 * (after["ScriptDuration"] - before["ScriptDuration"])
    task_ms = 1000 * (after["TaskDuration"] - before["TaskDuration"])
    print(f"idle for {IDLE_S} s: {script_ms:.1f} ms of script, {task_ms:.1f} ms of tasks")
    if task_ms > BOUND_MS:
        return [f"an idle tab takes more than {BOUND_MS} ms of tasks in {IDLE_S} s"]
    return []


if __name__ == "__main__":
    sys.exit(page_hands.run(main, sys.argv[1]))
