import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

GROUND = 252
RIDER_Y = GROUND - 16            # the bike's origin: its wheels touch the road
TRACK_X = WIDE_X0 - 60           # where the rider's clip stands: his drawing's x stays positive along the ride
LAST = 111                       # the rider's last frame: he has reached the corner
CORNER = 530                     # his drawing's x there
HOUSE_X = 452                    # the foreground house front starts here
S = {}

# ---- the rider: drawn as the physics rider and bike that take his place at the kill ----------------
JACKET = "#2a2a34"
RIDER = [("body", -2, -22, 0.4, 1.0, -10), ("armT1", 4, -26, 0.2, 0.5, -60), ("armB1", 10, -22, 0.2, 0.45, -80),
         ("footT1", -1, -10, 0.25, 0.55, -70), ("footB1", 6, -5, 0.2, 0.5, 10), ("foot1", 8, 1, 0.3, 0.15, 0)]
parts = [shape(rrect(-10 * sx, -10 * sy, 20 * sx, 20 * sy, 2, JACKET), x=x, y=y, rotation=r) for _, x, y, sx, sy, r in RIDER]
S["l19Rider"] = {"//": "The rider on his bike, head down; his helmet is the hit shape's place.", "frames": 4,
                 "requires": {"children": ["headArea"]},
                 "layers": [layer("bike", keys=[{"frame": f, "items": [use("moto1Lev19Art", y=(f % 2) * 0.6)]}
                                                for f in (1, 3)]),
                            layer("man", parts + [use("circleHeadHelmetArt", x=-4, y=-38, scale=0.7)]),
                            layer("area", [use("sniperHeadArea", "headArea", x=-4, y=-38)])]}


def ride(items):
    """Keys that carry `items` (each at its own x) along the street: steady, then braking for the corner."""
    return [{"frame": 1, "tween": True, "items": items},
            {"frame": 96, "tween": True, "ease": "out", "same": True,
             "items": [{"x": it.get("x", 0) + 480} for it in items]},
            {"frame": LAST, "same": True, "items": [{"x": it.get("x", 0) + CORNER} for it in items]}]


S["l19Ride"] = {"//": "The rider's approach: 111 frames from the left edge to the corner, where it stops.",
                "frames": LAST, "actions": {str(LAST): "stop"}, "requires": {"children": ["mainAnim"]},
                "keys": ride([use("l19Rider", "mainAnim", y=RIDER_Y - 160)])}
S["l19Puff"] = {"frames": 12, "keys": [{"frame": 1, "tween": True, "items": [shape(circle(0, 0, 3, "mist"), alpha=0.7)]},
                                       {"frame": 12, "same": True, "items": [{"scale": 2.6, "alpha": 0, "x": -10, "y": -6}]}]}
S["l19Smoke"] = {"//": "The exhaust's smoke, along the same ride.", "frames": LAST, "actions": {str(LAST): "stop"},
                 "keys": ride([use("l19Puff", x=-20, y=RIDER_Y + 4), use("l19Puff", x=-26, y=RIDER_Y + 2, startFrame=6)])}

# ---- the pigeon ------------------------------------------------------------------------------------
S["l19Pigeon"] = {"//": "The pigeon's wing beat: up, then down; drawn on every frame, since the shot tests it.",
                  "frames": 6, "keys": [
    {"frame": 1, "tween": True, "items": [shape(ellipse(0, 0, 7, 3.5, "#8a8fa6"), circle(-6, -2, 2.6, "#8a8fa6"),
                                                poly([(-1, -1), (5, -9), (8, -1)], "#6a6f86"), circle(-7, -2.5, 0.7, "ink"),
                                                poly([(-9, -2), (-11.5, -1.2), (-9, -0.6)], "amber"))]},
    {"frame": 4, "items": [shape(ellipse(0, 0, 7, 3.5, "#8a8fa6"), circle(-6, -2, 2.6, "#8a8fa6"),
                                 poly([(-1, 0), (5, 8), (8, 0)], "#6a6f86"), circle(-7, -2.5, 0.7, "ink"),
                                 poly([(-9, -2), (-11.5, -1.2), (-9, -0.6)], "amber"))]}]}
S["l19Bird"] = {"//": "The pigeon's flight across the sky, right to left; it can be shot on frames 14 to 157.",
                "frames": 172, "actions": {"172": "stop"}, "requires": {"children": ["pigeon"]},
                "keys": [{"frame": 1, "tween": True, "items": [use("l19Pigeon", "pigeon", x=WIDE_X1 + 36, y=86, scale=1.5)]},
                         {"frame": 86, "tween": True, "same": True, "items": [{"x": 230, "y": 60}]},
                         {"frame": 172, "same": True, "items": [{"x": WIDE_X0 - 40, "y": 92}]}]}
