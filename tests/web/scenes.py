"""The scenes the page is checked on: the gallery, the pinned pictures'
scenes and random scenes from a fixed seed, each with the command line's
options it is drawn with."""
import json
import random
import subprocess

# The seed of the random scenes: the same scenes on every run.
Seed = 26
RandomCount = 60

# The default picture (pinned by the pass's tests) and the scenes of the
# comparison of the x86-64 and aarch64 builds (tests/portability), as scene
# keys; "options" are the picture options beside them.
def Graph(z, side="1"):
    return {"fx": "r", "fy": "s", "fz": z, "r1": "-" + side, "r2": side, "s1": "-" + side, "s2": side}


Sphere = {"fx": "cos(r)*cos(s)", "fy": "sin(r)*cos(s)", "fz": "sin(s)", "s1": "-1.57", "s2": "1.57"}

PinnedScenes = [
    ("defaults", {}, {}),
    ("sphere", Sphere, {}),
    ("torus", {"fx": "(2+cos(s)/2)*cos(r)", "fy": "(2+cos(s)/2)*sin(r)", "fz": "sin(s)/2", "s1": "0",
               "s2": "6.28", "x1": "-3", "x2": "3", "y1": "-3"}, {}),
    ("saddle", Graph("r*r-s*s"), {}),
    ("monkey saddle", Graph("r^3-3*r*s^2"), {}),
    ("waves", Graph("sin(3*r)*cos(3*s)/3", "1.5"), {}),
    ("cone", Graph("sqrt(sqr(r)+sqr(s))-1"), {}),
    ("gauss bell", dict(Graph("exp(-sqr(r)-sqr(s))", "2"), x1="-3", x2="3", y1="-3"), {}),
    ("arc sine and cosine", Graph("arcsin(r/2)*arccos(s/2)"), {}),
    ("factorial", Graph("fa(4)*r*s/24"), {}),
    ("long whole power", dict(Graph("(1+r/100)^100-(1+s/500)^500"), x1="-2", x2="2", y1="-2"), {}),
    ("seen from behind", {"alpha": "210", "beta": "-20"}, {}),
    ("steep view", {"alpha": "120", "beta": "80"}, {}),
    ("near eye", {"dist": "4"}, {}),
    ("light from below", {"light-alpha": "200", "light-beta": "-40"}, {}),
    ("exact hidden surfaces", Sphere, {"hidden": "exact"}),
    ("fine grid", {}, {"grid": "200x50"}),
    ("drawn around a pole", Graph("1/r"), {"skip": "1"}),
    ("coloured by height, smooth edges", dict(Sphere, colour="height"), {"antialias": "2"}),
    ("coloured by s, smooth edges 4x", dict(Graph("r*s"), colour="s"), {"antialias": "4"}),
]


def GalleryScenes(cli):
    names = subprocess.run([cli, "examples"], capture_output=True, text=True, timeout=60, check=True)
    scenes = []
    for line in names.stdout.splitlines():
        name = line.split()[0] if line.strip() else ""
        if not name:
            continue
        text = subprocess.run([cli, "scene", "--example", name], capture_output=True, text=True, timeout=60,
                              check=True).stdout
        scene = json.loads(text)
        scene.pop("format", None)
        scenes.append(("example " + name, scene, {}))
    return scenes


# --- Random scenes ---------------------------------------------------------

# Functions defined everywhere, and those that fault or refuse outside
# their domain, drawn less often so that most scenes end in a picture.
SafeFunctions = ["sin", "cos", "arctan", "sqr", "abs", "exp"]
PartialFunctions = ["tan", "arcsin", "arccos", "sqrt", "ln"]


def Number(chance, low, high, decimals=2):
    value = round(chance.uniform(low, high), decimals)
    return ("%." + str(decimals) + "f") % value


def Expression(chance, depth):
    if depth == 0 or chance.random() < 0.25:
        return chance.choice(["r", "s", "r", "s", Number(chance, -3, 3, chance.choice([0, 1, 2]))])
    kind = chance.random()
    if kind < 0.35:
        functions = SafeFunctions if chance.random() < 0.85 else PartialFunctions
        return chance.choice(functions) + "(" + Expression(chance, depth - 1) + ")"
    if kind < 0.45:
        return "(" + Expression(chance, depth - 1) + ")^" + str(chance.randint(0, 4))
    operator = "/" if chance.random() < 0.1 else chance.choice("+-*")
    return Expression(chance, depth - 1) + operator + Expression(chance, depth - 1)


# Texts that end a pass with a message at their character, or a fault.
Broken = ["sin(r", "r+*s", "r)", "foo(r)", "r s", "", "1/0", "ln(0)", "sqrt(-1-r*r)", "exp(1000*r)",
          "r^", "2..5", "fa(200)"]


def RandomScene(chance, index):
    scene = {
        "fx": Expression(chance, 3), "fy": Expression(chance, 3), "fz": Expression(chance, 3),
        "alpha": Number(chance, -400, 400), "beta": Number(chance, -89, 89),
        "dist": Number(chance, 2, 40), "light-alpha": Number(chance, 0, 360),
        "light-beta": Number(chance, -90, 90),
    }
    side = Number(chance, 0.5, 8)
    scene.update({"x1": "-" + side, "x2": side, "y1": "-" + side})
    r1 = Number(chance, -4, 1)
    s1 = Number(chance, -4, 1)
    scene.update({"r1": r1, "r2": Number(chance, float(r1) + 0.1, 6.3), "s1": s1,
                  "s2": Number(chance, float(s1) + 0.1, 4)})
    # Every fifth scene is broken on purpose: a formula, an angle, a range.
    if index % 5 == 4:
        trouble = chance.randrange(4)
        if trouble == 0:
            scene[chance.choice(["fx", "fy", "fz"])] = chance.choice(Broken)
        elif trouble == 1:
            scene["beta"] = "0"  # the camera looks straight down its axis
        elif trouble == 2:
            scene["r2"] = scene["r1"]  # a range that never ends
        else:
            scene[chance.choice(["alpha", "dist", "x1"])] = chance.choice(["abc", "1e400", "", "0"])
    options = {}
    if chance.random() < 0.15:
        options["hidden"] = "exact"
    if chance.random() < 0.15:
        options["skip"] = "1"
    if chance.random() < 0.2:
        scene["colour"] = chance.choice(["height", "r", "s"])
    if chance.random() < 0.1:
        options["antialias"] = chance.choice(["2", "4"])
    if chance.random() < 0.1:
        options["grid"] = "%dx%d" % (chance.randint(2, 120), chance.randint(2, 60))
    return scene, options


def RandomScenes():
    chance = random.Random(Seed)
    return [("random %d" % index,) + RandomScene(chance, index) for index in range(RandomCount)]
