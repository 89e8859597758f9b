#!/usr/bin/env python3
"""Pours the page's parts into one self-contained parasurf.html: the styles,
the scripts, the core (its WebAssembly already inside it) and the program's
data the page shows inline, so the file works from disk as well as from any
static host.

usage: assemble.py PAGE_FOLDER DATA_FOLDER CORE_JS OUTPUT_HTML"""
import base64
import pathlib
import re
import sys


def inline(page, data, core):
    html = (page / "page.html").read_text(encoding="utf-8")

    def part(match):
        kind, name = match.group(1), match.group(2)
        folder = data if kind in ("data", "dataurl") else page
        if kind == "dataurl":
            # An image as an address of its own bytes: the page asks no server for it.
            return "data:image/svg+xml;base64," + base64.b64encode((folder / name).read_bytes()).decode("ascii")
        text = core if name == "core" else (folder / name).read_text(encoding="utf-8")
        if "</script" in text.lower():
            sys.exit("assemble.py: " + name + " holds </script, which would end its element")
        if kind in ("raw", "data"):
            return text
        if kind == "style":
            return "<style>\n" + text + "</style>"
        return '<script id="' + name.replace(".", "-") + '">\n' + text + "</script>"

    # A placeholder: <!-- style:page.css -->, <!-- script:fields.js -->, or
    # <!-- raw:worker.js --> for a text the page reads rather than runs, and
    # <!-- data:controls.md --> for one of the program's data files, and
    # <!-- dataurl:parasurf.svg --> for its icon as a data: address.
    return re.sub(r"<!-- (style|script|raw|data|dataurl):([\w.]+) -->", part, html)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    page, data, core, output = (pathlib.Path(argument) for argument in sys.argv[1:])
    text = inline(page, data, core.read_text(encoding="utf-8"))
    temporary = output.with_suffix(".tmp")
    temporary.write_text(text, encoding="utf-8")
    temporary.replace(output)


main()
