import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

GY = 262
SMOKER_X = 310
CAR_X = 398     # the car's middle: the whole car in view at 3:2
SMOKER = "#3a4a6a"
DRIVER = "#6a3a3a"
S = {}

# ---- the smoker: smokes in a loop, his cigarette in his right hand ------------------------------------
ARM = [(1, 10), (12, -125), (34, -125), (46, 10), (96, 10)]


def hand(r):
    """Where the right hand holds the cigarette for an arm turned r degrees at the shoulder."""
    t = math.radians(r)
    return round(8 - 24 * math.sin(t), 1), round(-54 + 24 * math.cos(t), 1)


S["sigaL16"] = {"items": [shape(rect(0, -0.7, 6, 1.4, "paper"), circle(6.2, 0, 1, "ember"))]}
S["mainAnimLev16"] = {
    "//": "The smoker: lifts the cigarette to his mouth and down again, 96 frames a puff.", "frames": 96,
    "layers": [layer("man", keys=[{"frame": 1, "tween": True, "ease": "inOut", "items": person(SMOKER, arm2=10)}]
                     + [{"frame": f, "tween": True, "ease": "inOut", "same": True, "items": moves(6, arm2=a)}
                        for f, a in ARM[1:-1]]
                     + [{"frame": 96, "same": True, "items": moves(6, arm2=10)}]),
               layer("siga", keys=[{"frame": f, "tween": f != 96, "ease": "inOut",
                                    "items": [use("sigaL16", "siga", x=hand(a)[0], y=hand(a)[1])]} for f, a in ARM])]}
S["smokeLev16"] = {"//": "A thread of smoke rising from his cigarette.", "frames": 30,
                   "keys": [{"frame": 1, "tween": True, "items": [shape(circle(0, 0, 2.5), circle(2, -3, 2), fill="snSmoke",
                                                                        x=14, y=-34, alpha=0.7)]},
                            {"frame": 30, "same": True, "items": [{"x": 20, "y": -70, "alpha": 0, "scale": 2.4}]}]}
S["sigaFallLev16"] = {"//": "The cigarette dropped: empty on frame 1.", "frames": 14, "actions": {"14": "stop"},
                      "layers": [layer("c", keys=[{"frame": 1, "duration": 1},
                                                  {"frame": 2, "tween": True, "ease": "in", "items": [use("sigaL16")]},
                                                  {"frame": 14, "same": True, "items": [{"x": 6, "y": 30, "rotation": 400}]}])]}
S["miss16Main1MC_901"] = {
    "//": "The smoker: his drawing and smoke over his hidden ragdoll; his flight and the hit shape of his head.",
    "requires": {"children": ["mainAnim", "mainAnim.siga", "smokeAnim", "runAnim", "headArea", "head", "head.holeHB"]
                 + rag_names()},
    "layers": [layer("rag", ragdoll("rag", SMOKER)), layer("neck", [neck()]),
               layer("anim", [use("mainAnimLev16", "mainAnim"), use("smokeLev16", "smokeAnim"),
                              use("figRun", "runAnim", color=tint(SMOKER), stopped=True, visible=False)]),
               layer("area", [use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1])])]}

# ---- the man in the car: sits still (1-42), slumps dead (43-60), or gets out and runs (runAnim) -------
seated = [use("figTorso", color=tint(DRIVER), y=14), use("figArm", x=8, y=-40, rotation=-40, color=tint(DRIVER)),
          use("figHead", x=0, y=-48)]
S["seatedL16"] = {"//": "The driver from the waist up: looks about (1-42, stops), slumps dead (43-60).", "frames": 60,
                  "actions": {"42": "stop", "60": "stop"}, "requires": {"children": ["headArea"]},
                  "layers": [layer("man", keys=[{"frame": 1, "tween": True, "ease": "inOut", "items": seated},
                                                {"frame": 20, "tween": True, "ease": "inOut", "same": True,
                                                 "items": [{}, {}, {"rotation": 12}]},
                                                {"frame": 42, "duration": 1, "same": True, "items": [{}, {}, {"rotation": 0}]},
                                                {"frame": 43, "tween": True, "ease": "in", "same": True, "items": []},
                                                {"frame": 60, "same": True,
                                                 "items": [{"rotation": 30, "x": 4, "y": 4}, {"rotation": 10},
                                                           {"rotation": 60, "x": 12, "y": -36}]}]),
                             layer("area", [use("sniperHeadArea", "headArea", x=0, y=-48)])]}
S["miss16Seated"] = {"//": "The driver: his drawing, and his flight out of the car.",
                     "requires": {"children": ["mainAnim", "mainAnim.headArea", "runAnim"]},
                     "items": [use("seatedL16", "mainAnim"),
                               use("figRun", "runAnim", color=tint(DRIVER), scaleX=-1, y=14, stopped=True, visible=False)]}

