#!/usr/bin/python3
"""The web page in headless Chromium against the command line: for every
gallery example, the pinned pictures' scenes and random scenes, the canvas's
pixels equal parasurf-cli render's PPM byte for byte, and a message and its
place are the command line's; a link drawn again draws the same; the mouse
and the keys change the fields, Home and undo walk the views, and the help
lists the controls as the desktop's view window does; y to is derived; the
preview of a moving view looks like the exact picture that follows it,
fingers turn and zoom, and fine wheels zoom as far as coarse ones.

usage: web_test.py PARASURF_HTML PARASURF_CLI"""
import sys
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import base64
import json
import os
import pathlib
import re
import shutil
import subprocess
import urllib.parse

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import scenes

CliSeconds = 60


def Fragment(scene, options):
    entries = list(scene.items()) + list(options.items())
    # A scene's list of further surfaces goes in the link as its JSON text.
    text = lambda value: value if isinstance(value, str) else json.dumps(value)
    return "#" + "&".join(urllib.parse.quote(key, safe="") + "=" + urllib.parse.quote(text(value), safe="")
                          for key, value in entries)


def CliOptions(options):
    arguments = []
    if options.get("hidden") == "exact":
        arguments += ["--hidden", "exact"]
    if options.get("skip") == "1":
        arguments += ["--skip-undefined"]
    if "grid" in options:
        arguments += ["--grid", options["grid"]]
    if "antialias" in options:
        arguments += ["--antialias", options["antialias"]]
    if "size" in options:
        arguments += ["--size", options["size"]]
    return arguments


# The command line's picture (RGB bytes) or None, and what it printed.
def CliRender(cli, folder, scene, options):
    sceneFile = os.path.join(folder, "scene.parasurf.json")
    with open(sceneFile, "w", encoding="utf-8") as file:
        # Several surfaces, or the first one's own title or colours, need the second format.
        several = any(key in scene for key in ("surfaces", "surface-title", "front", "back"))
        json.dump(dict({"format": 2 if several else 1}, **scene), file, ensure_ascii=False)
    picture = os.path.join(folder, "picture.ppm")
    if os.path.exists(picture):
        os.remove(picture)
    done = subprocess.run([cli, "render", "-o", picture, "--scene", sceneFile] + CliOptions(options),
                          capture_output=True, text=True, timeout=CliSeconds)
    pixels = None
    if done.returncode == 0:
        data = pathlib.Path(picture).read_bytes()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        pixels = data[header.end():]
    return done.returncode, done.stderr, pixels


def DefaultScene(cli, kept={}):
    if not kept:
        text = subprocess.run([cli, "scene"], capture_output=True, text=True, timeout=CliSeconds, check=True).stdout
        kept.update(json.loads(text))
        kept.pop("format", None)
    return kept


class Checks:
    def __init__(self):
        self.failures = []
        self.counts = {}

    def expect(self, kind, name, good, detail):
        self.counts.setdefault(kind, [0, 0])
        self.counts[kind][0] += 1
        if good:
            self.counts[kind][1] += 1
        else:
            self.failures.append("%s: %s: %s" % (kind, name, detail))


def PixelDifference(ours, theirs):
    if len(ours) != len(theirs):
        return "%d bytes against %d" % (len(ours), len(theirs))
    differing = sum(1 for i in range(0, len(ours), 3) if ours[i:i + 3] != theirs[i:i + 3])
    return "%d pixels differ" % differing


def CheckScene(page, cli, folder, url, checks, name, scene, options):
    code, stderr, expected = CliRender(cli, folder, scene, options)
    # Every key in the link, as the page writes its own address. A window
    # that faults ends the scene before any pass, there as here.
    page.open(url + Fragment(dict(DefaultScene(cli), **scene), options), 0)
    page.wait(lambda: page.passes() >= 1 or page.message() != "", "a pass or a message")
    message = page.message()
    if code == 0:
        pixels = page.pixels()
        checks.expect("pixels", name, pixels == expected, PixelDifference(pixels, expected))
        notes = "\n".join(line[len("parasurf-cli: "):] for line in stderr.splitlines())
        checks.expect("notes", name, message == notes, "page %r, command line %r" % (message, notes))
        return "picture"
    checks.expect("messages", name, message == stderr.rstrip("\n"),
                  "page %r, command line %r" % (message, stderr))
    # The field of the message holds the cursor just before its character,
    # which the place counts from 1 (the texts here are ASCII).
    at = re.search(r"in (\S+) at character (\d+)", stderr)
    if at:
        where = page.script("const e = document.activeElement; return [e.name, e.selectionStart];")
        field = {"x(r,s)=": "fx", "y(r,s)=": "fy", "z(r,s)=": "fz"}.get(at.group(1))
        checks.expect("places", name, where == [field, int(at.group(2)) - 1],
                      "cursor %r for %r" % (where, stderr))
    return "message" if code == 2 else "fault"


# What the view's mouse and keys do to the fields from the defaults, as the
# desktop's view window does it (tests/gui/viewinput_test.cpp).
def InputCases(page):
    canvas = lambda: page.driver.find_element(By.ID, "view")
    chain = lambda: ActionChains(page.driver)

    def drag(dx, dy, shift=False):
        actions = chain().move_to_element(canvas())
        if shift:
            actions = actions.key_down(Keys.SHIFT)
        actions = actions.click_and_hold().move_by_offset(dx, dy).release()
        if shift:
            actions = actions.key_up(Keys.SHIFT)
        actions.perform()

    def key(*keys):
        canvas().click()  # the click alone changes nothing: it moves no pixel
        chain().send_keys(*keys).perform()

    # Chromium's wheel notch is 100 pixels of scrolling, up negative.
    def wheel(pixels):
        chain().scroll_from_origin(ScrollOrigin.from_element(canvas()), 0, pixels).perform()

    def shifted(key):
        canvas().click()
        chain().key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT).perform()

    return [
        ("drag right and down", lambda: drag(50, 20), {"alpha": "12.00", "beta": "32.20"}),
        ("drag left and up", lambda: drag(-100, -30), {"alpha": "66.00", "beta": "14.20"}),
        ("shift+drag moves the light", lambda: drag(50, 20, True),
         {"light-alpha": "78.00", "light-beta": "22.80"}),
        ("arrow left", lambda: key(Keys.ARROW_LEFT), {"alpha": "35.00"}),
        ("arrow down", lambda: key(Keys.ARROW_DOWN), {"beta": "30.00"}),
        ("shift+arrow right", lambda: shifted(Keys.ARROW_RIGHT), {"light-alpha": "65.00"}),
        ("page up", lambda: key(Keys.PAGE_UP), {"dist": "13.64"}),
        ("wheel up zooms in", lambda: wheel(-100), {"x1": "-1.55", "x2": "1.55", "y1": "-1.55", "y2": "1.55"}),
        ("wheel down zooms out", lambda: wheel(200), {"x1": "-2.06", "x2": "2.06", "y1": "-2.06", "y2": "2.06"}),
        ("page down twice", lambda: key(Keys.PAGE_DOWN, Keys.PAGE_DOWN), {"dist": "18.15"}),
    ]


