import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

ROAD = 262
RIG_SCALE = 2
RIG_Y = ROAD - 13 * RIG_SCALE  # the wheels' bottoms on the road
DECOY_X, TARGET_X = 452, -24
SLOW = (150, 300)   # the slow-motion stretch
START_X = 334       # the start sensor: the decoy's front wheel there sets the target off
END_X = 506         # the end sensor, right of where the decoy starts
GROUP = -5          # every part of both bikes: they pass through each other
S = {}


def body(**kw):
    d = {"groupIndex": GROUP, "density": 1.2, "friction": 0.6, "angularDamping": 0.4}
    d.update(kw)
    return d


def rig(outline, torso, side, cloth, active):
    """A bike and rider facing right (side 1) or left (side -1), in the rig's own pixels."""
    m = lambda x: round(side * x, 2)
    act = {} if active else {"active": False}

    def part(sym, name, x, y, sx, sy, rot=0, **kw):
        d = use(sym, name, x=m(x), y=y, scaleX=sx, scaleY=sy, body=body(**act, **kw), color=tint(cloth))
        if rot:
            d["rotation"] = side * rot
        return d

    def joint(name, x, y, a, b, kind="revolute", **kw):
        d = {"use": "Joint1", "x": m(x), "y": y, "joint": dict({"type": kind, "bodyA": a, "bodyB": b}, **kw)}
        if name:
            d["name"] = name
        return d

    items = [use(outline, "motoBody", body=body(density=2, **act)),
             use("carKawasakiWheel", "motoWheel2", x=m(13), y=8, body=act or None),
             use("carKawasakiWheel", "motoWheel1", x=m(-13), y=8, body=act or None),
             use("mSwingarmBody", "motoSwingarm", x=m(-5), y=7, scaleX=0.8, body=act or None),
             part("boxDynX", torso, -7, -12, 0.3, 0.55, 20),
             use("circleHead", "headB", x=m(-4), y=-21, scale=0.35, body=body(**act)),
             part("boxDynX", "armT1", -2, -13, 0.15, 0.35, -50), part("boxDynX", "armB1", 3, -9, 0.15, 0.35, -70),
             part("boxDynX", "footT1", -3, -4, 0.2, 0.4, -80), part("boxDynX", "footB1", 1, 1, 0.18, 0.4, -10),
             # the bike: front wheel on the frame, back wheel on the swing-arm, the swing-arm sprung
             joint(None, 13, 8, "motoBody", "motoWheel2"), joint(None, -13, 8, "motoSwingarm", "motoWheel1"),
             joint("jointMotoSwingarm", 3, 6, "motoBody", "motoSwingarm", enableLimit=True, lowerAngle=-12,
                   upperAngle=12),
             joint("jointMotoBody", -10, 2, "motoBody", "motoSwingarm", "distance", frequencyHz=6, dampingRatio=0.7),
             joint(None, 0, 3, "motoBody", "motoWheel2", "rope", anchorA=[m(0), 3], anchorB=[m(13), 8]),
             joint(None, -6, 3, "motoBody", "motoWheel1", "rope", anchorA=[m(-6), 3], anchorB=[m(-13), 8]),
             # the rider
             joint("jHead", -5.5, -17.5, torso, "headB", enableLimit=True, lowerAngle=-30, upperAngle=30),
             joint("jBodyB1", -8, -7, torso, "footT1", enableLimit=True, lowerAngle=-60, upperAngle=40),
             joint("jArmT1", -4.5, -16, torso, "armT1"), joint("jArmB1", 0.5, -10.5, "armT1", "armB1"),
             joint("jFootT1", 1, -3.5, "footT1", "footB1", enableLimit=True, lowerAngle=-10, upperAngle=120),
             # what holds him on the bike until he is shot
             joint("jArmMoto", 6, -7, "armB1", "motoBody"), joint("jFootMoto", 1.5, 4.5, "footB1", "motoBody"),
             joint("jFootMoto2", -6, -5, "footT1", "motoBody")]
    return [{k: v for k, v in i.items() if v is not None} for i in items]


NAMES = ["motoBody", "motoWheel2", "motoWheel1", "motoSwingarm", "headB", "headB.holeHB", "armT1", "armB1", "footT1",
         "footB1", "jointMotoBody", "jointMotoSwingarm", "jHead", "jBodyB1", "jArmT1", "jArmB1", "jFootT1", "jArmMoto",
         "jFootMoto", "jFootMoto2"]
S["carKawasakiScrollChild"] = {
    "//": "The target's bike and rider; every body waits inactive until the bike sets off.",
    "base": "WorldChild", "requires": {"children": NAMES + ["bodyM"]},
    "items": rig("carKawasaki", "bodyM", 1, "#2a3a6a", active=False)}
S["carKawasakiScrollChildFake"] = {
    "//": "The decoy's bike and rider, facing left, mirror image of the target's.",
    "base": "WorldChild", "requires": {"children": NAMES},
    "items": rig("carKawasakiFake", "bodyD", -1, "#6a4a2a", active=True)}


