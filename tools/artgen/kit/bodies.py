import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}


def centre(pts):
    return sum(x for x, _ in pts) / len(pts), sum(y for _, y in pts) / len(pts)


def shrink(pts, k, dy=0):
    """The polygon scaled by k about its mean point and moved down by dy: highlights, glass, wounds."""
    cx, cy = centre(pts)
    return [[round(cx + (x - cx) * k, 2), round(cy + (y - cy) * k + dy, 2)] for x, y in pts]


def bounds(polys):
    xs = [x for p in polys for x, _ in p]
    ys = [y for p in polys for _, y in p]
    return min(xs), min(ys), max(xs), max(ys)


def outline_body(name, outline, ops, art=None, extra=None):
    """A drawn body whose collision outline is data: convex polygons in its own pixels. Its picture is
    the nested symbol `name`Art, so that only the outline makes fixtures."""
    art = art or name + "Art"
    S[art] = {"items": [shape(*ops)]}
    d = {"base": "PhysicsBody", "outline": [[list(p) for p in poly] for poly in outline], "items": [use(art)]}
    if extra:
        d["items"] += extra["items"]
        d["requires"] = extra["requires"]
    S[name] = d


def part_body(name, kinds, ops=None, art=None, after=(), requires=None):
    """A drawn body whose fixtures are the kinds drawn inside it (kinds first, then the picture)."""
    items = list(kinds)
    if ops is not None:
        art = art or name + "Art"
        S[art] = {"items": [shape(*ops)]}
        items.append(use(art))
    elif art:
        items.append(use(art))
    items += list(after)
    S[name] = {"base": "PhysicsBody", "items": items}
    if requires:
        S[name]["requires"] = {"children": requires}


def kind(sym="boxDyn", name=None, x=0, y=0, **kw):
    """A kind inside a drawn body; the catalogue always spells its position out."""
    d = {"use": sym}
    if name:
        d["name"] = name
    d.update({"x": x, "y": y})
    d.update(kw)
    return d


def box(sx, sy, x=0, y=0, sym="boxDyn", name=None, **kw):
    return kind(sym, name, x, y, scaleX=sx, scaleY=sy, **kw)


# ---- side-view cars: outline, glass, wheels, a stripe and lights; the bombable ones have a wreck ----
def side_car(name, colour, outline, wheels, r=15.5, wreck=False, art=None):
    x0, y0, x1, y1 = bounds(outline)
    wy = y1 - 2
    ops = [poly(p, colour) for p in outline] + [poly(shrink(outline[0], 0.72, 1.5), "kitGlass")] + \
        [circle(wx, wy, r, "ink") for wx in wheels] + \
        [rect(x0 + 4, wy - 12, x1 - 4 - (x0 + 4), 2, "ink", fillAlpha=0.25),
         rrect(x1 - 8, wy - 18, 6, 4, 1.5, "paper"), rrect(x0 + 2, wy - 17, 5, 4, 1.5, "signal")]
    return ops


def flames(x0, x1, base, heights=(20, 26, 20)):
    """Three fires along a wreck's roof, at a fifth, a half and three quarters of its length."""
    out = []
    for f, h in zip((0.2, 0.5, 0.75), heights):
        x = x0 + (x1 - x0) * f
        out += [poly([(x - 8, base), (x, base - h), (x + 8, base)], "ember"),
                poly([(x - 4, base), (x, base - (h / 2 + 3)), (x + 4, base)], "amber")]
    return out


