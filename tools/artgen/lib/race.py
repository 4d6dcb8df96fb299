"""The race track both races run on, seen from above: its centreline with rounded corners, the walls
along both edges (invisible static boxes), the waypoints the computer's cars steer by, the checkpoints
that count the lap, the start grid, the track picture in small tiles, the start lights and the HUD.

A race level places `track_items()` (walls, markers), its cars on `GRID`, and the HUD; the track
picture `mapRace` (or `mapRaceLowRes`) is added by the level's code under everything else."""
import math
import random

from .core import rect, rrect, circle, poly, path, shape, text, use, stroke

TRACK_W = 150           # road width
CORNER_R = 190          # corner radius of the centreline
WALL_T = 20             # wall thickness
# The corners, in driving order; the start straight runs along +x from the last corner to the first.
CORNERS = [(1150, 250), (1450, 450), (1450, 900), (1150, 1150), (700, 1000), (450, 1250), (-100, 1250),
           (-450, 900), (-450, 550), (-200, 250)]
START_X = 420           # the start and finish line on the start straight
GRID = [(330, 215), (275, 285), (220, 215), (165, 285)]  # pole first, all facing +x
# The map covers this much beyond the track, so the camera never shows past its edge.
MAP_X0, MAP_Y0, MAP_X1, MAP_Y1 = -1000, -500, 2000, 1800
TILE = 250


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def _add(a, b, k=1.0):
    return (a[0] + b[0] * k, a[1] + b[1] * k)


def _len(v):
    return math.hypot(v[0], v[1])


def _unit(v):
    n = _len(v)
    return (v[0] / n, v[1] / n)


def _right(v):
    """The right-hand normal of a direction on the y-down stage."""
    return (-v[1], v[0])


def _r(p, nd=2):
    return (round(p[0], nd), round(p[1], nd))


