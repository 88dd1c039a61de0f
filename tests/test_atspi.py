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

from desktop_session import Checks, DesktopSession  # noqa: E402

APP_NAME = "additive-color-mixing"
QUIET_S = 0.4     # no further event within this time: the program has said all it will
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
# announced in words (a screen reader drops a value that repeats the number it spoke last).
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

    def collect(self, expect_some=True):
        """Everything that arrives until the program falls quiet."""
        context = GLib.MainContext.default()
        start = last = time.monotonic()
        seen = len(self.received)
        while True:
            context.iteration(False)
            now = time.monotonic()
            if len(self.received) != seen:
                seen, last = len(self.received), now
            waited_for_first = not expect_some or seen or now - start > EVENT_TIMEOUT_S
            if waited_for_first and now - last > QUIET_S:
                break
            time.sleep(0.01)
        events, self.received = self.received, []
        return events


def find_application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_name() == APP_NAME:
            return app
    return None


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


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
    labels = {c.get_name(): c for c in controls if c.get_role() == Atspi.Role.LABEL}
    for name, (value_words, description) in START_WORDS.items():
        bar = bars[name]
        checks.equal((bar.get_current_value(), bar.get_minimum_value(), bar.get_maximum_value(),
                      bar.get_minimum_increment()), (10.0, 0.0, 10.0, 1.0),
                     f"{name}'s value, minimum, maximum and step")
        checks.equal(bar.get_attributes().get("valuetext"), value_words, f"{name}'s value text")
        checks.equal(bar.get_description(), description, f"{name}'s description")
        checks.equal(Atspi.Text.get_text(bar, 0, -1), f"{name} 10", f"{name}'s text for review")
        # The bar is named for its channel; its label says which bar it labels, but is not
        # read as the bar's name (that would say the position twice).
        checks.equal(relation_targets(bar, Atspi.RelationType.LABELLED_BY), [],
                     f"the labels {name} is labelled by")
        checks.equal(relation_targets(labels[f"{name}:10"], Atspi.RelationType.LABEL_FOR),
                     [name], f"the bar the label {name}:10 labels")
    mix = controls[0]
    checks.expect("Red disc alone: red (255, 0, 0)" in mix.get_description(),
                  f"the mix is described: {mix.get_description()!r}")


def check_keys(checks, session, events, bars, labels):
    for key, focus, change, announced in KEYS:
        step = f"after {key}"
        session.key(key)
        received = events.collect(expect_some=bool(change) or key.endswith("Tab"))
        focused = [name for kind, name, detail, _ in received
                   if kind == "object:state-changed:focused" and detail == 1]
        checks.equal(focused, [focus] if key.endswith("Tab") else [], f"{step}: focus events")
        checks.expect(bars[focus].get_state_set().contains(Atspi.StateType.FOCUSED),
                      f"{step}: {focus} has focus")
        values = [name for kind, name, _, _ in received
                  if kind == "object:property-change:accessible-value"]
        announcements = [(name, words) for kind, name, _, words in received
                         if kind == "object:property-change:accessible-description"
                         and name in bars]
        renamed = [name for kind, name, _, _ in received
                   if kind == "object:property-change:accessible-name"]
        if not change:
            checks.equal(values + announcements + renamed, [], f"{step}: change events")
            continue
        name, position = change
        checks.equal(renamed, [f"{name}:{position}"], f"{step}: renamed, the label alone")
        # One notification per change, and what it carries is the position the label shows.
        checks.equal(values, [name], f"{step}: value notifications")
        checks.equal(bars[name].get_current_value(), float(position), f"{step}: {name}'s value")
        checks.equal(labels[name].get_name(), f"{name}:{position}", f"{step}: {name}'s label")
        words = bars[name].get_attributes().get("valuetext", "")
        checks.expect(words.startswith(f"{position}. {name} disc "),
                      f"{step}: {name}'s value text {words!r}")
        checks.equal(announcements, [(name, words)] if announced else [],
                     f"{step}: words announced")


def check_set_values(checks, events, bars, labels, mix):
    for name, asked, position, level in SET_VALUES:
        step = f"{name} set to {asked}"
        checks.expect(bars[name].set_current_value(float(asked)), f"{step}: accepted")
        values = [n for kind, n, _, _ in events.collect()
                  if kind == "object:property-change:accessible-value"]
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
        app = None
        deadline = time.monotonic() + EVENT_TIMEOUT_S
        while not app and time.monotonic() < deadline:
            app = find_application()
            time.sleep(0.1)
        if not checks.expect(app, "the program is on the accessibility bus"):
            return 1
        window = children(app)[0]
        checks.equal(window.get_name(), "Additive Color Mixing", "the window's name")
        controls = children(window)
        check_tree(checks, controls)

        bars = {c.get_name(): c for c in controls if c.get_role() == Atspi.Role.SCROLL_BAR}
        labels = {c.get_name().split(":")[0]: c for c in controls
                  if c.get_role() == Atspi.Role.LABEL}
        events = Events()
        session.activate()
        focused = [name for kind, name, detail, _ in events.collect()
                   if kind == "object:state-changed:focused" and detail == 1]
        checks.equal(focused, ["Red"], "focus when the window is activated")
        check_keys(checks, session, events, bars, labels)
        check_set_values(checks, events, bars, labels, controls[0])

        checks.equal(session.close_program(), 0, "the program's exit status after closing")
    print(f"{len(checks.failures)} failed" if checks.failures else "all checks passed")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
