# SPDX-License-Identifier: MIT
"""A small WebDriver BiDi client over one websocket, with python3-websocket alone: a command
waits for its own answer, and the events that come meanwhile are kept, in order, for the caller
to take. Values cross as BiDi's serialized values; `local` and `plain` turn them to and from
Python's."""
import json

import websocket


class BiDiError(Exception):
    """The browser answered a command with an error."""


class BiDi:
    def __init__(self, url, timeout_s):
        # Python is no web page: it sends no Origin, which the browser would refuse.
        self.socket = websocket.create_connection(url, timeout=timeout_s, suppress_origin=True)
        self.last_id = 0
        self.events = []

    def command(self, method, **params):
        """The command's result, once the browser has answered it."""
        self.last_id += 1
        self.socket.send(json.dumps({"id": self.last_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == self.last_id:
                if message.get("type") == "error":
                    raise BiDiError(f"{method}: {message['error']}: {message['message']}")
                return message["result"]

    def take_events(self, method):
        """The events of one kind received so far, taken from the queue."""
        taken = [event["params"] for event in self.events if event["method"] == method]
        self.events = [event for event in self.events if event["method"] != method]
        return taken

    def close(self):
        self.socket.close()


def local(value):
    """A Python value as BiDi's local value, to pass to a script."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [local(item) for item in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[key, local(item)] for key, item in value.items()]}
    raise TypeError(f"no BiDi value for {value!r}")


def plain(remote):
    """A script's result, BiDi's remote value, as Python's: numbers, strings, lists and dicts."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number" and isinstance(value, str):  # NaN, -0, Infinity, -Infinity
        return float(value)
    if kind in ("array", "set"):
        return [plain(item) for item in value]
    if kind in ("object", "map"):
        return {key if isinstance(key, str) else plain(key): plain(item) for key, item in value}
    return value
