#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The scroll bars worked as a person works them, through Chromium's own input pipeline (the
DevTools protocol's Input domain): arrows and track with every mouse button, pressing and
holding, keys, Tab and Shift+Tab, the wheel and a trackpad's small movements, a thumb drag, and
touch. After each input: the position every bar reports, its caption, one Change for each real
change and none otherwise (seen as one caption, one value and one value text written, and only
the changed disc's box painted), and the discs' colours in the browser's screenshot. Lowering
and raising leaves no trace, and all levels at 0 leave the client area black.

    test_web_input.py WEB_BUILD_DIR"""
import os
import sys

import window_rule as rule
from browser_session import Browser, HttpServer, check_quiet, take_seen, watch
from checking import check, passed, summary, wait_for  # noqa: E402

WEB_BUILD = sys.argv[1]
REGIONS = rule.region_points()
BAR_NAMES = [bar for bar, _, _ in rule.CHANNELS]


class Session:
    """The page, what the positions should be, and checks after every input."""

    def __init__(self, browser):
        self.browser = browser
        self.positions = [10, 10, 10]

    def reported(self):
        return [self.browser.bar_value(bar) for bar in BAR_NAMES]

    def point(self, bar, part):
        """A point on a bar's part, in CSS pixels: up, down, track (just above the bottom arrow,
        below a thumb at the top), top (of the track, above a thumb at the bottom), upper (a
        third down the track, where the thumb stands at position 6), thumb."""
        x, y, w, h = rule.BARS[bar]
        step = 10 - self.positions[BAR_NAMES.index(bar)]
        thumb_top = y + 17 + 3 * step
        return {"up": (x + w / 2, y + 8), "down": (x + w / 2, y + h - 8),
                "track": (x + w / 2, y + h - 20), "top": (x + w / 2, y + 19),
                "upper": (x + w / 2, y + 29),
                "thumb": (x + w / 2, thumb_top + 8)}[part]

    def expect(self, why, action, changes):
        """Runs an input and checks it moved exactly the bars in `changes` ({bar: position})."""
        take_seen(self.browser)
        action()
        for bar, position in changes.items():
            self.positions[BAR_NAMES.index(bar)] = position
        wait_for(lambda: self.reported() == self.positions,
                 f"positions {self.positions} after {why} (reported {self.reported()})")
        self.browser.next_frame()
        self.check_changes(why, changes)
        self.check_regions(why)
        passed(why)

    def expect_steps(self, why, action, *moves):
        """Runs an input that moves bars through positions, one Change for each, in turn;
        `moves` are (bar, positions), in the order they come."""
        take_seen(self.browser)
        action()
        self.check_steps(why, moves)

    def check_steps(self, why, moves):
        """Checks that the inputs since take_seen() moved the bars through `moves`, as
        expect_steps() does, and nothing else."""
        for bar, positions in moves:
            self.positions[BAR_NAMES.index(bar)] = positions[-1]
        wait_for(lambda: self.reported() == self.positions,
                 f"positions {self.positions} after {why} (reported {self.reported()})")
        self.browser.next_frame()
        seen = take_seen(self.browser)
        expected = []
        for bar, positions in moves:
            label, prefix = rule.CHANNELS[BAR_NAMES.index(bar)][1:]
            expected += [[label, prefix + str(p)] for p in positions]
        check(seen["captions"] == expected,
              f"{why}: captions written {seen['captions']}, not {expected}")
        self.check_regions(why)
        passed(why)

    def expect_nothing(self, why, action):
        """Runs an input that must change nothing; the inputs that follow, with known effects
        (red one step and back), show that nothing came of it: theirs are all that is seen."""
        take_seen(self.browser)
        action()
        bar, label, prefix = rule.CHANNELS[0]
        position = self.positions[0]
        there = position - 1 if position > 0 else 1
        arrows = ["down", "up"] if there < position else ["up", "down"]
        for arrow, now in zip(arrows, [there, position]):
            self.browser.click(*self.point(bar, arrow))
            self.positions[0] = now
            wait_for(lambda: self.reported() == self.positions, "the following input's effect")
        self.browser.next_frame()
        seen = take_seen(self.browser)
        expected = [[label, prefix + str(there)], [label, prefix + str(position)]]
        check(seen["captions"] == expected, f"{why}: captions written {seen['captions']}")
        check(seen["values"] == [[bar, str(there)], [bar, str(position)]],
              f"{why}: values told to screen readers {seen['values']}")
        check(len(seen["paints"]) == 2, f"{why}: painted {seen['paints']}")
        passed(why)

    def check_changes(self, why, changes):
        seen = take_seen(self.browser)
        captions = sorted(map(tuple, seen["captions"]))
        expected = sorted((label, prefix + str(changes[bar]))
                          for bar, label, prefix in rule.CHANNELS if bar in changes)
        check(captions == expected, f"{why}: captions written {captions}, not {expected}")
        values = sorted(map(tuple, seen["values"]))
        check(values == sorted((bar, str(p)) for bar, p in changes.items()),
              f"{why}: values told to screen readers {values}")
        # Each bar's words tell of the other discs too: every bar's are told anew, once.
        check(sorted(bar for bar, _ in seen["valueTexts"]) == sorted(BAR_NAMES * len(changes)),
              f"{why}: value texts told {seen['valueTexts']}")
        boxes = sorted(tuple(rule.DISCS[BAR_NAMES.index(bar)][:2]) +
                       (rule.DISCS[BAR_NAMES.index(bar)][2],) * 2 for bar in changes)
        check(sorted(map(tuple, seen["paints"])) == boxes,
              f"{why}: painted {seen['paints']}, not the changed discs' boxes {boxes}")

    def check_regions(self, why):
        picture = self.browser.screenshot()
        for covering, (x, y) in REGIONS.items():
            expected = rule.color_at(x, y, self.positions)
            check(picture.pixel(x, y) == expected,
                  f"{why}: the region of discs {covering} shows {picture.pixel(x, y)}, not "
                  f"{expected} at levels {self.positions}")

    def check_whole_picture(self, why):
        wrong = rule.mismatches(self.browser.screenshot(), 1, self.positions)
        check(not wrong, f"{why}: pixels differ from the rule (where, shown, rule): {wrong}")
        passed(why)


def mouse_cases(s):
    b = s.browser
    s.expect("a click on the down arrow moves one step",
             lambda: b.click(*s.point("VScroll1", "down")), {"VScroll1": 9})
    s.expect("a click on the up arrow moves one step back",
             lambda: b.click(*s.point("VScroll1", "up")), {"VScroll1": 10})
    s.expect_nothing("a click on the up arrow at the top changes nothing",
                     lambda: b.click(*s.point("VScroll2", "up")))
    for button, position in [("left", 9), ("middle", 8), ("right", 7)]:
        s.expect(f"a {button} click on the track below the thumb moves one step",
                 lambda: b.click(*s.point("VScroll2", "track"), button=button),
                 {"VScroll2": position})
    s.expect("a click on the track above the thumb moves one step up",
             lambda: b.click(*s.point("VScroll2", "top")), {"VScroll2": 8})
    s.expect("a click on a disc changes nothing, a click on the down arrow one step",
             lambda: (b.click(416, 300), b.click(*s.point("VScroll3", "down"))), {"VScroll3": 9})


def hold_cases(s):
    b = s.browser
    bar = "VScroll3"
    down, upper = s.point(bar, "down"), s.point(bar, "upper")

    def press(point):
        b.mouse("mouseMoved", *point)
        b.mouse("mousePressed", *point, "left", 1)

    def release(point):
        b.mouse("mouseReleased", *point, "left", 0)

    def held_until(name, reached):
        wait_for(lambda: reached(b.bar_value(name)), f"{name} moving while held")

    def red_move():
        """Two steps of red, towards its middle."""
        position = s.positions[0]
        return ("VScroll1",
                [position - 1, position - 2] if position > 5 else [position + 1, position + 2])

    def hold_red(move):
        """A finger held on red's arrow until red has made `move`, then lifted. That takes red's
        repeat its first pause, ten of a repeat's intervals (PressRepeat), so a repeat going on
        meanwhile on another bar would show in that bar's captions."""
        there = move[1]
        b.touch("touchStart", [s.point("VScroll1", "down" if there[0] < s.positions[0] else "up")])
        held_until("VScroll1", lambda value: value == there[-1])
        b.touch("touchEnd", [])

    # From 9, the press and then the repeats after the first pause step down, one Change each,
    # until the release (blue stands where it was released once the release has been handled);
    # red's repeat then shows that blue's has stopped.
    red = red_move()
    take_seen(b)
    press(down)
    held_until(bar, lambda value: value <= 5)
    release(down)
    released = b.bar_value(bar)
    hold_red(red)
    s.check_steps("pressing and holding the down arrow repeats until the release, and no longer",
                  [(bar, list(range(8, released - 1, -1))), red])
    # Held on at the bottom, the repeat raises no Change while red's makes two.
    red = red_move()
    s.expect_steps("held at the bottom, the down arrow raises nothing more",
                   lambda: (press(down), held_until(bar, lambda value: value == 0), hold_red(red),
                            release(down)),
                   (bar, list(range(released - 1, -1, -1))), red)
    # Held on the track, the thumb walks to the pointer and stops there while still held.
    red = red_move()
    s.expect_steps("pressing and holding the track moves the thumb to the pointer and stops",
                   lambda: (press(upper), held_until(bar, lambda value: value == 6), hold_red(red),
                            release(upper)),
                   (bar, list(range(1, 7))), red)


