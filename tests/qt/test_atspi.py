#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program as assistive technology meets it, over a real accessibility bus.

On a private desktop (see desktop_session.py) an AT-SPI client reads the window's tree, listens
to the events that real keys cause, and sets values as an assistive tool does. Usage:
test_atspi.py PROGRAM
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from atspi_reading import APP_NAME, children, find_application  # noqa: E402
from desktop_session import WINDOW_TITLE, DesktopSession  # noqa: E402
from checking import Checks, Failure, wait_for  # noqa: E402

EVENT_TIMEOUT_S = 10

# The window's controls as a screen reader walks them: in reading order, top to bottom and left
# to right; each bar named for its channel.
CONTROLS = [
    ("filler", "Color mix"),
    ("scroll bar", "Red"), ("scroll bar", "Green"), ("scroll bar", "Blue"),
    ("label", "Red:10"), ("label", "Green:10"), ("label", "Blue:10"),
]

# What the words say at the start, and how each bar reads in a review of the screen.
START_WORDS = {
    "Red": ("10. Red disc 255. Yellow 255, 255, 0. Magenta 255, 0, 255. White 255, 255, 255.",
            "Green disc 255. Blue disc 255. Cyan 0, 255, 255."),
    "Green": ("10. Green disc 255. Yellow 255, 255, 0. Cyan 0, 255, 255. White 255, 255, 255.",
              "Red disc 255. Blue disc 255. Magenta 255, 0, 255."),
    "Blue": ("10. Blue disc 255. Magenta 255, 0, 255. Cyan 0, 255, 255. White 255, 255, 255.",
             "Red disc 255. Green disc 255. Yellow 255, 255, 0."),
}

# Real keys from the start, focus on Red: the bar with focus after the key, the bar whose
# position changes and to what (None: nothing changes), and whether the change must also be
# announced in words (a screen reader drops a value that repeats the number it spoke last). A key
# whose events have all come is followed at once by the next, and an event a key should not have
# caused comes before the next key's: "nothing" shows as nothing before a known change.
KEYS = [
    ("Down", "Red", ("Red", 9), False),
    ("Tab", "Green", None, False),
    ("Down", "Green", ("Green", 9), True),    # the same number right after red
    ("Up", "Green", ("Green", 10), False),
    ("Up", "Green", None, False),             # already at the top: nothing at all
    ("End", "Green", ("Green", 0), False),
    ("Tab", "Blue", None, False),
    ("Next", "Blue", ("Blue", 9), False),     # Page Down
    ("Tab", "Red", None, False),              # the Tab order wraps to the first bar
    ("shift+Tab", "Blue", None, False),
    ("Home", "Blue", ("Blue", 10), False),
    ("End", "Blue", ("Blue", 0), False),
    ("Prior", "Blue", ("Blue", 1), False),    # Page Up
]

# Values set through the Value interface, as an assistive tool sets them: the bar, the value
# asked for, the position it takes (clamped to 0..10), and the level the mix then holds.
SET_VALUES = [
    ("Blue", 4, 4, 102),
    ("Blue", 25, 10, 255),
    ("Red", -3, 0, 0),
    ("Green", 5, 5, 127),
]
# A key with a known effect after the values set: nothing else may come before its events.
LAST_KEY = ("Down", "Blue", ("Blue", 9), False)


