#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program on an X display where no D-Bus session bus runs: an ssh -X session, a
kiosk, a minimal desktop. From start to close it must start no other process and write no file:
D-Bus, asked for a session bus there, would start dbus-launch and a dbus-daemon that outlive the
program, and write under ~/.dbus. The test runs the program on a private Xvfb with a private
home and runtime directory, as the subreaper of everything the program starts. Usage:
test_leaves_nothing.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from desktop_session import (SetupError, ask_to_close, become_subreaper, children_of,
                             end_started_processes, wait_for)

START_TIMEOUT_S = 20
EXIT_TIMEOUT_S = 10
RUNNING_S = 1.0  # how long the window stays open before it is closed
WINDOW_TITLE = "Additive Color Mixing"


def files_under(directory):
    """Every file and folder below a directory, with its size and time of change."""
    found = {}
    for root, folders, files in os.walk(directory):
        for name in folders + files:
            path = os.path.join(root, name)
            status = os.lstat(path)
            found[os.path.relpath(path, directory)] = (status.st_size, status.st_mtime_ns)
    return found


def descendants_of(pid):
    found = []
    for child in children_of(pid):
        found += [child, *descendants_of(child)]
    return found


def command_of(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "(gone)"


def main():
    program = sys.argv[1]
    become_subreaper()
    directory = tempfile.mkdtemp(prefix="color-mixing-traces-")
    processes = []
    failures = []
    try:
        home = os.path.join(directory, "home")
        runtime = os.path.join(directory, "runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE,
                                stdin=subprocess.DEVNULL)
        processes.append(xvfb)
        display = ":" + xvfb.stdout.readline().decode().strip()
        # A session as ssh -X gives it: an X display, a home and a runtime directory, and no
        # session bus, neither by address nor at $XDG_RUNTIME_DIR/bus.
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
               "XDG_RUNTIME_DIR": runtime, "DISPLAY": display, "LANG": "C.UTF-8"}
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        before = {"home": files_under(home), "runtime": files_under(runtime)}

        app = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL)
        processes.append(app)
        window = wait_for(lambda: find_window(env), START_TIMEOUT_S, "the program's window")
        started = set()
        deadline = time.monotonic() + RUNNING_S
        while time.monotonic() < deadline:
            started.update(descendants_of(app.pid))
            time.sleep(0.05)
        ask_to_close(display, window)
        try:
            status = app.wait(EXIT_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            status = None
        if status != 0:
            failures.append(f"the program exits with status 0 on close, not {status}")

        # Whatever the program started and left behind was handed back to this process.
        left = [pid for pid in children_of(os.getpid()) if pid != xvfb.pid]
        started.update(left)
        if started:
            failures.append("the program started other processes: " +
                            "; ".join(f"{pid} {command_of(pid)}" for pid in sorted(started)))
        for place, path in (("home", home), ("runtime", runtime)):
            written = sorted(set(files_under(path).items()) - set(before[place].items()))
            if written:
                failures.append(f"the program wrote under its {place} directory: " +
                                ", ".join(name for name, _ in written))
    except SetupError as error:
        failures.append(f"setup: {error}")
    finally:
        end_started_processes(processes)
        shutil.rmtree(directory, ignore_errors=True)

    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print("PASS: no process started, nothing written, exit status 0")
    return 0


def find_window(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$"],
                           env=env, capture_output=True, text=True, check=False)
    return int(found.stdout.split()[0]) if found.returncode == 0 and found.stdout else None


if __name__ == "__main__":
    sys.exit(main())