def key_cases(s):
    b = s.browser
    s.expect("a click on blue's up arrow moves it, and focuses it",
             lambda: b.click(*s.point("VScroll3", "up")), {"VScroll3": s.positions[2] + 1})
    check(b.js("return document.activeElement.id") == "VScroll3", "a click did not focus blue")
    for key, position in [("Home", 10), ("ArrowDown", 9), ("PageDown", 8), ("ArrowUp", 9),
                          ("PageUp", 10),
                          ("End", 0), ("Home", 10)]:
        s.expect(f"{key} on the focused bar", lambda: b.key(key), {"VScroll3": position})
    s.expect_nothing("Up at the top changes nothing", lambda: b.key("ArrowUp"))
    # Tab and Shift+Tab follow TabIndex: red, green, blue.
    b.js("document.getElementById('VScroll1').focus()")
    order = []
    for shift in [False, False, True, True]:
        b.key("Tab", shift=shift)
        order.append(wait_for(lambda: b.js("return document.activeElement.id"), "focus"))
    check(order == ["VScroll2", "VScroll3", "VScroll2", "VScroll1"], f"Tab visits {order}")
    b.key("Tab")
    s.expect("Down on the bar Tab reached", lambda: b.key("ArrowDown"), {"VScroll2": 7})
    passed("Tab and Shift+Tab in TabIndex order")


