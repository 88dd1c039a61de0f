# SPDX-License-Identifier: MIT
"""What every browser test needs: the program's pages served on 127.0.0.1, a browser that opens
and reads them (PageBrowser, whichever its engine), headless Chromium driven through Debian's
chromedriver, screenshots as exact pixels, and real input through the browser's own input
pipeline (for Chromium, the DevTools protocol's Input domain), never events made in the page's
script. Firefox and WebKitGTK give the same interface (firefox_session.py, webkit_session.py;
engines.py opens any of the three). Everything a test starts, it ends, by process id.

Run with Debian's /usr/bin/python3, which has python3-selenium."""
import base64
import itertools
import math
import operator
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

# The helpers every test that drives a real program shares.
sys.path.insert(1, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
from processes import descendants_of, end_process, kill_all  # noqa: E402
from checking import WAIT_S, check, fail, wait_for  # noqa: E402

CHROMIUM = "/usr/lib/chromium/chromium"  # the browser itself, not the /usr/bin wrapper script
CHROMEDRIVER = "/usr/bin/chromedriver"

# A fresh profile, nothing fetched from the network, colours as the page gives them.
CHROMIUM_ARGS = [
    "--headless=new", "--no-sandbox", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
    "--disable-dev-shm-usage", "--disable-extensions", "--no-default-browser-check",
    "--force-color-profile=srgb", "--window-size=1000,800",
]


def check_quiet(browser, why):
    """Nothing logged to the console since the last look."""
    messages = browser.console()
    check(messages == [], f"{why}: the console holds {messages}")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class HttpServer:
    """Python's own http.server, serving one folder on 127.0.0.1 until stopped."""

    def __init__(self, root, port=None):
        self.root = root
        self.port = port or free_port()
        self.process = None

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", str(self.port), "--bind", "127.0.0.1",
             "--directory", self.root], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def listening():
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.2).close()
                return True
            except OSError:
                return False
        wait_for(listening, "the web server")
        return self

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        if self.process:
            end_process(self.process)
        self.process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exception):
        self.stop()


def zoom(factor):
    """Chromium's preference for a page zoom, in its steps of 1.2 (Browser's prefs)."""
    return {"partition": {"default_zoom_level": {"x": math.log(factor) / math.log(1.2)}}}


class CannotGive(Exception):
    """The engine's automation cannot give this kind of input: the test fails unless its table
    excuses the case for the engine, saying why."""


