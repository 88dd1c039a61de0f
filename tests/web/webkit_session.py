# SPDX-License-Identifier: MIT
"""WebKitGTK (Debian's webkit2gtk-driver): WebKitWebDriver driving its MiniBrowser in a window on
a private Xvfb, through Selenium. Real input goes through WebKit's own input pipeline as
WebDriver actions (webdriver_input.py), screenshots are WebKit's own, in device pixels, and
GDK_SCALE gives the screen its scale, which the page sees as its device pixel ratio.

What WebKitWebDriver cannot give, it says so (CannotGive): a middle or right button's release
reaches the page as the left one's, so that WebKit holds that button down for the rest of the
session; a touch pointer's actions reach the page as the mouse's. It has no script that runs
before the page's own, and MiniBrowser, whose automation session is private, writes no console
messages out: so the watcher of the page's writes and the console's recorder start once the page
has loaded, and what was logged before then, or by the engine itself, is not seen here."""
import functools
import os
import shutil
import subprocess
import tempfile

from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.webdriver import WebDriver
from selenium.webdriver.webkitgtk.options import Options
from selenium.webdriver.webkitgtk.service import Service

from browser_session import CannotGive, PageBrowser, free_port, selenium_accessible_ids
from checking import WAIT_S, check
from processes import descendants_of, end_process, kill_all
from webdriver_input import WebDriverInput
from x_server import start_xvfb

WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
NO_TOUCH = "WebKitWebDriver gives a touch pointer's actions to the page as the mouse's"

# Keeps what the page logs and every error it does not catch, from when it runs on.
CONSOLE_RECORDER = """
if (!window.logged) {
  window.logged = [];
  for (const level of ["log", "info", "warn", "error", "debug"]) {
    const original = console[level];
    console[level] = (...parts) => {
      window.logged.push(level + ": " + parts.join(" "));
      return original.apply(console, parts);
    };
  }
  addEventListener("error", (event) => window.logged.push("error: " + event.message));
  addEventListener("unhandledrejection", (event) =>
    window.logged.push("error: unhandled " + event.reason));
}
"""


class WebKit(WebDriverInput, PageBrowser):
    engine = "webkit"

    def __init__(self, scale=1, size=(1000, 800), interface_font=None):
        """A window of `size` CSS pixels on a screen of scale `scale`, on a desktop whose
        interface font is `interface_font` ("DejaVu Sans Bold 30", say), as GTK's settings give
        it, where one is named."""
        super().__init__()
        self.start_scripts = [CONSOLE_RECORDER]
        self.settings = tempfile.mkdtemp(prefix="web-test-webkit-")
        if interface_font:
            os.mkdir(os.path.join(self.settings, "gtk-3.0"))
            with open(os.path.join(self.settings, "gtk-3.0", "settings.ini"), "w",
                      encoding="utf-8") as ini:
                ini.write(f"[Settings]\ngtk-font-name={interface_font}\n")
        self.xvfb, display = start_xvfb(
            functools.partial(subprocess.Popen, stderr=subprocess.DEVNULL),
            f"{size[0] * scale + 400}x{size[1] * scale + 400}x24")
        self.service = self.driver = None
        try:
            check(display, "Xvfb did not start")
            # GTK looks for no accessibility bus, and reads the test's own desktop settings.
            environment = dict(os.environ, DISPLAY=display, GDK_BACKEND="x11",
                               GDK_SCALE=str(scale), NO_AT_BRIDGE="1",
                               XDG_CONFIG_HOME=self.settings)
            self.service = Service(WEBKIT_DRIVER, port=free_port(), env=environment)
            self.service.start()
            options = Options()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            self.driver = WebDriver(command_executor=self.service.service_url, options=options)
            self.driver.set_script_timeout(WAIT_S)
            self.driver.set_window_rect(0, 0, *size)
        except BaseException:
            self.quit()
            raise

    def quit(self):
        driver = getattr(self.service, "process", None)  # none where it never started
        processes = descendants_of(driver.pid) + [driver.pid] if driver else []
        try:
            if self.driver:
                self.driver.quit()
        finally:
            kill_all(processes)
            if driver:
                driver.wait()
            end_process(self.xvfb)
            shutil.rmtree(self.settings, ignore_errors=True)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def load(self, url):
        self.driver.get(url)
        for source in self.start_scripts:
            self.js(source)

    def add_start_script(self, source):
        self.start_scripts.append(source)

    def screenshot_png(self):
        return self.driver.get_screenshot_as_png()

    def console(self):
        return self.js("const logged = window.logged || []; window.logged = []; return logged")

    def accessible_ids(self, role, name):
        return selenium_accessible_ids(self.driver, role, name)

    def perform(self, actions):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": actions})

    def pointer_down(self, x, y, button="left", modifiers=()):
        self._left_only(button)
        super().pointer_down(x, y, button, modifiers)

    def click(self, x, y, button="left", modifiers=()):
        self._left_only(button)
        super().click(x, y, button, modifiers)

    @staticmethod
    def _left_only(button):
        if button != "left":
            raise CannotGive("WebKitWebDriver lets a middle or right button go as if it were the"
                             " left one: WebKit holds that button down ever after")

    def tap(self, x, y):
        raise CannotGive(NO_TOUCH)

    def finger_drag(self, start, end, steps=6):
        raise CannotGive(NO_TOUCH)
