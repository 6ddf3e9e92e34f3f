"""The page in headless Chromium for a test: the site served from a local
port, the page loaded until its first frame with the pointer resting on
the panel, and the user's hands: clicks and keys paced as a hand gives
them, or steps each held until the program sleeps again after it; the
canvas's pixels and the page's files. Standard library only."""

import base64
import functools
import http.server
import os
import shutil
import threading
import time

import devtools

SKIP = 77
CTRL = 2
SHIFT = 8
# Key values with their Windows key codes and the text they type; the
# full stop's key code is not its letter's.
KEYS = {"Enter": (13, "\r"), "Backspace": (8, ""), "Escape": (27, ""),
        "PrintScreen": (44, ""), ".": (0xBE, ".")}
MOUSE_BUTTONS = {1: "left", 2: "right", 4: "middle"}
# The tour's pictures are taken with the pointer at rest on the panel,
# where the readout shows the tool's unit and not the pointer's place.
REST = (600, 460)

# Where the page shows a screen pixel's centre, in the page's pixels.
PAGE_POINT = """(() => {
  const box = document.getElementById('screen').getBoundingClientRect();
  return [box.left + (%d + 0.5) * box.width / 640, box.top + (%d + 0.5) * box.height / 480];
})()"""

FIRST_FRAME = "typeof Module !== 'undefined' && Module.pintavelozFirstFrameMs !== undefined"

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

# The bytes an expression gives (a Uint8Array) as base64, or null for none.
BYTES = """(() => {
  const bytes = (() => %s)();
  if (!bytes) return null;
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
})()"""
# A file of the page's file system, or null while it is not there.
FILE = """typeof Module !== 'undefined' && Module.FS && Module.FS.analyzePath(%r).exists ?
    Module.FS.readFile(%r) : null"""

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


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def chromium():
    return shutil.which("chromium") or shutil.which("chromium-browser")


def skip_reason(site):
    """Why the page's tests cannot run here, or None."""
    if not os.path.isfile(os.path.join(site, "index.html")):
        return f"no web build in {site}"
    if chromium() is None:
        return "no chromium"
    return None


