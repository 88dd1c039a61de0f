# SPDX-License-Identifier: MIT
"""The processes below a process, as /proc tells them now."""

import os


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