class PageBrowser:
    """A browser with the program's page, whichever its engine: the page opened and read through
    its script, screenshots as the browser shows them, what it logged, and real input through its
    own input pipeline. Each engine gives the methods that raise NotImplementedError here; points
    are in CSS pixels of the viewport, and positive distances go down, towards the user."""

    engine = None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.quit()

    # --- what each engine gives ---

    def quit(self):
        raise NotImplementedError

    def js(self, script, *arguments):
        """Runs a function body with `arguments`; its value, a promise's once it settles."""
        raise NotImplementedError

    def load(self, url):
        raise NotImplementedError

    def add_start_script(self, source):
        """Runs `source` in every page opened from now on, before the page's own script."""
        raise NotImplementedError

    def screenshot_png(self):
        """The viewport as the browser shows it, in device pixels, as a PNG."""
        raise NotImplementedError

    def console(self):
        """Console messages since the last call."""
        raise NotImplementedError

    def accessible_ids(self, role, name):
        """The ids of the elements to which the engine's accessibility gives the role and the
        name, as its automation computes them."""
        raise NotImplementedError

    def pointer_down(self, x, y, button="left", modifiers=()):
        """The mouse moved to the point and a button pressed there, with modifier keys ("Shift",
        "Control", "Alt") held from before the press until after the release."""
        raise NotImplementedError

    def pointer_move(self, x, y):
        """The mouse moved to the point, with the buttons that are down held."""
        raise NotImplementedError

    def pointer_up(self, x, y, button="left"):
        raise NotImplementedError

    def key(self, name, shift=False):
        """A key pressed and let go: ArrowUp, ArrowDown, PageUp, PageDown, Home, End, Tab."""
        raise NotImplementedError

    def wheel_turn(self, x, y, notches, distance=None):
        """One wheel event over the point that counts `notches` notches (a part of one as a fine
        wheel gives it, more than one as a wheel turned fast does), and scrolls `distance`
        notches' worth (as many as it counts, unless said)."""
        raise NotImplementedError

    def trackpad_move(self, x, y, notches):
        """Two fingers moved `notches` notches' worth on a trackpad, in small precise events."""
        raise NotImplementedError

    def tap(self, x, y):
        raise NotImplementedError

    def finger_drag(self, start, end, steps=6):
        """A finger put down at `start`, moved to `end` in steps, and lifted."""
        raise NotImplementedError

    # --- the same in every engine ---

    def click(self, x, y, button="left", modifiers=()):
        self.pointer_down(x, y, button, modifiers)
        self.pointer_up(x, y, button)

    def drag(self, start, end, steps=8, release=True):
        """The left button pressed at `start` and moved to `end` in steps; let go there unless
        `release` is false."""
        self.pointer_down(*start)
        for i in range(1, steps + 1):
            self.pointer_move(start[0] + (end[0] - start[0]) * i / steps,
                              start[1] + (end[1] - start[1]) * i / steps)
        if release:
            self.pointer_up(*end)

    def open_window(self, url):
        """Loads the page and waits until the window is built, focused and painted."""
        self.load(url)
        wait_for(lambda: self.js(
            "return document.getElementById('Form1') !== null && document.activeElement &&"
            " document.activeElement.id === 'VScroll1'"), "the window at " + url)
        self.next_frame()

    def next_frame(self):
        """Returns once the browser has rendered a frame after everything done so far."""
        self.js("return new Promise((done) =>"
                " requestAnimationFrame(() => requestAnimationFrame(() => done(true))));")

    def bar_value(self, bar):
        """The position a scroll bar reports to screen readers."""
        return int(self.js(
            "return document.getElementById(arguments[0]).getAttribute('aria-valuenow')", bar))

    def caption(self, label):
        """The text a label shows."""
        return self.js("return document.getElementById(arguments[0]).textContent", label)

    def focused(self):
        """The id of the element that has the focus."""
        return self.js("return document.activeElement && document.activeElement.id")

    def system_color(self, name):
        """The colour a CSS system colour (WindowText, Highlight) stands for in the page now,
        as it computes it: "rgb(...)" or "rgba(...)"."""
        return self.js("const p = document.createElement('span'); p.style.color = arguments[0];"
                       "document.body.appendChild(p); const c = getComputedStyle(p).color;"
                       "p.remove(); return c", name)

    def rect(self, element_id):
        """An element's box in CSS pixels of the viewport: x, y, width, height."""
        box = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                      "return [r.x, r.y, r.width, r.height];", element_id)
        return tuple(box)

    def screenshot(self):
        """The viewport as the browser shows it, in device pixels."""
        self.next_frame()
        return Picture(self.screenshot_png())