SIDE_CARS = [
    ("carAudiTTRS", "signal", (-57, 50), 15.5, True,
     [[(16, -22.6), (37.1, -20.95), (-28.4, -8.15), (-4.4, -20.95)],
      [(-56.9, -5.2), (-28.4, -8.15), (-90.65, 8.05), (-84.65, 2.05)],
      [(-28.4, -8.15), (37.1, -20.95), (79.6, -10.7), (81.6, 11.3), (74.1, 21.05), (-87.65, 21.05), (-90.65, 8.05)]]),
    ("carBuickEx", "amber", (-58, 62), 15.5, True,
     [[(44.35, -21.6), (55.1, -6.6), (-32.6, -9.35), (-9.15, -23.1)],
      [(-32.6, -9.35), (55.1, -6.6), (93.5, 8), (96.35, 20.4), (-90.3, 20.05), (-91.8, 7.1), (-84.1, -2.75)],
      [(98.25, 9.75), (96.35, 20.4), (93.5, 8)], [(91.85, -4.6), (93.5, 8), (55.1, -6.6)]]),
    ("carDodgeChall8", "neon", (-57, 58), 15.5, True,
     [[(31.15, -21.85), (91.15, -6.35), (-32.65, -9.5), (-8.6, -23.35)],
      [(-32.65, -9.5), (91.15, -6.35), (93.65, 7.9), (80, 18.25), (-80, 18), (-89.75, 9), (-90, -3.5)]]),
    ("carChryslerVoyag", "mist", (-60, 52), 15.5, False,
     [[(66.5, -35.5), (69.9, -29.85), (32.5, -29.7), (-26.6, -34.95)], [(-87.45, -9), (-53, -17.5), (-91.35, 18)],
      [(-53, -17.5), (-26.6, -34.95), (32.5, -29.7), (32.4, 4.55), (-91.35, 18)],
      [(80.4, 18), (-91.35, 18), (32.4, 4.55), (80.4, 4.55)]]),
    ("carDodgeRam", "haze", (-140, 130), 22.5, False,
     [[(52, -49.5), (96.1, -16.2), (-32, -15.3), (-28.1, -49.5)],
      [(-32, -15.3), (96.1, -16.2), (-183.1, 23.15), (-182.15, -13.1)],
      [(-195.3, 23.65), (-183.1, 23.15), (-193.9, 34.3)],
      [(-183.1, 23.15), (96.1, -16.2), (179.8, -5.9), (187.75, 24.75), (182.75, 43.8), (102.5, 50.55), (-98.15, 50.55),
       (-193.9, 34.3)]]),
    ("carOnAvtovoz", "lime", (-45, 52), 14.5, False,
     [[(13.1, -23.55), (38.35, -6.8), (76.25, 20), (-67.6, 19.8), (-72, 7.75), (-69.7, -5.45), (-42.5, -22.8)],
      [(76.25, 20), (38.35, -6.8), (78.4, -1.5), (82.9, 11.05)]]),
]
art = {}
for name, colour, wheels, r, wreck, outline in SIDE_CARS:
    art[name] = side_car(name, colour, outline, wheels, r)
# Top views and small bodies keep the outlines they were drawn with.
OUTLINES = {
    "carBMW330": [[(0.55, -38.3), (30, -35.65), (48.15, -3.05), (49.25, 28.25), (-48.15, 28.25), (-47.05, -3.05),
                   (-28.9, -35.65)]],
    "carSubaruImprezaBody": [[(27.25, -24.65), (43.65, -1.65), (39.25, 20.15), (-0.15, 24.15), (-39.55, 20.15),
                              (-43.95, -1.65), (-27.55, -24.65), (-0.15, -26.85)]],
    "carJaguarTopBody": [[(26.5, -6.15), (28.35, -0.15), (26.5, 5.9), (21.6, 10.3), (-21.4, 10.3), (-27.35, 5.15),
                          (-28.35, -0.15), (-27.35, -5.4)], [(-27.35, -5.4), (-21.4, -10.55), (21.6, -10.55), (26.5, -6.15)]],
    "cars4": [[(26.85, -10.45), (30.85, -6.15), (32.6, 0.05), (30.95, 6.5), (27.1, 10.65), (-31.95, 10.45), (-32.1, -10.45)]],
    "carKawasaki": [[(16.5, -2.25), (8.75, -1.75), (-4, -3.25), (5, -9)], [(-16.75, -5.25), (-4, -3.25), (-5, 6.5)],
                    [(-4, -3.25), (8.75, -1.75), (4, 6.5), (-5, 6.5)]],
    "carKawasakiFake": [[(-5.5, -9), (3.5, -3.25), (-9.25, -1.75), (-17, -2.25)], [(-9.25, -1.75), (3.5, -3.25), (-4.5, 6.5)],
                        [(3.5, -3.25), (16.25, -5.25), (4.5, 6.5), (-4.5, 6.5)]],
}
art["carBMW330"] = [poly(OUTLINES["carBMW330"][0], "steel"), poly([(-24, -31), (25, -31), (38, -6), (-37, -6)], "kitGlass"),
                    rrect(-44, 4, 16, 7, 2, "signal"), rrect(28, 4, 16, 7, 2, "signal"), rrect(-14, 8, 28, 8, 1, "paper"),
                    rect(-48, 22, 97, 6, "ink")]
art["carSubaruImprezaBody"] = [poly(OUTLINES["carSubaruImprezaBody"][0], "neon"),
                               poly(shrink(OUTLINES["carSubaruImprezaBody"][0], 0.62, -6), "kitGlass"),
                               rect(-40, 8, 80, 4, "ink", fillAlpha=0.3), rrect(-40, 12, 12, 5, 2, "paper"),
                               rrect(28, 12, 12, 5, 2, "paper")]