def wheel_cases(s):
    b = s.browser
    bar = "VScroll2"
    s.expect("a wheel notch down moves one step down", lambda: b.wheel(*s.point(bar, "thumb")),
             {bar: 6})
    s.expect("a wheel notch up moves one step up", lambda: b.wheel(*s.point(bar, "thumb"), -100),
             {bar: 7})
    s.expect_nothing("three quarters of a notch from a trackpad do nothing yet",
                     lambda: b.trackpad(*s.point(bar, "thumb"), 90))
    s.expect("the fourth quarter makes a notch", lambda: b.trackpad(*s.point(bar, "thumb"), 30),
             {bar: 6})
    s.expect("a notch that scrolls further is still one step",
             lambda: b.wheel(*s.point(bar, "thumb"), -240), {bar: 7})
    s.expect_steps("two notches in a row move two steps",
                   lambda: [b.wheel(*s.point(bar, "thumb"), -100) for _ in range(2)], (bar, [8, 9]))
    s.expect_steps("a trackpad's two notches' worth moves two steps",
                   lambda: b.trackpad(*s.point(bar, "thumb"), 240), (bar, [8, 7]))


def drag_cases(s):
    b = s.browser
    bar = "VScroll3"
    start = s.point(bar, "thumb")
    before = b.rect(bar)
    take_seen(b)
    b.drag(start, (start[0], start[1] + 15), release=False)  # five steps down, held
    wait_for(lambda: b.js(
        "return document.querySelector('#VScroll3 .thumb').getBoundingClientRect().top")
        == before[1] + 17 + 15, "the thumb following the drag")
    b.next_frame()
    seen = take_seen(b)
    check(seen == {"captions": [], "values": [], "valueTexts": [], "paints": []},
          f"while the thumb is dragged: {seen}")
    s.check_regions("while the thumb is dragged")
    check(s.reported()[2] == 10, "the value moved during the drag")
    s.expect("the drag's release raises one Change",
             lambda: b.mouse("mouseReleased", start[0], start[1] + 15, "left", 0), {bar: 5})
    here = s.point(bar, "thumb")

    def there_and_back():
        b.drag(here, (here[0], here[1] + 24), release=False)
        b.mouse("mouseMoved", *here, "left", 1)
        b.mouse("mouseReleased", *here, "left", 0)
    s.expect_nothing("a drag taken down and dropped where it started changes nothing",
                     there_and_back)
    passed("the thumb follows a drag, and nothing else does until the release")


