# SPDX-License-Identifier: MIT
"""Waiting for a condition, as every test that drives a real program does."""

import time


def poll(condition, timeout_s, interval_s):
    """condition()'s value once it is true, asked every interval_s; None if it is still false
    after timeout_s. It is asked once more at the end, so a slow machine gets the full time."""
    deadline = time.monotonic() + timeout_s
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(interval_s)
