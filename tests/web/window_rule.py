# SPDX-License-Identifier: MIT
"""What the window must look like, worked out here from its description and the compositing
rule, never read from the program: where every control is, and the colour of every device pixel
of the client area at given levels, at any device pixel ratio.

A pixel belongs to a disc when its centre lies strictly inside the circle inscribed in the
disc's box; its colour is the black background ORed with the fill of every disc it belongs to."""
import functools
import math

CLIENT = (792, 573)  # CSS pixels: 11880 x 8595 twips at 15 twips a pixel
# (x, y, side) of the discs' boxes in CSS pixels, in channel order: red, green, blue.
DISCS = [(216, 8, 400), (320, 168, 400), (128, 168, 400)]
BARS = {"VScroll1": (40, 16, 33, 81), "VScroll2": (96, 16, 33, 81), "VScroll3": (152, 16, 33, 81)}
# Green's label box reaches 15 twips into blue's, and ends where blue's begins.
LABELS = {"Label1": (40, 104, 49, 57), "Label2": (96, 104, 56, 49), "Label3": (152, 104, 65, 49)}
CHANNELS = [("VScroll1", "Label1", "Red:"), ("VScroll2", "Label2", "Green:"),
            ("VScroll3", "Label3", "Blue:")]
FOCUS_FRAME = 2  # CSS pixels just outside the focused bar
# A scroll bar's parts, in CSS pixels: an arrow at each end and the thumb between, which moves
# 3 pixels a step from just below the up arrow (the top position, 10) to just above the down one.
ARROW = 17
THUMB = 17
TOP = 10


def level(position):
    """Eleven steps from 0 to 255, truncated: position 5 is 127."""
    return position * 255 // 10


def thumb_top(bar, position):
    """Where the thumb of a bar at a position begins, in CSS pixels from the viewport's top."""
    x, y, w, h = BARS[bar]
    return y + ARROW + (h - 2 * ARROW - THUMB) * (TOP - position) // TOP


def part_point(bar, part, position):
    """A point on a part of a bar at a position, in whole CSS pixels: the "up arrow", the
    "down arrow", the "thumb", the "track above" or "track below" the thumb; None where the
    part has no room there."""
    x, y, w, h = BARS[bar]
    top = thumb_top(bar, position)
    ends = {"up arrow": (y, y + ARROW), "down arrow": (y + h - ARROW, y + h),
            "thumb": (top, top + THUMB), "track above": (y + ARROW, top),
            "track below": (top + THUMB, y + h - ARROW)}[part]
    return (x + w // 2, (ends[0] + ends[1]) // 2) if ends[1] > ends[0] else None


def inside(disc, x, y):
    """Whether the point (CSS pixels) lies strictly inside the disc's circle."""
    left, top, side = disc
    radius = side / 2
    return (x - left - radius) ** 2 + (y - top - radius) ** 2 < radius * radius


def color_at(x, y, positions):
    """The rule's colour at a point of the client area, for slider positions (red, green, blue)."""
    color = [0, 0, 0]
    for channel, disc in enumerate(DISCS):
        if inside(disc, x, y):
            color[channel] |= level(positions[channel])
    return tuple(color)


def region_points():
    """A point deep inside each of the seven regions, named by the discs that make it, in CSS
    pixels: where the rule's colour is far from any circle's edge."""
    best = {}
    for y in range(4, CLIENT[1], 4):
        for x in range(4, CLIENT[0], 4):
            covering = tuple(i for i, disc in enumerate(DISCS) if inside(disc, x, y))
            if not covering:
                continue
            margin = min(abs(math.hypot(x - d[0] - d[2] / 2, y - d[1] - d[2] / 2) - d[2] / 2)
                         for d in DISCS)
            if margin > best.get(covering, (0, None))[0]:
                best[covering] = (margin, (x, y))
    return {covering: point for covering, (margin, point) in best.items()}


def covered_by_controls(scale):
    """The device-pixel boxes of the controls (and the focus frame around a bar), grown by a
    device pixel all round: the picture there is theirs, not the discs'."""
    boxes = []
    grow = FOCUS_FRAME
    for x, y, w, h in list(BARS.values()) + list(LABELS.values()):
        boxes.append((math.floor((x - grow) * scale) - 1, math.floor((y - grow) * scale) - 1,
                      math.ceil((x + w + grow) * scale) + 1, math.ceil((y + h + grow) * scale) + 1))
    return boxes


@functools.lru_cache(maxsize=None)
def disc_span(channel, device_y, scale):
    """The device pixels [first, last) of a device row that a disc covers, the same at any
    levels: found by the span's formula, then settled pixel by pixel by the rule itself."""
    left, top, side = DISCS[channel]
    radius = side / 2
    y = (device_y + 0.5) / scale
    dy = y - top - radius
    if dy * dy >= radius * radius:
        return 0, 0
    half = math.sqrt(radius * radius - dy * dy) * scale
    centre = (left + radius) * scale
    covered = [x for x in range(max(0, int(centre - half) - 2), int(centre + half) + 3)
               if inside(DISCS[channel], (x + 0.5) / scale, y)]
    return (covered[0], covered[-1] + 1) if covered else (0, 0)


def expected_row(device_y, scale, positions, width):
    """The rule's colours along one device row, as RGB bytes, `width` device pixels long."""
    row = bytearray(width * 3)
    for channel in range(len(DISCS)):
        first, last = disc_span(channel, device_y, scale)
        last = min(last, width)
        if first < last:
            row[first * 3 + channel:last * 3:3] = bytes([level(positions[channel])]) * (last - first)
    return row


def mismatches(picture, scale, positions, visible=None, limit=5):
    """Device pixels of the client area, outside the controls, whose colour is not the rule's;
    only those within `visible` (device width and height) where the page shows less."""
    width = round(CLIENT[0] * scale)
    height = round(CLIENT[1] * scale)
    if visible:
        width, height = min(width, visible[0]), min(height, visible[1])
    check_width = min(width, picture.width)
    controls = covered_by_controls(scale)
    found = []
    for device_y in range(min(height, picture.height)):
        expected = expected_row(device_y, scale, positions, check_width)
        row = picture.rows[device_y]
        actual = bytearray(check_width * 3)
        for c in range(3):  # R, G and B of each pixel, without the alpha of an RGBA picture
            actual[c::3] = row[c:check_width * picture.channels:picture.channels]
        for left, top, right, bottom in controls:
            if top <= device_y < bottom:
                a, b = max(left, 0) * 3, min(right, check_width) * 3
                if a < b:
                    actual[a:b] = expected[a:b]
        if actual != expected:
            for x in range(check_width):
                if actual[x * 3:x * 3 + 3] != expected[x * 3:x * 3 + 3]:
                    found.append(((x, device_y), tuple(actual[x * 3:x * 3 + 3]),
                                  tuple(expected[x * 3:x * 3 + 3])))
                    if len(found) >= limit:
                        return found
    return found


def contrast(a, b):
    """The contrast ratio of two sRGB colours, from 1 to 21."""
    def luminance(color):
        def linear(channel):
            c = channel / 255
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (linear(c) for c in color)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
