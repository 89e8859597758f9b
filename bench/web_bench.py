#!/usr/bin/python3
"""The web page's figures in headless Chromium: its size, the time from
opening the file to the first picture, the pass in the page's worker (the
default scene, painter and exact) and the frames per second of a drag.

usage: web_bench.py PARASURF_HTML [PASSES]"""
import sys
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import os
import pathlib
import statistics

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402

DefaultLink = "#alpha=30"
DragSeconds = 3


def PassTimes(page, url, passes, exact):
    page.open(url + DefaultLink + ("&hidden=exact" if exact else ""), 1)
    times = []
    for done in range(2, passes + 2):
        page.script("document.getElementById('start').click()")
        page.wait_passes(done)
        times.append(float(page.script("return document.getElementById('view').dataset.passMilliseconds")))
    return statistics.median(times)


# A drag of one pixel each animation frame for a few seconds, as a hand
# moves: the frames the page finished in that time.
def DragFramesPerSecond(page, url):
    page.open(url + DefaultLink, 1)
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1], seconds = arguments[0];
        const canvas = document.getElementById('view');
        const box = canvas.getBoundingClientRect();
        let x = box.left + 100, y = box.top + 250;
        const event = (type) => canvas.dispatchEvent(new PointerEvent(type,
            {button: 0, buttons: 1, clientX: x, clientY: y, pointerId: 1, bubbles: true}));
        event('pointerdown');
        const startPasses = Number(canvas.dataset.passes), start = performance.now();
        const step = () => {
          if (performance.now() - start > seconds * 1000) {
            event('pointerup');
            done((Number(canvas.dataset.passes) - startPasses) / ((performance.now() - start) / 1000));
            return;
          }
          x += 1;
          event('pointermove');
          requestAnimationFrame(step);
        };
        requestAnimationFrame(step);""", DragSeconds)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    html = os.path.abspath(sys.argv[1])
    passes = int(sys.argv[2]) if len(sys.argv) == 3 else 30
    url = pathlib.Path(html).as_uri()
    folder = browser.TemporaryFolder()
    page = browser.Browser(folder)
    try:
        firsts = []
        for _ in range(5):
            page.open(url + DefaultLink, 1)
            firsts.append(float(page.script("return document.getElementById('view').dataset.firstPicture")))
        print("page size                 %d bytes" % os.path.getsize(html))
        print("opening to first picture  %.0f ms (median of 5)" % statistics.median(firsts))
        print("default pass, painter     %.2f ms (median of %d, in the worker)" % (PassTimes(page, url, passes, False), passes))
        print("default pass, exact       %.2f ms (median of %d, in the worker)" % (PassTimes(page, url, passes, True), passes))
        print("drag                      %.1f frames per second (%d s)" % (DragFramesPerSecond(page, url), DragSeconds))
    finally:
        page.quit()


main()