def CheckInput(page, cli, folder, url, checks):
    for name, act, changed in InputCases(page):
        page.open(url, 0)
        before = page.fields()
        act()
        page.wait_passes(1)
        # The last pass is the one on the fields as they read at the end.
        page.wait(lambda: Settled(page), "the passes to end")
        after = page.fields()
        expected = dict(before, **changed)
        checks.expect("view input", name, after == expected, "fields %r, expected %r" % (
            {k: v for k, v in after.items() if before.get(k) != v}, changed))
        scene = {k: v for k, v in after.items() if k != "y2"}
        code, _, picture = CliRender(cli, folder, scene, {})
        checks.expect("view input", name + " draws the fields", code == 0 and page.pixels() == picture,
                      "the picture is not the command line's")


# Home, Ctrl+Z and Ctrl+Shift+Z walk the views as the desktop's view window
# does (tests/gui/viewinput_test.cpp): R L U N arrows, P Page Up, W the
# wheel, D a drag, S Start, E the gallery's torus, H Home, z Ctrl+Z, Z
# Ctrl+Shift+Z. None: the view the torus opened with.
HistoryCases = [
    ("undo an arrow", "Rz", "30 25 15 60 30 -1.7"),
    ("redo it", "RzZ", "25.00 25 15 60 30 -1.7"),
    ("two steps back", "RUzz", "30 25 15 60 30 -1.7"),
    ("a new step forgets the redo", "RzLZ", "35.00 25 15 60 30 -1.7"),
    ("a drag is one step", "RDz", "25.00 25 15 60 30 -1.7"),
    ("a zoom is one step", "WRz", "30 25 15 60 30 -1.55"),
    ("undo a zoom", "Wz", "30 25 15 60 30 -1.7"),
    ("home", "RUPWH", "30 25 15 60 30 -1.7"),
    ("home to the last Start", "RSLH", "25.00 25 15 60 30 -1.7"),
    ("home is a step", "RHz", "25.00 25 15 60 30 -1.7"),
    ("home to the scene opened", "REPLH", None),
    ("up steps over 0", "UUUUU", "30 -5.00 15 60 30 -1.7"),
    ("and back over it", "UUUUUN", "30 5.00 15 60 30 -1.7"),
]


def CheckHistory(page, cli, folder, url, checks):
    canvas = lambda: page.driver.find_element(By.ID, "view")
    chain = lambda: ActionChains(page.driver)
    keys = {"R": Keys.ARROW_RIGHT, "L": Keys.ARROW_LEFT, "U": Keys.ARROW_UP, "N": Keys.ARROW_DOWN,
            "P": Keys.PAGE_UP, "H": Keys.HOME}

    def settle():
        page.wait(lambda: Settled(page), "the passes to end")

    view = lambda fields: " ".join(fields[key] for key in ["alpha", "beta", "dist", "light-alpha", "light-beta",
                                                            "x1"])
    for name, steps, texts in HistoryCases:
        page.open(url, 0)
        canvas().click()
        for step in steps:
            if step in keys:
                chain().send_keys(keys[step]).perform()
            elif step in "zZ":
                actions = chain().key_down(Keys.CONTROL)
                if step == "Z":
                    actions = actions.key_down(Keys.SHIFT).send_keys("z").key_up(Keys.SHIFT)
                else:
                    actions = actions.send_keys("z")
                actions.key_up(Keys.CONTROL).perform()
            elif step == "W":
                chain().scroll_from_origin(ScrollOrigin.from_element(canvas()), 0, -100).perform()
            elif step == "D":
                chain().move_to_element(canvas()).click_and_hold().move_by_offset(20, 20) \
                    .move_by_offset(30, -20).release().perform()
            elif step == "S":
                page.driver.find_element(By.ID, "start").click()
                canvas().click()
            elif step == "E":
                page.script("const menu = document.getElementById('examples'); menu.value = 'torus';"
                            "menu.dispatchEvent(new Event('change'));")
                settle()
                opened = view(page.fields())
                canvas().click()
            settle()
        fields = page.fields()
        got, expected = view(fields), texts or opened
        checks.expect("history", name, got == expected, "fields %r, expected %r" % (got, expected))
        if page.passes() > 0:
            code, _, picture = CliRender(cli, folder, {k: v for k, v in fields.items() if k != "y2"}, {})
            checks.expect("history", name + " draws the fields", code == 0 and page.pixels() == picture,
                          "the picture is not the command line's")
    # Nothing to undo draws nothing.
    page.open(url, 0)
    canvas().click()
    chain().key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
    checks.expect("history", "nothing to undo", page.passes() == 0 and page.fields()["alpha"] == "30",
                  "passes %d" % page.passes())


# The help panel lists the rows of the desktop's table the page has (all but
# its right-click menu), opened by the Help button and by F1 from anywhere.
def CheckHelp(page, url, checks):
    table = (pathlib.Path(__file__).resolve().parents[2] / "data" / "controls.md").read_text(encoding="utf-8")
    expected = []
    for line in table.splitlines()[2:]:
        cells = [cell.strip() for cell in line.split("|")[1:-1]]
        if len(cells) == 3 and cells[0] != "Menu" and cells[1] != "Right-click":
            expected.append(cells)
    shown = lambda: page.script("return document.getElementById('help').open")
    rows = lambda: page.script("return [...document.querySelectorAll('#help-controls tbody tr')]"
                               ".map((row) => [...row.cells].map((cell) => cell.textContent))")
    for name, ask in [("the Help button", lambda: page.driver.find_element(By.ID, "help-button").click()),
                      ("F1 in a field", lambda: page.driver.find_element(By.NAME, "fz").send_keys(Keys.F1)),
                      ("F1 in the picture", lambda: (page.driver.find_element(By.ID, "view").click(),
                                                     ActionChains(page.driver).send_keys(Keys.F1).perform()))]:
        page.open(url, 0)
        checks.expect("help", name + " starts closed", not shown(), "it is open")
        ask()
        checks.expect("help", name + " opens it", shown(), "it is closed")
        checks.expect("help", name + " lists the table", rows() == expected, "rows %r" % rows())
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        page.wait(lambda: not shown(), "Esc to close the help")
    CheckHelpFormulas(page, url, checks)
    checks.expect("help", "the table has Home, undo and F1's own rows",
                  any(row[1] == "Home" for row in expected) and any("Ctrl+Z" in row[1] for row in expected),
                  "rows %r" % expected)


# The help panel shows the formula language from the one file the desktop's
# help and the README show: its heading, every row of its table (head first,
# backticks gone, their text as code) and its closing words.
def CheckHelpFormulas(page, url, checks):
    text = (pathlib.Path(__file__).resolve().parents[2] / "data" / "formulas.md").read_text(encoding="utf-8")
    lines = text.splitlines()
    rows = [[cell.strip().replace("`", "") for cell in line.split("|")[1:-1]]
            for line in lines if line.startswith("|") and not line.startswith("| ---")]
    heading = next(line[3:] for line in lines if line.startswith("## "))
    page.open(url, 0)
    page.driver.find_element(By.ID, "help-button").click()
    shown = page.script("const part = document.getElementById('help-formulas');"
                        "return {heading: part.querySelector('h3').textContent,"
                        " rows: [...part.querySelectorAll('tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),"
                        " code: [...part.querySelectorAll('code')].map((code) => code.textContent),"
                        " text: part.innerText,"
                        " seen: part.getBoundingClientRect().height > 0}")
    checks.expect("help", "the formula language has its heading", shown["heading"] == heading,
                  "heading %r" % shown["heading"])
    checks.expect("help", "the formula language lists its table", shown["rows"] == rows and len(rows) > 8,
                  "rows %r" % shown["rows"])
    checks.expect("help", "the formulas' examples are code", "2^3^2" in shown["code"] and "sin(r)" in shown["code"],
                  "code %r" % shown["code"])
    checks.expect("help", "the formula language is on show with its closing words",
                  shown["seen"] and "255 cells" in shown["text"] and "The error box names the field" in shown["text"],
                  "text %r" % shown["text"][-300:])


