#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the screen reader Orca says about the built program, key by key.

On a private desktop (see desktop_session.py) Orca runs as tests/support/orca_speech.py tells,
real keys go to the window, and each key's utterances are checked. Usage:
test_orca.py PROGRAM
"""

import sys

from desktop_session import DesktopSession
from bar_words import GREEN_AT_9, GREEN_AT_10, GREEN_REST, RED_AT_9, RED_AT_10, RED_REST
from checking import Checks
from orca_speech import (START_TIMEOUT_S, STEP_TIMEOUT_S, check_steps, in_turn, said_in_step,
                         start_orca, stop_orca)

# Orca's utterances at start (focus on the red bar), then after each key. Key echo ("tab") is
# Orca's own and left out. A key follows as soon as Orca has said what the one before must make
# it say, so whatever else that one made it say comes before the next key's words; after the
# last, Orca is stopped, and says only that.
AT_START = ["Screen reader on.", "Additive Color Mixing.",
            "Red scroll bar 10. " + RED_AT_10, RED_REST]
KEYS = [
    ("Down", ["9. " + RED_AT_9]),
    ("Tab", ["Green scroll bar 10. " + GREEN_AT_10, GREEN_REST]),
    # The same number on another bar right after.
    ("Down", ["9. " + GREEN_AT_9]),
    ("Up", ["10. " + GREEN_AT_10]),
    ("Up", []),                                             # at the top: nothing changes
    ("KP_Enter", ["Green scroll bar 10. " + GREEN_AT_10 + " 100 percent. " + GREEN_REST]),
    # Flat review, from the top left, line by line.
    ("Insert+KP_Home", ["Color mix"]),
    ("KP_Page_Up", ["Red 9"]),
    ("KP_Page_Up", ["Green 10"]),
    ("KP_Page_Up", ["Blue 10"]),
    ("KP_Page_Up", ["Red:9 Green:10 Blue:10"]),
]


def run(program):
    with DesktopSession(program) as session:
        session.start_program()
        session.activate()
        orca, log = start_orca(session)
        log.wait_at_most(START_TIMEOUT_S, said_in_step(0, len(AT_START)))
        for step, (key, utterances) in enumerate(KEYS, start=1):
            session.key(key)
            log.wait_at_most(STEP_TIMEOUT_S, said_in_step(step, len(utterances)))
        lines = stop_orca(session, orca, log)
        exit_status = session.close_program()

    checks = Checks()
    check_steps(checks, lines, [("at start", AT_START)]
                + [(f"after {key}", utterances) for key, utterances in KEYS])
    checks.expect(exit_status == 0, f"the program's exit status after closing: {exit_status}")
    print(f"{len(checks.failures)} failed" if checks.failures else "all checks passed")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(in_turn(lambda: run(sys.argv[1])))
