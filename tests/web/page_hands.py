"""The page in headless Chromium for a test: the site served from a local
port, the page loaded until its first frame, and the user's hands (pointer
at a screen pixel, keys), the canvas's pixels and the page's files."""

import base64
import functools
import http.server
import os
import shutil
import threading
import time

import devtools
from start_screen_test import CANVAS_PIXELS, PAGE_POINT, REST, SKIP, QuietHandler, reload

CTRL = 2
SHIFT = 8
# Key values with their Windows key codes and the text they type.
KEYS = {"Enter": (13, "\r"), "Backspace": (8, ""), "PrintScreen": (44, "")}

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


class Skip(Exception):
    """The page cannot be tested here: no site built, or no Chromium."""


class PageSession:
    def __init__(self, site):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not os.path.isfile(os.path.join(site, "index.html")):
            raise Skip(f"no web build in {site}")
        if chromium is None:
            raise Skip("no chromium")
        handler = functools.partial(QuietHandler, directory=site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"
        self.browser = devtools.Browser(chromium)
        self.command("Page.enable")
        self.command("Runtime.enable")
        self.command("Page.navigate", url=self.url)
        self.wait_for_first_frame()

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

    def wait_for(self, expression, limit_s=10):
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        return None

    def wait_for_first_frame(self):
        if not self.wait_for("typeof Module !== 'undefined' && "
                             "Module.pintavelozFirstFrameMs !== undefined", 30):
            raise RuntimeError("no first frame")
        # The pointer rests on the panel, as a user's would.
        self.move(*REST)
        time.sleep(0.3)

    def reload(self):
        reload(self.browser)
        self.wait_for_first_frame()

    def page_point(self, x, y):
        return self.evaluate(PAGE_POINT % (x, y))

    def move(self, x, y):
        px, py = self.page_point(x, y)
        self.command("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)

    def click(self, x, y):
        """A left click at a screen pixel, as a hand gives it."""
        px, py = self.page_point(x, y)
        self.command("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        self.command("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py,
                     button="left", buttons=1, clickCount=1)
        time.sleep(0.1)
        self.command("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py,
                     button="left", buttons=0, clickCount=1)
        time.sleep(0.2)

    def click_element(self, selector):
        """A left click in the middle of one of the page's own controls."""
        x, y = self.evaluate("(() => { const box = document.querySelector(%r)"
                             ".getBoundingClientRect(); return [box.left + box.width / 2, "
                             "box.top + box.height / 2]; })()" % selector)
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            self.command("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                         buttons=buttons, clickCount=1)

    def press(self, key, modifiers=0, kinds=("keyDown", "keyUp")):
        if key in KEYS:
            code, text = KEYS[key]
        else:
            code, text = ord(key.upper()), ("" if modifiers & CTRL else key)
        for kind in kinds:
            self.command("Input.dispatchKeyEvent", type=kind, key=key, code=key, text=text,
                         windowsVirtualKeyCode=code, modifiers=modifiers)
            text = ""
        time.sleep(0.15)

    def type(self, text):
        for letter in text:
            self.press(letter)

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

    def wait_for_file(self, path, limit_s=10):
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            data = self.file_bytes(path)
            if data is not None:
                return data
            time.sleep(0.1)
        return None


def run(main, site):
    """Runs a test's main on a session: 0 passed, 1 failed, 77 skipped."""
    try:
        session = PageSession(site)
    except Skip as reason:
        print(f"skipped: {reason}")
        return SKIP
    with session:
        failures = main(session)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0