# y to is derived and read-only, as the desktop's greyed field: typing into
# it changes nothing, and a window typed and started with Enter derives it,
# so the link and the saved scene draw what was drawn.
def CheckDerivedY2(page, cli, folder, url, checks):
    page.open(url, 0)
    y2 = page.driver.find_element(By.NAME, "y2")
    before = y2.get_attribute("value")
    page.script("document.querySelector('#fields input[name=\"y2\"]').focus()")
    ActionChains(page.driver).send_keys("9").perform()
    checks.expect("y to", "typing into y to changes nothing",
                  y2.get_attribute("value") == before and y2.get_attribute("readonly") is not None,
                  "y to reads %r" % y2.get_attribute("value"))
    x1 = page.driver.find_element(By.NAME, "x1")
    x1.clear()
    x1.send_keys("-3", Keys.ENTER)
    page.wait_passes(1)
    fields, pixels = page.fields(), page.pixels()
    checks.expect("y to", "Enter in x from derives y to", fields["y2"] == "3.00",
                  "y to reads %r" % fields["y2"])
    code, _, picture = CliRender(cli, folder, {k: v for k, v in fields.items() if k != "y2"}, {})
    checks.expect("y to", "what is drawn is the scene's picture", code == 0 and pixels == picture,
                  "the picture is not the command line's")
    page.open(page.driver.current_url, 1)
    checks.expect("y to", "the link draws what was drawn", page.fields() == fields and page.pixels() == pixels,
                  "fields %r" % page.fields())


def CheckSharedLink(page, url, checks):
    # Start on typed fields writes the address; that address drawn afresh
    # draws the same fields and pixels.
    page.open(url, 0)
    page.script("""
        const set = (name, text) => { document.querySelector('#fields input[name="' + name + '"]').value = text; };
        set('fz', 's*sin(r/2)+r/9'); set('alpha', '123.45'); set('x1', '-2.5');
        // Leaving x = from derives y to, as on the desktop.
        document.querySelector('#fields input[name="x1"]').dispatchEvent(new Event('change'));""")
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(1)
    link, fields, pixels = page.driver.current_url, page.fields(), page.pixels()
    page.open(link, 1)
    checks.expect("shared link", "fields", page.fields() == fields, "%r against %r" % (page.fields(), fields))
    checks.expect("shared link", "pixels", page.pixels() == pixels, "the picture differs")


# The text Save scene writes, or None.
def SavedScene(page):
    return page.script("""
        let text = null;
        const kept = Scenes.download;
        Scenes.download = (blob) => blob.text().then((t) => { text = t; });
        document.getElementById('save').click();
        Scenes.download = kept;
        return new Promise((resolve) => setTimeout(() => resolve(text), 200));""")


# The gallery draws its example; Esc stops a long pass (the picture shown
# stays) and the next Start draws; a scene file chosen or dropped is drawn;
# Save scene writes the scene file the command line writes, Save picture a
# PNG of the canvas's pixels.
def CheckControls(page, cli, folder, url, checks):
    page.open(url, 0)
    page.script("const menu = document.getElementById('examples'); menu.value = 'torus';"
                "menu.dispatchEvent(new Event('change'));")
    page.wait_passes(1)
    torus = json.loads(subprocess.run([cli, "scene", "--example", "torus"], capture_output=True, text=True,
                                      timeout=CliSeconds, check=True).stdout)
    fields = page.fields()
    checks.expect("controls", "gallery fills the fields",
                  all(fields[key] == value for key, value in torus.items() if key not in ("format", "title")),
                  "fields %r" % fields)
    _, _, picture = CliRender(cli, folder, {k: v for k, v in torus.items() if k != "format"}, {})
    checks.expect("controls", "gallery draws its example", page.pixels() == picture, "the picture differs")

    shown = page.pixels()
    page.script("document.getElementById('grid-r').value = 1000; document.getElementById('grid-s').value = 1000;"
                "document.getElementById('start').click();")
    page.wait(lambda: page.script("return document.getElementById('progress').textContent !== ''"),
              "the progress of a long pass")
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
    page.wait(lambda: page.message() == "Stopped.", "the pass to stop")
    checks.expect("controls", "Esc keeps the picture", page.pixels() == shown and page.passes() == 1,
                  "passes %d" % page.passes())
    page.script("document.getElementById('grid-r').value = 80; document.getElementById('grid-s').value = 20;"
                "document.getElementById('start').click();")
    page.wait_passes(2)
    checks.expect("controls", "Start after Esc draws", page.pixels() == picture, "the picture differs")

    sceneFile = os.path.join(folder, "chosen.parasurf.json")
    with open(sceneFile, "w", encoding="utf-8") as file:
        json.dump({"format": 1, "fz": "r*s/3", "alpha": "77"}, file)
    page.driver.find_element(By.ID, "open-file").send_keys(sceneFile)
    page.wait_passes(3)
    fields = page.fields()
    checks.expect("controls", "a chosen scene file is drawn", fields["fz"] == "r*s/3" and fields["alpha"] == "77"
                  and fields["fx"] == DefaultScene(cli)["fx"], "fields %r" % fields)
    page.script("""
        const data = new DataTransfer();
        data.items.add(new File(['{"format": 1, "fz": "r*s/5"}'], 'dropped.parasurf.json'));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));""")
    page.wait_passes(4)
    checks.expect("controls", "a scene file dropped on the page is drawn", page.fields()["fz"] == "r*s/5",
                  "fields %r" % page.fields())
    # The PNG saved holds the canvas's own pixels.
    same = page.script("""
        const kept = Scenes.download, canvas = document.getElementById('view');
        return new Promise((resolve) => {
          Scenes.download = async (blob) => {
            Scenes.download = kept;
            const image = await createImageBitmap(blob);
            const copy = new OffscreenCanvas(image.width, image.height).getContext('2d');
            copy.drawImage(image, 0, 0);
            const read = (context) => context.getImageData(0, 0, canvas.width, canvas.height).data;
            const ours = read(canvas.getContext('2d')), theirs = read(copy);
            resolve(blob.type === 'image/png' && image.width === canvas.width &&
                    ours.every((value, i) => value === theirs[i]));
          };
          document.getElementById('save-png').click();
        });""")
    checks.expect("controls", "Save picture writes the canvas's pixels as PNG", same is True, "it does not")
    saved = SavedScene(page)
    # What a scene file leaves out is the default, on the page as here.
    with open(sceneFile, "w", encoding="utf-8") as file:
        json.dump({"format": 1, "fz": "r*s/5"}, file)
    expected = subprocess.run([cli, "scene", "--scene", sceneFile],
                              capture_output=True, text=True, timeout=CliSeconds)
    checks.expect("controls", "Save scene writes the command line's scene file",
                  expected.returncode == 0 and saved == expected.stdout,
                  "page %r, command line %r" % (saved, expected.stdout + expected.stderr))


