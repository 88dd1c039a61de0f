#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The two forms of the browser program where there is no network. The single page opens from
disk (file://) with the network switched off and asks for nothing; the folder, served once, is
an installable app whose service worker opens it again when the server is gone, and a new
build replaces the old one on the next visit. Neither stores anything but the worker's copy of
the program's own files, asks for nothing after loading, or logs anything to the console.

    test_web_offline.py WEB_BUILD_DIR"""
import os
import pathlib
import shutil
import sys
import tempfile

from browser_session import Browser, HttpServer, check_quiet
from checking import check, passed, summary, wait_for  # noqa: E402

WEB_BUILD = os.path.abspath(sys.argv[1])
SINGLE_PAGE = pathlib.Path(WEB_BUILD, "additive-color-mixing.html").as_uri()
PROGRAM_FILES = ["index.html", "manifest.webmanifest", "icon.svg", "icon-256.png",
                 "service-worker.js"]


def works(browser, why):
    """A key on the focused bar changes its caption: the program runs."""
    before = browser.caption("Label1")
    browser.key("ArrowDown" if before != "Red:0" else "ArrowUp")
    wait_for(lambda: browser.caption("Label1") != before, why + ": a key changing the caption")


def requests(browser):
    return browser.js("return performance.getEntriesByType('resource').map(e => e.name)")


def stored(browser):
    """Everything the page could have stored: cookies, local and session storage, IndexedDB
    databases, and the names of its caches."""
    return browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const databases = indexedDB.databases ? indexedDB.databases() : Promise.resolve([]);
        const caches_ = self.caches ? caches.keys() : Promise.resolve([]);
        Promise.all([databases, caches_]).then(([dbs, keys]) => done({
            cookie: document.cookie, local: localStorage.length, session: sessionStorage.length,
            databases: dbs.map(d => d.name), caches: keys}));""")


def check_single_page():
    why = "the single page from disk, with the network off"
    with Browser() as browser:
        browser.cdp("Network.enable")
        browser.cdp("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        browser.console()
        browser.open_window(SINGLE_PAGE)
        works(browser, why)
        check(requests(browser) == [], f"{why}: it asked for {requests(browser)}")
        everything = stored(browser)
        check(everything == {"cookie": "", "local": 0, "session": 0, "databases": [],
                             "caches": []}, f"{why}: it stored {everything}")
        check_quiet(browser, why)
    passed(why)


def check_installable(browser, why):
    browser.cdp("Page.enable")
    errors = browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"{why}: Chromium would not install it: {errors}")
    manifest = browser.cdp("Page.getAppManifest")
    check(not manifest.get("errors"), f"{why}: the manifest has errors: {manifest.get('errors')}")
    check('"name": "Additive Color Mixing"' in manifest["data"], f"{why}: the manifest's name")


def controlled(browser):
    return browser.js("return navigator.serviceWorker.controller !== null")


def check_folder():
    folder = tempfile.mkdtemp(prefix="web-test-folder-")
    try:
        for name in PROGRAM_FILES:
            shutil.copy(os.path.join(WEB_BUILD, "web", name), folder)
        server = HttpServer(folder).start()
        with Browser() as browser:
            browser.console()
            why = "the folder's first visit"
            browser.open_window(server.url)
            wait_for(lambda: controlled(browser), "the service worker taking the page")
            check_installable(browser, why)
            loaded = requests(browser)
            works(browser, why)
            check(requests(browser) == loaded, f"{why}: it asked for more after loading: "
                                               f"{requests(browser)[len(loaded):]}")
            everything = stored(browser)
            check(everything["cookie"] == "" and everything["local"] == 0 and
                  everything["session"] == 0 and everything["databases"] == [] and
                  len(everything["caches"]) == 1, f"{why}: it stored {everything}")
            first_cache = everything["caches"][0]
            check_quiet(browser, why)
            passed(why + " installs, and stores only the program's own files")

            why = "the installed app with the server gone"
            server.stop()
            browser.open_window(server.url)
            works(browser, why)
            check_quiet(browser, why)
            passed(why)

            why = "a new build on the next visit"
            with open(os.path.join(folder, "index.html"), encoding="utf-8") as page:
                html = page.read()
            with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
                page.write(html.replace("<head>", '<head>\n<meta name="build" content="next">'))
            with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as worker:
                code = worker.read()
            with open(os.path.join(folder, "service-worker.js"), "w", encoding="utf-8") as worker:
                worker.write(code.replace('const CACHE = PREFIX + "',
                                          'const CACHE = PREFIX + "next-'))
            server.start()
            browser.driver.get(server.url)
            wait_for(lambda: browser.js(
                "return document.querySelector('meta[name=build]') !== null"
                " && document.getElementById('Form1') !== null"), "the new build's page")
            wait_for(lambda: [key for key in stored(browser)["caches"]] != [first_cache],
                     "the old build's files going")
            caches = stored(browser)["caches"]
            check(len(caches) == 1 and "next-" in caches[0], f"{why}: the caches are {caches}")
            works(browser, why)
            check_quiet(browser, why)
            passed(why + " replaces the old one")
        server.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    check_single_page()
    check_folder()
    summary()


if __name__ == "__main__":
    main()
