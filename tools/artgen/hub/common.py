import json, os
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'art')

def R(x, y, w, h, fill=None, **k):
    d = {"rect": [x, y, w, h]}
    if fill: d["fill"] = fill
    d.update(k); return d
def RR(x, y, w, h, r, fill=None, **k):
    d = {"roundRect": [x, y, w, h, r]}
    if fill: d["fill"] = fill
    d.update(k); return d
def C(x, y, r, fill=None, **k):
    d = {"circle": [x, y, r]}
    if fill: d["fill"] = fill
    d.update(k); return d
def E(x, y, rx, ry, fill=None, **k):
    d = {"ellipse": [x, y, rx, ry]}
    if fill: d["fill"] = fill
    d.update(k); return d
def P(pts, fill=None, **k):
    d = {"poly": [list(p) for p in pts]}
    if fill: d["fill"] = fill
    d.update(k); return d
def PATH(s, fill=None, **k):
    d = {"path": s}
    if fill: d["fill"] = fill
    d.update(k); return d
def shape(*ops, **k):
    d = {"shape": list(ops)}; d.update(k); return d
def text(t, x, y, w=100, size=12, color="paper", align="left", **k):
    d = {"text": t, "x": x, "y": y, "width": w, "size": size, "color": color, "align": align}
    d.update(k); return d
def use(sym, name=None, x=0, y=0, **k):
    d = {"use": sym}
    if name: d["name"] = name
    if x: d["x"] = x
    if y: d["y"] = y
    d.update(k); return d

def button(label, w=96, h=30, size=13, face=("steel", "slate"), edge="amber", textcolor="paper"):
    """A two-frame push button centred on its origin with its wording baked in."""
    return {
        "frames": 2, "actions": {"1": "stop", "2": "stop"},
        "layers": [
            {"name": "face", "keys": [
                {"items": [shape(RR(-w/2, -h/2, w, h, 7, {"linear": {"stops": [[0, face[0]], [1, face[1]]]}},
                                    stroke={"color": edge, "width": 1.5}))]},
                {"items": [shape(RR(-w/2, -h/2 + 1, w, h, 7, {"linear": {"stops": [[0, face[1]], [1, face[0]]]}},
                                    stroke={"color": edge, "width": 2}))]}]},
            {"name": "text", "items": [text(label, -w/2, -size*0.65, w, size, textcolor, "center", bold=True,
                                            mouseEnabled=False)]},
        ]}

def write(path, doc):
    full = os.path.join(ART, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')