class Browser(PageBrowser):
    """Headless Chromium in a profile of its own. quit() ends chromedriver, Chromium and any
    process they left behind, by id, and removes the profile."""

    def __init__(self, extra_args=(), prefs=None, display=None):
        """Headless, or with a window of its own on the X server `display` (":5", say)."""
        self.profile = tempfile.mkdtemp(prefix="web-test-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        arguments = CHROMIUM_ARGS if not display else [
            argument for argument in CHROMIUM_ARGS if not argument.startswith("--headless")
        ] + ["--ozone-platform=x11", "--window-position=0,0"]
        for argument in arguments + list(extra_args) + [f"--user-data-dir={self.profile}"]:
            options.add_argument(argument)
        if prefs:
            options.add_experimental_option("prefs", prefs)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        environment = dict(os.environ, DISPLAY=display) if display else None
        self.service = Service(executable_path=CHROMEDRIVER, port=free_port(), env=environment)
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.driver_pid = self.service.process.pid
        self.driver.set_script_timeout(WAIT_S)
        self.buttons = {}  # the mouse buttons down, with the modifier keys held with them

    def quit(self):
        processes = descendants_of(self.driver_pid) + [self.driver_pid]
        try:
            self.driver.quit()
        finally:
            kill_all(processes)
            shutil.rmtree(self.profile, ignore_errors=True)

    engine = "chromium"

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def load(self, url):
        self.driver.get(url)

    def add_start_script(self, source):
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def screenshot_png(self):
        data = self.cdp("Page.captureScreenshot", {"format": "png", "fromSurface": True})["data"]
        return base64.b64decode(data)

    def console(self):
        return self.driver.get_log("browser")

    def accessible_ids(self, role, name):
        return selenium_accessible_ids(self.driver, role, name)

    # --- real input, through the browser's input pipeline ---

    BUTTONS = {"left": 1, "right": 2, "middle": 4}  # their bits in `buttons`
    MODIFIERS = {"Alt": 1, "Control": 2, "Shift": 8}  # their bits in `modifiers`

    def mouse(self, kind, x, y, button="left", buttons=0, click_count=1, modifiers=0):
        self.cdp("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": button, "buttons": buttons,
            "clickCount": click_count, "modifiers": modifiers})

    def held(self):
        """The bits of the buttons down, and of the modifier keys held with them."""
        return (sum(self.BUTTONS[button] for button in self.buttons),
                sum(self.MODIFIERS[key] for keys in self.buttons.values() for key in set(keys)))

    def pointer_down(self, x, y, button="left", modifiers=()):
        self.pointer_move(x, y)
        self.buttons[button] = modifiers
        buttons, keys = self.held()
        self.mouse("mousePressed", x, y, button, buttons, modifiers=keys)

    def pointer_move(self, x, y):
        buttons, keys = self.held()
        self.mouse("mouseMoved", x, y, next(iter(self.buttons), "none"), buttons, modifiers=keys)

    def pointer_up(self, x, y, button="left"):
        keys = self.held()[1]
        del self.buttons[button]
        self.mouse("mouseReleased", x, y, button, self.held()[0], modifiers=keys)

    def wheel(self, x, y, delta_y=100):
        """A mouse wheel turned one notch over a point, towards the user for a positive delta_y:
        the event Chromium makes of it counts one notch (its wheelDeltaY is 120 at 100 %), and
        scrolls delta_y pixels."""
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y,
                                              "deltaX": 0, "deltaY": delta_y})

    def trackpad(self, x, y, delta_y):
        """Two fingers moved delta_y CSS pixels on a trackpad over a point, positive towards the
        user: Chromium sends the distance as several small wheel events that count no notch of
        their own."""
        self.cdp("Input.synthesizeScrollGesture", {
            "x": x, "y": y, "yDistance": -delta_y, "gestureSourceType": "mouse"})

    def wheel_turn(self, x, y, notches, distance=None):
        if abs(notches) == 1:
            self.wheel(x, y, 120 * (notches if distance is None else distance))
        elif distance in (None, notches):
            # Chromium's own scroll gesture, fast enough to come as one event: its wheelDeltaY
            # counts its distance, 120 to a notch, as a fine wheel's or a fast-turned wheel's do.
            self.cdp("Input.synthesizeScrollGesture", {
                "x": x, "y": y, "yDistance": -120 * notches, "gestureSourceType": "mouse",
                "speed": 10 ** 8})
        else:
            raise CannotGive("DevTools gives no wheel event of several notches that scrolls a"
                             " distance of its own")

    def trackpad_move(self, x, y, notches):
        self.trackpad(x, y, 120 * notches)

    def touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def finger_drag(self, start, end, steps=6):
        self.touch("touchStart", [start])
        for i in range(1, steps + 1):
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * i / steps,
                                      start[1] + (end[1] - start[1]) * i / steps)])
        self.touch("touchEnd", [])

    KEYS = {"ArrowUp": 38, "ArrowDown": 40, "PageUp": 33, "PageDown": 34, "Home": 36,
            "End": 35, "Tab": 9}

    def key(self, name, shift=False):
        code = self.KEYS[name]
        modifiers = 8 if shift else 0
        event = {"key": name, "code": name, "windowsVirtualKeyCode": code,
                 "nativeVirtualKeyCode": code, "modifiers": modifiers}
        if name == "Tab":
            event["text"] = "\t"
        self.cdp("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
        if name == "Tab":
            self.cdp("Input.dispatchKeyEvent", dict(event, type="char"))
        self.cdp("Input.dispatchKeyEvent", dict(event, type="keyUp"))


def selenium_accessible_ids(driver, role, name):
    """accessible_ids, for a WebDriver that computes an element's role and name (WebDriver's
    computedrole and computedlabel) for any element of the page's body but its scripts, which
    WebKitGTK's refuses."""
    return [element.get_attribute("id") for element in
            driver.find_elements(By.CSS_SELECTOR, "body [id]:not(script)")
            if element.aria_role == role and element.accessible_name == name]


BYTE = 255


def decode_png(data):
    """(width, height, channels, rows) of an 8-bit, non-interlaced PNG, rows as bytes."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    position, chunks = 8, []
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, color_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            check(depth == 8 and interlace == 0, "an unexpected PNG format")
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[color_type]
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        # The two common filters undone by map and accumulate, which loop in C.
        if kind == 1:
            for c in range(channels):
                line[c::channels] = bytes(map(BYTE.__and__, itertools.accumulate(line[c::channels])))
        elif kind == 2:
            line = bytearray(map(BYTE.__and__, map(operator.add, line, previous)))
        elif kind == 3:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - channels] if x >= channels else 0
                b = previous[x]
                c = previous[x - channels] if x >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


class Picture:
    def __init__(self, png):
        self.png = png
        self.width, self.height, self.channels, self.rows = decode_png(png)

    def pixel(self, x, y):
        row = self.rows[y]
        return tuple(row[x * self.channels:x * self.channels + 3])

    def save(self, path):
        with open(path, "wb") as out:
            out.write(self.png)


# Watches, from the start of every page, what a user's input changes: each caption written,
# each value and value text a screen reader is told, and each box painted on the canvas. It only
# looks; all input comes through the browser's input pipeline.
WATCHER = """
window.seen = {captions: [], values: [], valueTexts: [], paints: []};
new MutationObserver((records) => {
  for (const record of records) {
    const target = record.target;
    if (record.type === "childList" && target.classList && target.classList.contains("label"))
      window.seen.captions.push([target.id, target.textContent]);
    else if (record.attributeName === "aria-valuenow")
      window.seen.values.push([target.id, target.getAttribute("aria-valuenow")]);
    else if (record.attributeName === "aria-valuetext")
      window.seen.valueTexts.push([target.id, target.getAttribute("aria-valuetext")]);
  }
}).observe(document, {subtree: true, childList: true, attributes: true,
                      attributeFilter: ["aria-valuenow", "aria-valuetext"]});
const putImageData = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, ...rest) {
  window.seen.paints.push([x, y, image.width, image.height]);
  return putImageData.call(this, image, x, y, ...rest);
};
"""


def watch(browser):
    """Installs the watcher in every page the browser opens from now on."""
    browser.add_start_script(WATCHER)


def take_seen(browser):
    """What the watcher saw since the last call."""
    return browser.js("const s = window.seen; window.seen = {captions: [], values: [],"
                      " valueTexts: [], paints: []}; return s;")
