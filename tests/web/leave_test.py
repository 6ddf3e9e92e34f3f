#!/usr/bin/env python3
"""Leaving the page never loses a picture silently: while the picture
holds changes no file keeps (the title's "*"), leaving the tab asks the
browser's leave question; with none it does not ask. The document's title
is the program's. Catches a page that lets a drawing go without a word, or
one that asks every time, so that users learn to ignore it.

Usage: leave_test.py SITE_FOLDER
Exits 77 (skipped) when the site is not built or Chromium is missing."""

import json
import os
import select
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from watched_page import SKIP, WatchedPage, skip_reason, wait_for  # noqa: E402

TITLE = "document.title"
UNMARKED = "SIN.NOMBRE \u2014 PINTAVELOZ"
MARKED = "*" + UNMARKED
# Leaving as a link would: a navigation the page itself starts, after the
# evaluation has answered.
LEAVE = "setTimeout(() => { location.href = 'about:blank'; }, 0); true"


def next_event(browser, names, limit_s):
    """The next of the named protocol events within the limit, or None.
    Answers to commands do not come here: none is pending."""
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        if not browser.socket.buffer:
            ready, _, _ = select.select([browser.socket.sock], [], [],
                                        max(0, deadline - time.monotonic()))
            if not ready:
                return None
        message = json.loads(browser.socket.receive())
        if message.get("method") in names:
            return message
    return None


def leave(page):
    """Starts leaving the page: "asked" when the leave question came (it is
    answered "stay"), "left" when the page went, or what happened."""
    page.browser.evaluate(LEAVE)
    event = next_event(page.browser, {"Page.javascriptDialogOpening", "Page.frameNavigated"}, 10)
    if event is None:
        return "nothing within 10 s"
    if event["method"] == "Page.frameNavigated":
        return "left" if event["params"]["frame"]["url"] == "about:blank" else "navigated"
    if event["params"]["type"] != "beforeunload":
        return f"a {event['params']['type']} dialog"
    page.browser.command("Page.handleJavaScriptDialog", accept=False)
    return "asked"


def main():
    site = sys.argv[1]
    reason = skip_reason(site)
    if reason:
        print(f"skipped: {reason}")
        return SKIP
    with WatchedPage(site) as page:
        if not page.open():
            print("FAIL: no first frame")
            return 1
        # A click on the zoom panel, which changes nothing: the page has had
        # the user's gesture that lets it ask.
        page.pointer(600, 460, 0)
        page.pointer(600, 460, 1)
        page.pointer(600, 460, 0)
        if page.browser.evaluate(TITLE) != UNMARKED:
            print(f"FAIL: the title {page.browser.evaluate(TITLE)!r} instead of {UNMARKED!r}")
            return 1
        # A pencil dot on the canvas: a change no file keeps.
        page.pointer(100, 100, 0)
        page.pointer(100, 100, 1)
        page.pointer(100, 100, 0)
        if page.browser.evaluate(TITLE) != MARKED:
            print(f"FAIL: after drawing, the title {page.browser.evaluate(TITLE)!r} "
                  f"instead of {MARKED!r}")
            return 1
        outcome = leave(page)
        if outcome != "asked":
            print(f"FAIL: leaving with the picture changed: {outcome}, not the leave question")
            return 1
        if not wait_for(page.browser, "typeof Module !== 'undefined' && Module.calledRun", 5):
            print("FAIL: the page went although the user chose to stay")
            return 1

    # A page with nothing to lose, after a gesture that changes nothing,
    # goes without asking.
    with WatchedPage(site) as page:
        if not page.open():
            print("FAIL: no first frame")
            return 1
        page.pointer(600, 460, 0)
        page.pointer(600, 460, 1)
        page.pointer(600, 460, 0)
        outcome = leave(page)
        if outcome != "left":
            print(f"FAIL: leaving with nothing to lose: {outcome}, not gone at once")
            return 1
        print("the leave question comes only while the title is marked; the title is the "
              "program's")
        return 0


if __name__ == "__main__":
    sys.exit(main())
