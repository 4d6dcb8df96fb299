"""Shapes, items and the catalogue writer that every generator uses."""
import inspect
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
ART = os.path.join(ROOT, 'art')
W, H = 480, 320
# The widest stage the game shows: 568 x 320 design pixels, centred on the 480 x 320 one.
WIDE_X0, WIDE_X1 = -44, 524
WIDE_W = WIDE_X1 - WIDE_X0
# Backdrops that a camera pans or zooms over reach further, so no edge ever comes into view.
SCENE_X0, SCENE_W = -80, 640

_out = {"dir": ART, "written": []}


def set_out(directory):
    """Where write() puts the files (build.py points it at a temporary folder to check art/)."""
    _out["dir"] = directory
    _out["written"] = []


def written():
    return list(_out["written"])


def _generator():
    for frame in inspect.stack()[2:]:
        f = frame.frame.f_globals.get("__file__")
        if f and os.path.abspath(f).startswith(os.path.join(ROOT, 'tools', 'artgen')) and '/lib/' not in f:
            return os.path.relpath(os.path.abspath(f), ROOT)
    return "tools/artgen"


def write(fname, doc):
    """Writes one catalogue document; its "//" names the generator so nobody edits the output by hand."""
    gen = _generator()
    about = doc.get("//")
    note = "Written by %s (python3 tools/artgen/build.py): edit the generator, not this file." % gen
    out = {"//": (about + " " + note) if about else note}
    out.update((k, v) for k, v in doc.items() if k != "//")
    full = os.path.join(_out["dir"], fname)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(out, f, indent=1)
        f.write('\n')
    _out["written"].append(fname)


# ---- shape ops ---------------------------------------------------------------------------------
def _op(key, value, fill, kw):
    d = {key: value}
    if fill:
        d["fill"] = fill
    d.update(kw)
    return d


def rect(x, y, w, h, fill=None, **kw):
    return _op("rect", [x, y, w, h], fill, kw)


def rrect(x, y, w, h, r, fill=None, **kw):
    return _op("roundRect", [x, y, w, h, r], fill, kw)


def circle(cx, cy, r, fill=None, **kw):
    return _op("circle", [cx, cy, r], fill, kw)


def ellipse(cx, cy, rx, ry, fill=None, **kw):
    return _op("ellipse", [cx, cy, rx, ry], fill, kw)


def poly(pts, fill=None, **kw):
    return _op("poly", [list(p) for p in pts], fill, kw)


def path(p, fill=None, **kw):
    return _op("path", p, fill, kw)


def grad(top, bottom):
    return {"linear": {"stops": [[0, top], [1, bottom]]}}


def glow(colour, alpha):
    """A radial fill fading from `alpha` at the centre to nothing."""
    return {"radial": {"stops": [[0, colour, alpha], [1, colour, 0]]}}


def stroke(colour, width=1, **kw):
    d = {"color": colour, "width": width}
    d.update(kw)
    return d


# ---- items -------------------------------------------------------------------------------------
def shape(*ops, **kw):
    """One drawing; ops may be given one by one or as one list."""
    if len(ops) == 1 and isinstance(ops[0], list):
        ops = ops[0]
    d = {"shape": list(ops)}
    d.update(kw)
    return d


def text(t, x, y, w=100, size=14, color="paper", align="center", bold=False, **kw):
    d = {"text": t, "x": x, "y": y, "width": w, "size": size, "color": color, "align": align}
    d = {k: v for k, v in d.items() if v is not None}  # None: the loader's default
    if bold:
        d["bold"] = True
    if "\n" in t:
        d["multiline"] = True
        d.setdefault("height", (size + 6) * (t.count("\n") + 1))
    d.update((k, v) for k, v in kw.items() if v is not None)
    return d


def use(sym, name=None, x=0, y=0, **kw):
    """An instance of a symbol; position 0 and no name are left out."""
    d = {"use": sym}
    if name:
        d["name"] = name
    if x:
        d["x"] = x
    if y:
        d["y"] = y
    d.update(kw)
    return d


def wide(y, h, fill, **kw):
    """A band across the widest stage."""
    return rect(WIDE_X0, y, WIDE_W, h, fill, **kw)


def backdrop(y, h, fill, **kw):
    """A band across a panned scene."""
    return rect(SCENE_X0, y, SCENE_W, h, fill, **kw)


def layer(name, items=None, keys=None):
    return {"name": name, "items": items} if keys is None else {"name": name, "keys": keys}
