"""People: the silhouettes of the cutscenes and the standard figure of the missions."""
from .core import rect, rrect, circle, ellipse, poly, path, shape


def _scaler(x, y, s):
    return lambda px, py: [round(x + px * s, 1), round(y + py * s, 1)]


def marksman(x, y, s=1.0, color="ink", rifle=True, kneel=True):
    """Silhouette: a man with a long coat kneeling with a rifle pointing right."""
    P = _scaler(x, y, s)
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
    P = _scaler(x, y, s)
    return shape([circle(x, y - 34 * s, 7 * s, hair), circle(x, y - 32 * s, 6 * s, skin),
                  poly([P(-7, -36), P(7, -36), P(9, -22), P(-9, -22)], hair),
                  poly([P(-5, -25), P(5, -25), P(11, -4), P(-11, -4)], dress),
                  rect(x - 5 * s, y - 4 * s, 3 * s, 4 * s, skin), rect(x + 2 * s, y - 4 * s, 3 * s, 4 * s, skin)])


def man(x, y, s=1.0, coat="slate", skin="mist"):
    P = _scaler(x, y, s)
    return shape([circle(x, y - 52 * s, 7 * s, skin), poly([P(-9, -44), P(9, -44), P(11, -14), P(-11, -14)], coat),
                  rect(x - 8 * s, y - 14 * s, 6 * s, 14 * s, "ink"), rect(x + 2 * s, y - 14 * s, 6 * s, 14 * s, "ink")])


# ---- faces: the head-and-shoulders portraits of dossiers, talks and coaches -----------------------------
SKIN = ["#d8a27a", "#c58c62", "#e2b899", "#a8724c"]


def _hair(style, col):
    if style == 0:  # parted, to the ears
        return path("M -24 -8 Q -26 -40 0 -42 Q 26 -40 24 -8 L 20 -20 Q 0 -30 -20 -20 Z", col)
    if style == 1:  # short
        return path("M -23 -14 Q -20 -40 0 -40 Q 20 -40 23 -14 Q 10 -28 -23 -14 Z", col)
    if style == 2:  # full
        return path("M -25 -4 Q -30 -46 0 -44 Q 30 -46 25 -4 Q 24 -26 0 -30 Q -24 -26 -25 -4 Z", col)
    if style == 3:  # long, past the shoulders
        return path("M -26 30 Q -34 -46 0 -44 Q 34 -46 26 30 L 18 30 Q 24 -20 0 -28 Q -24 -20 -18 30 Z", col)
    return path("M -22 -18 Q 0 -34 22 -18 Q 10 -26 -22 -18 Z", col)  # 4: nearly bald


def face(skin, hair, hair_style=1, coat="slate", collar="paper", glasses=False, moustache=False, cap=None,
         smile=12, lips=None):
    """A person from the chest up, centred on the face (about 100 x 126): the dossier style every
    portrait of the game uses."""
    out = [shape(poly([(-46, 70), (-38, 36), (38, 36), (46, 70)], coat), poly([(-12, 36), (0, 52), (12, 36)], collar)),
           shape(rect(-8, 20, 16, 18, skin), ellipse(0, -4, 24, 30, skin)),
           shape(_hair(hair_style, hair)),
           shape(circle(-9, -4, 2.5, "ink"), circle(9, -4, 2.5, "ink"),
                 path("M -8 14 Q 0 %d 8 14" % smile, stroke={"color": lips or "ink", "width": 1.6}))]
    if glasses:
        out.append(shape(circle(-9, -4, 7, stroke={"color": "ink", "width": 1.6}),
                         circle(9, -4, 7, stroke={"color": "ink", "width": 1.6}), rect(-2, -5, 4, 1.5, "ink")))
    if moustache:
        out.append(shape(path("M -10 8 Q 0 4 10 8 Q 0 12 -10 8 Z", hair)))
    if cap:
        out.append(shape(path("M -25 -16 Q -24 -46 0 -46 Q 24 -46 25 -16 Z", cap), rrect(-4, -22, 38, 7, 3, cap)))
    return out


def portrait(sym, x, y, r, ring="amber", back="slate", scale=None, name=None):
    """A face symbol in a round frame: the face is masked to the circle so nothing hangs out of it."""
    mask = (name or sym) + "Mask"
    s = scale if scale is not None else r / 44.0
    return [shape(circle(x, y, r, back, stroke={"color": ring, "width": 1.5})),
            shape(circle(x, y, r - 1, "ink"), name=mask),
            {"use": sym, "x": x, "y": y + r * 0.25, "scale": s, "mask": mask}]
