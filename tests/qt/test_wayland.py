#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program as a native client of a Wayland desktop: sway, headless.

Sway runs with no screen and no input devices, drawing in software. The program finds it as any
Wayland client does, through WAYLAND_DISPLAY alone. sway's tree tells where the window is and
what it calls itself, grim reads it back, and wtype types on a virtual keyboard. The pixels are
compared with the window drawn offscreen by reference-pictures: at start, after a Down key, and
once sway has switched its output to scale 2, at twice the size. Sway refuses to run as root, so
run by root the test runs sway and the program as the user nobody. Usage:
test_wayland.py PROGRAM REFERENCE_PICTURES DESKTOP_ENTRY
"""

import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

# The helpers every test that drives a real program shares.
sys.path.insert(1, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
from private_desktop import become_subreaper, end_started_processes  # noqa: E402
from checking import Checks, Failure, SetupError, wait_for  # noqa: E402

START_TIMEOUT_S = 20
CHANGE_TIMEOUT_S = 10
EXIT_TIMEOUT_S = 10
KEY_TIMEOUT_S = 1        # a key whose effect has not shown by then is typed again
KEYBOARD_KEPT_MS = 600000  # longer than the test; the keyboard is ended with the test
WINDOW_SIZE = (792, 573)
RED_ONLY = (416, 40)     # a point inside the red disc only

# A large output, so the window fits whole at scale 2; no borders, no Xwayland.
SWAY_CONFIG = """\
xwayland disable
output * resolution 3600x2600 scale 1
default_border none
default_floating_border none
"""


class SwaySession:
    """Headless sway in a private runtime directory and home, and clients run on it."""

    def __init__(self):
        self.directory = None
        self.processes = []
        self.env = None
        self.user = None  # (uid, gid) to run as, where the test runs as root
        self.log = None

    def __enter__(self):
        become_subreaper()
        self.directory = tempfile.mkdtemp(prefix="color-mixing-wayland-")
        try:
            self._start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def path(self, *parts):
        return os.path.join(self.directory, *parts)

    def _start(self):
        home = self.path("home")
        runtime = self.path("runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        with open(self.path("sway.config"), "w", encoding="utf-8") as config:
            config.write(SWAY_CONFIG)
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            self.user = (nobody.pw_uid, nobody.pw_gid)
            os.chmod(self.directory, 0o755)
            for owned in (home, runtime):
                os.chown(owned, *self.user)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
        }
        # Under the sanitizers the program reports to the test through these.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]

        self.log = open(self.path("sway.log"), "w", encoding="utf-8")
        sway = self.spawn(["sway", "--config", self.path("sway.config")],
                          env=dict(self.env, WLR_BACKENDS="headless", WLR_RENDERER="pixman",
                                   WLR_LIBINPUT_NO_DEVICES="1"),
                          stdout=self.log, stderr=self.log)

        def sockets():
            if sway.poll() is not None:
                raise SetupError(f"sway exited with status {sway.returncode}")
            names = os.listdir(runtime)
            display = [n for n in names if n.startswith("wayland-") and "." not in n]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            return (display[0], os.path.join(runtime, ipc[0])) if display and ipc else None

        try:
            display, ipc = wait_for(sockets, "sway's sockets", START_TIMEOUT_S)
        except Failure as error:
            self.log.flush()
            with open(self.path("sway.log"), encoding="utf-8", errors="replace") as log:
                sys.stderr.write(log.read()[-3000:])
            raise SetupError(f"sway could not start here: {error}") from error
        self.env.update(WAYLAND_DISPLAY=display, SWAYSOCK=ipc)

    def spawn(self, command, env=None, **options):
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                   **self._as_user(), **options)
        self.processes.append(process)
        return process

    def run(self, command, **options):
        return subprocess.run(command, env=self.env, check=True, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=CHANGE_TIMEOUT_S, **self._as_user(),
                              **options).stdout

    def _as_user(self):
        if not self.user:
            return {}
        return {"user": self.user[0], "group": self.user[1], "extra_groups": []}

    def swaymsg(self, *arguments):
        return json.loads(self.run(["swaymsg", "--raw", *arguments]))

    def window_of(self, pid):
        """The sway tree's node of the window this process shows, or None."""
        nodes = [self.swaymsg("-t", "get_tree")]
        while nodes:
            node = nodes.pop()
            if node.get("pid") == pid and node.get("visible"):
                return node
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return None

    def __exit__(self, *exception):
        end_started_processes(self.processes)
        if self.log:
            self.log.close()
        if self.directory:
            shutil.rmtree(self.directory, ignore_errors=True)
        return False


