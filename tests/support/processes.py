# SPDX-License-Identifier: MIT
"""The processes below a process, as /proc tells them now, and ending one a test started."""

import os
import signal
import subprocess


def parents():
    """Every process's parent, by process id."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                found[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
    return found


def children_of(parent):
    return [pid for pid, its_parent in parents().items() if its_parent == parent]


def descendants_of(*ancestors):
    """Every process below the ancestors: their children, theirs, and so on, from one reading
    of /proc."""
    children = {}
    for pid, parent in parents().items():
        children.setdefault(parent, []).append(pid)
    found, todo = [], list(ancestors)
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def end_process(process, timeout_s=5):
    """Ends a process this test started, by its id: asked first, killed if it does not end."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout_s)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def kill_all(pids):
    """Kills the processes a test started, by id (found before their parents went), those
    already gone aside."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
