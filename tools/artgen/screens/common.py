import json, random, os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'art')
W, H = 480, 320

def write(fname, doc):
    with open(os.path.join(ART, fname), 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')

def rect(x, y, w, h, fill=None, **kw):
    d = {"rect": [x, y, w, h]}
    if fill: d["fill"] = fill
    d.update(kw); return d

def rrect(x, y, w, h, r, fill=None, **kw):
    d = {"roundRect": [x, y, w, h, r]}
    if fill: d["fill"] = fill
    d.update(kw); return d

def circle(cx, cy, r, fill=None, **kw):
    d = {"circle": [cx, cy, r]}
    if fill: d["fill"] = fill
    d.update(kw); return d

def ellipse(cx, cy, rx, ry, fill=None, **kw):
    d = {"ellipse": [cx, cy, rx, ry]}
    if fill: d["fill"] = fill
    d.update(kw); return d

def poly(pts, fill=None, **kw):
    d = {"poly": [list(p) for p in pts]}
    if fill: d["fill"] = fill
    d.update(kw); return d

def path(p, fill=None, **kw):
    d = {"path": p}
    if fill: d["fill"] = fill
    d.update(kw); return d

def shape(ops, **kw):
    d = {"shape": ops}; d.update(kw); return d

def text(t, x, y, w, size=14, color="paper", align="center", bold=False, **kw):
    d = {"text": t, "x": x, "y": y, "width": w, "size": size, "color": color, "align": align}
    if bold: d["bold"] = True
    if "\n" in t:
        d["multiline"] = True
        d.setdefault("height", (size + 6) * (t.count("\n") + 1))
    d.update(kw); return d

def use(sym, **kw):
    d = {"use": sym}; d.update(kw); return d

def grad(top, bottom):
    return {"linear": {"stops": [[0, top], [1, bottom]]}}

def sky(top="night", bottom="slate"):
    return shape([rect(-40, -20, W + 80, H + 40, grad(top, bottom))])

def skyline(seed, base, hmin, hmax, color, windows=True, x0=-40, x1=520, wmin=24, wmax=60, lit=0.18, deep=200):
    rnd = random.Random(seed)
    ops, wins = [], []
    x = x0
    while x < x1:
        w = rnd.randint(wmin, wmax); h = rnd.randint(hmin, hmax)
        ops.append(rect(x, base - h, min(w, x1 - x), h + deep))
        if rnd.random() < 0.25:
            ops.append(rect(x + w // 2 - 1, base - h - rnd.randint(8, 20), 2, 20))
        if windows:
            for wy in range(base - h + 8, base - 6, 10):
                for wx in range(x + 5, x + w - 6, 9):
                    if rnd.random() < lit:
                        wins.append(rect(wx, wy, 4, 5))
        x += w + rnd.randint(0, 6)
    items = [shape(ops, fill=color)]
    if wins:
        items.append(shape(wins, fill="amber", fillAlpha=0.85))
    return items

def moon(cx, cy, r):
    return shape([circle(cx, cy, r * 2.2, {"radial": {"stops": [[0, "paper", 0.25], [1, "paper", 0]]}}),
                  circle(cx, cy, r, "paper"), circle(cx - r * 0.3, cy - r * 0.2, r * 0.22, "mist", fillAlpha=0.5),
                  circle(cx + r * 0.35, cy + r * 0.3, r * 0.15, "mist", fillAlpha=0.5)])

def stars(seed, n=40, ymax=150):
    rnd = random.Random(seed)
    return shape([circle(rnd.randint(0, W), rnd.randint(0, ymax), rnd.choice([0.6, 0.8, 1.1])) for _ in range(n)],
                 fill="paper", fillAlpha=0.7)

def marksman(x, y, s=1.0, color="ink", rifle=True, kneel=True):
    """Silhouette: a man with a long coat kneeling with a rifle pointing right."""
    def P(px, py): return [round(x + px * s, 1), round(y + py * s, 1)]
    ops = [circle(x + 0 * s, y - 46 * s, 7 * s),                       # head
           poly([P(-9, -52), P(9, -52), P(7, -57), P(-7, -57)]),          # hat brim
           rect(x - 5 * s, y - 62 * s, 10 * s, 7 * s),                    # hat
           poly([P(-8, -38), P(8, -38), P(12, -8), P(-14, -4)]),          # torso
           ]
    if kneel:
        ops += [poly([P(-14, -6), P(8, -8), P(14, 0), P(-10, 2)]),
                poly([P(4, -4), P(14, -2), P(14, 0), P(4, 0)]),
                poly([P(-14, -6), P(-8, -4), P(-20, 0), P(-26, 0)])]
    else:
        ops += [poly([P(-9, -6), P(-2, -6), P(-4, 0), P(-11, 0)]), poly([P(2, -6), P(9, -6), P(11, 0), P(4, 0)])]
    if rifle:
        ops += [poly([P(2, -34), P(46, -38), P(46, -35), P(4, -29)]),     # barrel and stock
                rect(x + 14 * s, y - 42 * s, 14 * s, 4 * s),              # scope
                poly([P(-2, -34), P(10, -36), P(12, -28), P(0, -26)])]    # arm
    return shape(ops, fill=color)

def girl(x, y, s=1.0, dress="ember", skin="mist", hair="ink"):
    def P(px, py): return [round(x + px * s, 1), round(y + py * s, 1)]
    return shape([circle(x, y - 34 * s, 7 * s, hair), circle(x, y - 32 * s, 6 * s, skin),
                  poly([P(-7, -36), P(7, -36), P(9, -22), P(-9, -22)], hair),
                  poly([P(-5, -25), P(5, -25), P(11, -4), P(-11, -4)], dress),
                  rect(x - 5 * s, y - 4 * s, 3 * s, 4 * s, skin), rect(x + 2 * s, y - 4 * s, 3 * s, 4 * s, skin)])

def man(x, y, s=1.0, coat="slate", skin="mist"):
    def P(px, py): return [round(x + px * s, 1), round(y + py * s, 1)]
    return shape([circle(x, y - 52 * s, 7 * s, skin), poly([P(-9, -44), P(9, -44), P(11, -14), P(-11, -14)], coat),
                  rect(x - 8 * s, y - 14 * s, 6 * s, 14 * s, "ink"), rect(x + 2 * s, y - 14 * s, 6 * s, 14 * s, "ink")])

def band_caption(t, size=15):
    return [shape([rect(0, 258, W, 46, "ink", fillAlpha=0.72)]),
            text(t, 20, 270 if "\n" not in t else 262, 440, size=size, color="paper")]

def btn_face(w=120, h=36, top="steel", bottom="slate", stroke="amber", sw=1.5):
    return shape([rrect(-w / 2, -h / 2, w, h, 8, grad(top, bottom), stroke={"color": stroke, "width": sw})])