# ---- the stunt arena at dusk ------------------------------------------------------------------------
X0, X1 = WIDE_X0 - 20, WIDE_X1 + 20
back = [shape(rect(X0, 0, X1 - X0, ROAD, grad("#3a2f66", "#d07a4a")))]
stands = [shape(poly([(X0, 200), (X0, 120), (X1, 120), (X1, 200)], "#2a2440")),
          shape(*[rect(x, 128 + 14 * r, 10, 8, ["#5a4a6a", "#6a5a7a", "#4a3a5a"][(x // 10 + r) % 3])
                  for r in range(5) for x in range(X0, X1, 13)], alpha=0.9),
          shape(rect(X0, 116, X1 - X0, 6, "amber")),
          shape(*[rect(x, 96, 50, 16, c) for x, c in [(-30, "signal"), (90, "neon"), (330, "signal"), (450, "neon")]]),
          shape(rrect(165, 94, 150, 20, 4, "amber")),
          text("X-STUNT DAY", 165, 98, 150, 11, "ink", "center", bold=True),
          shape(rect(X0, 200, X1 - X0, 8, "#55506a"))]
track = [shape(rect(X0, ROAD, X1 - X0, 320 - ROAD, "#3b3436")),
         shape(rect(X0, ROAD, X1 - X0, 3, "#c9b98a")),
         shape(*[rect(x, ROAD + 24, 20, 3, "paper") for x in range(X0, X1, 46)], alpha=0.5)]
# The finish gate on the right: past it the target is gone. Its sign hangs on an arm out of the gate, in view
# on the narrowest screen.
gate = [shape(rect(END_X - 6, ROAD - 90, 6, 90, "ink"), rect(END_X + 40, ROAD - 90, 6, 90, "ink"),
              rect(END_X - 6, ROAD - 96, 52, 10, "signal"), rect(END_X - 86, ROAD - 94, 80, 4, "ink"),
              rect(END_X - 84, ROAD - 91, 50, 13, "signal")),
        text("EXIT", END_X - 84, ROAD - 89, 50, 9, "paper", "center", bold=True)]
S["hintL11"] = hint_panel("The first rider is a decoy: shoot the second when time slows.", 490)
S["l11Cens"] = {"items": [shape(rect(-8, -4, 16, 8, "ink"))]}


def sensor(kind, name, x0, x1, h=80):
    return use(kind, name, x=(x0 + x1) / 2, y=ROAD - h / 2, scaleX=(x1 - x0) / 20, scaleY=h / 20,
               body={"type": "static", "sensor": True})


S["Level11"] = {
    "//": "Mission 15: the decoy rider and the target rider at the stunt arena.", "class": "Level11",
    "requires": {"children": ["aimL11", "aimL11.aimAnim", "aimInfoAnimL11", "aimInfoAnimL11.aimInfo", "ammIc", "killBut",
                              "reloadBut", "moto1", "moto2", "sensorStart", "sensorSlow", "sensorEnd", "headArea1Lev11",
                              "headArea2Lev11", "bloodL11MC", "txtL11", "censMC"]},
    "layers": [layer("back", back + stands), layer("track", track),
               layer("floors", [floor(240, ROAD + 10, 40, 1, friction=0.9), floor(X0 - 10, 200, 1, 10),
                                floor(X1 + 10, 200, 1, 10), floor(240, 178, 32, 0.4),
                                floor(240, -30, 40, 1)]),
               layer("cars", [use("car1XGames", x=40, y=160), use("car2XGames", x=150, y=160),
                              use("car1XGames", x=340, y=160), use("car2XGames", x=450, y=160)]),
               layer("sensors", [sensor("boxSens2", "sensorStart", START_X - 6, START_X + 6),
                                 sensor("boxSens1", "sensorSlow", *SLOW), sensor("boxSens3", "sensorEnd", END_X, END_X + 40)]),
               layer("gate", gate),
               layer("bikes", [use("carKawasakiScrollChildFake", "moto1", x=DECOY_X, y=RIG_Y, scale=RIG_SCALE),
                               use("carKawasakiScrollChild", "moto2", x=TARGET_X, y=RIG_Y, scale=RIG_SCALE)]),
               layer("areas", [use("sniperHeadArea", "headArea1Lev11", x=DECOY_X, y=RIG_Y - 42),
                               use("sniperHeadArea", "headArea2Lev11", x=TARGET_X, y=RIG_Y - 42)]),
               layer("fx", [blood("bloodL11MC", 240, 200), use("l11Cens", "censMC", x=240, y=240)]),
               layer("aim", [scope("aimL11", 220, 210)]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL11", x=DECOY_X, y=RIG_Y - 60,
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls()),
               fail_hint(("hintL11", "txtL11"))]}
write("levels/level11.json", {"//": "Mission 15: the decoy and the target.", "symbols": S})
