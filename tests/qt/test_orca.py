#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the screen reader Orca says about the built program, key by key.

On a private desktop (see desktop_session.py), Orca runs with a home of its own and speaks
through speech-dispatcher into an ALSA null device, so no sound card is needed; its debug
output, which holds every utterance, comes through a terminal so that it arrives line by line.
Real keys go to the window, and each key's utterances are checked. Orca runs once per user, so
this test waits for any other run of itself, and for the user's own Orca to end; it never stops
anyone's screen reader, and fails, saying so, if that Orca does not end. Usage:
test_orca.py PROGRAM
"""

import fcntl
import os
import pty
import re
import subprocess
import sys
import threading
import tty

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from desktop_session import DesktopSession  # noqa: E402
from checking import Failure, SetupError, poll, wait_for  # noqa: E402
from processes import end_process  # noqa: E402

LOCK_TIMEOUT_S = 600
OTHER_ORCA_TIMEOUT_S = 120
START_TIMEOUT_S = 30      # Orca hangs at start when speech-dispatcher finds no sound output
STEP_TIMEOUT_S = 10

RED_AT_9 = "Red disc 229. Yellow 229, 255, 0. Magenta 229, 0, 255. White 229, 255, 255."
GREEN_REST = "Red disc 229. Blue disc 255. Magenta 229, 0, 255."
GREEN_AT_10 = "Green disc 255. Yellow 229, 255, 0. Cyan 0, 255, 255. White 229, 255, 255."

# Orca's utterances at start (focus on the red bar), then after each key. Key echo ("tab") is
# Orca's own and left out. A key follows as soon as Orca has said what the one before must make
# it say, so whatever else that one made it say comes before the next key's words; after the
# last, Orca is stopped, and says only that.
AT_START = ["Screen reader on.", "Additive Color Mixing.",
            "Red scroll bar 10. Red disc 255. Yellow 255, 255, 0. Magenta 255, 0, 255. "
            "White 255, 255, 255.",
            "Green disc 255. Blue disc 255. Cyan 0, 255, 255."]
KEYS = [
    ("Down", ["9. " + RED_AT_9]),
    ("Tab", ["Green scroll bar 10. " + GREEN_AT_10, GREEN_REST]),
    # The same number on another bar right after.
    ("Down", ["9. Green disc 229. Yellow 229, 229, 0. Cyan 0, 229, 255. White 229, 229, 255."]),
    ("Up", ["10. " + GREEN_AT_10]),
    ("Up", []),                                             # at the top: nothing changes
    ("KP_Enter", ["Green scroll bar 10. " + GREEN_AT_10 + " 100 percent. " + GREEN_REST]),
    # Flat review, from the top left, line by line.
    ("Insert+KP_Home", ["Color mix"]),
    ("KP_Page_Up", ["Red 9"]),
    ("KP_Page_Up", ["Green 10"]),
    ("KP_Page_Up", ["Blue 10"]),
    ("KP_Page_Up", ["Red:9 Green:10 Blue:10"]),
]
MODIFIERS = {"Insert", "KP_Insert", "Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L"}

KEY_PRESS = re.compile(r"^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '(.*)' \(\d+\) vvvvv$")
KEY_RELEASE = re.compile(r"^\^\^\^\^\^ PROCESS ATSPI_KEY_RELEASED_EVENT: '(.*)' \(\d+\) \^\^\^\^\^$")
KEY_PRESS_END = re.compile(r"^\^\^\^\^\^ PROCESS ATSPI_KEY_PRESSED_EVENT")
SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)'[\[{]")


class OrcaLog:
    """Orca's debug output, read as it is written."""

    def __init__(self, master):
        self.lines = []
        self._master = master
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self._master, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            *complete, pending = pending.split(b"\n")
            with self._lock:
                self.lines += [line.decode(errors="replace").rstrip("\r") for line in complete]

    def snapshot(self):
        with self._lock:
            return list(self.lines)

    def wait_at_most(self, timeout_s, condition):
        """Gives the log the time to meet the condition, no more: unlike wait_for, running out
        is no failure in itself, since the checks that follow say how the log falls short."""
        poll(lambda: condition(self.snapshot()), timeout_s, 0.05)


def keys_done(lines):
    """The keys, other than modifiers, that Orca has handled to their release."""
    return [m.group(1) for m in map(KEY_RELEASE.match, lines)
            if m and m.group(1) not in MODIFIERS]


def idle(lines):
    """Whether Orca has handled every event it has queued, and is in the middle of none."""
    def count(text):
        return sum(text in line for line in lines)
    return (count("EVENT MANAGER: Queueing") == count("EVENT MANAGER: Dequeued")
            and sum(line.startswith("vvvvv ") for line in lines)
            == sum(line.startswith("^^^^^ ") for line in lines))