def top_car(colour, outline, screen, rear, lights_x, lights_y):
    """A car seen from above, nose to the right: body, windscreen, rear window, headlights."""
    return [poly(p, colour) for p in outline] + [rrect(*screen, 3, "kitGlass"), rrect(*rear, 3, "kitGlass")] + \
        [rect(lights_x, y, 2, 4, "paper") for y in lights_y]


art["carJaguarTopBody"] = top_car("signal", OUTLINES["carJaguarTopBody"], (4.0, -7.550000000000001, 11.340000000000002,
                                                                           14.850000000000001),
                                  (-15.592500000000003, -6.550000000000001, 6.804, 12.850000000000001), 25.35,
                                  (-7.550000000000001, 3.3000000000000007))
art["cars4"] = top_car("amber", OUTLINES["cars4"], (4.05, -7.449999999999999, 12.940000000000001, 15.100000000000001),
                       (-17.655, -6.449999999999999, 7.764, 13.100000000000001), 29.6, (-7.449999999999999, 3.6500000000000004))
art["carKawasaki"] = [poly(p, "lime") for p in OUTLINES["carKawasaki"]] + [rect(-3, -4, 8, 3, "ink")]
art["carKawasakiFake"] = [poly(p, "neon") for p in OUTLINES["carKawasakiFake"]] + [rect(-3, -4, 8, 3, "ink")]
for name in art:
    S[name + "Art"] = {"items": [shape(*art[name])]}
for name, colour, wheels, r, wreck, outline in SIDE_CARS:
    OUTLINES[name] = outline
    if wreck:
        x0, y0, x1, _ = bounds(outline)
        S[name + "Wreck"] = {"items": [shape(*[poly(p, "ink") for p in outline], *flames(x0, x1, y0 + 6))]}
for name in ["carAudiTTRS", "carBuickEx", "carDodgeChall8", "carChryslerVoyag", "carDodgeRam", "carOnAvtovoz", "carBMW330",
             "carSubaruImprezaBody", "carJaguarTopBody", "cars4", "carKawasaki", "carKawasakiFake"]:
    d = {"base": "PhysicsBody", "outline": [[list(p) for p in q] for q in OUTLINES[name]], "items": [use(name + "Art")]}
    if name + "Wreck" in S:
        d["items"].append(use(name + "Wreck", "explosImg", visible=False))
        d["requires"] = {"children": ["explosImg"]}
    S[name] = d

# ---- pieces with a lighter (or bloody) core: burst head, road pieces, rocks, the car's field of view ----
PIECES = [
    # name, outline, fill, core fill, core scale, core drop, core alpha
    ("headPart0lev1", [(6.2, -2.6), (0.9, 2.3), (-6.6, 2.3), (-1, -1.5)], "kitSkin", "signal", 0.45, 0, None),
    ("headPart1lev1", [(-4.4, -1.1), (-2.8, -8), (5.8, 3), (0.5, 6.5)], "kitSkin", "signal", 0.45, 0, None),
    ("headPart2lev1", [(-5.8, -0.5), (-1, -4), (6.7, -3.5), (-0.5, 6.5)], "kitSkin", "signal", 0.45, 0, None),
    ("headPart3lev1", [(1.2, -5.8), (5.5, 1.1), (-5.8, 3.9)], "kitSkin", "signal", 0.45, 0, None),
    ("headPart4lev1", [(-3.6, 2.45), (-6, -0.05), (4.8, -3), (4.2, 1.25)], "kitSkin", "signal", 0.45, 0, None),
    ("groundPiece1Lev4", [(0.5, 4.75), (-37.75, -3), (34.75, -3)], "haze", "slate", 0.5, 0, None),
    ("groundPiece3Lev4", [(-13.5, 4.75), (-2.75, -2.75), (8.75, -2.75), (7, 2.25)], "haze", "slate", 0.5, 0, None),
    ("groundPiece4Lev4", [(-13.75, 4.5), (-11.25, -2.5), (33.25, -2.5)], "haze", "slate", 0.5, 0, None),
    ("groundPiece5Lev4", [(-34.75, -3.5), (-22.5, -6.25), (28.25, -0.5), (9.5, 7.25)], "haze", "slate", 0.5, 0, None),
    ("stone1", [(5, -26.5), (22, -10), (19.5, 18), (-7.55, 24.9), (-24.5, -4.5)], "haze", "mist", 0.55, -2, 0.5),
    ("stone2", [(-8.2, 18.7), (-18.4, 6.95), (-2.15, -17.45), (17.35, -6.4), (13.25, 13.3)], "haze", "mist", 0.55, -2, 0.5),
    ("stone3", [(-0.95, 13.65), (-10.65, 6.2), (-7.3, -7.45), (7.45, -12.1), (10.95, 6.3)], "haze", "mist", 0.55, -2, 0.5),
    ("stone4", [(1.1, -9.25), (9.3, -1.75), (6.75, 8.3), (-7.55, 9.35), (-8.5, 1.7)], "haze", "mist", 0.55, -2, 0.5),
    ("stone5", [(-0.4, 16.15), (-14.15, 2.7), (-8.95, -9.7), (7, -15.15), (12.2, 1.85)], "haze", "mist", 0.55, -2, 0.5),
]
for name, outline, fill, core, k, dy, alpha in PIECES:
    kw = {"fillAlpha": alpha} if alpha is not None else {}
    outline_body(name, [outline], [poly(outline, fill), poly(shrink(outline, k, dy), core, **kw)])
