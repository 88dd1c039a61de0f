#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The single page inside another page's frame, as a learning platform shows an uploaded page:
in a plain frame and in a sandboxed one that allows scripts only (an opaque origin, with no
storage and no service worker), each with room for the window and too small for it. The window
shows whole, fitted where the frame is small; every device pixel of its picture is the
compositing rule's; a click, a key, a wheel notch, a tap and a finger's drag each work their
bar; nothing is thrown and nothing logged to the console, as Chromium's own log tells it for
every frame (chromedriver's leaves out a sandboxed frame's, which runs in a process of its own).

    test_web_frames.py WEB_BUILD_DIR"""
import os
import shutil
import sys
import tempfile

import window_rule as rule
from browser_session import Browser, HttpServer
from checking import check, passed, summary, wait_for  # noqa: E402
from fitted_form import Shown, finger_drag, tap, wait_caption

WEB_BUILD = os.path.abspath(sys.argv[1])
SINGLE_PAGE = "additive-color-mixing.html"
FRAME_AT = (30, 40)  # the frame's top left in the host page, in its CSS pixels

HOST = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><link rel="icon" href="data:,"><title>Lesson</title>
<style>body {{ margin: 0; }} iframe {{ position: absolute; left: {left}px; top: {top}px;
border: 0; }}</style></head>
<body><p>A lesson on light.</p>
<iframe {attributes} src="{page}" width="{width}" height="{height}" title="Mixer"></iframe>
</body></html>
"""

FRAMES = [
    # (why, the frame's attributes, its width and height)
    ("a frame", "", 820, 620),
    ("a small frame", "", 480, 360),
    ("a sandboxed frame", 'sandbox="allow-scripts"', 820, 620),
    ("a small sandboxed frame", 'sandbox="allow-scripts"', 480, 360),
]


class ConsoleLog:
    """Chromium's log of every frame's console messages and uncaught errors, in a file."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "chromium.log")
        self.arguments = ["--enable-logging", f"--log-file={self.path}", "--log-level=0"]

    def messages_until(self, browser, marker):
        """The console's messages until `marker`, logged now by the frame in hand: what came
        before it was logged first."""
        browser.js("console.info(arguments[0])", marker)

        def before_marker():
            with open(self.path, encoding="utf-8", errors="replace") as log:
                console = [line.strip() for line in log if ":CONSOLE" in line]
            ends = [i for i, line in enumerate(console) if marker in line]
            return (console[:ends[0]],) if ends else None
        return wait_for(before_marker, f"{marker!r} in the console")[0]


def check_frame(browser, console, server, folder, index, why, attributes, width, height):
    name = f"host-{index}.html"
    with open(os.path.join(folder, name), "w", encoding="utf-8") as host:
        host.write(HOST.format(left=FRAME_AT[0], top=FRAME_AT[1], attributes=attributes,
                               page=SINGLE_PAGE, width=width, height=height))
    browser.driver.get(server.url + name)
    browser.driver.switch_to.frame(browser.driver.find_element("tag name", "iframe"))
    try:
        wait_for(lambda: browser.js("return document.getElementById('Form1') !== null"),
                 why + ": the window in the frame")
        if "sandbox" in attributes:
            check(browser.js("return origin") == "null", f"{why}: the frame's origin is not opaque")
        shown = Shown(browser, FRAME_AT)
        expected = min(1, width / rule.CLIENT[0], height / rule.CLIENT[1])
        check(abs(shown.scale - expected) < 1e-3 and shown.uniform(),
              f"{why}: the window shows at {shown.scale:.4f} of its size, {shown.size}, in a "
              f"frame of {width} x {height}")
        shown.check_picture(browser, why, (10, 10, 10))
        inputs = [
            ("a click on red's down arrow",
             lambda: browser.click(*shown.bar_point("VScroll1", "down", 10)), "Label1", "Red:9"),
            ("Down on red", lambda: browser.key("ArrowDown"), "Label1", "Red:8"),
            ("a wheel notch on green",
             lambda: browser.wheel(*shown.bar_point("VScroll2", "thumb", 10)), "Label2",
             "Green:9"),
            ("a tap on blue's down arrow",
             lambda: tap(browser, shown.bar_point("VScroll3", "down", 10)), "Label3", "Blue:9"),
            ("a finger dragging blue's thumb two steps",
             lambda: finger_drag(browser, shown.bar_point("VScroll3", "thumb", 9),
                                 shown.bar_point("VScroll3", "thumb", 7)),
             "Label3", "Blue:7"),
        ]
        for name, action, label, caption in inputs:
            action()
            wait_caption(browser, label, caption, f"{why}, {name}")
        shown.check_regions(browser, why + " after every input", (8, 9, 7))
        messages = [line for line in console.messages_until(browser, f"marker {index}")
                    if "marker " not in line]
        check(messages == [], f"{why}: the frame's console holds {messages}")
    finally:
        browser.driver.switch_to.default_content()
    passed(f"{why}, {width} x {height}: whole, exact, and worked by mouse, keys, wheel and touch")


def main():
    folder = tempfile.mkdtemp(prefix="web-test-frames-")
    try:
        shutil.copy(os.path.join(WEB_BUILD, SINGLE_PAGE), folder)
        console = ConsoleLog(folder)
        with HttpServer(folder) as server, Browser(console.arguments) as browser:
            for index, frame in enumerate(FRAMES):
                check_frame(browser, console, server, folder, index, *frame)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    summary()


if __name__ == "__main__":
    main()
