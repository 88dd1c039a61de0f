#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the scroll bars do over time under Chromium's own input pipeline (the DevTools
protocol's Input domain), beyond the table of gestures that test_web_gestures runs: what the
page tells at load and that nothing changes then; pressing and holding an arrow or the track,
whose repeat steps until the release and no longer while another bar's repeat runs; what is seen
while the thumb is held mid-drag (the thumb follows, nothing else does); and a finger on a bar,
under which the page neither scrolls nor zooms, even in a long swipe that takes the thumb to the
top, while on the discs it scrolls the page.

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
        """A point on a part of a bar where it stands now (window_rule.part_point)."""
        return rule.part_point(bar, part, self.positions[BAR_NAMES.index(bar)])

    def check_steps(self, why, moves):
        """Checks that the inputs since take_seen() moved the bars through `moves`, one Change a
        position, and nothing else; `moves` are (bar, positions), in the order they come (none,
        where a bar that the machine was slow to release has already gone to its end)."""
        for bar, positions in moves:
            if positions:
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
        arrows = ["down arrow", "up arrow"] if there < position else ["up arrow", "down arrow"]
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

    def check_regions(self, why):
        picture = self.browser.screenshot()
        for covering, (x, y) in REGIONS.items():
            expected = rule.color_at(x, y, self.positions)
            check(picture.pixel(x, y) == expected,
                  f"{why}: the region of discs {covering} shows {picture.pixel(x, y)}, not "
                  f"{expected} at levels {self.positions}")


def hold_cases(s):
    b = s.browser
    bar = "VScroll3"
    down = s.point(bar, "down arrow")
    upper = (down[0], rule.thumb_top(bar, 6))  # the thumb's top where it stands at 6

    def held_until(name, reached):
        wait_for(lambda: reached(b.bar_value(name)), f"{name} moving while held")

    def hold_red():
        """A finger held on red's arrow, towards its middle, until red has made two steps, then
        lifted; the steps it made, more where the look or the lift comes late. That takes red's repeat
        its first pause, ten of a repeat's intervals (PressRepeat), so a repeat going on
        meanwhile on another bar would show in that bar's captions."""
        start = s.positions[0]
        way = -1 if start > 5 else 1
        b.touch("touchStart", [s.point("VScroll1", "down arrow" if way < 0 else "up arrow")])
        held_until("VScroll1", lambda value: (value - start) * way >= 2)
        b.touch("touchEnd", [])
        end = b.bar_value("VScroll1")
        return ("VScroll1", list(range(start + way, end + way, way)))

    # Blue is first taken one step down, so that its repeat has room both ways.
    b.click(*down)
    s.check_steps("a click on blue's down arrow", [(bar, [9])])
    def hold(point, reached, red_while_held=True):
        """The mouse pressed on blue and held until blue's value is `reached`, with red held
        meanwhile or, unless `red_while_held`, just after the release: where blue stood once
        the release was handled, and red's steps."""
        take_seen(b)
        b.pointer_down(*point)
        held_until(bar, reached)
        red = hold_red() if red_while_held else None
        b.pointer_up(*point)
        return b.bar_value(bar), red or hold_red()

    # From 9, the press and then the repeats after the first pause step down, one Change each,
    # until the release (blue stands where it was released once the release has been handled);
    # red's repeat then shows that blue's has stopped.
    released, red = hold(down, lambda value: value <= 5, red_while_held=False)
    s.check_steps("pressing and holding the down arrow repeats until the release, and no longer",
                  [(bar, list(range(8, released - 1, -1))), red])
    # Held on at the bottom, the repeat raises no Change while red's makes two.
    red = hold(down, lambda value: value == 0)[1]
    s.check_steps("held at the bottom, the down arrow raises nothing more",
                  [(bar, list(range(released - 1, -1, -1))), red])
    # Held on the track, the thumb walks to the pointer and stops there while still held.
    red = hold(upper, lambda value: value == 6)[1]
    s.check_steps("pressing and holding the track moves the thumb to the pointer and stops",
                  [(bar, list(range(1, 7))), red])


def held_thumb_case(s):
    b = s.browser
    bar = "VScroll3"
    start = s.point(bar, "thumb")
    thumb_top = rule.thumb_top(bar, s.positions[2])
    take_seen(b)
    b.drag(start, (start[0], start[1] + 15), release=False)  # five steps down, held
    wait_for(lambda: b.js(
        "return document.querySelector('#VScroll3 .thumb').getBoundingClientRect().top")
        == thumb_top + 15, "the thumb following the drag")
    b.next_frame()
    seen = take_seen(b)
    check(seen == {"captions": [], "values": [], "valueTexts": [], "paints": []},
          f"while the thumb is dragged: {seen}")
    s.check_regions("while the thumb is dragged")
    check(s.reported()[2] == s.positions[2], "the value moved during the drag")
    b.pointer_up(start[0], start[1] + 15)
    s.check_steps("the drag's release raises one Change", [(bar, [s.positions[2] - 5])])
    passed("the thumb follows a drag, and nothing else does until the release")


def touch_case(s):
    b = s.browser
    # The page taller than its view, as a longer page around the window makes it, so that a
    # finger could scroll it.
    b.js("document.body.style.height = '2000px'")
    start = s.point("VScroll1", "thumb")
    red = s.positions[0]
    there = red - 3 if red > 5 else red + 3  # three steps towards the middle
    b.finger_drag(start, (start[0], start[1] + rule.thumb_top("VScroll1", there)
                          - rule.thumb_top("VScroll1", red)))
    s.check_steps("a finger drags the thumb", [("VScroll1", [there])])
    # Far enough for the browser to take a swipe for scrolling, where the bar let it.
    start = s.point("VScroll1", "thumb")
    b.finger_drag(start, (start[0], start[1] - 50))
    s.check_steps("a finger's long swipe up a bar takes its thumb to the top", [("VScroll1", [10])])
    scroll = b.js("return [scrollX, scrollY, visualViewport.scale]")
    check(scroll == [0, 0, 1], f"the page moved under a finger on a bar: {scroll}")
    # The same swipe on the discs scrolls the page.
    # (Last of all: the page may go on scrolling for a while after the finger lifts.)
    b.finger_drag((416, 400), (416, 300))
    wait_for(lambda: b.js("return scrollY") > 0, "the page scrolling under a finger on the discs")
    passed("a finger on a bar neither scrolls nor zooms the page")


def main():
    with HttpServer(os.path.join(WEB_BUILD, "web")) as server, Browser() as browser:
        watch(browser)
        browser.open_window(server.url)
        seen = take_seen(browser)
        check(sorted(map(tuple, seen["values"])) == [(bar, "10") for bar in BAR_NAMES],
              f"at load, the bars told screen readers {seen['values']}")
        check(sorted(label for label, _ in seen["captions"]) == ["Label1", "Label2", "Label3"],
              f"at load, the captions were written {seen['captions']}")
        s = Session(browser)
        s.expect_nothing("nothing changes at load", lambda: None)
        hold_cases(s)
        held_thumb_case(s)
        touch_case(s)
        check_quiet(browser, "after every input")
    summary()


if __name__ == "__main__":
    main()
