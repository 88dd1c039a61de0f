#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Where the program cannot run, the page says so in one sentence and logs nothing: with
JavaScript turned off, without WebAssembly, and when the window itself cannot be built (a form
whose code looks up a control it lacks).

    test_web_without_program.py WEB_BUILD_DIR"""
import os
import pathlib
import sys

from browser_session import Browser, check_quiet
from checking import check, passed, summary, wait_for  # noqa: E402

WEB_BUILD = os.path.abspath(sys.argv[1])
SINGLE_PAGE = pathlib.Path(WEB_BUILD, "additive-color-mixing.html").as_uri()
FAILING_PAGE = pathlib.Path(WEB_BUILD, "tests", "web", "failing-form.html").as_uri()


def shown_text(browser):
    return browser.js("return document.getElementById('window').innerText.trim()")


def check_one_sentence(browser, url, expected, why):
    browser.driver.get(url)
    text = wait_for(lambda: shown_text(browser), "the sentence " + why)
    check(text == expected, f"{why}: the page shows {text!r}, not {expected!r}")
    check(browser.js("return document.getElementById('Form1') === null"),
          why + ": a window was built all the same")
    check_quiet(browser, why)
    passed(why)


def main():
    cases = [
        # (why, Chromium's options, page, the sentence)
        ("without JavaScript", ["--blink-settings=scriptEnabled=false"], SINGLE_PAGE,
         "Additive Color Mixing needs JavaScript, which is turned off in this browser."),
        ("without WebAssembly", ["--js-flags=--jitless"], SINGLE_PAGE,
         "Additive Color Mixing needs WebAssembly, which this browser does not offer or has "
         "turned off."),
        ("a window that cannot be built", [], FAILING_PAGE,
         "Failing Form could not open its window: no control named Label9."),
    ]
    for why, options, url, sentence in cases:
        with Browser(options) as browser:
            browser.console()
            check_one_sentence(browser, url, sentence, why)
    summary()


if __name__ == "__main__":
    main()