SEE = [(-95, -22.9), (95.05, 0), (-95, 45.4)]
outline_body("seeArea", [SEE], [poly(SEE, "neon", fillAlpha=0.25)])


# ---- wheels -----------------------------------------------------------------------------------------
def wheel_art(r):
    return [circle(0, 0, r, "kitRubber"), circle(0, 0, r * 0.62, "mist"), circle(0, 0, r * 0.2, "slate"),
            rect(-r * 0.08, -r * 0.6, r * 0.16, r * 1.2, "haze")]


GRIP = {"density": 4, "friction": 0.9}
# The two riders' bikes pass through each other: every part of them shares one negative group.
BIKE_GROUP = {"groupIndex": -5}
# The truck's wheels are heavy: they spin against the ground and have to drag a man and a post.
TRUCK_GRIP = {"density": 30, "friction": 0.9}
for name, r, grip in [("carAudiWheel", 13, GRIP), ("carBuickExWheel", 13, GRIP), ("carDodgeChallWheel", 13, GRIP),
                      ("carBMWSideWhBody", 12, GRIP), ("carChryslerVoyagWheel", 13, None), ("carDodgeRamWheel", 20, TRUCK_GRIP),
                      ("carKawasakiWheel", 5, dict(BIKE_GROUP, friction=0.9))]:
    extra = {"body": dict(grip)} if grip else {}
    part_body(name, [kind("circleDyn", scale=r / 10, **extra)], wheel_art(r))
TYRE = [rrect(-6, -11, 12, 22, 3, "kitRubber"), rect(-4, -6, 8, 12, "haze")]
for name in ("carBMWWheel1Body", "carBMWWheel2Body", "wheelSubaru"):
    part_body(name, [box(0.6, 1.1)], TYRE)

# ---- the BMW that burns, the minivan's door, the stunt cars, the motorbikes -------------------------
BMW_SIDE = [poly([(-80, -2), (-70, -16), (-30, -20), (86, -12), (86, 12), (-82, 12)], "steel"),
            poly([(-30, -20), (-10, -34), (40, -34), (62, -18)], "steel"),
            poly([(-22, -19), (-6, -30), (12, -30), (12, -19)], "kitGlass"),
            poly([(17, -19), (17, -30), (38, -30), (54, -19)], "kitGlass"),
            circle(-52, 12, 15, "ink"), circle(52, 12, 15, "ink"), rrect(-82, -8, 6, 4, 1.5, "paper"),
            rrect(80, -8, 6, 4, 1.5, "signal")]  # it drives to the left: headlight left, tail light right
S["carBMWSideFull"] = {"items": [shape(*BMW_SIDE)]}
S["carBMWSideWreck"] = {"items": [shape(poly([(-82, 12), (-80, -2), (-30, -14), (40, -18), (86, -6), (86, 12)], "ink"),
                                        *flames(-82, 86, -12))]}
part_body("carBMWSideBody", [box(8.4, 2.0, y=-8)], art=None,
          after=[use("carBMWSideFull", "fullImg"), use("carBMWSideWreck", "explosImg", visible=False)],
          requires=["explosImg", "fullImg"])
part_body("carChryslerVoyagDoor", [box(1.8, 0.9, y=-11, sym="BoxCar"), box(1.8, 1.1, y=9, sym="BoxCar")],
          [rect(-18, -20, 36, 40, "mist"), rect(-14, -16, 28, 14, "kitGlass"), rect(8, 2, 6, 2, "ink")])


