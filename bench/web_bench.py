#!/usr/bin/python3
"""The web page's figures in headless Chromium: its size, the time from
opening the file to the first picture, the pass in the page's worker (the
default scene, painter and exact), the frames per second of a drag (the
preview, with WebGL2 and with its painter) and the time from letting go to
the exact picture.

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
# moves, then let go: the frames shown a second while the hand moved
# (previews and exact pictures alike) and the milliseconds from letting go
# to the exact picture.
def Drag(page, url, link):
    page.open(url + link, 1)
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1], seconds = arguments[0];
        const canvas = document.getElementById('view');
        const box = canvas.getBoundingClientRect();
        let x = box.left + 100, y = box.top + 250;
        const event = (type) => canvas.dispatchEvent(new PointerEvent(type,
            {button: 0, buttons: 1, clientX: x, clientY: y, pointerId: 1, bubbles: true}));
        event('pointerdown');
        const startFrames = Number(canvas.dataset.frames), start = performance.now();
        const exact = (frames, released, passes) => {
          if (Number(canvas.dataset.passes) > passes && Passes.running === null && Passes.pending === null &&
              !Preview.waiting()) {
            done([frames, performance.now() - released]);
            return;
          }
          setTimeout(() => exact(frames, released, passes), 1);
        };
        const step = () => {
          if (performance.now() - start > seconds * 1000) {
            const frames = (Number(canvas.dataset.frames) - startFrames) / ((performance.now() - start) / 1000);
            const passes = Number(canvas.dataset.passes) - (Passes.running === null ? 0 : 1);
            const released = performance.now();
            event('pointerup');
            exact(frames, released, passes);
            return;
          }
          x += 1;
          event('pointermove');
          requestAnimationFrame(step);
        };
        requestAnimationFrame(step);""", DragSeconds)


def Median(values):
    return "%.1f (spread %.1f to %.1f)" % (statistics.median(values), min(values), max(values))


# The page with WebGL2 (software GL here) and without it, which previews by
# the painter in its script.
Fills = [("webgl", ["--enable-unsafe-swiftshader", "--use-angle=swiftshader"]),
         ("painter", ["--disable-webgl", "--disable-3d-apis"])]
Grids = [("default grid", DefaultLink), ("320 x 80", DefaultLink + "&grid=320x80")]
DragRuns = 3


def DragFigures(folder, url):
    for fill, arguments in Fills:
        page = browser.Browser(os.path.join(folder, fill), arguments)
        try:
            page.open(url, 0)
            used = page.script("return document.getElementById('view').dataset.preview")
            for grid, link in Grids:
                runs = [Drag(page, url, link) for _ in range(DragRuns)]
                print("drag, %-8s %-12s %s frames per second, exact %s ms after letting go (median of %d)" % (
                    used, grid, Median([r[0] for r in runs]), Median([r[1] for r in runs]), DragRuns))
        finally:
            page.quit()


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
    finally:
        page.quit()
    print("load %.2f %.2f %.2f" % os.getloadavg())
    DragFigures(folder, url)
    print("load %.2f %.2f %.2f" % os.getloadavg())


main()
