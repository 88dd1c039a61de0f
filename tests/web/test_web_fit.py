#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window on phones, tablets and small windows. In Chromium's device emulation with touch
(phones and tablets in either orientation, at device pixel ratios from 1 to 3, and a Chromebook),
the whole window is in view at load, scaled down alike across and down just enough to fit, never
above its own size; every device pixel of its picture is the compositing rule's; a tap on red's
down arrow makes one step (Red:9, red 229), a tap on the track another, and a finger drags a
thumb. It follows a phone turned
on its side and back, and a two-finger pinch still zooms the page. A desktop window made narrow,
as a split screen makes it, fits the window too, worked by mouse, keys and wheel, and has its own
size again when widened; zoomed in, a small window's form grows with the zoom and the page
scrolls, even where the window's width reaches the page late. Nothing in the console.

    test_web_fit.py WEB_BUILD_DIR"""
import os
import sys

import window_rule as rule
from browser_session import Browser, HttpServer, check_quiet, take_seen, watch, zoom
from checking import check, passed, summary, wait_for  # noqa: E402
from fitted_form import Shown, finger_drag, fingers, tap, wait_caption

WEB_BUILD = sys.argv[1]
START = (10, 10, 10)

DEVICES = [
    # (why, CSS width, height, device pixel ratio, a phone's or tablet's browser)
    ("a phone upright", 390, 844, 3, True),
    ("a phone on its side", 844, 390, 3, True),
    ("a tablet on its side", 1080, 810, 2, True),
    ("a tablet upright", 810, 1080, 2, True),
    ("a small tablet upright", 600, 960, 2, True),
    ("a phone of ratio 2.625", 412, 915, 2.625, True),
    ("a Chromebook", 1366, 768, 1, False),
    ("a laptop at 125 %", 1280, 800, 1.25, False),
]


def emulate(browser, width, height, ratio, mobile):
    browser.cdp("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
    browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def view(browser):
    return browser.js("const root = document.documentElement;"
                      "return [root.clientWidth, root.clientHeight]")


def fitting(browser):
    """The scale at which the whole form just fits the page's view at 100 %, and no more."""
    width, height = view(browser)
    return min(1, width / rule.CLIENT[0], height / rule.CLIENT[1])


def check_whole(browser, why):
    """The whole form in view, as large as fits, the same across and down, and the page with
    nothing to scroll. Returns how it is shown."""
    shown = Shown(browser)
    expected = fitting(browser)
    check(abs(shown.scale - expected) < 1e-3,
          f"{why}: the form shows at {shown.scale:.4f} of its size in a view of "
          f"{view(browser)}, not {expected:.4f}")
    check(shown.uniform(), f"{why}: the form is {shown.size}, not scaled alike across and down")
    check(shown.origin == (0, 0), f"{why}: the form starts at {shown.origin}")
    extent = browser.js("const root = document.documentElement;"
                        "return [root.scrollWidth, root.scrollHeight]")
    check(extent == view(browser), f"{why}: the page is {extent}, larger than its view")
    return shown


def check_device(browser, server, why, width, height, ratio, mobile):
    emulate(browser, width, height, ratio, mobile)
    browser.open_window(server.url)
    take_seen(browser)
    shown = check_whole(browser, why)
    shown.check_picture(browser, why + " at load", START)
    tap(browser, shown.bar_point("VScroll1", "down", 10))
    wait_caption(browser, "Label1", "Red:9", why)
    browser.next_frame()
    captions = take_seen(browser)["captions"]
    check(captions == [["Label1", "Red:9"]], f"{why}: a tap wrote the captions {captions}")
    shown.check_regions(browser, why + " after a tap", (9, 10, 10))
    tap(browser, shown.bar_point("VScroll1", "track", 9))
    wait_caption(browser, "Label1", "Red:8", why + ", a tap on the track")
    start = shown.bar_point("VScroll1", "thumb", 8)
    finger_drag(browser, start, (start[0], start[1] + 3 * 3 * shown.scale))
    wait_caption(browser, "Label1", "Red:5", why + ", a finger dragging the thumb three steps")
    shown.check_regions(browser, why + " after a drag", (5, 10, 10))
    check_quiet(browser, why)
    passed(f"{why}, {width} x {height} at {ratio}: whole, exact, tapped and dragged")


def check_turning(browser, server):
    """A phone turned on its side and back: the form fits each time, its picture exact, and a
    tap still makes one step."""
    emulate(browser, 390, 844, 3, True)
    browser.open_window(server.url)
    upright = check_whole(browser, "upright")
    for why, width, height, positions, arrow, caption in [
            ("turned on its side", 844, 390, START, "down", "Red:9"),
            ("turned back", 390, 844, (9, 10, 10), "up", "Red:10")]:
        emulate(browser, width, height, 3, True)
        wait_for(lambda: abs(Shown(browser).scale - fitting(browser)) < 1e-3,
                 f"the form following the phone {why}")
        shown = check_whole(browser, why)
        shown.check_picture(browser, why, positions)
        tap(browser, shown.bar_point("VScroll1", arrow, positions[0]))
        wait_caption(browser, "Label1", caption, why)
    check(Shown(browser).scale == upright.scale, "turned back, the form has another scale")
    passed("a phone turned on its side and back: the form follows, exact, and taps still step")


