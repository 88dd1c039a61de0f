#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window as assistive technology meets it in a browser engine, after a real key: each bar
a scroll bar named for its channel, as the engine's accessibility computes it, with the value
its label shows and the form's words as its value text; the picture an image named "Color mix".
In Chromium, whose automation reads its whole accessibility tree and emulates forced colours,
besides: each bar's orientation and the rest of the picture as its description, the picture's
own description following the discs, the captions as text; and in forced colours (high
contrast, light and dark) the captions, the focus frame and the bars stay readable, the discs'
outlines follow the scheme's window text, and the keys still work.

    test_web_accessibility.py ENGINE WEB_BUILD_DIR"""
import os
import sys

import window_rule as rule
from browser_session import HttpServer, check_quiet
from checking import check, passed, summary, wait_for  # noqa: E402
from engines import engine_named, open_browser

ENGINE = engine_named(sys.argv[1])
WEB_BUILD = sys.argv[2]


def ax_nodes(browser):
    browser.cdp("Accessibility.enable")
    return browser.cdp("Accessibility.getFullAXTree")["nodes"]


def value_of(node, field):
    return node.get(field, {}).get("value")


def check_names_and_values(browser):
    """After the key that took red to 9: the bars and the picture found by role and name, and
    what the bars tell of their values."""
    for (bar, _, _), name, value in zip(rule.CHANNELS, ["Red", "Green", "Blue"], [9, 10, 10]):
        found = browser.accessible_ids("scrollbar", name)
        check(found == [bar], f"the scroll bar named {name} is {found}, not {bar}")
        told = browser.js("return document.getElementById(arguments[0]).getAttribute("
                          "'aria-valuenow')", bar)
        check(told == str(value), f"{name}'s value is {told}, not {value}")
    # Chromium's tree leaves the value text out; the attribute is what every engine reads it from.
    words = browser.js("return document.getElementById('VScroll1').getAttribute('aria-valuetext')")
    check(words == "9. Red disc 229. Yellow 229, 255, 0. Magenta 229, 0, 255. White 229, 255, 255.",
          f"red's value text is {words!r}")
    found = browser.accessible_ids("image", "Color mix")
    check(found == ["shapes"], f"the image named Color mix is {found}")
    passed("after a key: the bars and the picture by role and name, and the values told")


def check_tree(browser):
    """Chromium's accessibility tree after the key that took red to 9."""
    nodes = ax_nodes(browser)
    bars = {value_of(n, "name"): n for n in nodes if value_of(n, "role") == "scrollbar"}
    check(sorted(bars) == ["Blue", "Green", "Red"], f"the scroll bars are named {sorted(bars)}")
    for name, value in [("Red", 9), ("Green", 10), ("Blue", 10)]:
        check(value_of(bars[name], "value") == value,
              f"{name}'s value is {value_of(bars[name], 'value')}, not {value}")
        properties = {p["name"]: p["value"].get("value") for p in bars[name]["properties"]}
        check(properties.get("orientation") == "vertical" and properties.get("focusable"),
              f"{name}: {properties}")
    check(value_of(bars["Red"], "description") ==
          "Green disc 255. Blue disc 255. Cyan 0, 255, 255.",
          f"red's description is {value_of(bars['Red'], 'description')!r}")
    images = [n for n in nodes if value_of(n, "role") == "image"]
    check([value_of(n, "name") for n in images] == ["Color mix"], "no one image named Color mix")
    description = value_of(images[0], "description")
    for part in ["Red level 229.", "Red and green overlap: yellow (229, 255, 0).",
                 "All three overlap: white (229, 255, 255)."]:
        check(part in description, f"the picture's description lacks {part!r}: {description!r}")
    texts = [value_of(n, "name") for n in nodes if value_of(n, "role") == "StaticText"]
    for caption in ["Red:9", "Green:10", "Blue:10"]:
        check(caption in texts, f"the caption {caption} is not in the tree: {texts}")
    passed("the tree after a key: names, values, words and the picture")
    print("  red:", {k: value_of(bars["Red"], k) for k in ("role", "name", "value", "description")},
          flush=True)
    print("  picture:", repr(description), flush=True)


def check_forced_colors(browser, dark):
    why = "forced colours, " + ("dark" if dark else "light")
    features = [{"name": "forced-colors", "value": "active"}]
    if dark:
        features.append({"name": "prefers-color-scheme", "value": "dark"})
    browser.cdp("Emulation.setEmulatedMedia", {"features": features})
    wait_for(lambda: browser.js("return matchMedia('(forced-colors: active)').matches"),
             "forced colours")
    browser.js("document.getElementById('VScroll1').focus()")
    browser.next_frame()
    picture = browser.screenshot()
    for label, (x, y, w, h) in rule.LABELS.items():
        back = picture.pixel(x + w - 2, y + h - 2)
        text = max({picture.pixel(px, py) for py in range(y, y + h) for px in range(x, x + w)},
                   key=lambda c: rule.contrast(c, back))
        check(rule.contrast(text, back) >= 4.5, f"{why}: {label} reads {text} on {back}")
    x, y, w, h = rule.BARS["VScroll1"]
    frame = picture.pixel(x - 1, y + h // 2)
    check(rule.contrast(frame, (0, 0, 0)) >= 3, f"{why}: the focus frame {frame} does not show")
    track, thumb = picture.pixel(x + w // 2, y + 17 + 25), picture.pixel(x + w // 2, y + 17 + 8)
    check(rule.contrast(track, thumb) >= 3, f"{why}: the thumb {thumb} on the track {track}")
    # The outline, in the window text's colour, merged by OR: black changes nothing, white shows.
    outline = browser.system_color("WindowText")
    top_of_red = picture.pixel(415, 8)
    red = rule.level(browser.bar_value("VScroll1"))
    expected = (255, 255, 255) if outline == "rgb(255, 255, 255)" else (red, 0, 0)
    check(top_of_red == expected, f"{why}: red's outline shows {top_of_red} with window text "
                                  f"{outline}, not {expected}")
    value = browser.bar_value("VScroll1")
    browser.key("ArrowUp" if value != 10 else "ArrowDown")
    wait_for(lambda: browser.bar_value("VScroll1") != value, why + ": a key moving red")
    passed(why)


def main():
    with HttpServer(os.path.join(WEB_BUILD, "web")) as server, open_browser(ENGINE) as browser:
        browser.open_window(server.url)
        browser.key("ArrowDown")  # red to 9
        wait_for(lambda: browser.caption("Label1") == "Red:9", "Red:9")
        check_names_and_values(browser)
        if ENGINE == "chromium":
            check_tree(browser)
            check_forced_colors(browser, dark=False)
            check_forced_colors(browser, dark=True)
            browser.cdp("Emulation.setEmulatedMedia", {"features": []})
        check_quiet(browser, "after the keys, in and out of forced colours")
    summary()


if __name__ == "__main__":
    main()
