# SPDX-License-Identifier: MIT
"""The window where the page may show it smaller than its own size, as the browser shows it: its
box on the page and the scale that gives, where a bar's parts are on the page at that scale, its
picture in the device pixels of the browser's screenshot, checked against the compositing rule
(window_rule.py), and a finger's input through the browser's input pipeline."""
import base64

import window_rule as rule
from browser_session import Picture
from checking import check, wait_for

STEP = 3  # CSS pixels of the form the thumb moves a step: a track of 30 for ten steps
ARROW, THUMB = 17, 17


class Shown:
    """The form as a page shows it: `origin`, its top left on the page (a frame's, say), and
    `scale`, CSS pixels of the page a CSS pixel of the form, both from its box on the page."""

    def __init__(self, browser, origin=(0, 0)):
        box = browser.js("const r = document.getElementById('Form1').getBoundingClientRect();"
                         "return [r.x, r.y, r.width, r.height];")
        self.origin = (origin[0] + box[0], origin[1] + box[1])
        self.size = (box[2], box[3])
        self.scale = box[2] / rule.CLIENT[0]
        self.ratio = browser.js("return devicePixelRatio")

    @property
    def device_scale(self):
        """Device pixels a CSS pixel of the form."""
        return self.scale * self.ratio

    def uniform(self):
        """Whether the form is scaled alike across and down."""
        return abs(self.size[1] - rule.CLIENT[1] * self.scale) < 0.01

    def on_page(self, x, y):
        """A point of the form, in its own CSS pixels, as a point of the page."""
        return (self.origin[0] + x * self.scale, self.origin[1] + y * self.scale)

    def bar_point(self, bar, part, position):
        """A point on the page on a bar's part, with its thumb at `position`: up, down (the
        arrows' middles), track (just above the down arrow, below a thumb at the top), thumb."""
        x, y, w, h = rule.BARS[bar]
        thumb_top = y + ARROW + STEP * (10 - position)
        return self.on_page(x + w / 2, {"up": y + ARROW / 2, "down": y + h - ARROW / 2,
                                        "track": y + h - ARROW - 3,
                                        "thumb": thumb_top + THUMB / 2}[part])

    def picture(self, browser, visible=None):
        """The browser's screenshot of the form's box, or of as much of it as is `visible`
        (CSS pixels of the page), in device pixels from its top left."""
        browser.next_frame()
        width, height = visible or self.size
        clip = {"x": self.origin[0], "y": self.origin[1], "width": min(width, self.size[0]),
                "height": min(height, self.size[1]), "scale": 1}
        data = browser.cdp("Page.captureScreenshot",
                           {"format": "png", "fromSurface": True, "clip": clip})["data"]
        return Picture(base64.b64decode(data))

    def check_picture(self, browser, why, positions):
        """Every device pixel of the picture outside the controls is the rule's."""
        picture = self.picture(browser)
        wrong = rule.mismatches(picture, self.device_scale, positions)
        check(not wrong, f"{why}: at {self.device_scale:.4f} device pixels a CSS pixel, pixels "
                         f"differ from the rule (where, shown, rule): {wrong}")

    def check_regions(self, browser, why, positions):
        """A pixel deep inside each of the seven regions is the rule's."""
        picture = self.picture(browser)
        for covering, (x, y) in rule.region_points().items():
            shown = picture.pixel(int(x * self.device_scale), int(y * self.device_scale))
            expected = rule.color_at(x, y, positions)
            check(shown == expected, f"{why}: the region of discs {covering} shows {shown}, "
                                     f"not {expected} at levels {positions}")


def fingers(browser, kind, points):
    """Fingers touching the page at `points`, each its own finger by its place in the list."""
    browser.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
        {"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})


def tap(browser, point):
    fingers(browser, "touchStart", [point])
    fingers(browser, "touchEnd", [])


def finger_drag(browser, start, end, steps=6):
    fingers(browser, "touchStart", [start])
    for i in range(1, steps + 1):
        fingers(browser, "touchMove", [(start[0] + (end[0] - start[0]) * i / steps,
                                        start[1] + (end[1] - start[1]) * i / steps)])
    fingers(browser, "touchEnd", [])


def wait_caption(browser, label, text, why):
    wait_for(lambda: browser.caption(label) == text,
             f"{why}: {label} reading {text} (it reads {browser.caption(label)!r})")