# A scene of two surfaces: opened from a file, the page draws the command
# line's pixels and lists the second surface under the fields; its link
# draws the same afresh; a surface added in the list is drawn and saved as
# the command line draws the saved file, and removing it draws the first
# alone again.
def CheckSurfaces(page, cli, folder, url, checks):
    surfacesScript = "return Surfaces.list.map((s) => ({...s}))"
    scene = {"format": 2, "fx": "r", "fy": "s", "fz": "r*r-s*s", "r1": "-1", "r2": "1", "s1": "-1", "s2": "1",
             "beta": "35", "dist": "8", "colour": "height", "surface-title": "saddle", "back": "#102030",
             "surfaces": [{"title": "plane", "fx": "r", "fy": "s", "fz": "0.1*r", "r1": "-1", "r2": "1",
                           "s1": "-1", "s2": "1", "front": "#c82828"}]}
    sceneFile = os.path.join(folder, "two.parasurf.json")
    with open(sceneFile, "w", encoding="utf-8") as file:
        json.dump(scene, file)

    def cliPixels(path, options=()):
        picture = os.path.join(folder, "surfaces.ppm")
        done = subprocess.run([cli, "render", "-o", picture, "--scene", path] + list(options),
                              capture_output=True, text=True, timeout=CliSeconds)
        if done.returncode != 0:
            return done.stderr
        data = pathlib.Path(picture).read_bytes()
        return data[re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data).end():]

    expected = cliPixels(sceneFile)
    page.open(url, 0)
    page.driver.find_element(By.ID, "open-file").send_keys(sceneFile)
    page.wait_passes(1)
    checks.expect("surfaces", "two surfaces drawn as the command line", page.pixels() == expected,
                  "the picture differs; the page says %r" % page.message())
    listed = page.script(surfacesScript)
    checks.expect("surfaces", "the second surface listed",
                  len(listed) == 1 and listed[0]["title"] == "plane" and listed[0]["fz"] == "0.1*r"
                  and listed[0]["front"] == "#c82828" and page.script(
                      "return document.getElementById('surface-0-fz').value") == "0.1*r", "list %r" % listed)
    link, fields = page.driver.current_url, page.fields()
    page.open(link, 1)
    checks.expect("surfaces", "the link draws both again",
                  page.fields() == fields and page.script(surfacesScript) == listed and page.pixels() == expected,
                  "link %r lists %r" % (link, page.script(surfacesScript)))

    # A third surface added and typed into, drawn by Start.
    page.driver.find_element(By.ID, "add-surface").click()
    third = page.driver.find_element(By.ID, "surface-1-fz")
    third.clear()
    third.send_keys("0.5-0.2*s")
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(2)
    drawn = page.pixels()
    saved = page.script("""
        let text = null;
        const kept = Scenes.download;
        Scenes.download = (blob) => blob.text().then((t) => { text = t; });
        document.getElementById('save').click();
        Scenes.download = kept;
        return new Promise((resolve) => setTimeout(() => resolve(text), 200));""")
    savedFile = os.path.join(folder, "three.parasurf.json")
    with open(savedFile, "w", encoding="utf-8") as file:
        file.write(saved or "")
    savedScene = json.loads(saved or "{}")
    checks.expect("surfaces", "Save scene keeps all three",
                  [each.get("fz") for each in savedScene.get("surfaces", [])] == ["0.1*r", "0.5-0.2*s"]
                  and savedScene.get("surface-title") == "saddle" and savedScene.get("back") == "#102030",
                  "saved %r" % saved)
    checks.expect("surfaces", "an added surface drawn as the command line draws the saved scene",
                  drawn == cliPixels(savedFile) and drawn != expected, "the picture differs")
    # Moving the third up and removing the plane leaves the third alone
    # beside the first.
    page.driver.find_element(By.CSS_SELECTOR, "#surface-list fieldset[data-index='1'] button[name=up]").click()
    page.wait_passes(3)
    page.driver.find_element(By.CSS_SELECTOR, "#surface-list fieldset[data-index='1'] button[name=remove]").click()
    page.wait_passes(4)
    listed = page.script(surfacesScript)
    del savedScene["surfaces"][0]
    with open(savedFile, "w", encoding="utf-8") as file:
        json.dump(savedScene, file)
    checks.expect("surfaces", "moved and removed as the list shows",
                  [each["fz"] for each in listed] == ["0.5-0.2*s"] and page.pixels() == cliPixels(savedFile),
                  "list %r" % listed)
    # A message of a listed surface is the command line's, and its field
    # takes the focus with the cursor at the character.
    bad = page.driver.find_element(By.ID, "surface-0-fz")
    bad.clear()
    bad.send_keys("r+*s")
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(5)
    savedScene["surfaces"][0]["fz"] = "r+*s"
    with open(savedFile, "w", encoding="utf-8") as file:
        json.dump(savedScene, file)
    stderr = cliPixels(savedFile)
    where = page.script("const e = document.activeElement; return [e.id, e.selectionStart];")
    at = re.search(r"at character (\d+)", page.message())
    checks.expect("surfaces", "a listed surface's message and its field",
                  isinstance(stderr, str) and page.message() == stderr.rstrip("\n")
                  and "surface 2" in stderr and at is not None and where == ["surface-0-fz", int(at.group(1)) - 1],
                  "page %r at %r, command line %r" % (page.message(), where, stderr))


# A pass whose picture the worker's memory cannot hold says so under the
# picture, which stays as it was, and the next pass draws as before. The
# request is made too large on its way to the worker, past what the
# WebAssembly memory may grow to, so no real memory is taken.
def CheckOutOfMemory(page, url, checks):
    page.open(url, 0)
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(1)
    shown = page.pixels()
    page.script("""
        const worker = Passes.worker, post = worker.postMessage.bind(worker);
        worker.postMessage = (message) => {
          worker.postMessage = post;
          post({...message, request: {...message.request, width: 30000, height: 30000}});
        };
        document.getElementById('start').click();""")
    page.wait_passes(2)
    message = page.message()
    checks.expect("memory", "a message, not a dead page", message.startswith("Not enough memory"),
                  "the page says %r" % message)
    checks.expect("memory", "the picture stays", page.pixels() == shown, "the picture differs")
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(3)
    checks.expect("memory", "the next pass draws", page.pixels() == shown and page.message() == "",
                  "the page says %r" % page.message())


# No pass running or asked for, and no preview waiting for its exact pass.
def Settled(page):
    return page.script("return Passes.running === null && Passes.pending === null && !Preview.waiting()")


