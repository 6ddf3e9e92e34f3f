"""The page in headless Chromium with its machine watched, for the tests
that play steps: the site served from a local port, the page loaded until
the program's first frame, and each pointer or key step held until the
program is idle again. Standard library only."""

import functools
import http.server
import os
import shutil
import threading
import time

import devtools
from start_screen_test import PAGE_POINT, SKIP, QuietHandler

# Watches the machine's waits and the events the page hands to the
# program: a step is over once the program sleeps again after its last
# event, in the idle wait (250 ms), or for a while when it is timing
# something (a held pencil stamps again every 10 ms).
WATCH = """(() => {
  if (window.pintavelozWatch) return true;
  const w = window.pintavelozWatch = {waits: 0, asleep: false, limit: 0, events: 0,
                                      eventWaits: 0, eventAt: 0};
  const sleep = Module.pintavelozSleep;
  Module.pintavelozSleep = (limit) => {
    ++w.waits;
    w.asleep = true;
    w.limit = limit;
    return sleep(limit).then(() => { w.asleep = false; });
  };
  // Emscripten's first call of an export puts the bare function in its
  // place: the watch stays in front of whatever is put there.
  for (const name of ['_pintaveloz_pointer', '_pintaveloz_key']) {
    let call = Module[name];
    const watched = (...args) => {
      ++w.events;
      w.eventWaits = w.waits;
      w.eventAt = performance.now();
      return call(...args);
    };
    Object.defineProperty(Module, name, {get: () => watched, set: (f) => { call = f; }});
  }
  return true;
})()"""

SETTLED = """(() => {
  const w = window.pintavelozWatch;
  return w.events >= %d && w.asleep && w.waits > w.eventWaits &&
         (w.limit >= 250 || performance.now() - w.eventAt >= %d);
})()"""

# How long a program that keeps timing something is given after an event.
TIMED_SETTLE_MS = 100

# Windows key codes of the named keys a test types, and what they type.
NAMED_KEYS = {"Enter": (13, "\r"), "Backspace": (8, ""), "Escape": (27, "")}
MOUSE_BUTTONS = {1: "left", 2: "right", 4: "middle"}


def chromium():
    return shutil.which("chromium") or shutil.which("chromium-browser")


def skip_reason(site):
    """Why the page's tests cannot run here, or None."""
    if not os.path.isfile(os.path.join(site, "index.html")):
        return f"no web build in {site}"
    if chromium() is None:
        return "no chromium"
    return None


def wait_for(browser, expression, limit_s, step_s=0.02):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(step_s)
    return None


class WatchedPage:
    """The page loaded in headless Chromium, its machine watched."""

    def __init__(self, site):
        handler = functools.partial(QuietHandler, directory=site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"
        self.browser = devtools.Browser(chromium())
        self.events = 0
        self.buttons = 0
        self.at = None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.browser.console:
            print("the page's console:\n  " + "\n  ".join(self.browser.console[-20:]))
        self.browser.close()
        self.server.shutdown()

    def open(self):
        """Loads the page; False when no first frame came."""
        self.browser.command("Page.enable")
        self.browser.command("Runtime.enable")
        self.browser.command("Page.navigate", url=self.url)
        if not wait_for(self.browser, "typeof Module !== 'undefined' && "
                        "Module.pintavelozFirstFrameMs !== undefined", 30, 0.05):
            return False
        self.browser.evaluate(WATCH)
        return True

    def settle(self, limit_s=10):
        """Waits until the program is idle after the events so far."""
        if not wait_for(self.browser, SETTLED % (self.events, TIMED_SETTLE_MS), limit_s):
            raise RuntimeError(f"the program did not go idle after event {self.events}")

    def page_point(self, x, y):
        return self.browser.evaluate(PAGE_POINT % (x, y))

    def pointer(self, x, y, buttons):
        """The pointer at screen pixel (x, y) with these button bits down:
        one move, or one press or release, and the program idle after it."""
        px, py = self.page_point(x, y)
        if (x, y) != self.at:
            if self.at is not None and buttons != self.buttons:
                raise ValueError("a step moves the pointer or changes its buttons, not both")
            self.browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py,
                                 buttons=buttons)
        elif buttons == self.buttons:
            # Nothing new: the pointer rests a while longer.
            self.settle()
            return
        else:
            changed = buttons ^ self.buttons
            if changed not in MOUSE_BUTTONS:
                raise ValueError("a step presses or releases one button")
            kind = "mousePressed" if buttons & changed else "mouseReleased"
            self.browser.command("Input.dispatchMouseEvent", type=kind, x=px, y=py,
                                 button=MOUSE_BUTTONS[changed], buttons=buttons, clickCount=1)
        self.at = (x, y)
        self.buttons = buttons
        self.events += 1
        self.settle()

    def key(self, key, modifiers=0):
        """One key pressed and released: a character or a named key."""
        if key in NAMED_KEYS:
            code, text = NAMED_KEYS[key]
        else:
            code, text = (ord(key.upper()) if key.isascii() else 0), key
        self.browser.command("Input.dispatchKeyEvent", type="keyDown", key=key, text=text,
                             windowsVirtualKeyCode=code, modifiers=modifiers)
        self.browser.command("Input.dispatchKeyEvent", type="keyUp", key=key,
                             windowsVirtualKeyCode=code, modifiers=modifiers)
        self.events += 1
        self.settle()


__all__ = ["WatchedPage", "SKIP", "skip_reason", "wait_for"]
