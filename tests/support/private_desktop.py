# SPDX-License-Identifier: MIT
"""A private desktop for the tests that run programs as a user's session would.

It starts its own X server and, as asked, a D-Bus session bus with the accessibility bus, and
sends real keys through the X server. On leaving it ends every process it started, and every
process those started, by their ids: the test process becomes their subreaper, so even daemons
that detach from their parent come back to it.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from processes import children_of, end_process
from checking import SetupError, poll, wait_for
from x_server import start_xvfb, xdotool

START_TIMEOUT_S = 20
PR_SET_CHILD_SUBREAPER = 36


class PrivateDesktop:
    """The session programs run in. `bus` is how it offers a D-Bus session bus: "address"
    (named by DBUS_SESSION_BUS_ADDRESS, as most desktops do), "runtime-directory" (listening at
    $XDG_RUNTIME_DIR/bus, owned by the user, with no address given to programs, as a systemd
    user session does) or None (none at all, as in an ssh -X session). `runtime_directory` is
    whether XDG_RUNTIME_DIR is set (su and some kiosks leave it unset). Home, runtime and
    temporary directories are private, and nothing the session starts touches the user's own."""

    def __init__(self, bus="address", runtime_directory=True):
        self.bus = bus
        self.runtime_directory = runtime_directory
        self.processes = []
        self.directory = None
        self._daemon_log = None
        self.env = None          # the desktop's own processes'
        self.program_env = None  # a program's: the desktop's, less what it must find itself

    def __enter__(self):
        become_subreaper()
        self.directory = tempfile.mkdtemp(prefix="color-mixing-session-")
        self._daemon_log = open(self.path("daemons.log"), "w", encoding="utf-8")
        try:
            self._start()
        except BaseException:
            self._daemon_log.flush()
            with open(self.path("daemons.log"), encoding="utf-8", errors="replace") as log:
                sys.stderr.write(log.read())
            self.__exit__(None, None, None)
            raise
        return self

    def private_directories(self):
        """The directories a program may find through its environment, by name."""
        names = ["home", "temporary"] + (["runtime"] if self.runtime_directory else [])
        return {name: self.path(name) for name in names}

    def _start(self):
        home = self.path("home")
        os.makedirs(os.path.join(home, ".config"))
        os.mkdir(self.path("temporary"))
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "TMPDIR": self.path("temporary"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "GSETTINGS_BACKEND": "memory",
            "LANG": "C.UTF-8",
        }
        if self.runtime_directory:
            os.mkdir(self.path("runtime"), 0o700)
            self.env["XDG_RUNTIME_DIR"] = self.path("runtime")
        # Under the sanitizers a program reports to the test through these.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]

        self._start_x_server()
        if self.bus:
            self._start_buses()
        self.program_env = dict(self.env)
        if self.bus == "runtime-directory":
            del self.program_env["DBUS_SESSION_BUS_ADDRESS"]
        # Assistive technology started in this process finds the desktop from here.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            if name in self.env:
                os.environ[name] = self.env[name]

    def _start_x_server(self):
        _, display = start_xvfb(self.spawn_daemon, "1024x768x24")
        if not display:
            raise SetupError("Xvfb did not report its display number")
        self.env["DISPLAY"] = display

    def _start_buses(self):
        command = ["dbus-daemon", "--session", "--nofork", "--print-address=1"]
        if self.bus == "runtime-directory":
            command.append("--address=unix:path=" + self.path("runtime", "bus"))
        bus = self.spawn_daemon(command, stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._first_line(bus, "its address")
        self.spawn_daemon(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                          stdout=self._daemon_log)
        wait_for(self._accessibility_bus_ready, "the accessibility bus", START_TIMEOUT_S)

    def path(self, *parts):
        return os.path.join(self.directory, *parts)

    def spawn(self, command, env=None, **options):
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                   **options)
        self.processes.append(process)
        return process

    def spawn_daemon(self, command, **options):
        """A process of the desktop itself: what it says goes to a log, shown if setup fails."""
        return self.spawn(command, stderr=self._daemon_log, **options)

    @staticmethod
    def _first_line(process, what):
        line = process.stdout.readline().decode().strip()
        if not line:
            raise SetupError(f"{process.args[0]} did not report {what}")
        return line

    def _accessibility_bus_ready(self):
        # Asks whether the launcher owns its name, without starting a second one by asking.
        reply = self.dbus_send("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus",
                               check=False)
        return reply.returncode == 0 and "boolean true" in reply.stdout

    def dbus_send(self, *arguments, bus="--session", check=True):
        """A call on the session bus, or another, as the desktop's own tools make it; returns
        the reply."""
        return subprocess.run(["dbus-send", *([bus] if bus else []), "--print-reply",
                               *arguments], env=self.env, capture_output=True, text=True,
                              check=check)

    def find_window(self, title):
        """The first visible window whose title matches the regular expression; None while
        there is none."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               env=self.env, capture_output=True, text=True, check=False)
        return found.stdout.split()[0] if found.returncode == 0 and found.stdout else None

    def focus(self, window):
        """Gives a window the keyboard, as a window manager would; there is none here."""
        self.xdotool("windowfocus", "--sync", window)

    def key(self, key):
        self.xdotool("key", "--clearmodifiers", key)

    def xdotool(self, *arguments):
        xdotool(self.env, *arguments)

    def __exit__(self, *exception):
        end_started_processes(self.processes)
        if self.directory:
            self._daemon_log.close()
            shutil.rmtree(self.directory, ignore_errors=True)
        return False


def become_subreaper():
    """Makes the processes this test starts, and every process those start, its own: a daemon
    that detaches from its parent is handed back to this process rather than to init."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise SetupError("cannot become the subreaper of the processes this test starts")


def end_started_processes(processes):
    """Ends the processes a test started, newest first, then those they left behind, which a
    subreaper has been handed back."""
    for process in reversed(processes):
        end_process(process)
    for _ in range(20):
        orphans = children_of(os.getpid())
        if not orphans:
            break
        for pid in orphans:
            _end_orphan(pid)


def _end_orphan(pid, timeout_s=5):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    if not poll(lambda: _reaped(pid), timeout_s, 0.02):
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)


def _reaped(pid):
    try:
        return os.waitpid(pid, os.WNOHANG)[0] != 0
    except ChildProcessError:
        return True
