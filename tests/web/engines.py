# SPDX-License-Identifier: MIT
"""The three browser engines the browser program is tested in, each opened by its name with the
same interface (browser_session.PageBrowser): Chromium, Firefox ESR and WebKitGTK."""
from browser_session import Browser
from checking import fail
from firefox_session import Firefox
from webkit_session import WebKit

ENGINES = ("chromium", "firefox", "webkit")


def engine_named(name):
    """The engine a test was asked to run in; a name it does not know fails the test."""
    if name not in ENGINES:
        fail(f"no browser engine {name!r}: the engines are {', '.join(ENGINES)}")
    return name


def open_browser(engine, scale=1):
    """A browser of the engine at device pixel ratio `scale`, with a viewport of 1000 x 800 CSS
    pixels (less the bars of WebKitGTK's window)."""
    if engine == "chromium":
        return Browser([f"--force-device-scale-factor={scale}"] if scale != 1 else [])
    if engine == "firefox":
        return Firefox(scale)
    return WebKit(scale)
