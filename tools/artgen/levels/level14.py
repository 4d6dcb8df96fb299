import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

GY = 277                   # the road where the stones come down, and where the car passes under them
SPOT = (252, 250)          # the car's middle there (frames 124 to 141 of its drive)
FOOT, TOP = (300, GY), (472, 96)  # the rock face's foot and top
PLANK_Y = 150
S = {}


def face_x(y):
    """The rock face at height y."""
    return FOOT[0] + (GY - y) * (TOP[0] - FOOT[0]) / (GY - TOP[1])


# ---- the valley, the road coming towards us, the rock face --------------------------------------
VP = (160, 120)  # where the road comes from
S["valleyL14"] = {"items": [
    scene_sky("#8fb3e0", "#f2d9b0"),
    shape(poly([(WIDE_X0, 150), (20, 96), (80, 124), (150, 84), (210, 118), (280, 70), (360, 110), (WIDE_X1, 80),
                (WIDE_X1, 200), (WIDE_X0, 200)], "#7c8aa8")),
    shape(poly([(WIDE_X0, 170), (40, 130), (120, 150), (190, 126), (260, 160), (WIDE_X1, 150), (WIDE_X1, 320),
                (WIDE_X0, 320)], "#6f8a5c")),
    shape(poly([(VP[0] - 6, VP[1]), (VP[0] + 6, VP[1]), (FOOT[0] + 40, 320), (WIDE_X0, 320), (WIDE_X0, 300)], "#4a4e58"),
          poly([(VP[0] - 6, VP[1]), (VP[0] - 5, VP[1]), (WIDE_X0 + 4, 300), (WIDE_X0, 300)], "paper", fillAlpha=0.6)),
    shape(*[poly([(VP[0] + (x - VP[0]) * t, VP[1] + (320 - VP[1]) * t) for x, t in pts], "paper", fillAlpha=0.7)
            for pts in [[(130, a), (130, a + 0.04), (134, a + 0.04), (134, a)] for a in (0.12, 0.3, 0.52, 0.78)]]),
    shape(poly([FOOT, TOP, (WIDE_X1, 60), (WIDE_X1, 320), (FOOT[0] + 40, 320)], "#8a7a66"),
          poly([(FOOT[0] + 30, GY - 20), (face_x(200) + 18, 200), (face_x(150) + 30, 150), (WIDE_X1, 140), (WIDE_X1, 320),
                (FOOT[0] + 44, 320)], "#6f6252"),
          *[poly([(face_x(y) + 6, y), (face_x(y) + 20, y - 6), (face_x(y) + 26, y + 4)], "#5a4e40") for y in range(110, 270, 26)]),
    ]}
S["rockSignL14"] = {"items": [shape(rect(-1.5, 0, 3, 30, "#3a3f4a"), poly([(0, -22), (14, 2), (-14, 2)], "amber",
                                                                       stroke=stroke("signal", 2)),
                                    circle(2, -6, 3, "ink"), circle(-3, -3, 2, "ink"))]}

# ---- the plank and its break ----------------------------------------------------------------------------
PLANK_L, PLANK_R = 324, face_x(PLANK_Y) + 6
half = (PLANK_R - PLANK_L) / 2
plank = lambda x0, w: shape(rect(x0, -4, w, 8, "kitWood"), rect(x0, -4, w, 2, "amber", fillAlpha=0.4),
                            *[rect(x, -4, 1.5, 8, "kitBark") for x in range(int(x0) + 8, int(x0 + w), 14)])
S["plankL14"] = {"//": "The plank that holds the stones: whole on frame 1, its halves fall away over 2-16.", "frames": 16,
                 "actions": {"1": "stop", "16": "stop"},
                 "layers": [layer("left", keys=[{"frame": 1, "tween": True, "ease": "in", "items": [plank(-half, half)]},
                                                 {"frame": 16, "same": True, "items": [{"rotation": -60, "y": 40, "x": -20, "alpha": 0}]}]),
                            layer("right", keys=[{"frame": 1, "tween": True, "ease": "in", "items": [plank(0, half)]},
                                                  {"frame": 16, "same": True, "items": [{"rotation": 50, "y": 50, "alpha": 0}]}])]}