def corner_arcs(step_deg=15):
    """Each corner as (its arc points, its apex); the arcs joined in order make the closed centreline."""
    out = []
    n = len(CORNERS)
    for i in range(n):
        p0, p1, p2 = CORNERS[i - 1], CORNERS[i], CORNERS[(i + 1) % n]
        d1, d2 = _unit(_sub(p1, p0)), _unit(_sub(p2, p1))
        h1, h2 = math.atan2(d1[1], d1[0]), math.atan2(d2[1], d2[0])
        turn = (h2 - h1 + math.pi) % (2 * math.pi) - math.pi
        s = 1 if turn > 0 else -1
        t = CORNER_R * math.tan(abs(turn) / 2)
        a = _add(p1, d1, -t)
        nrm = _right(d1) if s > 0 else (d1[1], -d1[0])
        centre = _add(a, nrm, CORNER_R)
        k = max(2, int(math.ceil(math.degrees(abs(turn)) / step_deg)))
        pts = []
        for j in range(k + 1):
            h = h1 + turn * j / k
            dh = (math.cos(h), math.sin(h))
            nh = _right(dh) if s > 0 else (dh[1], -dh[0])
            pts.append(_add(centre, nh, -CORNER_R))
        out.append((pts, pts[len(pts) // 2]))
    return out


def centreline():
    pts = []
    for arc, _ in corner_arcs():
        pts += arc
    return pts


def _edges(points, off):
    """The closed polyline moved sideways by `off` (right of the driving direction when positive)."""
    n = len(points)
    out = []
    for i in range(n):
        a, b, c = points[i - 1], points[i], points[(i + 1) % n]
        d1, d2 = _unit(_sub(b, a)), _unit(_sub(c, b))
        m = _unit(_add(_right(d1), _right(d2)))
        cos_half = max(0.3, m[0] * _right(d1)[0] + m[1] * _right(d1)[1])
        out.append(_add(b, m, off / cos_half))
    return out


def _merged(points):
    """Drops the points of straight runs, so a straight edge is one wall."""
    out = []
    n = len(points)
    for i in range(n):
        a, b, c = points[i - 1], points[i], points[(i + 1) % n]
        d1, d2 = _unit(_sub(b, a)), _unit(_sub(c, b))
        if abs(d1[0] * d2[1] - d1[1] * d2[0]) > 1e-3 or d1[0] * d2[0] + d1[1] * d2[1] < 0:
            out.append(b)
    return out


def road_edges():
    line = centreline()
    return _edges(line, -TRACK_W / 2), _edges(line, TRACK_W / 2)


def walls():
    """Static boxes along both edges, each lying just outside the road."""
    items = []
    left, right = road_edges()
    for edge, side in ((_merged(left), -1), (_merged(right), 1)):
        n = len(edge)
        for i in range(n):
            a, b = edge[i], edge[(i + 1) % n]
            d = _unit(_sub(b, a))
            length = _len(_sub(b, a)) + WALL_T
            mid = _add(_add(a, _sub(b, a), 0.5), _right(d), side * WALL_T / 2)
            items.append(use("boxStatic", x=round(mid[0], 2), y=round(mid[1], 2),
                             rotation=round(math.degrees(math.atan2(d[1], d[0])), 2),
                             scaleX=round(length / 20, 3), scaleY=WALL_T / 20,
                             body={"type": "static", "friction": 0.3, "restitution": 0.2}))
    return items


def _straights():
    """Each straight between corner i and corner i + 1: its start, end and direction."""
    arcs = corner_arcs()
    out = []
    for i in range(len(arcs)):
        a, b = arcs[i][0][-1], arcs[(i + 1) % len(arcs)][0][0]
        out.append((a, b, _unit(_sub(b, a))))
    return out


def _checkpoint(name, at, d, w=TRACK_W + 30, t=16):
    return use("wayPoint_place", name, x=round(at[0], 2), y=round(at[1], 2),
               rotation=round(math.degrees(math.atan2(d[1], d[0])), 2), scaleX=t / 20, scaleY=w / 20)


def markers():
    """wp1..wp10 on the corner apexes in driving order (the first corner after the start line first);
    wpp1..wpp10 halfway along the straights after them, wpp10 short of the grid, wpp11 on the line."""
    items = []
    for i, (_, apex) in enumerate(corner_arcs()):
        items.append(use("wayPoint", "wp%d" % (i + 1), x=round(apex[0], 2), y=round(apex[1], 2), scale=5))
    straights = _straights()
    for i in range(9):
        a, b, d = straights[i]
        items.append(_checkpoint("wpp%d" % (i + 1), _add(a, _sub(b, a), 0.5), d))
    a, b, d = straights[9]
    items.append(_checkpoint("wpp10", (a[0] + 40, b[1]), d))
    items.append(_checkpoint("wpp11", (START_X, b[1]), d))
    return items


def track_items():
    """What a race level places of the track: the walls, a loose tyre, and the hidden markers."""
    tyre_at = _add(corner_arcs()[4][1], (0, -1), TRACK_W / 2 - 14)
    return walls() + [use("circleDyn", x=round(tyre_at[0], 2), y=round(tyre_at[1], 2), scale=1.1,
                          body={"density": 0.6, "linearDamping": 3, "angularDamping": 3})] + markers()


# ---- the track picture ----------------------------------------------------------------------------------
def _quad_pieces(left, right, fill, **kw):
    """The road between two edge polylines as one small convex piece per segment (small textures)."""
    out = []
    n = len(left)
    for i in range(n):
        j = (i + 1) % n
        # Each piece reaches a pixel into the next, so no seam shows between them.
        dl, dr = _unit(_sub(left[j], left[i])), _unit(_sub(right[j], right[i]))
        pts = [_r(_add(left[i], dl, -1)), _r(_add(left[j], dl, 1)), _r(_add(right[j], dr, 1)), _r(_add(right[i], dr, -1))]
        out.append(shape(poly(pts, fill, **kw)))
    return out


def _split(points, max_len):
    """The closed polyline with long segments cut into pieces of at most max_len."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        k = max(1, int(math.ceil(_len(_sub(b, a)) / max_len)))
        for j in range(k):
            out.append(_add(a, _sub(b, a), j / k))
    return out


def _strip(points, off0, off1, fill, every=None, fill2=None):
    """A band along the centreline between two sideways offsets, in pieces; alternating colours when
    `every` is given (kerbs)."""
    line = _split(points, every or 160)
    a, b = _edges(line, off0), _edges(line, off1)
    out = []
    n = len(line)
    for i in range(n):
        j = (i + 1) % n
        colour = fill2 if (every and fill2 and i % 2) else fill
        out.append(shape(poly([_r(a[i]), _r(a[j]), _r(b[j]), _r(b[i])], colour)))
    return out


def _grass_tiles(lowres):
    out = []
    for ty, y in enumerate(range(MAP_Y0, MAP_Y1, TILE)):
        for tx, x in enumerate(range(MAP_X0, MAP_X1, TILE)):
            ops = [rect(x, y, TILE + 1, TILE + 1, "raceGrass")]
            if not lowres:
                ops += [rect(x, y + k, TILE + 1, 24, "raceGrassDark") for k in range(0, TILE, 50)]
            out.append(shape(ops))
    return out


def _trees(seed, count):
    rnd = random.Random(seed)
    line = centreline()
    out = []
    while len(out) < count:
        x, y = rnd.uniform(MAP_X0 + 40, MAP_X1 - 40), rnd.uniform(MAP_Y0 + 40, MAP_Y1 - 40)
        if min(_len(_sub((x, y), p)) for p in _split(line, 60)) < TRACK_W / 2 + 70:
            continue
        if -60 < x < 900 and 0 < y < 150:  # the stands
            continue
        r = rnd.uniform(14, 24)
        out.append(shape(circle(x + 4, y + 5, r, "ink", fillAlpha=0.25), circle(x, y, r, "raceTree"),
                         circle(x - r * 0.3, y - r * 0.3, r * 0.45, "raceTreeLight")))
    return out


def _start_line():
    """The chequered line across the start straight, and the grid boxes behind it."""
    y0 = 250 - TRACK_W / 2
    sq = TRACK_W / 10
    ops = []
    for row in range(10):
        for col in range(2):
            ops.append(rect(START_X - sq + col * sq, y0 + row * sq, sq, sq, "paper" if (row + col) % 2 else "ink"))
    grid = []
    for gx, gy in GRID:
        grid += [rect(gx + 30, gy - 14, 3, 28), rect(gx - 24, gy - 14, 57, 2), rect(gx - 24, gy + 12, 57, 2)]
    return [shape(ops), shape(grid, fill="paper", fillAlpha=0.8)]


def _stands():
    """The grandstand along the start straight, its crowd and a banner."""
    rnd = random.Random(4)
    crowd = [circle(x + rnd.uniform(-2, 2), y + rnd.uniform(-2, 2), 3.2,
                    rnd.choice(["signal", "amber", "neon", "paper", "lime", "mist"]))
             for y in range(48, 118, 12) for x in range(-30, 860, 11)]
    # Its foot is a steel rail with posts, rounded at both ends, not a dark band that stops short.
    return [shape(rrect(-50, 30, 920, 100, 10, "slate"), *[rect(-44, y, 908, 3, "steel") for y in range(42, 128, 12)]),
            shape(crowd[:300]), shape(crowd[300:]),
            shape(rrect(-50, 128, 920, 8, 4, "steel"), *[rect(x, 128, 4, 14, "haze") for x in range(-46, 870, 60)]),
            shape(rrect(300, 4, 300, 26, 6, "navy", stroke=stroke("amber", 2))),
            text("GRAND PRIX OF THE CITY", 300, 9, 300, 14, "amber", bold=True)]


def _barriers():
    """Red and white tyre walls drawn where the invisible walls stand."""
    left, right = road_edges()
    out = []
    for edge, off in ((left, -WALL_T / 2), (right, WALL_T / 2)):
        pts = _split(edge, 40)
        moved = _edges(pts, off)
        tyres = [circle(round(p[0], 1), round(p[1], 1), WALL_T / 2, "signal" if i % 2 else "paper",
                        stroke=stroke("ink", 1)) for i, p in enumerate(moved)]
        out += [shape(tyres[k:k + 6]) for k in range(0, len(tyres), 6)]
    return out


def track_picture(lowres=False):
    """The track seen from above, tiled: grass, run-off, kerbs, road, lines, barriers, stands, trees."""
    line = centreline()
    items = _grass_tiles(lowres)
    if not lowres:
        # Only beside the road, so the road is not drawn over it.
        items += _strip(line, -TRACK_W / 2 - 40, -TRACK_W / 2 + 1, "raceRunoff")
        items += _strip(line, TRACK_W / 2 - 1, TRACK_W / 2 + 40, "raceRunoff")
        items += _trees(11, 70)
        items += _stands()
    left, right = road_edges()
    items += _quad_pieces(_split(left, 160), _split(right, 160), "raceAsphalt")
    if not lowres:
        for arc, _ in corner_arcs(step_deg=8):
            n = len(arc)
            for off in (-TRACK_W / 2, TRACK_W / 2 - 10):
                a, b = _edges(arc, off)[1:-1], _edges(arc, off + 10)[1:-1]
                for i in range(len(a) - 1):
                    items.append(shape(poly([_r(a[i]), _r(a[i + 1]), _r(b[i + 1]), _r(b[i])],
                                            "signal" if i % 2 else "paper")))
        items += _strip(line, -1.5, 1.5, "paper", every=30, fill2="raceAsphalt")
    items += _strip(line, -TRACK_W / 2 + 3, -TRACK_W / 2 + 6, "paper")
    items += _strip(line, TRACK_W / 2 - 6, TRACK_W / 2 - 3, "paper")
    items += _start_line()
    items += _barriers()
    return {"items": items}


# ---- cars, lights, HUD -----------------------------------------------------------------------------------
LIVERIES = [("signal", "paper"), ("#2f6fe0", "paper"), ("amber", "ink"), ("lime", "ink")]


def top_car_picture(colour, mark, number=None, roof=None):
    """A race car from above, nose to +x, on the outline of carJaguarTopBody: wheels, body, stripe,
    windows, the number on its roof (or the items `roof`)."""
    ops = [rrect(-22, -12.5, 11, 4, 1.5, "ink"), rrect(12, -12.5, 11, 4, 1.5, "ink"),
           rrect(-22, 8.5, 11, 4, 1.5, "ink"), rrect(12, 8.5, 11, 4, 1.5, "ink"),
           poly([(26.5, -6.15), (28.35, -0.15), (26.5, 5.9), (21.6, 10.3), (-21.4, 10.3), (-27.35, 5.15),
                 (-28.35, -0.15), (-27.35, -5.4), (-21.4, -10.55), (21.6, -10.55)], colour, stroke=stroke("ink", 1)),
           rect(-27, -2, 55, 4, mark, fillAlpha=0.85),
           rrect(4, -7.5, 11, 15, 3, "kitGlass"), rrect(-15.5, -6.5, 6.8, 13, 3, "kitGlass"),
           rect(25.4, -7.5, 2, 4, "paper"), rect(25.4, 3.5, 2, 4, "paper"),
           rect(-28, -7, 1.5, 3, "signal"), rect(-28, 4, 1.5, 3, "signal")]
    items = [shape(ops)]
    if number is not None:
        items += [shape(circle(-3, 0, 6.5, "paper", stroke=stroke("ink", 1))),
                  text(str(number), -9.5, -5.5, 13, 9, "ink", bold=True)]
    return items + (roof or [])


def race_car(about, klass, picture, density, **picture_kw):
    """A race car rig: its body on the outline carJaguarTopBody and its picture riding on it."""
    return {"//": about, "class": klass, "requires": {"children": ["carBody", "carImg"]},
            "items": [use("carJaguarTopBody", "carBody",
                          body={"density": density, "friction": 0.3, "restitution": 0.1, "linearDamping": 6,
                                "angularDamping": 10, "draggable": False}),
                      use(picture, "carImg", **picture_kw)]}


def car_picture_clip():
    """The four liveries, one a frame; each carries its number, as the race screen shows them."""
    return {"frames": 4, "actions": {str(f): "stop" for f in range(1, 5)},
            "keys": [{"items": top_car_picture(c, m, i + 1)} for i, (c, m) in enumerate(LIVERIES)]}


def lights_clip():
    """The start lights: frames 1 to 4 count down (one, two, three reds, then ready), from frame 5 the
    green go, which fades out and stops empty."""
    def housing(lit, colour, caption):
        # The caption sits on the housing's own dark plate: under it run the tyre walls of the straight.
        ops = [rrect(-46, -15, 92, 45 if caption else 30, 8, "ink", stroke=stroke("steel", 1.5))]
        for k in range(3):
            ops.append(circle(-28 + 28 * k, 0, 10, colour if k < lit else "slate"))
        return [shape(ops), text(caption, -46, 16, 92, 10, "paper", bold=True)]
    keys = [{"items": housing(1, "signal", "GET READY")}, {"items": housing(2, "signal", "GET READY")},
            {"items": housing(3, "signal", "GET READY")}, {"items": housing(3, "amber", "SET")},
            {"frame": 5, "tween": True, "items": [dict(housing(3, "lime", "")[0]),
                                                   text("GO!", -60, 14, 120, 22, "lime", bold=True)]},
            {"frame": 28, "same": True, "items": [{"alpha": 0}, {"alpha": 0, "y": 4}]},
            {"frame": 29}]
    return {"frames": 29, "actions": {"1": "stop", "2": "stop", "3": "stop", "4": "stop", "29": "stop"}, "keys": keys}


def hud_items():
    """The race HUD's lights, place and lap, at the top of the screen."""
    return [use("raceLights", "svetofor", x=240, y=26, stopped=True),
            shape(rrect(6, 6, 92, 40, 8, "ink", fillAlpha=0.7, stroke=stroke("amber", 1))),
            text("PLACE", 6, 9, 92, 10, "mist", bold=True),
            {"text": "-/4", "name": "pos", "x": 6, "y": 20, "width": 92, "size": 20, "bold": True,
             "color": "paper", "align": "center"},
            shape(rrect(382, 6, 92, 40, 8, "ink", fillAlpha=0.7, stroke=stroke("amber", 1))),
            text("LAP", 382, 9, 92, 10, "mist", bold=True),
            {"text": "0/1", "name": "lap", "x": 382, "y": 20, "width": 92, "size": 20, "bold": True,
             "color": "paper", "align": "center"}]


def car_marker_clip(caption):
    """A pulsing ring over a car during the countdown, with its caption."""
    ring = shape(circle(0, 0, 38, stroke=stroke("amber", 3)), circle(0, 0, 44, stroke=stroke("amber", 1, alpha=0.6)))
    tag = [shape(rrect(-46, -66, 92, 20, 6, "ink", fillAlpha=0.85, stroke=stroke("amber", 1))),
           text(caption, -46, -63, 92, 11, "amber", bold=True)]
    return {"frames": 24,
            "layers": [{"name": "ring", "keys": [{"tween": True, "ease": "inOut", "items": [ring]},
                                                 {"frame": 12, "tween": True, "ease": "inOut", "same": True,
                                                  "items": [{"scale": 1.15, "alpha": 0.6}]},
                                                 {"frame": 24, "same": True, "items": [{"scale": 1, "alpha": 1}]}]},
                       {"name": "tag", "items": tag}]}


def star(x, y, r, colour, **kw):
    """A five-pointed star, as a path (it is not convex)."""
    pts = [(x + (r if k % 2 == 0 else r * 0.45) * math.cos(math.radians(-90 + 36 * k)),
            y + (r if k % 2 == 0 else r * 0.45) * math.sin(math.radians(-90 + 36 * k))) for k in range(10)]
    return path("M " + " L ".join("%g %g" % _r(p) for p in pts) + " Z", colour, **kw)


def race_hint(items, hold=110, fade=20):
    """A hint that needs no code: shown from the first frame, held `hold` frames, faded out over `fade`
    frames, then gone (the clip stops on an empty frame)."""
    end = hold + fade + 1
    return {"frames": end, "actions": {str(end): "stop"},
            "layers": [{"name": "hint", "keys": [{"items": [use(items, "panel")]},
                                                 {"frame": hold, "tween": True, "same": True},
                                                 {"frame": hold + fade, "same": True, "items": [{"alpha": 0}]},
                                                 {"frame": end}]}]}


def hint_card(lines, w, arrow_x=None, size=11):
    """A light card with bold dark lines; `arrow_x` adds a pointer under it at that x."""
    n = lines.count("\n") + 1
    h = (size + 4) * n + 10
    items = [shape(rrect(-w / 2, -h / 2, w, h, 8, "paper", fillAlpha=0.95, stroke=stroke("amber", 2))),
             text(lines, -w / 2 + 6, -h / 2 + 5, w - 12, size, "ink", bold=True)]
    if arrow_x is not None:
        items.append(shape(poly([(arrow_x - 8, h / 2), (arrow_x + 8, h / 2), (arrow_x, h / 2 + 10)], "amber")))
    return {"items": items}


RACE_PALETTE = {"raceGrass": "#3f7a3a", "raceGrassDark": "#3a7035", "raceRunoff": "#8c8466",
                "raceAsphalt": "#4a4e57", "raceTree": "#24562a", "raceTreeLight": "#3d7a3c"}
