#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The table of gestures (tests/gestures/gestures.json) in one browser engine. Each row gets a
fresh page of the single file from disk, its bars first moved to its start by real keys; then its
input, given through the engine's own input pipeline. Then every bar's position (as screen
readers are told it), caption and level (every pixel of the browser's screenshot outside the
controls, against the compositing rule), the bar
with the focus where the row names it, the Changes (each one a caption, a value and a value text
written) and the discs whose boxes were painted must be the row's; a click on red's arrow, whose
effect is known, then shows that nothing of the row came late.

A row that the engine cannot run must say why under the engine's name in its `cannot`; the test
fails on any other row it cannot run, on an input it does not know, and on anything in the
console. One browser serves every row, each on a page of its own.

    test_web_gestures.py ENGINE WEB_BUILD_DIR"""
import json
import os
import pathlib
import re
import sys

import window_rule as rule
from browser_session import CannotGive, check_quiet, take_seen, watch
from checking import Failure, check, fail, passed, wait_for
from engines import engine_named, open_browser

ENGINE = engine_named(sys.argv[1])
SINGLE_PAGE = pathlib.Path(os.path.abspath(sys.argv[2]), "additive-color-mixing.html").as_uri()
TABLE = pathlib.Path(__file__).resolve().parents[1] / "gestures" / "gestures.json"

BARS = {name: bar for name, bar in zip(["red", "green", "blue"], rule.BARS)}
COLUMNS = {"name", "why", "bar", "start", "input", "positions", "levels", "captions", "changes",
           "repainted", "focus", "cannot"}
KEYS = {"Up": "ArrowUp", "Down": "ArrowDown", "Page Up": "PageUp", "Page Down": "PageDown",
        "Home": "Home", "End": "End", "Tab": "Tab"}
PART = r"(up arrow|down arrow|track above|track below|thumb)"
ALL_THREE = rule.region_points()[(0, 1, 2)]  # where the discs overlap
REPEAT_INTERVAL_MS = 50  # a held arrow's or track's steady repeat


class Row:
    """One row's page: its bar, and the point a button holds down, if one does."""

    def __init__(self, browser, bar):
        self.browser = browser
        self.bar = bar
        self.held = None

    def position(self):
        return self.browser.bar_value(self.bar)

    def point(self, part, position=None):
        """A point on a part of the row's bar, where it is now or at `position`."""
        found = rule.part_point(self.bar, part, self.position() if position is None else position)
        check(found, f"{self.bar} at {self.position()} has no {part}")
        return found

    def hold_on(self):
        """Holding on a while longer: three of the repeat's steady intervals by the page's own
        clock, which is the hold's length, as a person's hand gives it."""
        start = self.browser.js("return performance.now()")
        wait_for(lambda: self.browser.js("return performance.now()") - start
                 > 3 * REPEAT_INTERVAL_MS, "the hold going on")


