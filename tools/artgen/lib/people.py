"""People: the silhouettes of the cutscenes and the standard figure of the missions."""
from .core import rect, circle, poly, shape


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