S["l19BirdDie"] = {"//": "The shot pigeon tumbles down and lies in the street.", "frames": 30, "actions": {"30": "stop"},
                   "keys": [{"frame": 1, "tween": True, "ease": "in",
                             "items": [shape(ellipse(0, 0, 7, 3.5, "#8a8fa6"), circle(-6, -2, 2.6, "#8a8fa6"),
                                             circle(2, 1, 2, "signal"))]},
                            {"frame": 30, "same": True, "items": [{"y": 150, "rotation": 400}]}]}

# ---- the street at night ----------------------------------------------------------------------------
X0, X1 = WIDE_X0 - 20, WIDE_X1 + 20
back = [shape(rect(X0, 0, X1 - X0, GROUND, grad("night", "#2a2f58"))), stars(19, 50, 140),
        moon(80, 50, 11)]
back += skyline(20, 170, 30, 90, "#1a2042", x0=X0, x1=X1, lit=0.12)
houses = []
for x, w, h, fill in [(-40, 90, 120, "#3a3350"), (60, 110, 150, "#2f3a5a"), (180, 80, 110, "#463a4a"),
                      (270, 120, 160, "#33405e"), (400, 70, 130, "#3d3550")]:
    houses += [shape(rect(x, GROUND - h, w, h, fill))] + \
        windows(x + 10, GROUND - h + 14, (w - 14) // 20, (h - 40) // 28, w=10, h=14, dx=20, dy=28, alpha=0.55,
                lit=lambda r, c, x=x: (r + c + x // 10) % 3 == 0)
street = [shape(rect(X0, GROUND - 8, X1 - X0, 8, "#5a5468")),            # the pavement
          shape(rect(X0, GROUND, X1 - X0, 320 - GROUND, "#24242e")),      # the road
          shape(*[rect(x, GROUND + 30, 26, 3, "#c9c9a0") for x in range(X0, X1, 60)], alpha=0.6)]
lamps = [shape(*[op for x in (20, 250) for op in (rect(x, GROUND - 110, 4, 102, "ink"), rrect(x - 8, GROUND - 116, 20, 8, 3, "ink"),
                                                    circle(x + 2, GROUND - 108, 4, "#ffe2a0"))])]
front = [shape(rect(HOUSE_X, 0, X1 - HOUSE_X, 320, "#4a2e2a")),
         shape(*[rect(HOUSE_X + 14 + 34 * c, 20 + 60 * r, 20, 34, "snWindow") for r in range(3) for c in range(3)],
               alpha=0.55),
         shape(rect(HOUSE_X, 0, 6, 320, "#2e1c1a"), rect(HOUSE_X + 20, GROUND - 64, 34, 64, "#2e1c1a"))]
S["l19HouseFront"] = {"//": "The house on the corner, in front of the street.", "items": front}
S["l19Cens"] = {"items": [shape(rect(-10, -4, 20, 8, "ink"))]}
S["hintL19"] = hint_panel("Shoot him in the head before he reaches the corner.", 420)
S["Level19"] = {
    "//": "Mission 20: the final rider, and a pigeon first.", "class": "Level19",
    "requires": {"children": ["aimL19", "aimL19.aimAnim", "aimInfoAnimL19", "aimInfoAnimL19.aimInfo", "ammIc", "killBut",
                              "reloadBut", "animMan", "animMan.mainAnim", "animMan.mainAnim.headArea", "smokeAnim",
                              "birdAnim", "birdDieAnim", "backHouseFrontR", "bloodL19MC", "txtL19", "censMC"]},
    "layers": [layer("back", back), layer("houses", houses), layer("street", street + lamps),
               layer("floors", [floor(240, GROUND + 10, 40, 1, friction=0.9), floor(HOUSE_X + 30, 160, 3, 16),
                                floor(X0 - 10, 160, 1, 16), floor(240, -30, 40, 1)]),
               layer("bird", [use("l19Bird", "birdAnim", stopped=True), use("l19BirdDie", "birdDieAnim", x=230, y=60,
                                                                              stopped=True)]),
               layer("rider", [use("l19Ride", "animMan", x=TRACK_X, y=160, stopped=True),
                               use("l19Smoke", "smokeAnim", x=TRACK_X, stopped=True)]),
               layer("house", [use("l19HouseFront", "backHouseFrontR")]),
               layer("fx", [blood("bloodL19MC", 240, 160), use("l19Cens", "censMC", x=240, y=200)]),
               layer("aim", [scope("aimL19", 160, 200)]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL19", x=330, y=48,
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls(row=True)),
               fail_hint(("hintL19", "txtL19"))]}
write("levels/level19.json", {"//": "Mission 20: the final rider.", "symbols": S})