# ---- the sports car: its pictures over its eight hidden parts -----------------------------------------
CAR_L, CAR_R = CAR_X - 80, CAR_X + 80
X = lambda f: round(CAR_X + 80 * f, 1)  # along the car, -1 (back) to 1 (front)
WINDOW = [(X(-0.22), GY - 53), (X(0.12), GY - 54), (X(0.34), GY - 40), (X(-0.4), GY - 39)]
# The window is a hole in the body: the driver shows through it.
car_body = [path("M %s %d L %s %d L %s %d L %s %d Q %s %d %s %d L %s %d L %s %d L %s %d Z " % (
    X(-1), GY - 12, X(-0.96), GY - 34, X(-0.55), GY - 38, X(-0.3), GY - 56, X(0.05), GY - 58, X(0.3), GY - 54, X(0.45), GY - 38,
    X(1), GY - 30, X(1), GY - 12) + "M " + " L ".join("%s %d" % p for p in WINDOW) + " Z", "signal")]
S["carTestaL16"] = {"items": [shape(*car_body, poly(WINDOW, "kitGlass", fillAlpha=0.4),
                                    *[rect(X(f), GY - 28, 14, 2.5, "ink", fillAlpha=0.35) for f in (-0.7, -0.45, -0.2, 0.05, 0.3)],
                                    rrect(X(1) - 8, GY - 28, 7, 5, 1.5, "paper"), rrect(X(-1) + 2, GY - 28, 6, 5, 1.5, "amber"))]}
S["carTestaGlintL16"] = {"items": [shape(poly([(X(-0.02), GY - 53), (X(0.06), GY - 53), (X(-0.1), GY - 40), (X(-0.18), GY - 40)],
                                              "paper", fillAlpha=0.35),
                                         rect(X(0.36), GY - 42, 6, 5, "ink"))]}
S["carTestaWheelsL16"] = {"items": [shape(*[c for f in (-0.62, 0.62) for c in
                                            (circle(X(f), GY - 12, 12, "kitRubber"), circle(X(f), GY - 12, 5, "mist"))])]}
S["carSalonL16"] = {"items": [shape(rrect(X(-0.3), GY - 56, 16, 24, 3, "#3a2a22"), rect(X(-0.42), GY - 34, 80, 5, "#2a1a14"))]}
S["brokWindL16"] = {"items": [shape(poly(WINDOW, "ink", fillAlpha=0.35),
                                    path("M %s %d L %s %d M %s %d L %s %d M %s %d L %s %d" % (
                                        X(-0.05), GY - 47, X(-0.25), GY - 41, X(-0.05), GY - 47, X(0.08), GY - 53,
                                        X(-0.05), GY - 47, X(0.25), GY - 41), stroke=stroke("paper", 1)))]}
# Eight parts in two rows on a base: soft welds let the car sag under the board.
LOWER = [("rect0", 1), ("rect1", 2), ("rect4", 5), ("rect5", 6)]
UPPER = [("rect2", 3), ("rect3", 4), ("rect6", 7), ("rect7", 8)]
parts, joints = [], []
SOFT = {"type": "weld", "frequencyHz": 5, "dampingRatio": 0.4}
PW, PH = 39.2, 16  # a part: 28 x 12 scaled 1.4 x 1.33
for i, (name, p) in enumerate(LOWER):
    x = round(CAR_X - 1.5 * PW + PW * i, 1)
    parts.append(use("carTestarossaP%d" % p, name, x=x, y=GY - 12 - PH / 2, scaleX=1.4, scaleY=1.33))
    joints.append(use("Joint1", x=x, y=GY - 12, joint=dict(SOFT, bodyA="rectBase", bodyB=name)))
for i, (name, p) in enumerate(UPPER):
    x = round(CAR_X - 1.5 * PW + PW * i, 1)
    parts.append(use("carTestarossaP%d" % p, name, x=x, y=GY - 12 - 1.5 * PH, scaleX=1.4, scaleY=1.33))
    joints.append(use("Joint1", x=x, y=GY - 12 - PH, joint=dict(SOFT, bodyA=LOWER[i][0], bodyB=name)))

# ---- the billboard: a board on two legs; the left one only stands on the road, the right one is shot -----
# The board reaches out over the smoker past the shot leg: cut, it tips his way.
LEG_L, LEG_R, BOARD_X, BOARD_Y = 170, 240, 240, 100
S["grassL16"] = {"items": [shape(*[poly([(x, 0), (x + 3, -14 - (x * 7) % 9), (x + 6, 0)], "#3d7046") for x in range(-16, 14, 4)],
                                 rect(-18, -2, 36, 2, "#2f5a37"))]}
S["hintL16H1"] = hint_panel("No bullet in anyone: it must look like an accident.", 420)
S["hintL16H2"] = hint_panel("The board must fall on the smoker.", 290)
S["sparkL16Art"] = sparks(30)
S["glassL16"] = glass_shards(44)
S["splintersL16"] = splinters(24)