def check_pinch(browser, server):
    """Two fingers spread on the discs zoom the page, and the form stays as it was fitted."""
    emulate(browser, 390, 844, 3, True)
    browser.open_window(server.url)
    before = Shown(browser)
    x, y = before.on_page(416, 400)
    fingers(browser, "touchStart", [(x - 20, y), (x + 20, y)])
    for i in range(1, 11):
        fingers(browser, "touchMove", [(x - 20 - 6 * i, y), (x + 20 + 6 * i, y)])
    fingers(browser, "touchEnd", [])
    wait_for(lambda: browser.js("return visualViewport.scale") > 1.2, "the page zoomed by a pinch")
    after = Shown(browser)
    check((after.origin, after.scale) == (before.origin, before.scale),
          f"the pinch refitted the form: {after.scale} from {before.scale}")
    check_quiet(browser, "a pinch")
    passed("a two-finger pinch zooms the page, and leaves the form's fit alone")


def check_split_screen(server):
    """A desktop window made narrow fits the form, which mouse, keys and wheel still work at
    that scale; widened again, the form has its own size."""
    with Browser() as browser:
        browser.open_window(server.url)
        check(Shown(browser).scale == 1, "a desktop window's form is not at its own size")
        browser.driver.set_window_size(560, 700)
        wait_for(lambda: Shown(browser).scale < 1, "the form fitting a narrow window")
        why = "a narrow window"
        shown = check_whole(browser, why)
        shown.check_picture(browser, why, START)
        browser.click(*shown.bar_point("VScroll1", "down", 10))
        wait_caption(browser, "Label1", "Red:9", why + ", a click on the down arrow")
        browser.key("ArrowDown")
        wait_caption(browser, "Label1", "Red:8", why + ", Down")
        browser.wheel(*shown.bar_point("VScroll2", "thumb", 10))
        wait_caption(browser, "Label2", "Green:9", why + ", a wheel notch")
        start = shown.bar_point("VScroll3", "thumb", 10)
        browser.drag(start, (start[0], start[1] + 3 * 2 * shown.scale))
        wait_caption(browser, "Label3", "Blue:8", why + ", a thumb dragged two steps")
        shown.check_regions(browser, why + " after mouse, keys and wheel", (8, 9, 8))
        check_quiet(browser, why)
        passed("a narrow window fits the form, worked by mouse, keys and wheel")

        browser.driver.set_window_size(1000, 800)
        wait_for(lambda: Shown(browser).scale == 1, "the form at its own size again")
        check(browser.rect("Form1") == (0, 0) + rule.CLIENT, "widened, the form is "
                                                            f"{browser.rect('Form1')}")
        size = browser.js("const c = document.getElementById('shapes'); return [c.width, c.height]")
        check(size == list(rule.CLIENT), f"widened, the canvas has {size} pixels")
        Shown(browser).check_picture(browser, "widened again", (8, 9, 8))
        check_quiet(browser, "widened again")
        passed("widened again, the form has its own size and pixels")


def check_zoomed_small_window(server):
    """At 200 % in a small window the form is as large as would fit the view at 100 %, twice
    over: larger than the view, whose page scrolls."""
    with Browser(["--window-size=700,500"], zoom(2)) as browser:
        browser.open_window(server.url)
        shown = Shown(browser)
        width, height = view(browser)
        # The view at 100 %, less the page's scroll bars, which the zoom makes.
        at_100 = min(1, width * 2 / rule.CLIENT[0], height * 2 / rule.CLIENT[1])
        check(shown.scale < 1 and abs(shown.scale / at_100 - 1) < 0.05,
              f"at 200 %, the form shows at {shown.scale:.4f} of its size, not as it fits the "
              f"view at 100 % ({at_100:.4f})")
        check(shown.size[0] > width and shown.size[1] > height,
              f"at 200 %, the form {shown.size} is no larger than the view {width} x {height}")
        picture = shown.picture(browser, (width, height))
        visible = (round(width * 2), round(height * 2))
        wrong = rule.mismatches(picture, shown.device_scale, START, visible)
        check(not wrong, f"at 200 % in a small window, pixels differ from the rule: {wrong}")
        browser.wheel(width / 2, height / 2)
        wait_for(lambda: browser.js("return scrollY") > 0, "the page scrolling under the wheel")
        check_quiet(browser, "at 200 % in a small window")
    passed("zoomed in, a small window's form grows with the zoom, and the page scrolls")


# The window's width as a new page's script may find it on a busy machine, before the browser has
# told the page: none, until the first frame after the page has loaded.
SIZE_TOLD_LATE = """
const outer = Object.getOwnPropertyDescriptor(window, "outerWidth");
let told = false;
addEventListener("load", () => requestAnimationFrame(() => { told = true; }));
Object.defineProperty(window, "outerWidth", {
  get() { return told ? outer.get.call(window) : 0; }, configurable: true});
"""


def check_zoom_told_late(server):
    """At 150 %, where the window's width reaches the page only after the program has started,
    the form has its own size at the first frame, larger than the view: the learner's zoom is
    not taken for a small screen."""
    with Browser([], zoom(1.5)) as browser:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": SIZE_TOLD_LATE})
        browser.open_window(server.url)
        check(browser.rect("Form1") == (0, 0) + rule.CLIENT,
              f"at 150 %, told the window's width late, the form is {browser.rect('Form1')}")
        width, height = view(browser)
        wrong = rule.mismatches(Shown(browser).picture(browser, (width, height)), 1.5, START,
                                (round(width * 1.5), round(height * 1.5)))
        check(not wrong, f"at 150 %, told the window's width late, pixels differ: {wrong}")
        check_quiet(browser, "at 150 %, told the window's width late")
    passed("at 150 %, told the window's width late, the form keeps its own size")


def main():
    with HttpServer(os.path.join(WEB_BUILD, "web")) as server:
        with Browser() as browser:
            watch(browser)
            for device in DEVICES:
                check_device(browser, server, *device)
            check_turning(browser, server)
            check_pinch(browser, server)
        check_split_screen(server)
        check_zoomed_small_window(server)
        check_zoom_told_late(server)
    summary()


if __name__ == "__main__":
    main()