# The share of pixels whose red, green and blue each lie within `distance`
# of the other picture's.
def CloseShare(ours, theirs, distance):
    if len(ours) != len(theirs) or not ours:
        return 0.0
    close = sum(1 for i in range(0, len(ours), 3)
                if all(abs(ours[i + k] - theirs[i + k]) <= distance for k in range(3)))
    return close / (len(ours) // 3)


# The preview of each gallery example turned by 10 degrees looks like the
# exact pass at the same view: at least 95 % of its pixels within a small
# colour distance, where WebGL2 fills it and where the browser has none.
PreviewFills = [("webgl", ["--enable-unsafe-swiftshader", "--use-angle=swiftshader"]),
                ("painter", ["--disable-webgl", "--disable-3d-apis"])]
PreviewCloseShare = 0.95
PreviewColourDistance = 24


def CheckPreview(cli, folder, url, checks):
    gallery = scenes.GalleryScenes(cli)
    for fill, arguments in PreviewFills:
        profile = os.path.join(folder, "preview-" + fill)
        os.makedirs(profile, exist_ok=True)
        page = browser.Browser(profile, arguments)
        try:
            page.open(url, 0)
            used = page.script("return document.getElementById('view').dataset.preview")
            checks.expect("preview", fill + " fills the preview", used == fill, "filled by %r" % used)
            for name, scene, _ in gallery:
                page.open(url + Fragment(dict(DefaultScene(cli), **scene), {}), 1)
                drawn = page.script("""
                    if (Preview.quads === null) return false;
                    Fields.set('alpha', String(Number(Fields.get('alpha')) + 10));
                    Preview.draw();
                    return true;""")
                if not drawn:
                    checks.expect("preview", fill + " " + name, False, "no quads kept: %r" % page.message())
                    continue
                preview = page.pixels()
                page.script("Passes.run()")
                page.wait_passes(2)
                exact = page.pixels()
                share = CloseShare(preview, exact, PreviewColourDistance)
                checks.expect("preview", fill + " " + name, share >= PreviewCloseShare,
                              "%.1f %% of the pixels close" % (share * 100))
                frames = page.script("return document.getElementById('view').dataset.frames")
                checks.expect("preview", fill + " " + name + " counts its frames", frames == "3",
                              "data-frames %r after a pass, a preview and a pass" % frames)
        finally:
            page.quit()


# A drag shows previews while the hand moves and the command line's picture
# once it lets go.
def CheckExactAfterPreview(page, cli, folder, url, checks):
    page.open(url + Fragment(DefaultScene(cli), {}), 1)
    page.script("window.previews = 0; const draw = Preview.draw; Preview.draw = () => { ++previews; draw(); };")
    canvas = page.driver.find_element(By.ID, "view")
    actions = ActionChains(page.driver).move_to_element(canvas).click_and_hold()
    for _ in range(4):
        actions = actions.move_by_offset(15, 5)
    actions.release().perform()
    page.wait(lambda: Settled(page), "the passes to end")
    previews = page.script("return previews")
    checks.expect("preview", "a drag shows previews", previews > 0, "no preview drawn")
    fields = page.fields()
    code, _, picture = CliRender(cli, folder, {k: v for k, v in fields.items() if k != "y2"}, {})
    checks.expect("preview", "the exact picture after a drag", code == 0 and page.pixels() == picture,
                  "the picture is not the command line's")


# Wheel events of any size zoom in proportion to their sum: a notch of -100
# as 25 events of -4 and 100 of -1.
WheelCases = [
    ("one notch", 1, -100, "-1.55"),
    ("25 small events", 25, -4, "-1.55"),
    ("100 fine events", 100, -1, "-1.55"),
    ("100 fine events out", 100, 1, "-1.87"),
    ("a line-wise notch", 1, -3, "-1.55", 1),
]


def CheckWheel(page, url, checks):
    for name, events, delta, x1, *mode in WheelCases:
        page.open(url, 0)
        page.script("""
            const canvas = document.getElementById('view'), box = canvas.getBoundingClientRect();
            for (let i = 0; i < arguments[0]; ++i)
              canvas.dispatchEvent(new WheelEvent('wheel', {deltaY: arguments[1], deltaMode: arguments[2],
                clientX: box.left + 250, clientY: box.top + 250, bubbles: true, cancelable: true}));""",
                    events, delta, mode[0] if mode else 0)
        page.wait(lambda: Settled(page), "the passes to end")
        got = page.fields()["x1"]
        checks.expect("wheel", name, got == x1, "x from %r, expected %r" % (got, x1))


# Fingers through the DevTools protocol's touch events on a 400 x 800 touch
# screen: one turns, two spread zoom about their centre, two moving together
# drag the light.
def CheckTouch(page, url, checks):
    cdp = page.driver.execute_cdp_cmd
    cdp("Emulation.setDeviceMetricsOverride", {"width": 400, "height": 800, "deviceScaleFactor": 1, "mobile": True})
    cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    try:
        for case in range(len(TouchCases(500))):
            page.open(url, 0)
            # The protocol's points are the visual viewport's, which a page
            # wider than the screen moves over the layout's.
            box = page.script("""
                const canvas = document.getElementById('view'), seen = window.visualViewport;
                canvas.scrollIntoView({block: 'start', inline: 'start'});
                const box = canvas.getBoundingClientRect();
                return [(box.left + canvas.clientLeft - seen.offsetLeft) * seen.scale,
                        (box.top + canvas.clientTop - seen.offsetTop) * seen.scale,
                        canvas.clientWidth / 500 * seen.scale, canvas.width];""")
            at = lambda x, y: {"x": box[0] + x * box[2], "y": box[1] + y * box[2]}
            name, touches, expected = TouchCases(box[3])[case]
            for kind, points in touches:
                cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
                    dict(at(x, y), id=i) for i, (x, y) in enumerate(points)]})
            page.wait(lambda: Settled(page), "the passes to end")
            fields = page.fields()
            for key, value, within in expected:
                got = float(fields[key])
                checks.expect("touch", name + " " + key, abs(got - value) <= within,
                              "%s is %s, expected %s" % (key, fields[key], value))
    finally:
        cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        cdp("Emulation.clearDeviceMetricsOverride", {})


# (name, [(event, [(x, y) of each finger])], [(field, value, within)]); the
# fingers' places are those on a picture 500 pixels a side, wherever the
# screen's picture is smaller, so a drag turns by whole pixels of its own
# within one either way.
def TouchCases(side):
    # 50 of the 500 pixels are this many degrees of the screen's picture.
    turned = 18 * side / 500
    turn = [("touchStart", [(100, 200)])] + [("touchMove", [(100 + 10 * k, 200)]) for k in range(1, 6)] + \
        [("touchEnd", [])]
    # Spread from 40 to 80 pixels apart about (100, 100), a fifth of the way
    # across and down: the window halves about the point (-1.02, 1.02).
    pinch = [("touchStart", [(80, 100)]), ("touchStart", [(80, 100), (120, 100)])] + \
        [("touchMove", [(80 - 5 * k, 100), (120 + 5 * k, 100)]) for k in range(1, 5)] + \
        [("touchEnd", [(60, 100)]), ("touchEnd", [])]
    light = [("touchStart", [(80, 100)]), ("touchStart", [(80, 100), (120, 100)])] + \
        [("touchMove", [(80 + 10 * k, 100), (120 + 10 * k, 100)]) for k in range(1, 6)] + [("touchEnd", [])]
    return [
        # A drag right turns as the mouse's drag, 0.36 degrees a pixel.
        ("one finger turns", turn, [("alpha", 30 - turned, 0.4), ("beta", 25, 0), ("x1", -1.7, 0)]),
        ("a pinch zooms", pinch, [("x1", -1.36, 0.02), ("x2", 0.34, 0.02), ("y1", -0.34, 0.02),
                                  ("alpha", 30, 0), ("light-alpha", 60, 0)]),
        ("two fingers drag the light", light, [("light-alpha", 60 + turned, 0.4), ("alpha", 30, 0),
                                               ("x1", -1.7, 0.001)]),
    ]


# A phone's screen, as Chromium's device emulation gives it; None: the
# browser's own window again.
def Screen(page, size):
    if size is None:
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    else:
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": True})


def Settle(page):
    page.wait(lambda: not page.script("return Passes.running !== null || Passes.pending !== null"),
              "the passes to end")


# The controls seen on the page that stick out of the viewport sideways,
# and how far the page scrolls sideways.
def OutOfSight(page):
    return page.script("""
        const width = document.documentElement.clientWidth, out = [];
        for (const e of document.querySelectorAll('input, select, button, label, canvas, #message')) {
          const box = e.getBoundingClientRect();
          if (box.width > 0 && (box.left < 0 || box.right > width))
            out.push((e.id || e.name || e.textContent.trim()) + ' ' + box.left + '..' + box.right);
        }
        return {out, scroll: document.documentElement.scrollWidth - width};""")