def stunt_car(colour):
    return [poly([(-60, 10), (-58, -6), (-22, -10), (-6, -24), (30, -24), (46, -10), (60, -6), (60, 10)], colour),
            poly([(-2, -21), (14, -21), (14, -11), (-14, -11)], "kitGlass"),
            poly([(18, -21), (28, -21), (40, -11), (18, -11)], "kitGlass"),
            circle(-36, 10, 10, "kitRubber"), circle(38, 10, 10, "kitRubber"), circle(-36, 10, 5, "mist"),
            circle(38, 10, 5, "mist")]


part_body("car1XGames", [box(6.0, 1.4, y=-4)], stunt_car("signal"))
part_body("car2XGames", [box(6.0, 1.4, y=-4)], stunt_car("lime"))


def motorbike(colour):
    return [circle(-14, 8, 8, "kitRubber"), circle(14, 8, 8, "kitRubber"), circle(-14, 8, 4, "mist"),
            circle(14, 8, 4, "mist"), poly([(-12, 0), (-2, -8), (10, -8), (14, 0), (4, 4), (-8, 4)], colour),
            poly([(8, -8), (12, -14), (14, -13), (12, -6)], "ink"), rect(-10, -10, 10, 3, "ink")]


MOTO_KINDS = [box(0.7, 0.7, -14, 8), box(0.7, 0.7, 14, 8), box(1.2, 0.5, 1, -3), box(0.2, 0.4, 11, -10)]
for name, colour in [("moto1Lev12", "signal"), ("moto2Lev12", "amber"), ("moto3Lev12", "lime"), ("moto4Lev12", "neon")]:
    part_body(name, MOTO_KINDS, motorbike(colour))
# The final rider's bike is thrown by his measured speed, up to 300 N·s: it weighs what a bike weighs.
part_body("moto1Lev19", [dict(k, body={"density": 60, "friction": 0.7}) for k in MOTO_KINDS], motorbike("ember"))

# ---- people in pieces: the woman's arms, the heads, the guts, the top-down man ----------------------
for name in ("babeArmB1Lev3", "babeArmB2Lev3", "babeArmT1Lev3", "babeArmT2Lev3"):
    part_body(name, [box(0.3, 0.9)], [rrect(-3, -9, 6, 18, 3, "kitSkin")])
# The woman of mission 12 in drawn pieces, in her red dress: one set for her kiss, one for standing.
DRESS, HAIR_W = "#b0304a", "#5a2a14"
BABE = {"Body": ([box(0.6, 0.8)], [rrect(-6, -8, 12, 16, 3, DRESS)]),
        "Hip": ([box(0.8, 0.5)], [poly([(-5, -5), (5, -5), (9, 5), (-9, 5)], DRESS)]),
        "FootT1": ([box(0.25, 0.65)], [rrect(-2.4, -6.5, 4.8, 13, 2.2, "kitSkin")]),
        "FootT2": ([box(0.25, 0.65)], [rrect(-2.4, -6.5, 4.8, 13, 2.2, "kitSkin")]),
        "FootB1": ([box(0.22, 0.65)], [rrect(-2.2, -6.5, 4.4, 13, 2.2, "kitSkin"), rrect(-2.4, 5, 6, 2.4, 1, "signal")]),
        "FootB2": ([box(0.22, 0.65)], [rrect(-2.2, -6.5, 4.4, 13, 2.2, "kitSkin"), rrect(-2.4, 5, 6, 2.4, 1, "signal")]),
        "Head": ([kind("circleDyn", scale=0.6)], [circle(0, 0, 6, "kitSkin"),
                                                 path("M -6 -1 C -7 -9 6 -9 6 -2 L 7 8 L 3 9 L 4 -3 L -4 -4 Z", HAIR_W)])}
for piece, (kinds, ops) in BABE.items():
    S["babe%sArt" % piece] = {"items": [shape(*ops)]}
    for name in ("babe%sLev3" % piece, "babe%sBefKiss" % piece):
        part_body(name, kinds, art="babe%sArt" % piece)
# The tail of the seated man's coat on the grass (mission 2).
part_body("tailMan", [box(0.9, 0.3)], [rrect(-9, -3, 18, 6, 2.5, "#6b5a3a")])

S["circleHeadLev2Part"] = {"base": "CircleShape", "items": [shape(circle(0, 0, 10), fill="kitSkin")]}
S["circleHeadLev2Art"] = {"items": [shape(circle(0, -4, 9, "ink", fillAlpha=0.85), circle(5, 1, 1.2, "ink"))]}
S["circleHeadLev2"] = {"base": "PhysicsBody", "items": [use("circleHeadLev2Part"), use("circleHeadLev2Art"),
                                                        use("kitBulletHole", "holeH", x=2, y=-1)],
                       "requires": {"children": ["holeH"]}}