S["Level16"] = {
    "//": "Mission 11: the billboard over the smoker and the parked sports car.", "class": "Level16",
    "requires": {"children": ["aimL16", "aimL16.aimAnim", "killBut", "reloadBut", "ammIc", "aimInfoAnimL16",
                              "aimInfoAnimL16.aimInfo", "headArea1", "headArea2", "billboardLeg", "billboardBoard",
                              "billboardBoard.billboardMain", "grassFront", "rectBase", "carTestaImg", "carTestaMirImg",
                              "carTestaFrontImg", "carSalonMC", "animMan1", "animMan2", "sigaFallL16", "bloodL16MC",
                              "blood2L16MC", "sparkL16", "glassBrokL16", "spark2L16", "billboardParticle", "brokWind",
                              "txtL16H1", "txtL16H2", "shootBut1", "runBut1", "shootBut2", "runBut2"]
                             + ["rect%d" % i for i in range(8)]},
    "layers": [
        layer("back", [scene_sky("#6d8cc6", "#f0c890"), *skyline(16, 226, 20, 80, "#7d8aa8", windows=False, x0=WIDE_X0, x1=WIDE_X1),
                       shape(rect(WIDE_X0, 226, WIDE_W, 40, "#5f7a55")), *pavement(GY - 2), *road(GY, depth=60)]),
        layer("ground", [floor(240, GY + 10, 40, 1, friction=0.8), floor(WIDE_X0 - 10, 160, 1, 16), floor(WIDE_X1 + 10, 160, 1, 16)]),
        layer("zones", [use("boxSens1", "smokerSens", x=SMOKER_X, y=GY - 74, scaleX=1.6, scaleY=1.0, visible=False,
                            body={"type": "static", "sensor": True}),
                        use("boxSens2", "missSens", x=40, y=GY - 6, scaleX=5, scaleY=0.6, visible=False,
                            body={"type": "static", "sensor": True})]),
        layer("billboard", [use("boxBillboardLeg", "billboardLeg2", x=LEG_L, y=GY - 70, body={"density": 6}),
                            use("boxBillboardLeg", "billboardLeg", x=LEG_R, y=GY - 70, body={"density": 6}),
                            use("boxBillboardBoard", "billboardBoard", x=BOARD_X, y=BOARD_Y),
                            use("Joint1", x=LEG_L, y=GY - 136, joint={"type": "weld", "bodyA": "billboardBoard", "bodyB": "billboardLeg2"}),
                            use("Joint1", x=LEG_R, y=GY - 136, joint={"type": "weld", "bodyA": "billboardBoard", "bodyB": "billboardLeg"}),
                            use("Joint1", x=LEG_R, y=GY - 4, joint={"type": "weld", "bodyA": "", "bodyB": "billboardLeg"}),
                            use("grassL16", "grassFront", x=LEG_R, y=GY)]),
        layer("car", [use("carSalonL16", "carSalonMC"), use("miss16Seated", "animMan2", x=X(-0.12), y=GY + 1),
                      use("carTestaL16", "carTestaImg"),
                      use("boxDyn", "rectBase", x=CAR_X, y=GY - 6, scaleX=7.8, scaleY=0.6, body={"density": 4})]
              + parts + joints + [use("carTestaGlintL16", "carTestaMirImg"), use("carTestaWheelsL16", "carTestaFrontImg"),
                                  use("brokWindL16", "brokWind")]),
        layer("smoker", [use("miss16Main1MC_901", "animMan1", x=SMOKER_X, y=GY - 1)]),
        layer("fx", [blood("bloodL16MC", X(-0.12), GY - 47), blood("blood2L16MC", SMOKER_X, GY - 62),
                     use("sigaFallLev16", "sigaFallL16", stopped=True),
                     use("sparkL16Art", "sparkL16", x=CAR_X, y=GY - 40, stopped=True),
                     use("glassL16", "glassBrokL16", x=CAR_X, y=GY - 36, stopped=True),
                     use("sparkL16Art", "spark2L16", stopped=True), use("splintersL16", "billboardParticle", stopped=True)]),
        layer("areas", [use("sniperHeadArea", "headArea1", x=SMOKER_X, y=GY - 63, scale=1.4),
                        use("sniperHeadArea", "headArea2", x=X(-0.12), y=GY - 47, scale=1.4)]),
        layer("aim", [scope("aimL16", x=120, y=170)]),
        # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
        layer("panel", [use("aimInfoAnimAboveMC", "aimInfoAnimL16", x=168, y=210,
                            mouseEnabled=False, mouseChildren=False)]),
        layer("ui", controls(wind=-15, row=True) + [use("shootButton", n, x=30 + 50 * i, y=300, scale=0.6, visible=False)
                                  for i, n in enumerate(["shootBut1", "runBut1", "shootBut2", "runBut2"])]),
        fail_hint(("hintL16H1", "txtL16H1"), ("hintL16H2", "txtL16H2"))]}
write("levels/level16.json", {"//": "Mission 11: the billboard.", "symbols": S})