def touch_cases(s):
    b = s.browser

    def tap(point):
        b.touch("touchStart", [point])
        b.touch("touchEnd", [])

    s.expect("a tap on the down arrow moves one step", lambda: tap(s.point("VScroll1", "down")),
             {"VScroll1": 9})
    s.expect("a tap on the track moves one step", lambda: tap(s.point("VScroll1", "track")),
             {"VScroll1": 8})

    def finger_drag(start, end, steps=6):
        b.touch("touchStart", [start])
        for i in range(1, steps + 1):
            b.touch("touchMove", [(start[0], start[1] + (end[1] - start[1]) * i / steps)])
        b.touch("touchEnd", [])

    start = s.point("VScroll1", "thumb")
    s.expect("a finger drags the thumb", lambda: finger_drag(start, (start[0], start[1] + 9)),
             {"VScroll1": 5})
    scroll = b.js("return [scrollX, scrollY, visualViewport.scale]")
    check(scroll == [0, 0, 1], f"the page moved under a finger on a bar: {scroll}")
    # The same swipe on the discs scrolls the page, which is taller than the viewport.
    # (Last of all: the page may go on scrolling for a while after the finger lifts.)
    finger_drag((416, 400), (416, 300))
    wait_for(lambda: b.js("return scrollY") > 0, "the page scrolling under a finger on the discs")
    passed("a finger on a bar neither scrolls nor zooms the page")


def level_cases(s):
    b = s.browser
    for bar in BAR_NAMES:
        b.js("document.getElementById(arguments[0]).focus()", bar)
        position = s.positions[BAR_NAMES.index(bar)]
        if position != 0:
            s.expect(f"End on {bar}", lambda: b.key("End"), {bar: 0})
    s.check_whole_picture("all levels at 0: the client area is black")
    for bar in BAR_NAMES:
        b.js("document.getElementById(arguments[0]).focus()", bar)
        s.expect(f"Home on {bar}", lambda: b.key("Home"), {bar: 10})
    b.js("document.getElementById('VScroll2').focus()")
    s.expect("green lowered", lambda: b.key("ArrowDown"), {"VScroll2": 9})
    s.expect("green raised again", lambda: b.key("ArrowUp"), {"VScroll2": 10})
    s.check_whole_picture("lowered and raised: every pixel as at start")


def main():
    # The viewport is a little shorter than the window, so that the page can scroll.
    with HttpServer(os.path.join(WEB_BUILD, "web")) as server, \
            Browser(["--window-size=1000,700"]) as browser:
        watch(browser)
        browser.open_window(server.url)
        seen = take_seen(browser)
        check(sorted(map(tuple, seen["values"])) == [(bar, "10") for bar in BAR_NAMES],
              f"at load, the bars told screen readers {seen['values']}")
        check(sorted(label for label, _ in seen["captions"]) == ["Label1", "Label2", "Label3"],
              f"at load, the captions were written {seen['captions']}")
        s = Session(browser)
        s.expect_nothing("nothing changes at load", lambda: None)
        s.check_whole_picture("the start picture")
        for cases in (mouse_cases, hold_cases, key_cases, wheel_cases, drag_cases, level_cases,
                      touch_cases):
            cases(s)
        check_quiet(browser, "after every input")
    summary()


if __name__ == "__main__":
    main()