S["plankPegsL14"] = {"items": [shape(rect(half - 8, 4, 4, 10, "kitBark"), rect(half - 20, 4, 4, 10, "kitBark"))]}

# ---- the car: its drive towards us, drawn, and the physical car it becomes at the spot ------------------
CAR_PICTURE = [use("wheelSubaruArt", x=-32, y=16), use("wheelSubaruArt", x=32, y=16), use("carSubaruImprezaBodyArt")]
DRIVE = [(1, (VP[0], VP[1] + 8), 0.14), (124, SPOT, 1.0), (141, (SPOT[0] + 6, SPOT[1] + 8), 1.08),
         (209, (SPOT[0] + 70, 440), 2.6)]


def drive(items, name):
    keys = []
    for i, (f, (x, y), s) in enumerate(DRIVE):
        k = {"frame": f, "items": [use(name, x=x, y=y, scale=s)]}
        if i < len(DRIVE) - 1:
            k["tween"] = True
            if i == 0:
                k["ease"] = "in"
        keys.append(k)
    keys.append({"frame": 210})
    return {"frames": 210, "actions": {"210": "stop"}, "keys": keys}


S["carDrawnL14"] = {"items": CAR_PICTURE}
S["carBeamsL14"] = {"items": [shape(ellipse(-30, 22, 10, 4, "amber", fillAlpha=0.35), ellipse(30, 22, 10, 4, "amber", fillAlpha=0.35),
                                    circle(-30, 8, 3, "paper", fillAlpha=0.8), circle(30, 8, 3, "paper", fillAlpha=0.8))]}
S["animCarL14"] = dict(drive(CAR_PICTURE, "carDrawnL14"),
                       **{"//": "The car: parked far off (1), drives towards us, under the rocks 124-141, gone by 209."})
S["animCarFrontL14"] = dict(drive([], "carBeamsL14"), **{"//": "The car's headlights, over everything on the road."})
S["dustL14"] = dust(30, 56)
S["sparkL14Art"] = sparks(30)
S["glassL14"] = glass_shards(46)

stones = [("stone1", "stone1B", 402, PLANK_Y - 26), ("stone2", "stone2B", 368, PLANK_Y - 19),
          ("stone4", "stone4B", 342, PLANK_Y - 10), ("stone3", "stone3B", 382, PLANK_Y - 56),
          ("stone5", "stone5B", 414, PLANK_Y - 70)]
mid = ((FOOT[0] + TOP[0]) / 2, (FOOT[1] + TOP[1]) / 2)
tilt = math.degrees(math.atan2(TOP[1] - FOOT[1], TOP[0] - FOOT[0]))
length = math.hypot(TOP[0] - FOOT[0], TOP[1] - FOOT[1])
n = (math.sin(math.radians(-tilt)), math.cos(math.radians(-tilt)))  # into the rock
face = use("boxStatic", x=round(mid[0] + 6 * n[0], 2), y=round(mid[1] + 6 * n[1], 2), rotation=round(tilt, 2),
           scaleX=round(length / 20, 2), scaleY=0.6, body={"type": "static", "friction": 0.5})
