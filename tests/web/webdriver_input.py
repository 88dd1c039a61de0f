# SPDX-License-Identifier: MIT
"""Real input as WebDriver actions, for the engines driven through WebDriver: Firefox over
WebDriver BiDi and WebKitGTK over classic WebDriver take the same actions (input.performActions,
POST .../actions), each through its own input pipeline. The engine gives perform(actions).

Both make a wheel action a wheel event in pixels, and count 40 of its pixels a notch in the
event's wheelDeltaY (3 to a pixel, 120 to a notch, as three lines of a notch make it): a notch
is 40 pixels here, where Chromium's is 120."""
import itertools

from browser_session import CannotGive

NOTCH_PIXELS = 40
TRACKPAD_STEP = 10  # pixels an event of a trackpad's movement: a quarter of a notch
KEYS = {"ArrowUp": "\ue013", "ArrowDown": "\ue015", "PageUp": "\ue00e", "PageDown": "\ue00f",
        "Home": "\ue011", "End": "\ue010", "Tab": "\ue004", "Shift": "\ue008",
        "Control": "\ue009", "Alt": "\ue00a"}
BUTTONS = {"left": 0, "middle": 1, "right": 2}


class WebDriverInput:
    def __init__(self):
        self._ids = itertools.count()
        self._held = {}  # the buttons down, with the modifier keys held with them

    def perform(self, actions):
        raise NotImplementedError

    def _source(self, kind):
        """A new input source's id: every wheel action gets one of its own, since WebKitGTK's
        driver gives a wheel source's next action less its last one's delta."""
        return f"{kind}{next(self._ids)}"

    def _keys(self, kind, names):
        if names:
            self.perform([{"type": "key", "id": "keyboard", "actions": [
                {"type": kind, "value": KEYS[name]} for name in names]}])

    def _mouse(self, *actions):
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": list(actions)}])

    def pointer_down(self, x, y, button="left", modifiers=()):
        self._keys("keyDown", modifiers)
        self._held[button] = modifiers
        self._mouse(move(x, y), {"type": "pointerDown", "button": BUTTONS[button]})

    def pointer_move(self, x, y):
        self._mouse(move(x, y))

    def pointer_up(self, x, y, button="left"):
        self._mouse(move(x, y), {"type": "pointerUp", "button": BUTTONS[button]})
        self._keys("keyUp", reversed(self._held.pop(button)))

    def click(self, x, y, button="left", modifiers=()):
        """Pressed and let go in one go, so that no pause between comes to a press held."""
        self._keys("keyDown", modifiers)
        self._mouse(move(x, y), {"type": "pointerDown", "button": BUTTONS[button]},
                    {"type": "pointerUp", "button": BUTTONS[button]})
        self._keys("keyUp", reversed(modifiers))

    def key(self, name, shift=False):
        names = ["Shift", name] if shift else [name]
        self._keys("keyDown", names)
        self._keys("keyUp", reversed(names))

    def _scroll(self, x, y, delta):
        self.perform([{"type": "wheel", "id": self._source("wheel"), "actions": [
            {"type": "scroll", "x": round(x), "y": round(y), "deltaX": 0, "deltaY": delta}]}])

    def wheel_turn(self, x, y, notches, distance=None):
        if distance not in (None, notches):
            raise CannotGive("a wheel action's wheelDeltaY follows its distance: no notch can"
                             " scroll further than a notch")
        self._scroll(x, y, round(NOTCH_PIXELS * notches))

    def trackpad_move(self, x, y, notches):
        """Events of a quarter notch each, every one from a source of its own (see _source)."""
        steps = round(NOTCH_PIXELS * abs(notches) / TRACKPAD_STEP)
        for _ in range(steps):
            self._scroll(x, y, TRACKPAD_STEP if notches > 0 else -TRACKPAD_STEP)

    def _finger(self, *actions):
        self.perform([{"type": "pointer", "id": self._source("finger"),
                       "parameters": {"pointerType": "touch"}, "actions": list(actions)}])

    def tap(self, x, y):
        self._finger(move(x, y), {"type": "pointerDown", "button": 0},
                     {"type": "pointerUp", "button": 0})

    def finger_drag(self, start, end, steps=6):
        self._finger(move(*start), {"type": "pointerDown", "button": 0},
                     *[move(start[0] + (end[0] - start[0]) * i / steps,
                            start[1] + (end[1] - start[1]) * i / steps)
                       for i in range(1, steps + 1)],
                     {"type": "pointerUp", "button": 0})


def move(x, y):
    """A pointer's move to a point of the viewport, in whole CSS pixels as WebDriver wants."""
    return {"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"}