part_body("circleHeadHelmet", [kind("circleHead", scale=1.0)],
          [circle(0, 0, 11, "ember"), poly([(2, -4), (11, -4), (10, 4), (2, 4)], "ink"), rect(-10, -1, 8, 2, "paper")])
for name, colour in [("manGuts", "signal"), ("manGuts2", "ember"), ("manGuts3", "signal"), ("manGuts4", "ember")]:
    part_body(name, [box(0.8, 0.4)], [rrect(-8, -4, 16, 8, 4, colour), rrect(-5, -2, 6, 3, 1.5, "paper", fillAlpha=0.35)])
# The towed man seen from above: shirt and head on the torso (the head at its -y end), sleeves, trousers.
TD_MAN = {"manBodyTDBody": (14, 22, "#5a6e9a"), "manFootBotTDBody": (6, 14, "#2e3a5a"),
          "manFootUpTDBody": (7, 14, "#2e3a5a"), "manUpTDBody": (6, 14, "#5a6e9a")}
for name, (w, h, cloth) in TD_MAN.items():
    ops = [rrect(-w / 2, -h / 2, w, h, 3, cloth)]
    if name == "manBodyTDBody":
        ops += [circle(0, -h / 2 - 3, 5.5, "kitSkin"), circle(0, -h / 2 - 4.5, 4.5, "#3a2a1a")]
    elif name == "manUpTDBody":
        ops += [circle(0, -h / 2, 2.6, "kitSkin")]
    else:
        ops += [rect(-w / 2, h / 2 - 3, w, 3, "ink")] if name == "manFootBotTDBody" else []
    part_body(name, [box(w / 20, h / 20, body={"density": 1.5, "friction": 0.4})], ops)

# ---- props -----------------------------------------------------------------------------------------
part_body("boxBillboardBoard", [box(8.0, 3.0, name="billboardMain")],
          [rect(-80, -30, 160, 60, "paper"), rect(-76, -26, 152, 52, "amber"), rect(-60, -10, 80, 8, "navy"),
           rect(-60, 4, 50, 6, "navy")], requires=["billboardMain"])
CARTON = [rect(-12, -12, 24, 24, "paper"), rect(-12, -6, 24, 2, "ink"), rect(-12, 4, 24, 2, "ink")]
# The birch mission's drag bodies: heavy and rough, so the bent birch's pull cannot slide them back.
DRAG_BOX = {"density": 300, "friction": 1, "categoryBits": 16, "maskBits": 8}
part_body("boxButBer", [box(1.2, 1.2, name="boxD", body=dict(DRAG_BOX))], CARTON, requires=["boxD"])
part_body("boxButBer2B", [box(1.2, 1.2, body=dict(DRAG_BOX))], CARTON)
LOG = [rrect(-50, -9, 100, 18, 8, "kitBark"), rect(-40, -4, 70, 2, "kitWood"), ellipse(48, 0, 4, 9, "kitWood")]
S["brevnoArt"] = {"items": [shape(*LOG)]}
part_body("brevnoCutP1", [box(2.5, 0.9)], [rect(-25, -9, 50, 18, "kitBark"), ellipse(25.0, 0, 4, 9, "kitWood")])
part_body("brevnoCutP2", [box(2.5, 0.9)], [rect(-25, -9, 50, 18, "kitBark"), ellipse(-25.0, 0, 4, 9, "kitWood")])
part_body("brevnoBody", [box(5.0, 0.9)], LOG)
part_body("caseBody", [box(1.4, 1.0)], [rrect(-14, -10, 28, 20, 2, "ink"), rect(-5, -13, 10, 3, "haze"),
                                        rect(-14, -1, 28, 1, "haze")])
# The coin seen edge on, a thin bar; its face clips (frame 1 the face of side 2, frame 2 that of side 1)
# show the face it lies on above it: coinSide1MC when it lies at about 0 degrees, coinSide2MC (drawn
# upside down under it) at about 180.
COIN_GLYPHS = [("TAILS", "$"), ("HEADS", "\u265a")]


def coin_face(label, glyph):
    return [shape(circle(0, 0, 18, "ember"), circle(0, 0, 16, "amber"), circle(0, 0, 12.5, stroke=stroke("ember", 1.2))),
            text(glyph, -16, -10.5, 32, 17, "ink", "center", bold=True),
            shape(rrect(-24, 20, 48, 13, 4, "ink", fillAlpha=0.8)), text(label, -24, 21, 48, 9, "amber", "center", bold=True)]