def step(phrase, bar):
    """What a phrase of the table's input does, as a function of the row's page; a phrase this
    driver does not know fails the test."""
    def needs_bar():
        check(bar in BARS, f"{phrase!r} needs the row's bar")

    found = re.fullmatch(r"(?:(Shift|Ctrl|Alt)\+)?(?:(middle|right) )?click " + PART, phrase)
    if found:
        needs_bar()
        modifiers = [{"Ctrl": "Control"}.get(found[1], found[1])] if found[1] else []
        return lambda row: row.browser.click(*row.point(found[3]), found[2] or "left", modifiers)
    if phrase == "right click track below while the left button holds it":
        needs_bar()

        def chord(row):
            point = row.point("track below")
            row.browser.pointer_down(*point)
            row.browser.click(*point, "right")
            row.browser.pointer_up(*point)
        return chord
    if phrase == "click the discs":
        return lambda row: row.browser.click(*ALL_THREE)
    found = re.fullmatch(r"key (Shift\+)?(" + "|".join(KEYS) + ")", phrase)
    if found:
        return lambda row: row.browser.key(KEYS[found[2]], shift=bool(found[1]))
    found = re.fullmatch(r"Tab to (red|green|blue)", phrase)
    if found:
        def tab_to(row):
            for _ in BARS:
                if row.browser.focused() == BARS[found[1]]:
                    return
                row.browser.key("Tab")
            check(row.browser.focused() == BARS[found[1]], f"Tab never reached {found[1]}")
        return tab_to
    found = re.fullmatch(r"wheel (up|down)(?: (\d+)(?:/(\d+))?)?( in one event)?"
                         r"(, scrolling twice as far)?", phrase)
    if found:
        needs_bar()
        sign = 1 if found[1] == "down" else -1
        notches = sign * int(found[2] or 1) / int(found[3] or 1)
        distance = 2 * notches if found[5] else None
        return lambda row: row.browser.wheel_turn(*row.point("thumb"), notches, distance)
    found = re.fullmatch(r"trackpad (up|down) (\d+)(?:/(\d+))?", phrase)
    if found:
        needs_bar()
        notches = (1 if found[1] == "down" else -1) * int(found[2]) / int(found[3] or 1)
        return lambda row: row.browser.trackpad_move(*row.point("thumb"), notches)
    found = re.fullmatch(r"(drag|press) thumb (?:and drag )?to (\d+)( and back)?", phrase)
    if found and (found[1] == "drag" or not found[3]):
        needs_bar()

        def drag(row):
            start = row.point("thumb")
            end = (start[0], start[1] + rule.thumb_top(row.bar, int(found[2]))
                   - rule.thumb_top(row.bar, row.position()))
            row.browser.drag(start, end, release=False)
            if found[3]:
                for i in range(1, 9):
                    row.browser.pointer_move(start[0], end[1] + (start[1] - end[1]) * i / 8)
            row.held = start if found[3] else end
            if found[1] == "drag":
                step("release the thumb", bar)(row)
        return drag
    if phrase == "release the thumb":
        def release(row):
            check(row.held, "no thumb is held")
            row.browser.pointer_up(*row.held)
            row.held = None
        return release
    found = re.fullmatch(r"hold (down arrow to|track above at) (\d+)", phrase)
    if found:
        needs_bar()
        stop = int(found[2])

        def hold(row):
            # On the track, just inside the top of where the thumb stands at `stop`: the thumb
            # walks up until it is under the pointer there.
            point = (row.point("down arrow") if found[1] == "down arrow to" else
                     (row.point("thumb")[0], rule.thumb_top(row.bar, stop) + 1))
            row.browser.pointer_down(*point)
            wait_for(lambda: row.position() == stop, f"{row.bar} reaching {stop} while held")
            row.hold_on()
            row.browser.pointer_up(*point)
        return hold
    found = re.fullmatch(r"tap " + PART, phrase)
    if found:
        needs_bar()
        return lambda row: row.browser.tap(*row.point(found[1]))
    found = re.fullmatch(r"finger drag thumb to (\d+)", phrase)
    if found:
        needs_bar()

        def finger_drag(row):
            start = row.point("thumb")
            row.browser.finger_drag(start, (start[0], start[1] + rule.thumb_top(
                row.bar, int(found[1])) - rule.thumb_top(row.bar, row.position())))
        return finger_drag
    fail(f"an input this driver does not know: {phrase!r}")


def reported(browser):
    return [browser.bar_value(bar) for bar in BARS.values()]


def move_to_start(browser, start):
    """The bars moved to the row's start by keys, each from the top, and the focus back on red."""
    for (name, bar), position in zip(BARS.items(), start):
        if position == rule.TOP:
            continue
        step(f"Tab to {name}", None)(Row(browser, bar))
        keys = ["End"] + ["ArrowUp"] * position if position < 5 else \
            ["ArrowDown"] * (rule.TOP - position)
        for key in keys:
            browser.key(key)
    browser.js("document.getElementById(arguments[0]).focus()", BARS["red"])
    wait_for(lambda: reported(browser) == start, f"the start {start}")