# At a phone's width the picture comes first at the size that fits, every
# control within the width and nothing to scroll sideways; what is drawn is
# the command line's picture at that size; the Help button is in sight.
def CheckPhoneLayout(page, cli, folder, url, checks):
    for width, height in [(360, 740), (400, 800)]:
        name = "%dx%d" % (width, height)
        Screen(page, (width, height))
        try:
            page.open(url, 0)
            page.driver.find_element(By.ID, "start").click()
            page.wait_passes(1)
            sight = OutOfSight(page)
            checks.expect("phone", name + ": every control within the width", sight["out"] == [] and
                          sight["scroll"] <= 0, "%r" % sight)
            box = page.script("""
                const canvas = document.getElementById('view'), fz = document.querySelector('[name=fz]');
                const help = document.getElementById('help-button').getBoundingClientRect();
                const seen = canvas.getBoundingClientRect();
                return {side: canvas.width, tall: canvas.height, shown: canvas.clientWidth,
                        room: document.documentElement.clientWidth, top: seen.top + scrollY,
                        inSight: seen.top >= 0 && seen.bottom <= innerHeight,
                        fields: fz.getBoundingClientRect().top + scrollY, help: help.bottom > 0 && help.width > 0};""")
            checks.expect("phone", name + ": the picture fits the width, pixel for pixel",
                          box["side"] == box["tall"] == box["shown"] and width - 40 < box["side"] <= width - 16,
                          "%r" % box)
            checks.expect("phone", name + ": the picture comes first, the fields under it",
                          box["top"] < 40 and box["fields"] > box["top"] + box["side"], "%r" % box)
            checks.expect("phone", name + ": Start under the fields brings the picture into sight",
                          box["inSight"], "%r" % box)
            checks.expect("phone", name + ": the Help button is there", box["help"], "%r" % box)
            page.driver.find_element(By.ID, "help-button").click()
            panel = page.script("const help = document.getElementById('help'), box = help.getBoundingClientRect();"
                                "return [box.left, box.right, document.documentElement.clientWidth, help.scrollTop]")
            checks.expect("phone", name + ": the help within the width, open at its heading",
                          0 <= panel[0] < panel[1] <= panel[2] and panel[3] == 0, "%r" % panel)
            ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
            side = "%dx%d" % (box["side"], box["side"])
            code, _, picture = CliRender(cli, folder, DefaultScene(cli), {"size": side})
            checks.expect("phone", name + ": the command line's picture at " + side,
                          code == 0 and page.pixels() == picture, "the picture is not the command line's")
        finally:
            Screen(page, None)
    # The desktop's width keeps the picture's own size; a screen turned
    # narrower draws the picture again at the size that now fits.
    page.open(url, 0)
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(1)
    checks.expect("phone", "a wide window keeps 500 pixels",
                  page.script("return document.getElementById('view').width") == 500, "it does not")
    Screen(page, (400, 800))
    try:
        page.wait_passes(2)
        Settle(page)
        side = page.script("return document.getElementById('view').width")
        code, _, picture = CliRender(cli, folder, DefaultScene(cli), {"size": "%dx%d" % (side, side)})
        checks.expect("phone", "a narrower screen draws again at %d" % side,
                      side < 400 and code == 0 and page.pixels() == picture, "side %d" % side)
    finally:
        Screen(page, None)


# A message of a field shows under that field, in sight on a phone, with
# the field's cursor at the failing character in sight too.
def CheckMessageAtField(page, url, checks):
    formula = "sin(r)*cos(s)+sin(r*s)*cos(r+s)+sin(r-s)*cos(r*r)+sin(s*s)*cos(r/2)+)"
    Screen(page, (360, 740))
    try:
        page.open(url + Fragment({"fz": formula}, {}), 0)
        page.wait(lambda: page.message() != "", "a message")
        seen = page.script("""
            const message = document.getElementById('message'), fz = document.querySelector('[name=fz]');
            const inSight = (box) => box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 &&
                                     box.right <= document.documentElement.clientWidth;
            const measure = document.createElement('canvas').getContext('2d');
            measure.font = getComputedStyle(fz).font;
            const caret = measure.measureText(fz.value.slice(0, fz.selectionStart)).width;
            return {after: message.previousElementSibling === fz, message: inSight(message.getBoundingClientRect()),
                    field: inSight(fz.getBoundingClientRect()), focused: document.activeElement === fz,
                    caret: caret >= fz.scrollLeft && caret <= fz.scrollLeft + fz.clientWidth,
                    at: fz.selectionStart, scrolled: fz.scrollLeft};""")
        checks.expect("phone", "the message is under its field", seen["after"], "%r" % seen)
        checks.expect("phone", "the message and its field are in sight", seen["message"] and seen["field"],
                      "%r" % seen)
        checks.expect("phone", "the cursor is at the character and in sight",
                      seen["focused"] and seen["at"] == len(formula) - 1 and seen["caret"], "%r" % seen)
        page.script("location.hash = '#grid=many'")
        page.wait(lambda: "grid" in page.message(), "the link's message")
        checks.expect("phone", "a message of no field is back under the picture",
                      page.script("return document.getElementById('message').parentElement.id") == "picture"
                      and page.message() != "", "it is not")
    finally:
        Screen(page, None)


# The hint lies over the blank picture and goes once a pass has drawn.
def CheckHint(page, url, checks):
    page.open(url, 0)
    hint = lambda: page.script("""
        const hint = document.getElementById('hint'), shown = getComputedStyle(hint).display !== 'none';
        const a = hint.getBoundingClientRect(), b = document.getElementById('view').getBoundingClientRect();
        return {shown, text: hint.textContent, over: a.left === b.left && a.top === b.top && a.width === b.width};""")
    before = hint()
    checks.expect("hint", "the blank picture shows the hint", before["shown"] and before["over"] and
                  "Press Start to draw" in before["text"], "%r" % before)
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(1)
    checks.expect("hint", "a picture drawn hides it", not hint()["shown"], "it shows")


# The view's keys work once the page has the focus, without a click in the
# picture, but not while a field is typed in.
def CheckPageKeys(page, url, checks):
    chain = lambda: ActionChains(page.driver)
    page.open(url, 0)
    chain().send_keys(Keys.ARROW_RIGHT).perform()
    page.wait_passes(1)
    Settle(page)
    checks.expect("keys", "an arrow turns from the page", page.fields()["alpha"] == "25.00",
                  "alpha %r" % page.fields()["alpha"])
    chain().send_keys(Keys.PAGE_UP).perform()
    page.wait_passes(2)
    Settle(page)
    chain().key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
    page.wait_passes(3)
    Settle(page)
    chain().send_keys(Keys.HOME).perform()
    page.wait_passes(4)
    Settle(page)
    fields = page.fields()
    checks.expect("keys", "Page Up, Ctrl+Z and Home from the page",
                  fields["alpha"] == "30" and fields["dist"] == "15", "fields %r" % fields)
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(5)
    Settle(page)
    field = page.driver.find_element(By.NAME, "alpha")
    field.click()
    chain().send_keys(Keys.ARROW_LEFT, Keys.HOME, Keys.PAGE_UP, Keys.ARROW_RIGHT).perform()
    page.script("return new Promise((resolve) => setTimeout(resolve, 300))")
    checks.expect("keys", "a field keeps its keys", page.passes() == 5 and page.fields()["alpha"] == "30" and
                  page.fields()["dist"] == "15", "fields %r, passes %d" % (page.fields(), page.passes()))


