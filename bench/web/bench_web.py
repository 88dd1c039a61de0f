#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The browser program's speed and size, each with a baseline measured in the same run, in the
same browser: figures and ratios, no pass marks.

- Start-up: navigation to the first frame that shows the picture (the start of the animation
  frame after the first paint of the canvas), against a page that only fills a 792 x 573 canvas
  with black; the folder over http (after its first visit, as an installed app opens) against
  the baseline over http, and the single page from disk against the baseline from disk.
- Start-up in each engine: the single page from disk against the baseline from disk, in
  Chromium, Firefox and WebKitGTK alike, to the first frame that shows anything as each engine's
  paint timing tells it (first-contentful-paint: the picture, which is drawn before the page is
  first shown), since WebKitGTK's automation runs no script before the page's own.
- One change: the script time of a key press (the page's own work, from the key event to the
  end of its handling, the changed disc's box painted) against a plain fill of the disc's box
  in the same page: a canvas fillRect, and pixels filled in memory and put on the canvas.
- Sizes: the single page, and the folder as a server sends it gzip-compressed.

    bench_web.py WEB_BUILD_DIR [RUNS]"""
import gzip
import os
import pathlib
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "web"))
from browser_session import Browser, HttpServer  # noqa: E402
from checking import wait_for  # noqa: E402
from engines import ENGINES, open_browser  # noqa: E402

WEB_BUILD = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 25
BASELINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "black_canvas.html")

# Marks the first paint of any canvas and the start of the frame after it, in every page.
FIRST_FRAME = """
window.firstFrame = null;
for (const name of ["putImageData", "fillRect"]) {
  const original = CanvasRenderingContext2D.prototype[name];
  CanvasRenderingContext2D.prototype[name] = function (...args) {
    const result = original.apply(this, args);
    if (window.drawn === undefined) {
      window.drawn = performance.now();
      requestAnimationFrame(() => { window.firstFrame = performance.now(); });
    }
    return result;
  };
}
"""

def load_times(browser, urls, runs):
    """First-frame times of each page, loaded in turn, so that a machine busier for a while
    weighs on each alike."""
    times = {url: [] for url in urls}
    for run in range(runs + 1):  # the first round, warming up, is left out
        for url in urls:
            browser.driver.get(url)
            time = wait_for(lambda: browser.js("return window.firstFrame"), "a first frame")
            if run:
                times[url].append(time)
    return [times[url] for url in urls]


def startup(runs):
    folder = tempfile.mkdtemp(prefix="web-bench-")
    try:
        shutil.copytree(os.path.join(WEB_BUILD, "web"), os.path.join(folder, "app"))
        shutil.copy(BASELINE, os.path.join(folder, "black.html"))
        with HttpServer(folder) as server, Browser() as browser:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME})
            browser.driver.get(server.url + "app/")  # installs the service worker
            wait_for(lambda: browser.js("return navigator.serviceWorker.controller !== null"),
                     "the service worker")
            page = pathlib.Path(WEB_BUILD, "additive-color-mixing.html").as_uri()
            rows = [
                ("folder over http (installed)",
                 *load_times(browser, [server.url + "app/", server.url + "black.html"], runs)),
                ("single page from disk",
                 *load_times(browser, [page, pathlib.Path(BASELINE).as_uri()], runs)),
            ]
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"start-up to the first frame, medians of {runs} loads:")
    for name, ours, base in rows:
        ours, base = statistics.median(ours), statistics.median(base)
        print(f"  {name:32} {ours:7.1f} ms   black canvas {base:7.1f} ms   ratio {ours / base:.2f}")


def first_paints(browser, urls, runs):
    """First-contentful-paint times of each page, loaded in turn (engine_startup)."""
    times = {url: [] for url in urls}
    for run in range(runs + 1):  # the first round, warming up, is left out
        for url in urls:
            browser.load(url)
            time = wait_for(lambda: browser.js(
                "const p = performance.getEntriesByName('first-contentful-paint');"
                "return p.length ? p[0].startTime : null"), "a first paint")
            if run:
                times[url].append(time)
    return [times[url] for url in urls]


def engine_startup(runs):
    page = pathlib.Path(WEB_BUILD, "additive-color-mixing.html").as_uri()
    print(f"start-up in each engine, the single page from disk to the first paint, medians of"
          f" {runs} loads:")
    for engine in ENGINES:
        with open_browser(engine) as browser:
            ours, base = first_paints(browser, [page, pathlib.Path(BASELINE).as_uri()], runs)
        ours, base = statistics.median(ours), statistics.median(base)
        print(f"  {engine:32} {ours:7.1f} ms   black canvas {base:7.1f} ms   ratio {ours / base:.2f}")


def script_seconds(browser):
    """The page's script time so far, as Chromium counts it (JavaScript and WebAssembly)."""
    metrics = browser.cdp("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "ScriptDuration")


# A plain fill of the red disc's box, in device pixels, `runs` times over, in a task of the page's
# own as a key's handling is: with the canvas's fillRect, or with the box's pixels filled in
# memory and put on the canvas, as the program puts its box.
PLAIN_FILL = """
const [how, runs, done] = arguments;
setTimeout(() => {
const context = document.getElementById("shapes").getContext("2d");
const side = Math.round(400 * devicePixelRatio);
const x = Math.round(216 * devicePixelRatio), y = Math.round(8 * devicePixelRatio);
for (let i = 0; i < runs; ++i) {
  if (how === "fillRect") {
    context.fillStyle = i % 2 ? "#e50000" : "#ff0000";
    context.fillRect(x, y, side, side);
  } else {
    const image = new ImageData(side, side);
    new Uint32Array(image.data.buffer).fill(i % 2 ? 0xff0000e5 : 0xff0000ff);
    context.putImageData(image, x, y);
  }
}
done();
});
"""


def change(runs):
    with Browser() as browser:
        browser.cdp("Performance.enable", {"timeDomain": "threadTicks"})
        browser.open_window(pathlib.Path(WEB_BUILD, "additive-color-mixing.html").as_uri())
        keys = ["ArrowDown", "ArrowUp"]
        for key in keys * 3:  # warming up
            browser.key(key)
        browser.next_frame()
        before = script_seconds(browser)
        for i in range(runs):
            browser.key(keys[i % 2])
            wait_for(lambda: browser.caption("Label1") == ("Red:9" if i % 2 == 0 else "Red:10"),
                     "the key's change")
        ours = (script_seconds(browser) - before) / runs
        baselines = {}
        for how in ["fillRect", "pixels"]:
            browser.driver.execute_async_script(PLAIN_FILL, how, 3)
            before = script_seconds(browser)
            browser.driver.execute_async_script(PLAIN_FILL, how, runs)
            baselines[how] = (script_seconds(browser) - before) / runs
    print(f"one change, script time from the key to the painted box, means of {runs}"
          f":")
    print(f"  key press, handled and painted         {ours * 1e6:8.0f} us")
    print(f"  the box filled with fillRect           {baselines['fillRect'] * 1e6:8.0f} us"
          f"   ratio {ours / baselines['fillRect']:.2f}")
    print(f"  the box's pixels filled and put        {baselines['pixels'] * 1e6:8.0f} us"
          f"   ratio {ours / baselines['pixels']:.2f}")


def sizes():
    single = os.path.getsize(os.path.join(WEB_BUILD, "additive-color-mixing.html"))
    folder = os.path.join(WEB_BUILD, "web")
    files = sorted(os.listdir(folder))
    raw = sum(os.path.getsize(os.path.join(folder, f)) for f in files)
    compressed = {}
    for name in files:
        with open(os.path.join(folder, name), "rb") as data:
            compressed[name] = len(gzip.compress(data.read(), 9, mtime=0))
    print("sizes:")
    print(f"  single page                       {single / 1024:7.1f} KiB   (limit 200 KiB)")
    print(f"  folder, gzip-compressed           {sum(compressed.values()) / 1024:7.1f} KiB"
          f"   (limit 100 KiB; {raw / 1024:.1f} KiB uncompressed)")
    for name in files:
        print(f"    {name:34} {compressed[name] / 1024:7.1f} KiB")


def main():
    sizes()
    startup(RUNS)
    engine_startup(RUNS)
    change(RUNS)


if __name__ == "__main__":
    main()