def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM image."""
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM image")
    return int(fields[1]), int(fields[2]), fields[4]


def differences(shot, reference):
    """Says how a screenshot differs from the reference picture; empty when it does not."""
    (width, height, pixels), (ref_width, ref_height, ref_pixels) = shot, reference
    if (width, height) != (ref_width, ref_height):
        return f"size {width} x {height}, expected {ref_width} x {ref_height}"
    differing = [i // 3 for i in range(0, len(pixels), 3) if pixels[i:i + 3] != ref_pixels[i:i + 3]]
    if not differing:
        return ""
    first = ", ".join(f"({i % width}, {i // width})" for i in differing[:5])
    return f"{len(differing)} pixels differ, first at {first}"


def pixel(shot, x, y):
    width, _, pixels = shot
    offset = 3 * (y * width + x)
    return tuple(pixels[offset:offset + 3])


def main():
    program, reference_pictures, desktop_entry = sys.argv[1:4]
    # A test that cannot run fails, saying why: it never passes unrun.
    if not shutil.which("sway"):
        print("FAIL: sway (Debian package sway) is not installed, so there is no Wayland desktop "
              "to run the program on; scripts/install-deps --test installs it")
        return 1
    app_id = os.path.basename(desktop_entry).removesuffix(".desktop")
    checks = Checks()
    try:
        with SwaySession() as sway:
            references = draw_references(sway, reference_pictures)
            run_program(sway, program, app_id, references, checks)
    except (SetupError, Failure) as reason:
        print(f"FAIL: {reason}")
        return 1
    if checks.failures:
        print(f"{len(checks.failures)} check(s) failed")
        return 1
    print("PASS")
    return 0


def draw_references(sway, reference_pictures):
    """The window drawn offscreen at scales 1 and 2: {(scale, state): image}."""
    references = {}
    runtime = sway.path("reference-runtime")  # the test's own, not the desktop's user's
    os.mkdir(runtime, 0o700)
    for scale in (1, 2):
        directory = sway.path(f"reference-{scale}")
        os.mkdir(directory)
        subprocess.run([reference_pictures, directory], check=True,
                       env=dict(os.environ, QT_SCALE_FACTOR=str(scale),
                                XDG_RUNTIME_DIR=runtime))
        for state in ("start", "red_at_9"):
            with open(os.path.join(directory, state + ".ppm"), "rb") as image:
                references[scale, state] = read_ppm(image.read())
    return references


def run_program(sway, program, app_id, references, checks):
    # Copied where the user nobody can run it, wherever the build is.
    copy = sway.path(os.path.basename(program))
    shutil.copy(program, copy)
    os.chmod(copy, 0o755)

    app = start(sway, copy, app_id, checks)
    start_shot = compare_window(sway, app.pid, 1, references[1, "start"], checks, "at start")
    checks.expect(pixel(start_shot, *RED_ONLY) == (255, 0, 0),
                  f"red alone at start is (255, 0, 0), not {pixel(start_shot, *RED_ONLY)}")
    # A virtual keyboard for the rest of the run, since a seat that loses its last keyboard takes
    # the window's focus; each key comes from one of its own. The window learns of a new
    # keyboard in its own time, and may lose a key typed before: End is typed until red is gone,
    # since typed again it changes nothing more; from then on, keys arrive.
    sway.spawn(["wtype", "-s", str(KEYBOARD_KEPT_MS)])
    wait_for(lambda: any(device.get("type") == "keyboard"
                         for device in sway.swaymsg("-t", "get_inputs")),
             "sway to have a keyboard", CHANGE_TIMEOUT_S)
    type_until(sway, app.pid, "End", lambda shot: pixel(shot, *RED_ONLY) == (0, 0, 0),
               "red at 0 after End")
    sway.run(["wtype", "-k", "Home"])
    wait_for(lambda: pixel(screenshot(sway, app.pid), *RED_ONLY) == (255, 0, 0),
             "red at 10 after Home", CHANGE_TIMEOUT_S)
    sway.run(["wtype", "-k", "Down"])
    after = compare_window(sway, app.pid, 1, references[1, "red_at_9"], checks,
                           "after End, Home and Down (red 229, caption \"Red:9\")")
    checks.expect(pixel(after, *RED_ONLY) == (229, 0, 0),
                  f"red alone after Down is (229, 0, 0), not {pixel(after, *RED_ONLY)}")
    close(sway, app, checks)

    # On a high-density output the window opens at twice the size in device pixels. It opens
    # anew there: Qt 6.4's Wayland plug-in does not repaint a window, even a bare QWidget, whose
    # output changes scale while it is open.
    sway.swaymsg("output * scale 2")
    app = start(sway, copy, app_id, checks)
    compare_window(sway, app.pid, 2, references[2, "start"], checks, "at start")
    close(sway, app, checks)


def start(sway, program, app_id, checks):
    """Starts the program, with nothing but WAYLAND_DISPLAY to find the desktop by."""
    app = sway.spawn([program])
    node = wait_for(lambda: sway.window_of(app.pid), "the program's window", START_TIMEOUT_S)
    checks.expect(node.get("shell") == "xdg_shell",
                  f"the window is a native Wayland window (shell {node.get('shell')!r})")
    checks.expect(node.get("app_id") == app_id,
                  f"app_id {node.get('app_id')!r} names the desktop entry {app_id!r}")
    return app


def close(sway, app, checks):
    """Closes the window as the desktop does; the program must end with status 0."""
    sway.swaymsg(f"[pid={app.pid}] kill")
    try:
        status = app.wait(EXIT_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        status = None
    checks.expect(status == 0, f"the program exits with status 0 on close, not {status}")


def type_until(sway, pid, key, shows, what):
    """Types a key again and again until the window shows its effect."""
    deadline = time.monotonic() + CHANGE_TIMEOUT_S
    while True:
        sway.run(["wtype", "-k", key])
        try:
            return wait_for(lambda: shows(screenshot(sway, pid)), what, KEY_TIMEOUT_S)
        except Failure:
            if time.monotonic() > deadline:
                raise


def window_rect(sway, pid):
    """The window's place and size in logical pixels, as sway has it now."""
    rect = sway.window_of(pid)["rect"]
    return rect["x"], rect["y"], rect["width"], rect["height"]