def describe_difference(pixels, reference):
    """How a screen differs from the one it should be."""
    if len(pixels) != len(reference):
        return "no frame on the canvas"
    wrong = [i // 3 for i in range(0, len(reference), 3) if pixels[i:i + 3] != reference[i:i + 3]]
    first = wrong[0]
    return (f"{len(wrong)} pixels differ; the first at ({first % 640}, {first // 640}): "
            f"{pixels[3 * first:3 * first + 3].hex()} instead of "
            f"{reference[3 * first:3 * first + 3].hex()}")


class Page:
    """The site served and one page of headless Chromium; open() loads it."""

    def __init__(self, site):
        handler = functools.partial(QuietHandler, directory=site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"
        self.browser = devtools.Browser(chromium())
        self._forget_steps()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.browser.console:
            print("the page's console:\n  " + "\n  ".join(self.browser.console[-20:]))
        self.browser.close()
        self.server.shutdown()

    def command(self, method, **params):
        return self.browser.command(method, **params)

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def wait_for(self, expression, limit_s=10, step_s=0.1):
        """The expression's value once it is true, or None after the limit."""
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(step_s)
        return None

    def open(self):
        """Loads the page; False when no first frame came."""
        self.command("Page.enable")
        self.command("Runtime.enable")
        self.command("Page.navigate", url=self.url)
        return self._rest_after_first_frame()

    def reload(self):
        """Reloads the page until its first frame: until the new document
        runs, the old page still answers."""
        self.evaluate("window.pintavelozOldPage = true")
        self.command("Page.reload")
        if not self.wait_for("window.pintavelozOldPage === undefined", 30, 0.05):
            raise RuntimeError("the page did not reload")
        self._forget_steps()
        if not self._rest_after_first_frame():
            raise RuntimeError("no first frame after the reload")

    def _rest_after_first_frame(self):
        if not self.wait_for(FIRST_FRAME, 30, 0.05):
            return False
        # The pointer rests on the panel, as a user's would.
        self.move(*REST)
        time.sleep(0.3)
        return True

    def _forget_steps(self):
        self.watched = False
        self.events = 0
        self.buttons = 0
        self.at = None

    def page_point(self, x, y):
        return self.evaluate(PAGE_POINT % (x, y))

    def move(self, x, y):
        px, py = self.page_point(x, y)
        self.command("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)

    def click(self, x, y):
        """A left click at a screen pixel, as a hand gives it."""
        px, py = self.page_point(x, y)
        self.command("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        time.sleep(0.1)
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            self.command("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left",
                         buttons=buttons, clickCount=1)
            time.sleep(0.1)
        time.sleep(0.2)

    def click_element(self, selector):
        """A left click in the middle of one of the page's own controls."""
        x, y = self.evaluate("(() => { const box = document.querySelector(%r)"
                             ".getBoundingClientRect(); return [box.left + box.width / 2, "
                             "box.top + box.height / 2]; })()" % selector)
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            self.command("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                         buttons=buttons, clickCount=1)

    def _send_key(self, key, modifiers, kinds):
        if key in KEYS:
            code, text = KEYS[key]
        else:
            code, text = (ord(key.upper()) if key.isascii() else 0), key
        if modifiers & CTRL:
            text = ""
        for kind in kinds:
            self.command("Input.dispatchKeyEvent", type=kind, key=key, text=text,
                         windowsVirtualKeyCode=code, modifiers=modifiers)
            text = ""

    def press(self, key, modifiers=0, kinds=("keyDown", "keyUp")):
        """A key as a hand gives it: a character or a named key."""
        self._send_key(key, modifiers, kinds)
        time.sleep(0.15)

    def type(self, text):
        for letter in text:
            self.press(letter)

    def settle(self, limit_s=10):
        """Waits until the program is idle after the steps so far."""
        if not self.wait_for(SETTLED % (self.events, TIMED_SETTLE_MS), limit_s, 0.02):
            raise RuntimeError(f"the program did not go idle after event {self.events}")

    def _watch(self):
        if not self.watched:
            self.evaluate(WATCH)
            self.watched = True

    def pointer(self, x, y, buttons):
        """A step: the pointer at screen pixel (x, y) with these button bits
        down, one move or one press or release, held until the program is
        idle after it."""
        self._watch()
        px, py = self.page_point(x, y)
        if (x, y) != self.at:
            if self.at is not None and buttons != self.buttons:
                raise ValueError("a step moves the pointer or changes its buttons, not both")
            self.command("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py,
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
            self.command("Input.dispatchMouseEvent", type=kind, x=px, y=py,
                         button=MOUSE_BUTTONS[changed], buttons=buttons, clickCount=1)
        self.at = (x, y)
        self.buttons = buttons
        self.events += 1
        self.settle()

    def key(self, key):
        """A step: one key pressed and released, held until the program is
        idle after it."""
        self._watch()
        self._send_key(key, 0, ("keyDown", "keyUp"))
        self.events += 1
        self.settle()

    def canvas_rgb(self):
        """The canvas's 640 x 480 pixels as red, green, blue bytes."""
        return base64.b64decode(self.evaluate(CANVAS_PIXELS))

    def bytes_of(self, expression):
        """The bytes of a Uint8Array the expression gives, or None."""
        text = self.evaluate(BYTES % expression)
        return None if text is None else base64.b64decode(text)

    def file_bytes(self, path):
        """A file of the page's file system, or None when it is not there."""
        return self.bytes_of(FILE % (path, path))

    def put_file(self, path, data):
        """Writes a file into the page's file system."""
        text = base64.b64encode(data).decode()
        self.evaluate(f"Module.FS.writeFile({path!r}, "
                      f"Uint8Array.from(atob('{text}'), (c) => c.charCodeAt(0)))")

    def wait_for_file(self, path, limit_s=10):
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            data = self.file_bytes(path)
            if data is not None:
                return data
            time.sleep(0.1)
        return None


def run(main, site):
    """Runs a test's main on an opened page: 0 passed, 1 failed, 77
    skipped. The main returns the faults it found."""
    reason = skip_reason(site)
    if reason:
        print(f"skipped: {reason}")
        return SKIP
    with Page(site) as page:
        failures = main(page) if page.open() else ["no first frame"]
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0