def check_row(browser, row):
    """The page after the row's input, as the row says it must be."""
    name = row["name"]
    wait_for(lambda: reported(browser) == row["positions"],
             f"{name}: positions {row['positions']} (reported {reported(browser)})")
    browser.next_frame()
    seen = take_seen(browser)
    captions = [browser.caption(label) for _, label, _ in rule.CHANNELS]
    check(captions == row["captions"], f"{name}: captions {captions}")
    if "focus" in row:
        check(browser.focused() == BARS[row["focus"]], f"{name}: the focus on {browser.focused()}")
    for kind in ("captions", "values"):
        check(len(seen[kind]) == row["changes"],
              f"{name}: {row['changes']} Changes, but {kind} written {seen[kind]}")
    # A bar's words tell of the other discs too, so each Change tells every bar's anew, once.
    told = sorted(bar for bar, _ in seen["valueTexts"])
    check(told == sorted(list(BARS.values()) * row["changes"]),
          f"{name}: {row['changes']} Changes, but words told {seen['valueTexts']}")
    boxes = {(x, y, side, side) for x, y, side in
             (rule.DISCS[list(BARS).index(disc)] for disc in row["repainted"])}
    painted = {tuple(paint) for paint in seen["paints"]}
    check(painted == boxes and len(seen["paints"]) == row["changes"],
          f"{name}: painted {seen['paints']}, not the boxes of {row['repainted']} once a Change")
    levels = [rule.level(position) for position in row["positions"]]
    check(row["levels"] == levels, f"{name}: the row's levels are not its positions' {levels}")
    wrong = rule.mismatches(browser.screenshot(), 1, row["positions"])
    check(not wrong, f"{name}: pixels differ from the rule (where, shown, rule): {wrong}")


def check_nothing_late(browser, row):
    """A click on red's arrow, whose effect is known, is all that is seen from now on."""
    red = row["positions"][0]
    there = red - 1 if red > 0 else 1
    browser.click(*rule.part_point(BARS["red"], "down arrow" if there < red else "up arrow", red))
    wait_for(lambda: browser.bar_value(BARS["red"]) == there, "the following click's effect")
    browser.next_frame()
    seen = take_seen(browser)
    check(seen["captions"] == [["Label1", f"Red:{there}"]] and len(seen["paints"]) == 1,
          f"{row['name']}: after it, a click on red's arrow was followed by {seen}")


def run(browser, row, steps):
    browser.open_window(SINGLE_PAGE)
    move_to_start(browser, row.get("start", [rule.TOP] * 3))
    take_seen(browser)
    state = Row(browser, BARS.get(row.get("bar")))
    for do in steps:
        do(state)
    check_row(browser, row)
    check_nothing_late(browser, row)
    check_quiet(browser, row["name"])


def main():
    rows = json.loads(TABLE.read_text(encoding="utf-8"))["rows"]
    # Every row's input is read first, so that a phrase unknown here fails the test even in a
    # row this engine is excused from.
    plans = []
    for row in rows:
        unknown = set(row) - COLUMNS
        check(not unknown, f"{row['name']}: columns this driver does not know: {unknown}")
        plans.append((row, [step(phrase, row.get("bar")) for phrase in row["input"]]))
    failed, excused = [], []
    with open_browser(ENGINE) as browser:
        watch(browser)
        for row, steps in plans:
            reason = row.get("cannot", {}).get(ENGINE)
            if reason:
                excused.append(row["name"])
                print(f"EXCUSED {row['name']}: {reason}", flush=True)
                continue
            try:
                run(browser, row, steps)
                passed(row["name"])
            except (Failure, CannotGive) as error:
                if isinstance(error, CannotGive):
                    print(f"FAIL: {row['name']}: {ENGINE} cannot give it, and the row does not"
                          f" excuse it: {error}", flush=True)
                failed.append(row["name"])
    print(f"{ENGINE}: {len(excused)} rows excused; failed: {failed or 'none'}", flush=True)
    print(f"{len(rows) - len(failed) - len(excused)} passed, {len(failed)} failed", flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
