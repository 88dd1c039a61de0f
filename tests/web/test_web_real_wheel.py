#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A mouse wheel turned through the X server, as a person's is, under Chromium with a window of
its own on a private Xvfb: on Linux a notch scrolls 120 pixels, which the DevTools protocol's
wheel events leave to the test to choose. One notch is one step, down and back up, at 100 %,
110 %, 150 % and 200 % zoom and on a screen of scale 2.

    test_web_real_wheel.py WEB_BUILD_DIR"""
import functools
import os
import pathlib
import subprocess
import sys

from browser_session import Browser, check_quiet, zoom
from checking import check, passed, summary, wait_for  # noqa: E402
from processes import end_process
from x_server import start_xvfb, xdotool

WEB_BUILD = os.path.abspath(sys.argv[1])
SINGLE_PAGE = pathlib.Path(WEB_BUILD, "additive-color-mixing.html").as_uri()
WHEEL_DOWN, WHEEL_UP = "5", "4"  # the X server's buttons for a notch towards and away from the user


class XServer:
    """A private Xvfb, ended by process id."""

    def __enter__(self):
        self.process, self.display = start_xvfb(
            functools.partial(subprocess.Popen, stderr=subprocess.DEVNULL), "1600x1200x24")
        check(self.display, "Xvfb did not start")
        return self

    def __exit__(self, *exception):
        end_process(self.process)

    def xdotool(self, *arguments):
        xdotool(dict(os.environ, DISPLAY=self.display), *arguments)


def green(browser):
    return browser.bar_value("VScroll2")


def check_notches(server, why, options, prefs, page_zoom, screen_scale):
    with Browser(options, prefs, display=server.display) as browser:
        browser.open_window(SINGLE_PAGE)
        # The bar's middle on the screen: the window stands at the screen's top left, its page
        # below the browser's own bars, and the screen counts pixels of its scale.
        x, y, top = browser.js(
            "const r = document.getElementById('VScroll2').getBoundingClientRect();"
            "return [screenX + (r.x + r.width / 2) * arguments[0],"
            " screenY + (r.y + r.height / 2) * arguments[0],"
            " outerHeight - innerHeight * arguments[0]]", page_zoom)
        server.xdotool("mousemove", str(round(x * screen_scale)),
                       str(round((y + top) * screen_scale)))
        wait_for(lambda: browser.js("return document.querySelector('#VScroll2:hover') !== null"),
                 why + ": the pointer on green's bar")
        for button, expected in [(WHEEL_DOWN, 9), (WHEEL_DOWN, 8), (WHEEL_DOWN, 7), (WHEEL_UP, 8)]:
            server.xdotool("click", button)
            wait_for(lambda: green(browser) == expected,
                     f"{why}: green at {expected} after a notch (it is {green(browser)})")
            browser.next_frame()
            check(green(browser) == expected, f"{why}: a notch went on to {green(browser)}")
        check_quiet(browser, why)
    passed(why + ": one notch, one step")


def main():
    cases = [
        # (why, Chromium's options, its preferences, the page's zoom, the screen's scale)
        ("100 %", [], None, 1, 1),
        ("110 %", [], zoom(1.1), 1.1, 1),
        ("150 %", [], zoom(1.5), 1.5, 1),
        ("200 %", [], zoom(2), 2, 1),
        ("a screen of scale 2", ["--force-device-scale-factor=2"], None, 1, 2),
    ]
    with XServer() as server:
        for case in cases:
            check_notches(server, *case)
    summary()


if __name__ == "__main__":
    main()
