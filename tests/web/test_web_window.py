#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window as a browser engine shows it at start, served from the folder over http: the
page's title, the client area's size and colour, every control where the description puts it,
the captions whole and readable (in a large font too, made smaller, where the engine can set
the font before the page's script runs), the focus on red in a visible frame, and every device
pixel of the picture outside the controls exactly as the compositing rule gives it. Nothing in
the console.

    test_web_window.py ENGINE WEB_BUILD_DIR"""
import os
import sys

import window_rule as rule
from browser_session import HttpServer, check_quiet
from checking import check, passed, summary, wait_for  # noqa: E402
from engines import engine_named, open_browser
from webkit_session import WebKit

ENGINE = engine_named(sys.argv[1])
WEB_BUILD = sys.argv[2]
START = (10, 10, 10)


def rgba(text):
    numbers = [float(n) for n in text[text.index("(") + 1:-1].split(",")]
    return numbers + [1.0] * (4 - len(numbers))


def check_layout(browser):
    title = browser.js("return document.title")
    check(title == "Additive Color Mixing", f"the title is {title!r}")
    check(browser.rect("Form1") == (0, 0) + rule.CLIENT,
          f"the client area is {browser.rect('Form1')}")
    check(browser.js("return getComputedStyle(document.getElementById('Form1')).backgroundColor")
          == "rgb(0, 0, 0)", "the client area is not black")
    check(browser.js("const c = document.getElementById('shapes'); return [c.width, c.height]")
          == list(rule.CLIENT), "the canvas does not have the device's pixels")
    for name, box in list(rule.BARS.items()) + list(rule.LABELS.items()):
        check(browser.rect(name) == box, f"{name} is at {browser.rect(name)}, not {box}")
    passed("every control in its place")


def check_whole(browser, label, text):
    """The label reads `text`, and the text's own extent lies within the label's box."""
    shown = browser.caption(label)
    check(shown == text, f"{label} reads {shown!r}, not {text!r}")
    extent = browser.js(
        "const e = document.getElementById(arguments[0]); const r = document.createRange();"
        "r.selectNodeContents(e); const t = r.getBoundingClientRect();"
        "const b = e.getBoundingClientRect();"
        "return [t.right <= b.right + 0.01, t.bottom <= b.bottom + 0.01,"
        " e.scrollWidth <= e.clientWidth]",
        label)
    check(all(extent), f"{label}'s caption {text!r} does not show whole: {extent}")


def font_pixels(browser, label):
    return float(browser.js(
        "return getComputedStyle(document.getElementById(arguments[0])).fontSize", label)[:-2])


def check_captions(browser, picture):
    for bar, label, prefix in rule.CHANNELS:
        check_whole(browser, label, prefix + "10")
        x, y, w, h = rule.LABELS[label]
        colors = {picture.pixel(px, py) for py in range(y, y + h) for px in range(x, x + w)}
        back = (0, 0, 0)
        text_colors = colors - {back}
        check(text_colors, f"{label} shows no text")
        brightest = max(text_colors, key=lambda c: rule.contrast(c, back))
        check(rule.contrast(brightest, back) >= 4.5,
              f"{label}'s caption {brightest} does not read on black")
    passed("the captions, whole and readable")


def check_focus_frame(browser, picture):
    check(browser.js("return document.activeElement.id") == "VScroll1", "red has no focus")
    highlight = rgba(browser.system_color("Highlight"))
    shown = tuple(round(c * highlight[3]) for c in highlight[:3])  # over the black form
    expected = shown if rule.contrast(shown, (0, 0, 0)) >= 3 else (255, 255, 255)
    x, y, w, h = rule.BARS["VScroll1"]
    band = [(x - 1, y + h // 2), (x + w, y + h // 2), (x + w // 2, y - 1), (x + w // 2, y + h),
            (x - 2, y - 2), (x + w + 1, y + h + 1)]
    for point in band:
        check(picture.pixel(*point) == expected,
              f"the focus frame at {point} is {picture.pixel(*point)}, not {expected}")
    for point in [(x - 3, y + h // 2), (x + w + 2, y + h // 2)]:
        check(picture.pixel(*point) == (0, 0, 0), f"the frame is wider than 2 pixels at {point}")
    other = rule.BARS["VScroll2"]
    check(picture.pixel(other[0] - 1, other[1] + 40) == (0, 0, 0), "an unfocused bar is framed")
    passed("the focus on red, framed")


def check_scroll_bars(picture):
    for name, (x, y, w, h) in rule.BARS.items():
        column = [picture.pixel(x + w // 2, py) for py in range(y, y + h)]
        check(len(set(column)) >= 3, f"{name} shows no arrows, track and thumb: {set(column)}")
        # The thumb stands at the top, just below the up arrow: the track below it differs.
        check(picture.pixel(x + 3, y + 17 + 8) != picture.pixel(x + 3, y + 17 + 30),
              f"{name}'s thumb is not at the top")
    passed("the scroll bars, with the thumbs at the top")


# A style sheet that gives the labels a large, bold font, in place before the page's script runs,
# as a user's larger interface font would. WebKitGTK runs no script before the page's own, but
# takes its interface font from the desktop's settings, which are set to the same.
LARGE_FONT = """
const sheet = new CSSStyleSheet();
sheet.replaceSync(".label { font-size: 40px; font-weight: bold; }");
document.adoptedStyleSheets = [sheet];
"""


def large_font_browser():
    if ENGINE == "webkit":
        return WebKit(interface_font="DejaVu Sans Bold 30")
    browser = open_browser(ENGINE)
    browser.add_start_script(LARGE_FONT)
    return browser


def check_large_font(server):
    """Captions too wide for their labels in a large font show whole in a smaller size of it,
    one size for every caption a label shows."""
    with large_font_browser() as browser:
        browser.open_window(server.url)
        sizes = {}
        for bar, label, prefix in rule.CHANNELS:
            check_whole(browser, label, prefix + "10")
            sizes[label] = font_pixels(browser, label)
            check(sizes[label] < 40, f"{label} kept the large font: {sizes[label]} px")
        browser.key("ArrowDown")
        wait_for(lambda: browser.caption("Label1") == "Red:9", "Red:9")
        check_whole(browser, "Label1", "Red:9")
        check(font_pixels(browser, "Label1") == sizes["Label1"],
              f"Label1 changed its size for Red:9: {font_pixels(browser, 'Label1')} px")
        check_quiet(browser, "in a large font")
    passed("captions in a large font, made smaller and whole")


def main():
    with HttpServer(os.path.join(WEB_BUILD, "web")) as server:
        with open_browser(ENGINE) as browser:
            browser.open_window(server.url)
            check_layout(browser)
            picture = browser.screenshot()
            wrong = rule.mismatches(picture, 1, START)
            check(not wrong, f"pixels differ from the rule (where, shown, rule): {wrong}")
            passed("every pixel of the start picture")
            check_captions(browser, picture)
            # Headless Firefox never counts its window focused, so no element there matches
            # :focus, and the frame cannot show.
            if ENGINE != "firefox":
                check_focus_frame(browser, picture)
            check_scroll_bars(picture)
            check_quiet(browser, "at start")
            passed("nothing in the console")
        check_large_font(server)
    summary()


if __name__ == "__main__":
    main()