# A drag that ends at a vertical angle of 0 cannot be drawn: the link and a
# saved scene keep the last view that drew, and draw.
def CheckFaultingDrag(page, url, checks):
    page.open(url + "#beta=3.6", 1)
    ActionChains(page.driver).move_to_element(page.driver.find_element(By.ID, "view")).click_and_hold() \
        .move_by_offset(0, -10).release().perform()
    page.wait(lambda: page.fields()["beta"] == "0.00", "the drag")
    page.wait(lambda: page.message() != "", "the fault")
    Settle(page)
    link = page.driver.current_url
    checks.expect("faulting drag", "the link keeps the view that drew",
                  "beta=3.6" in link and "beta=0" not in link, "link %r" % link)
    saved = SavedScene(page)
    checks.expect("faulting drag", "a saved scene keeps the view that drew",
                  saved is not None and json.loads(saved).get("beta") == "3.6", "saved %r" % saved)
    page.open(link, 1)
    checks.expect("faulting drag", "the link draws", page.message() == "", "the page says %r" % page.message())


# A bad link typed over the open page says so and leaves the fields.
def CheckBadLink(page, url, checks):
    page.open(url, 0)
    page.script("document.querySelector('[name=fz]').value = 'r*s/4'")
    page.script("location.hash = '#grid=many'")
    page.wait(lambda: page.message() != "", "the link's message")
    checks.expect("bad link", "the fields stay", page.fields()["fz"] == "r*s/4",
                  "fz %r, message %r" % (page.fields()["fz"], page.message()))


# Downloads are named after the scene's title, made a file name; without
# a title, parasurf.png and scene.parasurf.json. Typing into a formula
# ends an example's title.
def CheckDownloadNames(page, url, checks):
    def names():
        return page.script("""
            const names = [], click = HTMLAnchorElement.prototype.click;
            return new Promise((resolve) => {
              HTMLAnchorElement.prototype.click = function () {
                names.push(this.download);
                if (names.length === 2) {
                  HTMLAnchorElement.prototype.click = click;
                  resolve(names.sort());
                }
              };
              document.getElementById('save').click();
              document.getElementById('save-png').click();
            });""")
    page.open(url, 0)
    page.script("const menu = document.getElementById('examples'); menu.value = 'torus';"
                "menu.dispatchEvent(new Event('change'));")
    page.wait_passes(1)
    named = names()
    checks.expect("downloads", "named after the example", named == ["Torus.parasurf.json", "Torus.png"],
                  "names %r" % named)
    page.driver.find_element(By.NAME, "fz").send_keys("*2")
    named = names()
    checks.expect("downloads", "a formula typed ends the title",
                  named == ["parasurf.png", "scene.parasurf.json"], "names %r" % named)
    page.script("""
        const data = new DataTransfer();
        const scene = {format: 1, title: ' ..a/b:c?\\\\d\\u0007 ', fz: 'r*s/5'};
        data.items.add(new File([JSON.stringify(scene)], 'x.parasurf.json'));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));""")
    page.wait_passes(2)
    named = names()
    checks.expect("downloads", "a title made a file name", named == ["a-b-c--d-.parasurf.json", "a-b-c--d-.png"],
                  "names %r" % named)


# The icon is inside the page: no request for favicon.ico.
def CheckIcon(page, url, checks):
    icon = (pathlib.Path(__file__).resolve().parents[2] / "data" / "parasurf.svg").read_bytes()
    page.open(url, 0)
    href = page.script("const link = document.querySelector('link[rel=icon]'); return link && link.href")
    prefix = "data:image/svg+xml;base64,"
    checks.expect("icon", "the page's icon is the program's", href is not None and href.startswith(prefix) and
                  base64.b64decode(href[len(prefix):]) == icon, "href %r" % (href or "")[:80])

# The command line's message for `fz`, in `language`, as the page shows it.
def CliMessage(cli, folder, fz, language):
    done = subprocess.run([cli, "render", "--lang", language, "-o", os.path.join(folder, "language.ppm"),
                           "--fz", fz], capture_output=True, text=True, timeout=CliSeconds)
    return done.stderr.rstrip("\n")


# Start on the fields with z = `fz`; the message the page then shows.
def StartWithFz(page, fz):
    page.script("document.querySelector('#fields input[name=\"fz\"]').value = arguments[0];"
                "document.getElementById('message').textContent = '';", fz)
    page.driver.find_element(By.ID, "start").click()
    page.wait(lambda: page.message() != "", "a message")
    return page.message()


# The language switch starts as the browser's language, says the command
# line's message in the language chosen, and the link keeps the choice,
# over the browser's; the help lists every message.
def CheckLanguage(page, cli, folder, url, checks):
    czech, english = CliMessage(cli, folder, "ln(r-3)", "cs"), CliMessage(cli, folder, "ln(r-3)", "en")
    checks.expect("language", "the two languages differ", czech != english and "\nin z(r,s)=" in english,
                  "%r and %r" % (czech, english))
    page.open(url, 0)
    menu = lambda: page.script("return document.getElementById('language').value")
    checks.expect("language", "a Czech browser starts in Czech", menu() == "cs", "the switch says %r" % menu())
    said = StartWithFz(page, "ln(r-3)")
    checks.expect("language", "Czech says the command line's message", said == czech, "%r" % said)
    page.script("const menu = document.getElementById('language'); menu.value = 'en';"
                "menu.dispatchEvent(new Event('change'));")
    checks.expect("language", "English says the command line's --lang en message", page.message() == english,
                  "%r against %r" % (page.message(), english))
    checks.expect("language", "the place is the same in both", said.split("\n")[1:] == english.split("\n")[1:],
                  "%r against %r" % (said, english))
    page.script("document.querySelector('#fields input[name=\"fz\"]').value = 'r*s';")
    page.driver.find_element(By.ID, "start").click()
    page.wait(lambda: "lang=en" in page.driver.current_url, "the link to keep the language")
    link = page.driver.current_url
    page.open(link, 1)
    checks.expect("language", "a link's English wins over a Czech browser", menu() == "en", "%r" % menu())
    profile = os.path.join(folder, "english")
    os.makedirs(profile, exist_ok=True)
    other = browser.Browser(profile, language="en-US")
    try:
        other.open(url, 0)
        checks.expect("language", "an English browser starts in English",
                      other.script("return document.getElementById('language').value") == "en", "it does not")
        said = StartWithFz(other, "ln(r-3)")
        checks.expect("language", "an English browser says English", said == english, "%r" % said)
        other.open(url + "#lang=cs&fz=" + urllib.parse.quote("ln(r-3)", safe=""), 0)
        other.wait(lambda: other.message() != "", "a message")
        checks.expect("language", "a link's Czech wins over an English browser", other.message() == czech,
                      "%r" % other.message())
    finally:
        other.quit()
    CheckHelpMessages(page, url, checks)


# The help panel lists the messages table of the one file the README, the
# manual pages and the desktop's help show.
def CheckHelpMessages(page, url, checks):
    text = (pathlib.Path(__file__).resolve().parents[2] / "data" / "messages.md").read_text(encoding="utf-8")
    rows = [[cell.strip().replace("`", "") for cell in line.split("|")[1:-1]]
            for line in text.splitlines() if line.startswith("|") and not line.startswith("| ---")]
    page.open(url, 0)
    page.driver.find_element(By.ID, "help-button").click()
    shown = page.script("return [...document.querySelectorAll('#help-messages tr')]"
                        ".map((row) => [...row.cells].map((cell) => cell.textContent))")
    checks.expect("help", "the messages table is listed", shown == rows and len(rows) > 10, "rows %r" % shown)
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()


