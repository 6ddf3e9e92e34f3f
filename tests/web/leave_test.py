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
import page_hands  # noqa: E402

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


def click_changing_nothing(page):
    """A click on the zoom panel, which changes nothing: the page has had
    the user's gesture that lets it ask."""
    page.pointer(600, 460, 0)
    page.pointer(600, 460, 1)
    page.pointer(600, 460, 0)


def leave_changed(page):
    click_changing_nothing(page)
    if page.evaluate(TITLE) != UNMARKED:
        return [f"the title {page.evaluate(TITLE)!r} instead of {UNMARKED!r}"]
    # A pencil dot on the canvas: a change no file keeps.
    page.pointer(100, 100, 0)
    page.pointer(100, 100, 1)
    page.pointer(100, 100, 0)
    if page.evaluate(TITLE) != MARKED:
        return [f"after drawing, the title {page.evaluate(TITLE)!r} instead of {MARKED!r}"]
    outcome = leave(page)
    if outcome != "asked":
        return [f"leaving with the picture changed: {outcome}, not the leave question"]
    if not page.wait_for("typeof Module !== 'undefined' && Module.calledRun", 5, 0.02):
        return ["the page went although the user chose to stay"]
    return []


def leave_unchanged(page):
    """A page with nothing to lose, after a gesture that changes nothing,
    goes without asking."""
    click_changing_nothing(page)
    outcome = leave(page)
    if outcome != "left":
        return [f"leaving with nothing to lose: {outcome}, not gone at once"]
    print("the leave question comes only while the title is marked; the title is the "
          "program's")
    return []


if __name__ == "__main__":
    site = sys.argv[1]
    sys.exit(page_hands.run(leave_changed, site) or page_hands.run(leave_unchanged, site))