CAR_SPOT_Y = SPOT[1]
S["Level14"] = {
    "//": "Mission 17: the rockfall on the mountain road.", "class": "Level14",
    "requires": {"children": ["aimL14", "aimL14.aimAnim", "killBut", "reloadBut", "ammIc", "aimInfoAnimL14",
                              "aimInfoAnimL14.aimInfo", "plankBrokeAnimMC", "boardForShoot", "carSens", "smoke1Sens",
                              "smoke2Sens", "smoke1", "smoke2", "animCar", "animCarFront", "carSubaru", "wheelSubaru1B",
                              "wheelSubaru2B", "dmcDoorBodyTwo", "jCarJaguarWheel1", "jCarJaguarWheel2", "sparkL14",
                              "glassBroken", "ground1"] + [s[1] for s in stones]},
    "layers": [
        layer("back", [use("valleyL14"), use("rockSignL14", x=70, y=200),
                       text("FALLING ROCKS", 40, 234, 60, 7, "paper", "center", bold=True)]),
        layer("ground", [use("boxStatic", "ground1", x=150, y=GY + 6, scaleX=24, scaleY=0.6, body={"type": "static", "friction": 0.8}),
                         face, floor(WIDE_X0 - 40, 200, 1, 12), floor(WIDE_X1 + 30, 100, 1, 12),
                         floor(520, 60, 4, 0.5)]),
        layer("zones", [use("boxSens1", "carSens", x=FOOT[0] - 4, y=GY - 10, scaleX=1.6, scaleY=1.0, visible=False,
                            body={"type": "static", "sensor": True}),
                        use("boxSens2", "smoke1Sens", x=round(face_x(205)) - 2, y=205, scaleX=1.4, scaleY=1.4, visible=False,
                            body={"type": "static", "sensor": True}),
                        use("boxSens3", "smoke2Sens", x=round(face_x(250)) - 2, y=250, scaleX=1.4, scaleY=1.4, visible=False,
                            body={"type": "static", "sensor": True})]),
        layer("car", [use("animCarL14", "animCar", stopped=True),
                      use("carSubaruImprezaBody", "carSubaru", x=SPOT[0], y=SPOT[1], body={"density": 2}),
                      use("wheelSubaru", "wheelSubaru1B", x=SPOT[0] - 32, y=GY - 11),
                      use("wheelSubaru", "wheelSubaru2B", x=SPOT[0] + 32, y=GY - 11),
                      use("doorDMCMirror", "dmcDoorBodyTwo", x=SPOT[0] - 48, y=SPOT[1] - 8, scale=0.4),
                      use("Joint1", "jCarJaguarWheel1", x=SPOT[0] - 32, y=GY - 11,
                          joint={"type": "revolute", "bodyA": "carSubaru", "bodyB": "wheelSubaru1B"}),
                      use("Joint1", "jCarJaguarWheel2", x=SPOT[0] + 32, y=GY - 11,
                          joint={"type": "revolute", "bodyA": "carSubaru", "bodyB": "wheelSubaru2B"}),
                      use("Joint1", x=SPOT[0] - 44, y=SPOT[1] - 8,
                          joint={"type": "weld", "bodyA": "carSubaru", "bodyB": "dmcDoorBodyTwo"})]),
        layer("rocks", [use(sym, name, x=x, y=y, body={"density": 3, "friction": 0.5}) for sym, name, x, y in stones]
              + [use("boxStatic", "boardForShoot", x=(PLANK_L + PLANK_R) / 2, y=PLANK_Y + 4, scaleX=round((PLANK_R - PLANK_L) / 20, 2),
                     scaleY=0.4, visible=False, body={"type": "static"}),
                 use("plankPegsL14", x=(PLANK_L + PLANK_R) / 2, y=PLANK_Y + 4),
                 use("plankL14", "plankBrokeAnimMC", x=(PLANK_L + PLANK_R) / 2, y=PLANK_Y + 4, stopped=True)]),
        layer("front", [use("animCarFrontL14", "animCarFront", stopped=True),
                        use("dustL14", "smoke1", x=round(face_x(205)) - 10, y=200, stopped=True),
                        use("dustL14", "smoke2", x=round(face_x(250)) - 10, y=246, stopped=True),
                        use("sparkL14Art", "sparkL14", x=SPOT[0] + 30, y=SPOT[1] - 10, stopped=True),
                        use("glassL14", "glassBroken", x=SPOT[0], y=SPOT[1] - 14, stopped=True)]),
        layer("aim", [scope("aimL14", x=150, y=150)]),
        # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
        layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL14", x=(PLANK_L + PLANK_R) / 2, y=PLANK_Y,
                            mouseEnabled=False, mouseChildren=False)]),
        # the buttons right of where the broken plank falls, above where the car leaves the picture
        layer("ui", controls(wind=51, at=(449, 288)))]}
write("levels/level14.json", {"//": "Mission 17: the rockfall.", "symbols": S})