# The canvas pixel (RGB) that holds the point (u, v) of the frame's pixel units.
def PixelAt(pixels, side, point):
    u, v = min(side - 1, max(0, int(point[0]))), min(side - 1, max(0, int(point[1])))
    start = (v * side + u) * 3
    return pixels[start:start + 3]


# Points a quarter, half and three quarters along lines, inside the picture
# and clear of the lines of others.
def AlongLines(lines, others, side):
    def distance(p, line):
        (au, av), (bu, bv) = line
        du, dv = bu - au, bv - av
        t = max(0.0, min(1.0, ((p[0] - au) * du + (p[1] - av) * dv) / max(du * du + dv * dv, 1e-9)))
        return ((p[0] - au - t * du) ** 2 + (p[1] - av - t * dv) ** 2) ** 0.5
    points = [(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])) for a, b in lines for t in (0.25, 0.5, 0.75)]
    return [p for p in points if 2 <= p[0] < side - 2 and 2 <= p[1] < side - 2 and
            all(distance(p, line) >= 3 for line in others)]


def Darker(framed, plain):
    return sum(framed) < sum(plain) - 60


# The "Axes" box: the frame drawn round the picture, its far edges hidden
# where the surface lies over them, in the link, and gone again to leave the
# command line's picture.
def CheckAxes(page, cli, folder, url, checks):
    page.open(url, 0)
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(1)
    plain = page.pixels()
    code, _, picture = CliRender(cli, folder, DefaultScene(cli), {})
    checks.expect("axes", "unticked, the command line's picture", code == 0 and plain == picture,
                  "the picture differs")
    page.driver.find_element(By.ID, "axes").click()
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(2)
    framed, frame = page.pixels(), page.script("return Frame.shown")
    side = page.script("return document.getElementById('view').width")
    near = AlongLines(frame["near"], [], side)
    checks.expect("axes", "near edges drawn over the picture",
                  near and all(PixelAt(framed, side, p) != PixelAt(plain, side, p) for p in near), "%r" % near)
    # A far edge shows on the background and hides under the surface.
    background = bytes([255, 255, 230])
    far = AlongLines(frame["far"], frame["near"] + frame["ticks"], side)
    shown = [p for p in far if PixelAt(plain, side, p) == background]
    hidden = [p for p in far if PixelAt(plain, side, p) != background]
    checks.expect("axes", "far edges on the background drawn",
                  shown and all(Darker(PixelAt(framed, side, p), background) for p in shown), "%r" % shown)
    checks.expect("axes", "far edges under the surface hidden",
                  hidden and all(PixelAt(framed, side, p) == PixelAt(plain, side, p) for p in hidden),
                  "%r" % hidden)
    texts, inked = [label["text"] for label in frame["labels"]], []
    for label in frame["labels"]:
        width, height = 0.6 * label["size"] * len(label["text"]), frame["capHeight"] * label["size"]
        left, top = label["at"][0] - label["alignX"] * width, label["at"][1] - label["alignY"] * height
        # The core may place a label past the picture's side; those in it show.
        if 0 <= left and left + width < side and 0 <= top and top + height < side:
            inked.append(sum(1 for x in range(int(left), int(left + width) + 1)
                             for y in range(int(top), int(top + height) + 1)
                             if Darker(PixelAt(framed, side, (x, y)), PixelAt(plain, side, (x, y)))))
    checks.expect("axes", "tick labels and axis names written",
                  {"x", "y"} <= set(texts) and len(inked) > 6 and min(inked) >= 3, "%r %r" % (texts, inked))
    link = page.driver.current_url
    checks.expect("axes", "the link holds axes=1", "axes=1" in link.split("#", 1)[-1].split("&"), link)
    page.open(link, 1)
    checks.expect("axes", "the link draws the frame",
                  page.script("return document.getElementById('axes').checked") and page.pixels() == framed,
                  "the picture differs")
    page.driver.find_element(By.ID, "axes").click()
    page.driver.find_element(By.ID, "start").click()
    page.wait_passes(2)
    checks.expect("axes", "unticked again, the command line's picture", page.pixels() == picture,
                  "the picture differs")
    # A palette's colouring: the bar shows the palette, its low end at the
    # bottom.
    page.open(url + "#colour=height&axes=1", 1)
    bar = page.script("return Frame.shown.bar")
    pixels = page.pixels()
    ends = bar and [PixelAt(pixels, side, (bar["x"] + bar["width"] / 2, bar["y"] + bar["height"] * share))
                    for share in (0.99, 0.01)]
    # Bands are a pixel or two tall: the pixel may mix a neighbour's colour.
    near = lambda pixel, colour: all(abs(a - b) <= 20 for a, b in zip(pixel, colour))
    checks.expect("axes", "the colour bar shows the palette",
                  bar and near(ends[0], bar["palette"][0]) and near(ends[1], bar["palette"][-1]), "%r" % ends)



def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    html, cli = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    url = pathlib.Path(html).as_uri()
    folder = browser.TemporaryFolder()
    checks = Checks()
    endings = {}
    page = browser.Browser(folder)
    try:
        cases = scenes.GalleryScenes(cli) + scenes.PinnedScenes + scenes.RandomScenes()
        for name, scene, options in cases:
            try:
                ending = CheckScene(page, cli, folder, url, checks, name, scene, options)
            except TimeoutException as error:
                ending = "timeout"
                checks.expect("pixels", name, False, error.msg + "; the page says %r" % page.message())
            endings[ending] = endings.get(ending, 0) + 1
        CheckInput(page, cli, folder, url, checks)
        CheckHistory(page, cli, folder, url, checks)
        CheckHelp(page, url, checks)
        CheckDerivedY2(page, cli, folder, url, checks)
        CheckSharedLink(page, url, checks)
        CheckControls(page, cli, folder, url, checks)
        CheckOutOfMemory(page, url, checks)
        CheckExactAfterPreview(page, cli, folder, url, checks)
        CheckWheel(page, url, checks)
        CheckTouch(page, url, checks)
        CheckPreview(cli, folder, url, checks)
        CheckPhoneLayout(page, cli, folder, url, checks)
        CheckMessageAtField(page, url, checks)
        CheckHint(page, url, checks)
        CheckPageKeys(page, url, checks)
        CheckFaultingDrag(page, url, checks)
        CheckBadLink(page, url, checks)
        CheckDownloadNames(page, url, checks)
        CheckIcon(page, url, checks)
        CheckAxes(page, cli, folder, url, checks)
        CheckSurfaces(page, cli, folder, url, checks)
        CheckLanguage(page, cli, folder, url, checks)
        for error in page.errors():
            checks.expect("console", "browser", False, error)
    finally:
        page.quit()
        shutil.rmtree(folder, ignore_errors=True)
    print("scenes: %d (%s)" % (len(cases), ", ".join("%d ended in a %s" % (n, e) for e, n in sorted(endings.items()))))
    for kind, (total, good) in checks.counts.items():
        print("%-12s %d of %d equal" % (kind, good, total))
    for failure in checks.failures:
        print("FAILED " + failure)
    # A run that compared no picture proves nothing.
    if checks.failures or checks.counts.get("pixels", [0])[0] == 0:
        sys.exit(1)


main()
