#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program where the session offers less than a full desktop does, and what it
leaves behind there:
- no D-Bus session bus (an ssh -X session, a kiosk, a minimal desktop): D-Bus, asked for one,
  would start dbus-launch and a dbus-daemon that outlive the program, and write under ~/.dbus;
- a session bus only at $XDG_RUNTIME_DIR/bus, with no address given (a systemd user session):
  the program must find it there, and be read over it by assistive technology;
- no runtime directory (su, some kiosks): Qt would say so and make /tmp/runtime-$USER.
Each runs the program on a private Xvfb with a private home, runtime and temporary directory,
as the subreaper of everything it starts. From start to close it must print nothing, start no
other process and write no file, and it must exit with status 0 on close. Usage:
test_leaves_nothing.py PROGRAM
"""

import os
import re
import sys
import threading

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_reading import children, find_application  # noqa: E402
from desktop_session import WINDOW_TITLE, DesktopSession  # noqa: E402
from checking import Checks, Failure, SetupError, wait_for  # noqa: E402
from processes import children_of, descendants_of  # noqa: E402

CHANGE_TIMEOUT_S = 10

# Where to look at the window: a point in the green disc alone, and green's down arrow.
GREEN_ONLY = (650, 450)
GREEN_DOWN_ARROW = (112, 92)

SESSIONS = [
    ("no session bus", {"bus": None}),
    ("a session bus only at $XDG_RUNTIME_DIR/bus", {"bus": "runtime-directory"}),
    ("no runtime directory and no session bus", {"bus": None, "runtime_directory": False}),
]


def files_under(directory):
    """Every file and folder below a directory, with its size and time of change."""
    found = {}
    for root, folders, files in os.walk(directory):
        for name in folders + files:
            path = os.path.join(root, name)
            status = os.lstat(path)
            found[os.path.relpath(path, directory)] = (status.st_size, status.st_mtime_ns)
    return found


def command_of(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "(gone)"


class NewProcesses:
    """Every process that comes to be below the watched ones while this watches, with its
    command as first seen: below the program, and below the session's buses, which start
    services for whoever asks."""

    def __init__(self, watched):
        self.watched = list(watched)
        # With what has been handed back to this test already: a daemon the session started.
        self.there_before = self._below() | set(children_of(os.getpid()))
        self.found = {}
        self._done = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)

    def _below(self):
        return set(descendants_of(*self.watched))

    def __enter__(self):
        self._thread.start()
        return self

    def _watch(self):
        while not self._done.wait(0.02):
            self.add(self._below() - self.there_before)

    def add(self, pids):
        for pid in set(pids) - set(self.found):
            self.found[pid] = command_of(pid)

    def add_handed_back(self):
        """What outlived its parent and was handed back to this test since it began to watch."""
        self.add(set(children_of(os.getpid())) - self.there_before - set(self.watched))

    def __exit__(self, *exception):
        self._done.set()
        self._thread.join()
        return False


def run(program, name, options):
    """Runs the program in one session; returns what went wrong."""
    checks = Checks()
    print(f"== {name}", flush=True)
    with DesktopSession(program, **options) as session:
        if session.bus:
            enable_accessibility(session)
        before = {place: files_under(path)
                  for place, path in session.private_directories().items()}
        with NewProcesses(p.pid for p in session.processes) as started, \
                open(session.path("stdout"), "w+", encoding="utf-8") as out, \
                open(session.path("stderr"), "w+", encoding="utf-8") as err:
            session.start_program(extra_env={}, stdout=out, stderr=err)
            started.watched.append(session.app.pid)
            work(session, checks)
            if session.bus:
                check_accessible(checks)
            checks.equal(session.close_program(), 0, "the exit status on close")
            started.add_handed_back()
            out.seek(0)
            err.seek(0)
            checks.equal(out.read() + err.read(), "", "what the program printed")
        checks.equal(sorted(f"{pid} {command}" for pid, command in started.found.items()), [],
                     "the processes the program started")
        for place, path in session.private_directories().items():
            written = sorted(set(files_under(path).items()) - set(before[place].items()))
            checks.equal([name for name, _ in written], [], f"what it wrote under its {place}")
    return checks.failures


def work(session, checks):
    """Waits for the window's start picture, then has a click work it: what start-up does is
    done by the time the click has its effect."""
    try:
        wait_for(lambda: session.pixel(*GREEN_ONLY) == (0, 255, 0), "the start picture",
                 CHANGE_TIMEOUT_S)
        session.click(*GREEN_DOWN_ARROW)
        wait_for(lambda: session.pixel(*GREEN_ONLY) == (0, 229, 0),
                 "green at 9 after a click on its down arrow", CHANGE_TIMEOUT_S)
    except Failure as error:
        checks.expect(False, str(error))


def enable_accessibility(session):
    """Switches assistive technology on, as a screen reader does, and starts the AT-SPI
    registry that a desktop runs: all that the program then finds it finds itself."""
    session.dbus_send("--dest=org.a11y.Bus", "/org/a11y/bus",
                      "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                      "string:IsEnabled", "variant:boolean:true")
    reply = session.dbus_send("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
    address = re.search(r'string "(.*)"', reply.stdout).group(1)
    # Answered once the registry owns its name.
    session.dbus_send(f"--bus={address}", "--dest=org.freedesktop.DBus",
                      "/org/freedesktop/DBus", "org.freedesktop.DBus.StartServiceByName",
                      "string:org.a11y.atspi.Registry", "uint32:0", bus=None)


def check_accessible(checks):
    """The program is on the accessibility bus, its window and controls readable."""
    Atspi.init()
    try:
        app = wait_for(find_application, "the program on the accessibility bus", CHANGE_TIMEOUT_S)
    except Failure as error:
        checks.expect(False, str(error))
        return
    window = app.get_child_at_index(0)
    checks.equal(window.get_name(), WINDOW_TITLE, "the window's name over AT-SPI")
    bars = [c.get_name() for c in children(window) if c.get_role() == Atspi.Role.SCROLL_BAR]
    checks.equal(bars, ["Red", "Green", "Blue"], "the scroll bars over AT-SPI")


def main():
    program = sys.argv[1]
    # Under the sanitizers, LeakSanitizer checks for leaks as the program exits, from a clone of
    # the program that is a process of its own, which this test would count as one the program
    # started. Here the program runs without that check; every other test makes it.
    if "ASAN_OPTIONS" in os.environ:
        os.environ["ASAN_OPTIONS"] += ":detect_leaks=0"
    failures = []
    for name, options in SESSIONS:
        try:
            failures += [f"{name}: {failure}" for failure in run(program, name, options)]
        except (SetupError, Failure) as error:
            failures.append(f"{name}: setup: {error}")
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print("PASS: in every session nothing printed, no process started, nothing written, "
          "exit status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
