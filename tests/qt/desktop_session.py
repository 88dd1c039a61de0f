# SPDX-License-Identifier: MIT
"""The built program on a private desktop (tests/support/private_desktop.py), as a user's
session would run it: its window found, given the keyboard, clicked, read back and closed
through the X server.
"""

import os
import subprocess
import sys

# The helpers every test that drives a real program shares.
sys.path.insert(1, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
from private_desktop import START_TIMEOUT_S, PrivateDesktop  # noqa: E402
from checking import SetupError, wait_for  # noqa: E402

WINDOW_TITLE = "Additive Color Mixing"
EXIT_TIMEOUT_S = 10


class DesktopSession(PrivateDesktop):
    """The private desktop with the program to run on it; `bus` and `runtime_directory` say
    what the session offers (see PrivateDesktop)."""

    def __init__(self, program, bus="address", runtime_directory=True):
        super().__init__(bus, runtime_directory)
        self.program = program
        self.app = None
        self.window = None

    def start_program(self, extra_env=None, **options):
        """Runs the program, by default with Qt on X and its accessibility bridge on, and waits
        for its window."""
        if extra_env is None:
            extra_env = {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        self.app = self.spawn([self.program], env=dict(self.program_env, **extra_env), **options)
        self.window = wait_for(lambda: self.find_window(f"^{WINDOW_TITLE}$"),
                               "the program's window", START_TIMEOUT_S)

    def activate(self):
        """Gives the window the keyboard."""
        self.focus(self.window)

    def click(self, x, y):
        """A left click at a point of the window."""
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def pixel(self, x, y):
        """The colour the X server shows at a point of the window, as (red, green, blue); None
        when the window cannot be read (it has gone)."""
        said = self._x11_window("pixel", self.window, str(x), str(y))
        return tuple(map(int, said.split())) if said else None

    def _x11_window(self, *arguments):
        """What the tests' x11-window command (tests/support/x11_window.cpp), named by
        $X11_WINDOW, prints; None where it fails."""
        tool = os.environ.get("X11_WINDOW")
        if not tool:
            raise SetupError("X11_WINDOW does not name the x11-window command: run under CTest")
        done = subprocess.run([tool, *arguments], env=self.env, capture_output=True, text=True,
                              check=False)
        return done.stdout if done.returncode == 0 else None

    def close_program(self):
        """Asks the window to close as a window manager does; returns the exit status."""
        self._x11_window("close", self.window)
        try:
            return self.app.wait(EXIT_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            return None
