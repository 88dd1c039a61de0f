#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window on high-density screens and under browser zoom: the canvas has the device's own
pixels, and every device pixel of the picture is the compositing rule's, at start and after a
change, at a device pixel ratio of 2 in every engine; in Chromium, whose automation sets both,
at a ratio of 1.5 and at 150 % and 200 % zoom too, where one wheel notch makes one step in each,
as a trackpad's movement of a notch's length does. The window keeps its size in CSS pixels;
where the browser's window is smaller, the page scrolls, but not under the wheel on a bar.

    test_web_scale.py ENGINE WEB_BUILD_DIR"""
import math
import os
import sys

import window_rule as rule
from browser_session import Browser, HttpServer, check_quiet, zoom
from checking import check, passed, summary, wait_for  # noqa: E402
from engines import engine_named, open_browser

ENGINE = engine_named(sys.argv[1])
WEB_BUILD = sys.argv[2]


def check_scale(browser, server, why, scale):
    browser.open_window(server.url)
    ratio = browser.js("return devicePixelRatio")
    check(abs(ratio - scale) < 1e-6, f"{why}: the page's device pixel ratio is {ratio}")
    check(browser.rect("Form1") == (0, 0) + rule.CLIENT,
          f"{why}: the window is {browser.rect('Form1')}")
    size = browser.js("const c = document.getElementById('shapes'); return [c.width, c.height]")
    expected = [round(rule.CLIENT[0] * scale), round(rule.CLIENT[1] * scale)]
    check(size == expected, f"{why}: the canvas has {size} pixels, not the device's {expected}")
    # What the viewport shows of the window, less the page's own scroll bars.
    visible = [math.floor(n * scale) for n in browser.js(
        "return [document.documentElement.clientWidth, document.documentElement.clientHeight]")]
    picture = browser.screenshot()
    wrong = rule.mismatches(picture, scale, (10, 10, 10), visible)
    check(not wrong, f"{why}: pixels differ from the rule at start: {wrong}")
    browser.key("ArrowDown")
    wait_for(lambda: browser.caption("Label1") == "Red:9", "Red:9")
    wrong = rule.mismatches(browser.screenshot(), scale, (9, 10, 10), visible)
    check(not wrong, f"{why}: pixels differ from the rule after a change: {wrong}")
    check_quiet(browser, why)
    passed(why)


def check_wheel(browser, why, zoom):
    """One notch is one step, whatever the zoom or the screen's scale; a trackpad's three
    quarters of a notch (90 screen pixels of the fingers' movement, 90 / zoom CSS pixels) do
    nothing until the fourth quarter makes one step."""
    x, y, w, h = rule.BARS["VScroll2"]
    point = (x + w / 2, y + h / 2)

    def green():
        return browser.bar_value("VScroll2")
    start = green()
    inputs = [
        ("a notch down", lambda: browser.wheel(*point), start - 1),
        ("a notch up", lambda: browser.wheel(*point, -100), start),
        # Three quarters, then the fourth: one step in all, so the first three made none.
        ("a trackpad's notch in quarters",
         lambda: (browser.trackpad(*point, 90 / zoom), browser.trackpad(*point, 30 / zoom)),
         start - 1),
        ("two notches down", lambda: [browser.wheel(*point) for _ in range(2)], start - 3),
    ]
    for name, action, expected in inputs:
        action()
        wait_for(lambda: green() == expected,
                 f"{why}: green at {expected} after {name} (it is {green()})")
        browser.next_frame()
        check(green() == expected, f"{why}: green went on to {green()} after {name}")
    passed(why + ": one notch, one step")


def check_page_scrolls(browser, why):
    """At 200 % the window is larger than the browser's: the page scrolls, but the wheel over a
    bar moves the bar and leaves the page where it is."""
    viewport = browser.js("return [innerWidth, innerHeight]")
    check(viewport[0] < rule.CLIENT[0] and viewport[1] < rule.CLIENT[1],
          f"{why}: the viewport {viewport} is not smaller than the window")
    check(browser.rect("Form1")[2:] == rule.CLIENT, f"{why}: the window stretched")
    x, y, w, h = rule.BARS["VScroll2"]
    before = browser.bar_value("VScroll2")
    browser.wheel(x + w / 2, y + h / 2)
    wait_for(lambda: browser.bar_value("VScroll2") == before - 1, "green moved by the wheel")
    browser.next_frame()
    check(browser.js("return [scrollX, scrollY]") == [0, 0], f"{why}: the wheel on a bar scrolled")
    browser.wheel(400, 250)
    wait_for(lambda: browser.js("return scrollY") > 0, "the page scrolling under the wheel")
    passed(why)


def main():
    cases = [
        # (why, the engines, the device pixel ratio, the browser's zoom)
        ("device pixel ratio 1.5", ["chromium"], 1.5, 1),
        ("device pixel ratio 2", ["chromium", "firefox", "webkit"], 2, 1),
        ("browser zoom 150 %", ["chromium"], 1.5, 1.5),
        ("browser zoom 200 %", ["chromium"], 2, 2),
    ]
    with HttpServer(os.path.join(WEB_BUILD, "web")) as server:
        for why, engines, scale, factor in cases:
            if ENGINE not in engines:
                continue
            with open_browser(ENGINE, scale) if factor == 1 else \
                    Browser(prefs=zoom(factor)) as browser:
                check_scale(browser, server, why, scale)
                if ENGINE == "chromium":
                    check_wheel(browser, why, factor)
                if factor == 2:
                    check_page_scrolls(browser, "at 200 %, the page scrolls, not under a bar")
                check_quiet(browser, why)
    summary()


if __name__ == "__main__":
    main()