for name, y, rot in [("coinSide1", -50, 0), ("coinSide2", 50, 180)]:
    S[name] = {"frames": 2, "actions": {"1": "stop", "2": "stop"},
               "keys": [{"items": [use("coinFace%d" % (k + 1), y=y, rotation=rot)]} for k in range(2)]}
for k, (label, glyph) in enumerate(COIN_GLYPHS):
    S["coinFace%d" % (k + 1)] = {"items": coin_face(label, glyph)}
part_body("coinBody", [box(2.0, 0.4, sym="BoxCar")],
          [rrect(-20, -4, 40, 8, 3.5, "amber", stroke=stroke("ember", 1)), rect(-17, -0.8, 34, 1.6, "ember")],
          after=[use("coinSide1", "coinSide1MC"), use("coinSide2", "coinSide2MC", visible=False)],
          requires=["coinSide1MC", "coinSide2MC"])
part_body("containerPort", [box(9.0, 3.6, body={"density": 6, "friction": 0.9})],  # heavy: it pins what it lands on
         
          [rect(-90, -36, 180, 72, "signal")] + [rect(x, -32, 5, 64, "ink", fillAlpha=0.25) for x in range(-84, 85, 12)])
# A die in the side view shows, in the triangle by each of its edges, the pips of the face that is up
# when that edge is: by the top edge the face it lies on flat, by the bottom edge the face when it lies
# turned over, by the left edge the face at a quarter turn clockwise, by the right edge at a quarter
# turn the other way. Die 1 has the layout 4, 3, 6, 1 (top, bottom, left, right), dice 2 and 3 have
# 6, 1, 4, 3.
PIP_ROWS = {1: [(0, -9.5)], 3: [(-6, -10.5), (0, -10.5), (6, -10.5)],
            4: [(-5.5, -12), (5.5, -12), (-2.5, -7), (2.5, -7)],
            6: [(-7, -12), (0, -12), (7, -12), (-3.5, -7.5), (0, -7.5), (3.5, -7.5)]}
EDGE_TURN = {"top": lambda x, y: (x, y), "bottom": lambda x, y: (-x, -y), "left": lambda x, y: (y, -x),
             "right": lambda x, y: (-y, x)}


def die_art(face, layout):
    ops = [rrect(-15, -15, 30, 30, 5, face, stroke=stroke("ink", 1)),
           poly([(-14, -14), (14, 14), (13, 14), (-14, -13)], "ink", fillAlpha=0.12),
           poly([(14, -14), (-14, 14), (-13, 14), (14, -13)], "ink", fillAlpha=0.12)]
    for edge, n in zip(("top", "bottom", "left", "right"), layout):
        ops += [circle(*EDGE_TURN[edge](x, y), 1.7, "signal" if n == 1 else "ink") for x, y in PIP_ROWS[n]]
    return ops


for name, face, layout in [("dice1Body", "paper", (4, 3, 6, 1)), ("dice2Body", "mist", (6, 1, 4, 3))]:
    part_body(name, [box(1.5, 1.5)], die_art(face, layout))
S["magnetArt"] = {"items": [shape(rect(-30, -10, 60, 20, "slate"), rect(-30, 6, 60, 4, "signal"), rect(-4, -24, 8, 14, "haze"))]}
S["hitAreaMagnetArt"] = {"items": [shape(rect(-34, 10, 68, 40, "neon", fillAlpha=0.15))]}
part_body("magnetBody", [box(3.0, 1.0, sym="BoxCar")], art="magnetArt", after=[use("hitAreaMagnetArt", "hitAreaMagnet")],
          requires=["hitAreaMagnet"])
part_body("rollerBrush", [box(1.6, 0.6), box(0.15, 1.5, y=21)], [rrect(-16, -6, 32, 12, 5, "paper"), rect(-1.5, 6, 3, 30, "haze")])
teeth = []
for i in range(12):
    a = i * math.pi / 6
    teeth.append(poly([(18 * math.cos(a), 18 * math.sin(a)), (23 * math.cos(a + 0.2), 23 * math.sin(a + 0.2)),
                       (18 * math.cos(a + 0.35), 18 * math.sin(a + 0.35))], "mist"))
