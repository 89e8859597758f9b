#!/usr/bin/python3
"""Draws the README's picture of the web page: build-web/parasurf.html in
headless Chromium with a gallery example in its address, saved as PNG.

usage: web-screenshot.py PARASURF_HTML OUTPUT_PNG"""
import sys
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import os
import pathlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402

Scene = "#fx=(1%2Bs%2F2*cos(r%2F2))*cos(r)&fy=(1%2Bs%2F2*cos(r%2F2))*sin(r)&fz=s%2F2*sin(r%2F2)&alpha=40&beta=30&s1=-1&s2=1"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page = browser.Browser(browser.TemporaryFolder())
    try:
        page.driver.set_window_size(1320, 720)
        page.open(pathlib.Path(os.path.abspath(sys.argv[1])).as_uri() + Scene, 1)
        page.driver.save_screenshot(sys.argv[2])
    finally:
        page.quit()


main()