def utterances_by_step(lines):
    """What Orca said before the first key, then after each key, without its key echo."""
    steps = [[]]
    echoing = False
    for line in lines:
        press = KEY_PRESS.match(line)
        if press:
            echoing = True
            if press.group(1) not in MODIFIERS:
                steps.append([])
            continue
        if echoing and KEY_PRESS_END.match(line):
            echoing = False
            continue
        speech = SPEECH.search(line)
        if speech and not echoing:
            steps[-1].append(speech.group(1))
    return steps


def prepare_speech(home):
    """Speech through speech-dispatcher into nothing: no sound card needed."""
    with open(os.path.join(home, ".asoundrc"), "w", encoding="ascii") as asoundrc:
        asoundrc.write("pcm.!default { type null }\n")
    speechd = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(speechd)
    with open(os.path.join(speechd, "speechd.conf"), "w", encoding="ascii") as conf:
        conf.write('AudioOutputMethod "alsa"\n')


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True, check=False)
    return found.stdout.split()


def take_turn():
    """Waits for any other run of this test, in any build, to end; returns the lock."""
    lock = open(f"/tmp/additive-color-mixing-orca-test-{os.getuid()}.lock", "w",
                encoding="ascii")

    def taken():
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            return False
    if not poll(taken, LOCK_TIMEOUT_S, 1):
        raise SetupError("another run of this test holds the Orca lock")
    return lock


def accessibility_bus(session):
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=session.env, capture_output=True,
        text=True, check=True)
    return Gio.DBusConnection.new_for_address_sync(
        reply.stdout.strip(), Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


SHUT_DOWN = "Screen reader off."


def stop_orca(session, orca, log):
    """Orca handles a signal only when an event wakes it, so an event it listens for follows
    the signal, sent on the accessibility bus: a key would go to the program too."""
    orca.terminate()
    bus = accessibility_bus(session)

    def ended():
        if orca.poll() is not None:
            return True
        bus.emit_signal(None, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Event.Object",
                        "StateChanged", GLib.Variant("(siiva{sv})",
                                                     ("showing", 0, 0, GLib.Variant("i", 0), {})))
        bus.flush_sync(None)
        return False
    poll(ended, STEP_TIMEOUT_S, 0.3)
    bus.close_sync(None)
    end_process(orca)
    log.wait_at_most(STEP_TIMEOUT_S,
                     lambda lines: any(f"SPEECH OUTPUT: '{SHUT_DOWN}'" in line for line in lines))
    return log.snapshot()


def said_in_step(step, count):
    """A test of Orca's log: it has handled the key that began a step, said at least `count`
    utterances since, and handled every event it has had."""
    def enough(lines):
        said = utterances_by_step(lines)
        return (len(keys_done(lines)) >= step and len(said) > step and len(said[step]) >= count
                and idle(lines))
    return enough


def run(program):
    with DesktopSession(program) as session:
        prepare_speech(session.env["HOME"])
        session.start_program()
        session.activate()

        master, slave = pty.openpty()
        tty.setraw(slave)
        orca = session.spawn(["orca", "--disable=braille", "--debug-file=/dev/stdout"],
                             stdout=slave, stderr=subprocess.STDOUT)
        os.close(slave)
        log = OrcaLog(master)
        log.wait_at_most(START_TIMEOUT_S, said_in_step(0, len(AT_START)))
        for step, (key, utterances) in enumerate(KEYS, start=1):
            session.key(key)
            log.wait_at_most(STEP_TIMEOUT_S, said_in_step(step, len(utterances)))
        lines = stop_orca(session, orca, log)
        os.close(master)
        exit_status = session.close_program()

    failures = []
    said = utterances_by_step(lines)
    # Stopping Orca is the last thing it hears of, so the last key's words end with its own.
    expected = [AT_START] + [utterances for _, utterances in KEYS]
    expected[-1] = expected[-1] + [SHUT_DOWN]
    steps = ["at start"] + [f"after {key}" for key, _ in KEYS]
    for step, (heard, wanted) in enumerate(zip(said, expected)):
        print(f"{steps[step]}: {heard}")
        if heard != wanted:
            failures.append(f"{steps[step]}: Orca said {heard}, expected {wanted}")
    if len(said) < len(expected):
        failures.append(f"Orca's log ends after {len(said) - 1} of {len(KEYS)} keys")
    if exit_status != 0:
        failures.append(f"the program's exit status after closing: {exit_status}")
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{len(failures)} failed" if failures else "all checks passed")
    return 1 if failures else 0


def main(program):
    with take_turn():
        orcas = other_orcas()
        if orcas:
            print(f"Orca already runs for this user (pid {', '.join(orcas)}); only one Orca can "
                  f"run per user, so this test waits up to {OTHER_ORCA_TIMEOUT_S} s for it to end",
                  flush=True)
            try:
                wait_for(lambda: not other_orcas(), "that Orca to end", OTHER_ORCA_TIMEOUT_S)
            except Failure:
                print(f"FAIL: Orca still runs for this user (pid {', '.join(other_orcas())}), "
                      "and this test does not stop anyone's screen reader: run it as another "
                      "user, or once that Orca has ended")
                return 1
        return run(program)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
