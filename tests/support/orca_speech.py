# SPDX-License-Identifier: MIT
"""The screen reader Orca on a private desktop (private_desktop.py), and what it says.

Orca runs with the desktop's private home and speaks through a speech-dispatcher of the test's
own into an ALSA null device, so no sound card is needed; its debug output, which holds every
utterance, comes through a terminal so that it arrives line by line. Orca runs once per user, so
a test waits for any other Orca test, and for the user's own Orca to end; it never stops anyone's
screen reader, and fails, saying so, if that Orca does not end.
"""

import fcntl
import os
import pty
import re
import socket
import subprocess
import threading
import tty

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from checking import Failure, SetupError, poll, wait_for  # noqa: E402
from processes import end_process  # noqa: E402

LOCK_TIMEOUT_S = 600
OTHER_ORCA_TIMEOUT_S = 120
SPEECH_TIMEOUT_S = 120    # speech-dispatcher loads its voices before it listens
START_TIMEOUT_S = 60      # Orca hangs at start when speech-dispatcher finds no sound output
STEP_TIMEOUT_S = 20

SHUT_DOWN = "Screen reader off."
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

    def close(self):
        os.close(self._master)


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


def said_in_step(step, count):
    """A test of Orca's log: it has handled the key that began a step, said at least `count`
    utterances since, and handled every event it has had."""
    def enough(lines):
        said = utterances_by_step(lines)
        return (len(keys_done(lines)) >= step and len(said) > step and len(said[step]) >= count
                and idle(lines))
    return enough


def start_orca(session):
    """Starts speech-dispatcher, then Orca, on the session; returns Orca's process and log."""
    home = session.env["HOME"]
    with open(os.path.join(home, ".asoundrc"), "w", encoding="ascii") as asoundrc:
        asoundrc.write("pcm.!default { type null }\n")
    speechd = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(speechd)
    # Only the voice Orca speaks with, which starts sooner than every voice there is.
    with open(os.path.join(speechd, "speechd.conf"), "w", encoding="ascii") as conf:
        conf.write('AudioOutputMethod "alsa"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
    # Started here rather than by Orca, which gives up on a speech server that is slow to
    # start; --run-single keeps it in the foreground, the test's own child.
    session.spawn_daemon(["speech-dispatcher", "--run-single", "--timeout", "0"],
                         stdout=subprocess.DEVNULL)
    speech_socket = os.path.join(session.env["XDG_RUNTIME_DIR"], "speech-dispatcher",
                                 "speechd.sock")
    wait_for(lambda: listening(speech_socket), "speech-dispatcher", SPEECH_TIMEOUT_S)

    master, slave = pty.openpty()
    tty.setraw(slave)
    orca = session.spawn(["orca", "--disable=braille", "--debug-file=/dev/stdout"],
                         stdout=slave, stderr=subprocess.STDOUT)
    os.close(slave)
    return orca, OrcaLog(master)


def listening(path):
    with socket.socket(socket.AF_UNIX) as probe:
        try:
            probe.connect(path)
            return True
        except OSError:
            return False


def accessibility_bus(session):
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=session.env, capture_output=True,
        text=True, check=True)
    return Gio.DBusConnection.new_for_address_sync(
        reply.stdout.strip(), Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def stop_orca(session, orca, log):
    """Stops Orca and returns its whole log. Orca handles a signal only when an event wakes it,
    so an event it listens for follows the signal, sent on the accessibility bus: a key would go
    to the program too."""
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
    log.close()
    return log.snapshot()


def check_steps(checks, lines, expected):
    """Checks what Orca said at start and after each key against `expected`, (step, utterances)
    pairs; stopping Orca is the last thing it hears of, so the last key's words end with its
    own."""
    expected = expected[:-1] + [(expected[-1][0], expected[-1][1] + [SHUT_DOWN])]
    said = utterances_by_step(lines)
    for heard, (step, wanted) in zip(said, expected):
        print(f"{step}: {heard}")
        checks.expect(heard == wanted, f"{step}: Orca said {heard}, expected {wanted}")
    checks.expect(len(said) >= len(expected),
                  f"Orca's log ends after {len(said) - 1} of {len(expected) - 1} keys")


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True, check=False)
    return found.stdout.split()


def take_turn():
    """Waits for any other run of an Orca test, in any build, to end; returns the lock."""
    lock = open(f"/tmp/additive-color-mixing-orca-test-{os.getuid()}.lock", "w",
                encoding="ascii")

    def taken():
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            return False
    if not poll(taken, LOCK_TIMEOUT_S, 1):
        raise SetupError("another run of an Orca test holds the Orca lock")
    return lock


def in_turn(run):
    """run()'s exit status, run once no other Orca test and no Orca of this user runs; 1 if
    that Orca does not end."""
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
        return run()