def screenshot(sway, pid, rect=None):
    """What the output shows where the window is now, or at `rect` where sway has just told it."""
    x, y, width, height = rect or window_rect(sway, pid)
    return read_ppm(sway.run(["grim", "-t", "ppm", "-g", f"{x},{y} {width}x{height}", "-"]))


def compare_window(sway, pid, scale, reference, checks, when):
    """Waits for the window's size and pixels to match the reference, wherever sway places it;
    reports how they differ if they never do."""
    last = {}

    def matches():
        rect = window_rect(sway, pid)
        last["size"] = rect[2:]
        last["shot"] = screenshot(sway, pid, rect)
        last["differences"] = differences(last["shot"], reference)
        return last["size"] == WINDOW_SIZE and not last["differences"]

    try:
        wait_for(matches, "the window's pixels", CHANGE_TIMEOUT_S)
    except Failure:
        pass
    checks.expect(last["size"] == WINDOW_SIZE,
                  f"{when}: the window is {last['size'][0]} x {last['size'][1]} logical pixels, "
                  f"expected {WINDOW_SIZE[0]} x {WINDOW_SIZE[1]}")
    checks.expect(not last["differences"],
                  f"{when}, scale {scale}: the window differs from its offscreen picture: "
                  f"{last['differences']}")
    return last["shot"]


if __name__ == "__main__":
    sys.exit(main())
