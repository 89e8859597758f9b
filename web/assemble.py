#!/usr/bin/env python3
"""Pours the page's parts into one self-contained parasurf.html: the styles,
the scripts and the core (its WebAssembly already inside it) inline, so the
file works from disk as well as from any static host.

usage: assemble.py PAGE_FOLDER CORE_JS OUTPUT_HTML"""
import pathlib
import re
import sys


def inline(page, core):
    html = (page / "page.html").read_text(encoding="utf-8")

    def part(match):
        kind, name = match.group(1), match.group(2)
        text = core if name == "core" else (page / name).read_text(encoding="utf-8")
        if "</script" in text.lower():
            sys.exit("assemble.py: " + name + " holds </script, which would end its element")
        if kind == "raw":
            return text
        if kind == "style":
            return "<style>\n" + text + "</style>"
        return '<script id="' + name.replace(".", "-") + '">\n' + text + "</script>"

    # A placeholder: <!-- style:page.css -->, <!-- script:fields.js -->, or
    # <!-- raw:worker.js --> for a text the page reads rather than runs.
    return re.sub(r"<!-- (style|script|raw):([\w.]+) -->", part, html)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    page, core, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    text = inline(page, core.read_text(encoding="utf-8"))
    temporary = output.with_suffix(".tmp")
    temporary.write_text(text, encoding="utf-8")
    temporary.replace(output)


main()
