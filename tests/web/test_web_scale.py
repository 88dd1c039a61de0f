#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window on high-density screens and under browser zoom: the canvas has the device's own
pixels, and every device pixel of the picture is the compositing rule's, at start and after a
change, at device pixel ratios 1.5 and 2 and at 200 % zoom. The window keeps its size in CSS
pixels; where the browser's window is smaller, the page scrolls, but not under the wheel on a
bar.

    test_web_scale.py WEB_BUILD_DIR"""
import math
import os
import sys

import window_rule as rule
from browser_session import Browser, HttpServer, check, wait_until

WEB_BUILD = sys.argv[1]


def zoom(factor):
    """Chromium's preference for a page zoom, in its steps of 1.2."""
    return {"partition": {"default_zoom_level": {"x": math.log(factor) / math.log(1.2)}}}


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
    wait_until(lambda: browser.js(
        "return document.getElementById('Label1').textContent") == "Red:9", "Red:9")
    wrong = rule.mismatches(browser.screenshot(), scale, (9, 10, 10), visible)
    check(not wrong, f"{why}: pixels differ from the rule after a change: {wrong}")
    messages = browser.console()
    check(messages == [], f"{why}: the console holds {messages}")
    print("PASS", why, flush=True)


def check_page_scrolls(browser, why):
    """At 200 % the window is larger than the browser's: the page scrolls, but the wheel over a
    bar moves the bar and leaves the page where it is. (Zoomed, the browser reports a notch as
    fewer CSS pixels: two notches make the bar's step here.)"""
    viewport = browser.js("return [innerWidth, innerHeight]")
    check(viewport[0] < rule.CLIENT[0] and viewport[1] < rule.CLIENT[1],
          f"{why}: the viewport {viewport} is not smaller than the window")
    check(browser.rect("Form1")[2:] == rule.CLIENT, f"{why}: the window stretched")
    x, y, w, h = rule.BARS["VScroll2"]
    for _ in range(2):
        browser.wheel(x + w / 2, y + h / 2, 100)
    wait_until(lambda: browser.js(
        "return document.getElementById('VScroll2').getAttribute('aria-valuenow')") == "9",
        "green moved by the wheel")
    browser.next_frame()
    check(browser.js("return [scrollX, scrollY]") == [0, 0], f"{why}: the wheel on a bar scrolled")
    browser.wheel(400, 250, 100)
    wait_until(lambda: browser.js("return scrollY") > 0, "the page scrolling under the wheel")
    print("PASS", why, flush=True)


def main():
    cases = [
        ("device pixel ratio 1.5", ["--force-device-scale-factor=1.5"], None, 1.5),
        ("device pixel ratio 2", ["--force-device-scale-factor=2"], None, 2),
        ("browser zoom 200 %", [], zoom(2), 2),
    ]
    with HttpServer(os.path.join(WEB_BUILD, "web")) as server:
        for why, options, prefs, scale in cases:
            with Browser(options, prefs) as browser:
                check_scale(browser, server, why, scale)
                if prefs:
                    check_page_scrolls(browser, "at 200 %, the page scrolls, not under a bar")
    print("4 passed, 0 failed", flush=True)


if __name__ == "__main__":
    main()
