# SPDX-License-Identifier: MIT
"""A private X server, Xvfb, and real input sent through it with xdotool."""

import subprocess


def start_xvfb(spawn, screen):
    """Starts Xvfb with spawn(command, stdout=...) on a screen such as "1024x768x24", on a
    display of its own choosing; returns the process and the display's name (":5", say), or
    None for the name if Xvfb did not report one."""
    # No reset when the last client leaves: a program connecting just then would fail.
    process = spawn(["Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp",
                     "-noreset"], stdout=subprocess.PIPE)
    number = process.stdout.readline().decode().strip()
    return process, (":" + number if number else None)


def xdotool(env, *arguments):
    """Runs xdotool on the X server env's DISPLAY names."""
    subprocess.run(["xdotool", *arguments], env=env, check=True)
