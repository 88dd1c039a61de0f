# SPDX-License-Identifier: MIT
"""Headless Firefox ESR (Debian's firefox-esr) in a profile of its own, driven through WebDriver
BiDi on its own remote-debugging port (bidi.py): Debian packages no geckodriver, and none may be
downloaded. Real input goes through Firefox's own input pipeline as WebDriver actions
(webdriver_input.py); screenshots are Firefox's own, in device pixels; the console is what
Firefox logs for the page (log.entryAdded). quit() ends Firefox and every process it started,
by id, and removes the profile."""
import base64
import math
import os
import re
import shutil
import subprocess
import tempfile

from bidi import BiDi, local, plain
from browser_session import PageBrowser
from checking import WAIT_S, fail, wait_for
from processes import descendants_of, kill_all
from webdriver_input import WebDriverInput

FIREFOX = "/usr/lib/firefox-esr/firefox-esr"  # the browser itself, as /usr/bin links to it
STARTUP_S = 60  # a fresh profile's first start, on a busy machine

# With a remote-debugging port Firefox sets its own preferences for automation itself: no
# updates, no telemetry, no network of its own. These add what Chromium's flags say besides.
USER_JS = """\
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("extensions.update.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
// The headless window counts as the one a user works in, so that a focused element shows it.
user_pref("focusmanager.testmode", true);
"""


def headless_screen(size, scale):
    """A headless screen room enough for the viewport at that scale: by default it is 1366 by 768
    device pixels, and the viewport shrinks to fit it."""
    margin = 200  # the window's own frame and tool bars
    return {"MOZ_HEADLESS_WIDTH": str(math.ceil(size[0] * scale) + margin),
            "MOZ_HEADLESS_HEIGHT": str(math.ceil(size[1] * scale) + margin)}


class Firefox(WebDriverInput, PageBrowser):
    engine = "firefox"

    def __init__(self, scale=1, size=(1000, 800)):
        """A viewport of `size` CSS pixels on a screen of scale `scale`: Firefox's own setting
        for a high-density screen. (BiDi's setViewport can set the page's devicePixelRatio, but
        then its canvases' device pixel boxes stay at 1.)"""
        super().__init__()
        self.profile = tempfile.mkdtemp(prefix="web-test-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            prefs.write(USER_JS + f'user_pref("layout.css.devPixelsPerPx", "{float(scale)}");\n')
        log = os.path.join(self.profile, "firefox.log")
        with open(log, "wb") as output:
            self.process = subprocess.Popen(
                [FIREFOX, "--headless", "--no-remote", "--remote-debugging-port=0",
                 "--profile", self.profile, "about:blank"],
                stdout=output, stderr=subprocess.STDOUT, env=dict(os.environ, MOZ_HEADLESS="1",
                                                                  **headless_screen(size, scale)))
        self.bidi = None
        try:
            def listening():
                with open(log, encoding="utf-8", errors="replace") as text:
                    found = re.search(r"WebDriver BiDi listening on (ws://\S+)", text.read())
                return found and found.group(1)
            self.bidi = BiDi(wait_for(listening, "Firefox's BiDi port", STARTUP_S) + "/session",
                             STARTUP_S)
            self.bidi.command("session.new", capabilities={})
            self.bidi.command("session.subscribe", events=["log.entryAdded"])
            self.context = self.bidi.command("browsingContext.getTree")["contexts"][0]["context"]
            self.bidi.command("browsingContext.setViewport", context=self.context,
                              viewport={"width": size[0], "height": size[1]})
            self.bidi.socket.settimeout(WAIT_S)
        except BaseException:
            self.quit()
            raise

    def quit(self):
        processes = descendants_of(self.process.pid) + [self.process.pid]
        try:
            if self.bidi:
                self.bidi.command("browser.close")
                self.bidi.close()
                self.process.wait(WAIT_S)
        finally:
            kill_all(processes)
            self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *arguments):
        answer = self.bidi.command(
            "script.callFunction", functionDeclaration="function () {\n" + script + "\n}",
            arguments=[local(argument) for argument in arguments], awaitPromise=True,
            target={"context": self.context})
        if answer["type"] == "exception":
            fail(f"the page's script failed: {answer['exceptionDetails']['text']}")
        return plain(answer["result"])

    def load(self, url):
        self.bidi.command("browsingContext.navigate", context=self.context, url=url,
                          wait="complete")

    def add_start_script(self, source):
        self.bidi.command("script.addPreloadScript",
                          functionDeclaration="() => {\n" + source + "\n}")

    def screenshot_png(self):
        return base64.b64decode(
            self.bidi.command("browsingContext.captureScreenshot", context=self.context)["data"])

    def console(self):
        self.js("return true")  # what the page logged before now has arrived
        return [f"{entry['level']}: {entry['text']}"
                for entry in self.bidi.take_events("log.entryAdded")]

    def accessible_ids(self, role, name):
        found = self.bidi.command(
            "browsingContext.locateNodes", context=self.context,
            locator={"type": "accessibility", "value": {"role": role, "name": name}})
        return [node["value"]["attributes"].get("id") for node in found["nodes"]]

    def perform(self, actions):
        self.bidi.command("input.performActions", context=self.context, actions=actions)