class Events:
    """The program's events, as a screen reader receives them."""

    TYPES = ["object:property-change:accessible-value",
             "object:property-change:accessible-description",
             "object:property-change:accessible-name",
             "object:state-changed:focused"]

    def __init__(self):
        self.received = []
        self._listener = Atspi.EventListener.new(self._receive)
        for event_type in self.TYPES:
            self._listener.register(event_type)

    def _receive(self, event):
        try:
            if event.source.get_application().get_name() != APP_NAME:
                return
            self.received.append((event.type, event.source.get_name(), event.detail1,
                                  event.any_data if isinstance(event.any_data, str) else None))
        except GLib.Error:
            pass

    def take(self, enough):
        """What arrives until `enough(events)` holds of it, or until EVENT_TIMEOUT_S has passed
        and the checks say what is missing."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + EVENT_TIMEOUT_S
        while not enough(self.received) and time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.01)
        events, self.received = self.received, []
        return events


def sorted_events(received, bars):
    """The events by kind: the controls that gained focus, the value notifications, the words
    announced for a bar, and the controls renamed."""
    return {
        "focused": [name for kind, name, detail, _ in received
                    if kind == "object:state-changed:focused" and detail == 1],
        "values": [name for kind, name, _, _ in received
                   if kind == "object:property-change:accessible-value"],
        "announced": [(name, words) for kind, name, _, words in received
                      if kind == "object:property-change:accessible-description"
                      and name in bars],
        "renamed": [name for kind, name, _, _ in received
                    if kind == "object:property-change:accessible-name"],
    }


def at_least(bars, **counts):
    """A test of received events: at least this many of each kind have come."""
    return lambda received: all(len(sorted_events(received, bars)[kind]) >= count
                                for kind, count in counts.items())


def relation_targets(accessible, relation_type):
    targets = []
    for relation in accessible.get_relation_set():
        if relation.get_relation_type() == relation_type:
            targets += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return targets


def check_tree(checks, controls):
    checks.equal([(c.get_role_name(), c.get_name()) for c in controls], CONTROLS,
                 "the window's controls in reading order")
    for index, control in enumerate(controls):
        checks.equal(control.get_index_in_parent(), index, f"{control.get_name()}'s index")
    bars = {c.get_name(): c for c in controls if c.get_role() == Atspi.Role.SCROLL_BAR}
    for name, (value_words, description) in START_WORDS.items():
        bar = bars[name]
        checks.equal((bar.get_current_value(), bar.get_minimum_value(), bar.get_maximum_value(),
                      bar.get_minimum_increment()), (10.0, 0.0, 10.0, 1.0),
                     f"{name}'s value, minimum, maximum and step")
        checks.equal(bar.get_attributes().get("valuetext"), value_words, f"{name}'s value text")
        checks.equal(bar.get_description(), description, f"{name}'s description")
        checks.equal(Atspi.Text.get_text(bar, 0, -1), f"{name} 10", f"{name}'s text for review")
        # The bar is named for its channel; its label is not read as the bar's name (that would
        # say the position twice).
        checks.equal(relation_targets(bar, Atspi.RelationType.LABELLED_BY), [],
                     f"the labels {name} is labelled by")
    mix = controls[0]
    checks.expect("Red disc alone: red (255, 0, 0)" in mix.get_description(),
                  f"the mix is described: {mix.get_description()!r}")


def check_key(checks, session, events, bars, labels, key, focus, change, announced):
    step = f"after {key}"
    tab = key.endswith("Tab")
    session.key(key)
    got = sorted_events(events.take(at_least(bars, focused=int(tab), values=int(bool(change)),
                                             renamed=int(bool(change)),
                                             announced=int(announced))), bars)
    checks.equal(got["focused"], [focus] if tab else [], f"{step}: focus events")
    checks.expect(bars[focus].get_state_set().contains(Atspi.StateType.FOCUSED),
                  f"{step}: {focus} has focus")
    if not change:
        checks.equal(got["values"] + got["announced"] + got["renamed"], [],
                     f"{step}: change events")
        return
    name, position = change
    checks.equal(got["renamed"], [f"{name}:{position}"], f"{step}: renamed, the label alone")
    # One notification per change, and what it carries is the position the label shows.
    checks.equal(got["values"], [name], f"{step}: value notifications")
    checks.equal(bars[name].get_current_value(), float(position), f"{step}: {name}'s value")
    checks.equal(labels[name].get_name(), f"{name}:{position}", f"{step}: {name}'s label")
    words = bars[name].get_attributes().get("valuetext", "")
    checks.expect(words.startswith(f"{position}. {name} disc "),
                  f"{step}: {name}'s value text {words!r}")
    checks.equal(got["announced"], [(name, words)] if announced else [],
                 f"{step}: words announced")


def check_set_values(checks, events, bars, labels, mix):
    for name, asked, position, level in SET_VALUES:
        step = f"{name} set to {asked}"
        checks.expect(bars[name].set_current_value(float(asked)), f"{step}: accepted")
        values = sorted_events(events.take(at_least(bars, values=1)), bars)["values"]
        checks.equal(values, [name], f"{step}: value notifications")
        checks.equal(bars[name].get_current_value(), float(position), f"{step}: value")
        checks.equal(labels[name].get_name(), f"{name}:{position}", f"{step}: caption")
        checks.expect(f"{name} level {level}." in mix.get_description(),
                      f"{step}: the mix holds level {level}: {mix.get_description()!r}")


def main(program):
    checks = Checks()
    with DesktopSession(program) as session:
        session.start_program()
        Atspi.init()
        try:
            app = wait_for(find_application, "the program on the bus", EVENT_TIMEOUT_S)
        except Failure:
            app = None
        if not checks.expect(app, "the program is on the accessibility bus"):
            return 1
        window = children(app)[0]
        checks.equal(window.get_name(), WINDOW_TITLE, "the window's name")
        controls = children(window)
        check_tree(checks, controls)

        bars = {c.get_name(): c for c in controls if c.get_role() == Atspi.Role.SCROLL_BAR}
        labels = {c.get_name().split(":")[0]: c for c in controls
                  if c.get_role() == Atspi.Role.LABEL}
        events = Events()
        session.activate()
        focused = sorted_events(events.take(at_least(bars, focused=1)), bars)["focused"]
        checks.equal(focused, ["Red"], "focus when the window is activated")
        for step in KEYS:
            check_key(checks, session, events, bars, labels, *step)
        check_set_values(checks, events, bars, labels, controls[0])
        check_key(checks, session, events, bars, labels, *LAST_KEY)

        checks.equal(session.close_program(), 0, "the program's exit status after closing")
    print(f"{len(checks.failures)} failed" if checks.failures else "all checks passed")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
