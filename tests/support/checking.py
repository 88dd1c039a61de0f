# SPDX-License-Identifier: MIT
"""Waiting and checking, for every test that drives a real program from outside.

A wait asks its condition again every few milliseconds, never once after a fixed sleep; one that
runs out is a failure of what was waited for. A check that fails says so at once: `check` stops
the test there, `Checks` notes it and lets the test go on to find the others."""

import time

WAIT_S = 20


class Failure(AssertionError):
    """What the program did is not what it must do."""


class SetupError(Exception):
    """The machine could not give the test what it needs (a server, a bus, a lock): the test
    cannot run, and so fails, saying why."""


def poll(condition, timeout_s, interval_s=0.02):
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


def wait_for(condition, what, timeout_s=WAIT_S, interval_s=0.02):
    """condition()'s value once it is true; a Failure if it is still false after timeout_s."""
    value = poll(condition, timeout_s, interval_s)
    if not value:
        fail(f"timed out after {timeout_s} s waiting for {what}")
    return value


def fail(message):
    print("FAIL:", message, flush=True)
    raise Failure(message)


def check(condition, message):
    if not condition:
        fail(message)


PASSED = []


def passed(why):
    """Says that a case passed; summary() counts them."""
    PASSED.append(why)
    print("PASS", why, flush=True)


def summary():
    """The last line of a test that got to its end: how many cases it ran, all passed."""
    print(f"{len(PASSED)} passed, 0 failed", flush=True)


class Checks:
    """Failed checks, each said as it fails; a test goes on after one to find the others."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        if not condition:
            self.failures.append(what)
            print(f"FAIL: {what}", flush=True)
        return condition

    def equal(self, actual, expected, what):
        return self.expect(actual == expected, f"{what}: got {actual!r}, expected {expected!r}")
