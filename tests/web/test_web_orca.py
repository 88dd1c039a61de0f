#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the screen reader Orca says of the single-file page in Chromium and in Firefox, key by
key, through each browser's own accessibility bridge.

For each browser in turn, on a private desktop of its own (tests/support/private_desktop.py)
whose accessibility is on, as on a desktop where a screen reader has run, the browser opens
additive-color-mixing.html from disk in a real window, with a fresh profile and nothing fetched
from the network. Then Orca starts (tests/support/orca_speech.py), the window is given the
keyboard, and real keys go to it through the X server; what Orca says at start and after each
key is checked against the desktop's words (tests/support/bar_words.py), as the browsers' bridges
give them. Usage: test_web_orca.py WEB_BUILD_DIR
"""

import json
import os
import re
import shutil
import subprocess
import sys

from browser_session import CHROMIUM, CHROMIUM_ARGS
from private_desktop import PrivateDesktop
from bar_words import GREEN_AT_10, GREEN_REST, RED_AT_9, RED_AT_10, RED_REST
from checking import Checks, wait_for
from orca_speech import (STEP_TIMEOUT_S, check_steps, in_turn, said_in_step, start_orca,
                         stop_orca)

PAGE = "additive-color-mixing.html"
FIREFOX = "/usr/lib/firefox-esr/firefox-esr"  # the browser itself, as /usr/bin links to it
TITLE = "Additive Color Mixing"
START_TIMEOUT_S = 120     # a browser's first start in a fresh profile, on a loaded machine

# A fresh Firefox profile: no first-run pages or checks, no New Tab page made ready in the
# background (Orca would hear it load), and every request sent to a proxy on this machine's
# discard port, where nothing listens, so that nothing leaves it; the page itself is a file.
FIREFOX_PREFS = {
    "browser.aboutwelcome.enabled": False,
    "browser.newtab.preload": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.share_proxy_settings": True,
}


def at_start(window):
    """What Orca says as it starts over the page: the window, the page's main landmark, and the
    red bar, which the page gives the focus, as on the desktop but for the role's orientation."""
    return ["Screen reader on.", f"{window} frame.", "main content",
            "Red vertical scroll bar 10. " + RED_AT_10, RED_REST]


# Orca reads a web page in its browse mode, where the arrows move its own cursor over the page's
# lines, and a scroll bar is not among the roles for which it switches by itself to focus mode,
# where keys go to the page: the user switches with Orca+A. After each key, what Orca says:
KEYS = [
    ("Insert+a", ["Focus mode"]),
    ("Down", ["9. " + RED_AT_9]),
    # Moving to another bar is no reason for focus mode: Orca goes back to browse mode.
    ("Tab", ["Green vertical scroll bar 10. " + GREEN_AT_10, GREEN_REST, "Browse mode"]),
    ("Shift+Tab", ["Red vertical scroll bar 9. " + RED_AT_9, RED_REST]),
    # In browse mode Down reads the line below, red's label: the bar stays at 9.
    ("Down", ["Red:9."]),
]


def start_chromium(session, url):
    """Chromium with a window, its page's accessible tree built from the start."""
    windowed = [argument for argument in CHROMIUM_ARGS if not argument.startswith("--headless")]
    session.spawn_daemon([CHROMIUM, *windowed, "--ozone-platform=x11", "--window-position=0,0",
                          "--force-renderer-accessibility",
                          "--user-data-dir=" + session.path("chromium"), url],
                         stdout=subprocess.DEVNULL)


def start_firefox(session, url):
    profile = session.path("firefox")
    os.mkdir(profile)
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
        for name, value in FIREFOX_PREFS.items():
            prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
    session.spawn_daemon([FIREFOX, "--no-remote", "--profile", profile, url],
                         stdout=subprocess.DEVNULL)


# Each browser: its name, its program, how it starts, and its window's title.
BROWSERS = [
    ("Chromium", CHROMIUM, start_chromium, f"{TITLE} - Chromium"),
    ("Firefox", FIREFOX, start_firefox, f"{TITLE} — Mozilla Firefox"),
]


def listen(url, start_browser, window_title):
    """Orca's whole log of the page in one browser."""
    with PrivateDesktop() as session:
        # What a desktop whose screen reader is on says to every program that starts on it.
        session.dbus_send("--dest=org.a11y.Bus", "/org/a11y/bus",
                          "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                          "string:IsEnabled", "variant:boolean:true")
        start_browser(session, url)
        window = wait_for(lambda: session.find_window(f"^{re.escape(window_title)}$"),
                          "the browser's window with the page", START_TIMEOUT_S)
        # The window has the keyboard before Orca starts, as in the desktop's test: Firefox
        # answers a new focus by deactivating its window and activating it again, and Orca,
        # hearing that, silently leaves the focus mode it may just have been asked for.
        session.focus(window)
        orca, log = start_orca(session)
        log.wait_at_most(START_TIMEOUT_S, said_in_step(0, len(at_start(window_title))))
        for step, (key, utterances) in enumerate(KEYS, start=1):
            session.key(key)
            log.wait_at_most(STEP_TIMEOUT_S, said_in_step(step, len(utterances)))
        return stop_orca(session, orca, log)


def keep_log(browser, lines):
    """Keeps Orca's log where the test runs, to tell why it said what it said."""
    path = os.path.abspath(f"test_web_orca-{browser}.log")
    with open(path, "w", encoding="utf-8") as log:
        log.write("\n".join(lines) + "\n")
    print(f"Orca's log of {browser}: {path}", flush=True)


def run(web_build):
    checks = Checks()
    url = "file://" + os.path.join(os.path.abspath(web_build), PAGE)
    for name, _, start_browser, window_title in BROWSERS:
        lines = listen(url, start_browser, window_title)
        failures = len(checks.failures)
        check_steps(checks, lines, [(f"{name} at start", at_start(window_title))]
                    + [(f"{name} after {key}", utterances) for key, utterances in KEYS])
        if len(checks.failures) > failures:
            keep_log(name, lines)
    print(f"{len(checks.failures)} failed" if checks.failures else "all checks passed")
    return 1 if checks.failures else 0


def main(web_build):
    needed = [program for _, program, _, _ in BROWSERS] + ["orca", "speech-dispatcher"]
    missing = [program for program in needed if not shutil.which(program)]
    if missing:
        print(f"FAIL: this test cannot run without {', '.join(missing)}: "
              "scripts/install-deps --test installs them")
        return 1
    return in_turn(lambda: run(web_build))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