S["sawImgArt"] = {"items": [shape(circle(0, 0, 20, "mist"), *teeth, circle(0, 0, 4, "slate"))]}
# A quarter of a tooth's turn over four frames, looping: the blade seems to spin.
S["sawSpin"] = {"frames": 4, "keys": [{"frame": f, "items": [use("sawImgArt", rotation=7.5 * f)]} for f in range(1, 5)]}
# sawImg is the blade's hit box (its bounds are what the saw touches); sawAnim is the blade itself.
S["sawHitBox"] = {"items": [shape(rect(-23, -23, 46, 46, "mist", fillAlpha=0.01))]}
part_body("sawBody", [kind("circleDyn", scale=2.0)],
          after=[use("sawHitBox", "sawImg"), use("sawSpin", "sawAnim")], requires=["sawImg", "sawAnim"])
part_body("boxRaceBody", [box(1.0, 1.0)], [rect(-10, -10, 20, 20, "amber")])
part_body("mSwingarmBody", [box(1.0, 0.15, body=dict(BIKE_GROUP))],
          [poly([(-10, -1.5), (10, -1.5), (10, 1.5), (-10, 1.5)], "ink")])
part_body("carOnAvtovozWheel", [kind("circleDyn", scale=1.2)], wheel_art(12))
part_body("manholeCover", [box(1.6, 0.3)], [ellipse(0, 0, 16, 4, "slate"), ellipse(0, 0, 12, 2.5, "haze")])
# The billboard's leg is one convex outline, so that a shot can cut it; its picture is the texture its
# cut pieces show.
S["boxBillboardLeg"] = {"base": "PhysicsBody", "outline": [[[-6, -70], [6, -70], [6, 70], [-6, 70]]],
                        "items": [use("TextureBranch")]}
STRIPE, GLASS = rect(-12, 2, 24, 2, "ink", fillAlpha=0.3), rect(-8, -6, 10, 4, "kitGlass")
for i in range(1, 9):
    part_body("carTestarossaP%d" % i, [box(1.4, 0.6)],
              [rrect(-14, -6, 28, 12, 3, "signal"), GLASS if i in (3, 4) else STRIPE])
part_body("doorDMCMirror", [box(2.0, 1.4)], [rect(-20, -14, 40, 28, "mist"), rect(-16, -12, 32, 10, "kitGlass")])


def claw(length):
    """A scrapyard crane's jaw: a yellow bar with black hazard stripes."""
    half = length / 2
    return [rect(-half, -5, length, 10, "amber")] + \
        [poly([(x, -5), (x + 5, 5), (x + 7, 5), (x + 2, -5)], "ink") for x in [-half + 10 * i for i in range(int(length // 10))]]


# The crane's arm parts are links the joints hold: they touch nothing, so the dangling magnet and its load
# swing past them.
part_body("scrapYardHand1", [box(4.0, 0.5, body={"maskBits": 0})], claw(80))
part_body("scrapYardHand2", [box(3.0, 0.5, body={"maskBits": 0})], claw(60))
S["kitCrateArt"] = {"items": [shape(rect(-15, -15, 30, 30, "kitWood"), rect(-15, -2, 30, 4, "kitBark"))]}
S["ObstacleLev1"] = {"base": "PhysicsBody", "items": [use("kitCrateArt"), box(1.5, 1.5, sym="boxStatic")]}
S["TextureTree"] = {"items": [shape(poly([(-120, -6), (120, -3), (120, 3), (-120, 7)], "kitBark"),
                                    poly([(-40, -4), (-10, -22), (-6, -20), (-32, -3)], "kitBark"),
                                    circle(-8, -24, 10, "lime"), circle(60, -10, 12, "lime"), circle(116, -4, 9, "lime"),
                                    rect(-100, -2, 180, 1.5, "kitWood"))]}
S["TextureBranch"] = {"items": [shape(rect(-6, -70, 12, 140, "haze"), rect(-6, -70, 4, 140, "mist", fillAlpha=0.5),
                                      *[rect(-6, y, 12, 2, "slate") for y in range(-60, 61, 20)])]}
S["Aim"] = {"items": [shape(circle(0, 0, 3, "ink"), circle(0, 0, 1.6, "signal", fillAlpha=0.6))]}
S["shootButton"] = {"frames": 2, "labels": {"up": 1, "down": 2}, "actions": {"up": "stop", "down": "stop"},
                    "keys": [{"frame": 1, "items": [shape(rrect(-30, -14, 60, 28, 8, "slate", stroke=stroke("amber", 1.5)))]},
                             {"frame": 2, "items": [shape(rrect(-30, -14, 60, 28, 8, "steel", stroke=stroke("amber", 1.5)))]}]}
write("kit-bodies.json", {"//": "The catalogue of drawn bodies. Outline bodies carry their collision polygons as "
                                "\"outline\"; part bodies take theirs from the kinds drawn in them. Pictures are "
                                "nested so that only kinds and outlines make fixtures.", "symbols": S})
