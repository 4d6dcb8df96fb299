import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

GY = 262        # the yard
BANK = 185      # the river's bank
WATER = 282
GX = 452        # the guard
STEP = 398      # the yard steps down here to the loading bay where the guard stands
BAY = 290
CX = 330        # the car
JOY_HOR = (300, 292)  # the joysticks' centres
JOY_VER = (440, 117)
GUARD = "#4a5a3a"
S = {}


def polar(o, length, deg):
    t = math.radians(deg)
    return o[0] + length * math.cos(t), o[1] + length * math.sin(t)


def r2(p):
    return round(p[0], 2), round(p[1], 2)


# ---- the crane: a mast, its boom (scrapHand1) and the arm (scrapHand2) from whose end the magnet hangs ---
PIVOT = (200, 40)
ANCHOR = (188, 92)                      # the chains' top, at the arm's end
ARM_LEN, ARM_DEG = 90, -140
TIP = polar(ANCHOR, -ARM_LEN, ARM_DEG)  # the boom's end, where the arm turns
BOOM_LEN = math.hypot(TIP[0] - PIVOT[0], TIP[1] - PIVOT[1])
BOOM_DEG = math.degrees(math.atan2(TIP[1] - PIVOT[1], TIP[0] - PIVOT[0]))
MAGNET = (188, 138)
ENDS = [(161, 128), (215, 128)]         # the chains' bottoms on the magnet
boom = use("scrapYardHand2", "scrapHand1", x=round((PIVOT[0] + TIP[0]) / 2, 2), y=round((PIVOT[1] + TIP[1]) / 2, 2),
           rotation=round(BOOM_DEG, 2), scaleX=round(BOOM_LEN / 60, 3), scaleY=1.2, body={"density": 1})
arm = use("scrapYardHand1", "scrapHand2", x=round((TIP[0] + ANCHOR[0]) / 2, 2), y=round((TIP[1] + ANCHOR[1]) / 2, 2),
          rotation=ARM_DEG, scaleX=ARM_LEN / 80, scaleY=1.2, body={"density": 1})
MOTOR = {"enableMotor": True, "motorSpeed": 0, "maxMotorTorque": 30000, "enableLimit": True}
crane_joints = [
    use("Joint1", "jScrapCar1", x=PIVOT[0], y=PIVOT[1],
        joint=dict(MOTOR, type="revolute", bodyA="", bodyB="scrapHand1", lowerAngle=round(15 - BOOM_DEG, 2),
                   upperAngle=round(85 - BOOM_DEG, 2))),
    use("Joint1", "jScrapCar2", x=r2(TIP)[0], y=r2(TIP)[1],
        joint=dict(MOTOR, type="revolute", bodyA="scrapHand1", bodyB="scrapHand2", lowerAngle=-75, upperAngle=125)),
    use("Joint1", "ancJoint", x=ANCHOR[0], y=ANCHOR[1],
        joint={"type": "rope", "bodyA": "scrapHand2", "bodyB": "magnetMC", "anchorB": [MAGNET[0], MAGNET[1] - 10]}),
    use("Joint1", "magnetExtraJoint1", x=ENDS[0][0], y=ENDS[0][1],
        joint={"type": "rope", "bodyA": "magnetMC", "bodyB": "scrapHand2", "anchorB": list(ANCHOR)}),
    use("Joint1", "magnetExtraJoint2", x=ENDS[1][0], y=ENDS[1][1],
        joint={"type": "rope", "bodyA": "magnetMC", "bodyB": "scrapHand2", "anchorB": list(ANCHOR)})]
S["craneMastL8"] = {"items": [shape(poly([(PIVOT[0] - 10, PIVOT[1]), (PIVOT[0] + 10, PIVOT[1]), (PIVOT[0] + 24, GY),
                                          (PIVOT[0] - 24, GY)], "#3a3f4a"),
                                    *[rect(PIVOT[0] - 8 - k * 0.06 * (y - PIVOT[1]), y, 16 + k * 0.12 * (y - PIVOT[1]), 3, "amber")
                                      for k in (1,) for y in range(PIVOT[1] + 20, GY - 10, 24)],
                                    rrect(PIVOT[0] - 34, GY - 44, 68, 44, 6, "amber"), rect(PIVOT[0] - 24, GY - 38, 22, 18, "kitGlass"),
                                    circle(PIVOT[0], PIVOT[1], 9, "ink"), circle(PIVOT[0], PIVOT[1], 4, "mist"))]}
S["chainLinkL8"] = {"items": [shape(rrect(-1, -2.5, 7, 5, 2.5, "none", stroke=stroke("#9aa0aa", 1.6)),
                                    rrect(5, -1.5, 7, 3, 1.5, "none", stroke=stroke("#7a808a", 1.4)))]}

# ---- the scrapyard and the river -----------------------------------------------------------------------
junk = []
for i, (x, w, h, c) in enumerate([(232, 70, 30, "#6a5a4a"), (290, 50, 44, "#5a6a7a"), (236, 40, 22, "#7a4a3a"),
                                  (350, 80, 26, "#4a5a6a"), (400, 60, 40, "#6a4a4a")]):
    junk.append(poly([(x, GY - 40 - h), (x + w * 0.7, GY - 44 - h), (x + w, GY - 40), (x - 6, GY - 40)], c))
S["yardL8"] = {"items": [
    scene_sky("#2c3a66", "#c88a6a"),
    *skyline(8, 200, 20, 70, "#252d4a", x0=WIDE_X0, x1=WIDE_X1),
    shape(rect(BANK, 214, WIDE_X1 - BANK, 48, "#4a4438"), *junk),
    shape(rect(BANK, GY, STEP - BANK, 58, "#5a5040"), rect(BANK, GY, STEP - BANK, 3, "#6a6050"),
          rect(BANK - 6, GY, 8, 58, "#3a342a"), rect(STEP, BAY, WIDE_X1 - STEP, 320 - BAY, "#4a4234"),
          rect(STEP, BAY, WIDE_X1 - STEP, 3, "#6a6050"), rect(STEP - 2, GY, 4, BAY - GY, "#3a342a")),
    shape(rect(WIDE_X0, WATER, BANK - 6 - WIDE_X0, 320 - WATER, grad("#2a5a7a", "#123048")),
          *[rect(x, WATER + 6 + (x % 3) * 6, 24, 1.5, "mist", fillAlpha=0.35) for x in range(WIDE_X0 + 8, BANK - 30, 40)]),
    text("RIVER", 60, WATER - 18, 80, 10, "mist", "center", bold=True),
    shape(rect(GX + 20, BAY - 90, 60, 90, "#3a3f4a"), rect(GX + 26, BAY - 80, 20, 16, "amber", fillAlpha=0.6),
          poly([(GX + 14, BAY - 90), (GX + 86, BAY - 90), (GX + 50, BAY - 108)], "#2a2f3a"))]}

# ---- the guard ---------------------------------------------------------------------------------------------
APEX = (GX + 4, BAY - 62)                       # his eyes
SEE = [(-95, -22.9), (95.05, 0), (-95, 45.4)]   # the view cone about its origin; its apex is the second point
SEE_AT = (APEX[0] - 95.05, APEX[1])
cone = [(SEE_AT[0] + x - GX, SEE_AT[1] + y - BAY) for x, y in SEE]
S["seeAreaImgL8"] = {"items": [shape(poly([r2(p) for p in cone], "signal", fillAlpha=0.55))]}
S["sigaL8"] = {"items": [shape(rect(0, -0.7, 6, 1.4, "paper"), circle(6.2, 0, 1, "ember"))]}
S["gunL8"] = {"items": [shape(rect(0, -2, 14, 4, "ink"), rect(2, 1, 4, 6, "ink"))]}
S["flashL8"] = {"items": [shape(poly([(0, -6), (4, -2), (12, 0), (4, 2), (0, 6), (2, 0)], "amber"), circle(2, 0, 2, "paper"))]}
pose = person(GUARD, arm2=-30)  # facing left once mirrored: his right arm holds the cigarette
S["guardAnimL8"] = {
    "//": "The guard: smokes (1-182, a loop the level keeps), looks over at the crane in 70-83, looks down at the "
          "river from LookDown, shoots from Shoot.",
    "frames": 240, "labels": {"LookDown": 190, "Shoot": 210},
    "actions": {"200": "stop", "240": "stop"}, "requires": {"children": ["siga"]},
    "layers": [
        layer("man", keys=[{"frame": 1, "tween": True, "ease": "inOut", "items": pose},
                           {"frame": 20, "tween": True, "ease": "inOut", "same": True, "items": moves(6, arm2=-140)},
                           {"frame": 40, "tween": True, "ease": "inOut", "same": True, "items": moves(6, arm2=-30)},
                           {"frame": 64, "tween": True, "ease": "inOut", "same": True, "items": moves(6, head=0)},
                           {"frame": 70, "duration": 14, "same": True, "items": moves(6, head=-14, arm1=-40)},
                           {"frame": 84, "tween": True, "ease": "inOut", "same": True, "items": moves(6, head=0, arm1=8)},
                           {"frame": 120, "tween": True, "ease": "inOut", "same": True, "items": moves(6, arm2=-140)},
                           {"frame": 140, "tween": True, "ease": "inOut", "same": True, "items": moves(6, arm2=-30)},
                           {"frame": 182, "duration": 8, "same": True, "items": moves(6)},
                           {"frame": 190, "tween": True, "same": True, "items": moves(6, head=24, arm2=10)},
                           {"frame": 200, "duration": 10, "same": True, "items": moves(6, head=24, arm2=10)},
                           {"frame": 210, "tween": True, "same": True, "items": moves(6, head=-6, arm2=-90, arm1=8)},
                           {"frame": 218, "same": True, "items": moves(6, head=-6, arm2=-90)}]),
        layer("siga", keys=[{"frame": 1, "duration": 209, "items": [use("sigaL8", "siga", x=10, y=-34)]},
                            {"frame": 210, "items": [use("sigaL8", "siga", x=10, y=-34, visible=False)]}]),
        layer("gun", keys=[{"frame": 1, "duration": 217}, {"frame": 218, "items": [use("gunL8", x=32, y=-58)]},
                           {"frame": 222, "duration": 3, "items": [use("gunL8", x=32, y=-58), use("flashL8", x=47, y=-58)]},
                           {"frame": 225, "items": [use("gunL8", x=32, y=-58)]}]),
        layer("what", keys=[{"frame": 1, "duration": 69},
                            {"frame": 70, "duration": 14, "items": [text("?", -4, -96, 20, 16, "amber", "center", bold=True)]},
                            {"frame": 84}])]}
guard_dim, guard_lit = 0.12, 0.5
S["miss8_779"] = {
    "//": "The guard: his drawing (looking left), his view cone that lights up while he looks, and his hidden ragdoll.",
    "frames": 182, "requires": {"children": ["animManL8", "seeAreaImgMC", "head", "head.holeHB"] + rag_names()},
    "layers": [layer("rag", ragdoll("rag", GUARD)), layer("neck", [neck()]),
               layer("cone", keys=[{"frame": 1, "duration": 69, "items": [use("seeAreaImgL8", "seeAreaImgMC", alpha=guard_dim)]},
                                   {"frame": 70, "duration": 14, "items": [use("seeAreaImgL8", "seeAreaImgMC", alpha=guard_lit)]},
                                   {"frame": 84, "items": [use("seeAreaImgL8", "seeAreaImgMC", alpha=guard_dim)]}]),
               layer("anim", [use("guardAnimL8", "animManL8", scaleX=-1)])]}

# ---- the effects, the hint, the hero's death ---------------------------------------------------------------
S["splashL8"] = {"//": "The river splash: empty on frame 1, which the level stops it on.", "frames": 24, "actions": {"24": "stop"},
                 "layers": [layer("water", keys=[{"frame": 1, "duration": 1},
                                                  {"frame": 2, "tween": True, "ease": "out", "items": [shape(
                                                      poly([(-40, 0), (-30, -30), (-16, -8), (0, -44), (14, -10), (30, -34), (40, 0)],
                                                           "#9ad0e8", fillAlpha=0.9), scale=0.3)]},
                                                  {"frame": 24, "same": True, "items": [{"scale": 1.2, "alpha": 0}]}])]}
S["sigaFallL8Art"] = {"//": "The dropped cigarette: empty on frame 1.", "frames": 14, "actions": {"14": "stop"},
                      "layers": [layer("c", keys=[{"frame": 1, "duration": 1},
                                                  {"frame": 2, "tween": True, "ease": "in", "items": [use("sigaL8")]},
                                                  {"frame": 14, "same": True, "items": [{"x": -4, "y": 34, "rotation": -300}]}])]}
S["heroDieL8"] = {"//": "The guard has seen the crane: a red flash and the line that says so; empty on frame 1.",
                  "frames": 30, "actions": {"30": "stop"},
                  "layers": [layer("flash", keys=[{"frame": 1, "duration": 1},
                                                   {"frame": 2, "tween": True, "items": [shape(rect(WIDE_X0, 0, WIDE_W, 320, "signal"),
                                                                                                alpha=0.7)]},
                                                   {"frame": 14, "same": True, "items": [{"alpha": 0.25}]}]),
                             # the line shows where failure hints do, above the failed panel
                             layer("line", keys=[{"frame": 1, "duration": 5},
                                                 {"frame": 6, "items": [use("hintL8Seen", "seenLine", x=240, y=HINT_AT["above"])]}])]}
S["hintL8"] = hint_panel("The guard must not die: keep the car and the magnet off him.", 480)
S["hintL8Seen"] = hint_panel("THE GUARD SAW YOU", 330)
S["magnetSwitchL8"] = {"//": "The magnet switch: frame 1 off, frame 2 on.", "frames": 2, "actions": {"1": "stop", "2": "stop"},
                       "layers": [layer("face", keys=[{"items": [shape(rrect(-30, -18, 60, 36, 8, "slate", stroke=stroke("amber", 2)))]},
                                                      {"items": [shape(rrect(-30, -18, 60, 36, 8, "lime", stroke=stroke("amber", 2)))]}]),
                                  layer("text", keys=[{"items": [text("MAGNET\nOFF", -30, -14, 60, 10, "mist", "center", bold=True)]},
                                                      {"items": [text("MAGNET\nON", -30, -14, 60, 10, "ink", "center", bold=True)]}])]}

# ---- the joysticks ---------------------------------------------------------------------------------------
arrow = lambda pts: poly(pts, "mist", fillAlpha=0.8)
S["craneJoystick"] = {"//": "The horizontal joystick's well; its knob is made by the class.",
                      "items": [shape(rrect(-56, -16, 112, 32, 16, "navy", fillAlpha=0.85, stroke=stroke("steel", 2)),
                                      arrow([(-50, 0), (-40, -7), (-40, 7)]), arrow([(50, 0), (40, -7), (40, 7)]))]}
S["craneJoystickVer"] = {"//": "The vertical joystick's well; its knob is made by the class.",
                         "items": [shape(rrect(-16, -56, 32, 112, 16, "navy", fillAlpha=0.85, stroke=stroke("steel", 2)),
                                         arrow([(0, -50), (-7, -40), (7, -40)]), arrow([(0, 50), (-7, 40), (7, 40)]))]}
S["craneJoystickKnob"] = {"items": [shape(circle(0, 0, 15, "amber", stroke=stroke("paper", 2)), circle(0, 0, 6, "ember"))]}

# ---- the scene ---------------------------------------------------------------------------------------------
links = [use("chainLinkL8", "chainText%d" % i) for i in range(1, 9)]
S["Level8"] = {
    "//": "Mission 19: the crane at the scrapyard.", "class": "Level8",
    "requires": {"children": ["craneJoyHorMC", "craneJoyVerMC", "jScrapCar1", "jScrapCar2", "scrapHand1", "scrapHand2",
                              "magnetMC", "magnetMC.hitAreaMagnet", "carBMWmc", "carBMWWheel1", "carBMWWheel2", "seeAreaMC",
                              "sensFall", "ancJoint", "magnetExtraJoint1", "magnetExtraJoint2", "animMan", "animMan.animManL8",
                              "heroDieMC", "sigaFallL8", "splashAnMC", "txtL8", "magnetOn", "butDown", "butUp", "butLeft",
                              "butRight"] + ["chainText%d" % i for i in range(1, 9)]},
    "layers": [
        layer("back", [use("yardL8"), use("craneMastL8")]),
        layer("ground", [floor((BANK + STEP) / 2, GY + 10, (STEP - BANK) / 20, 1, friction=0.8),
                         floor((STEP + 600) / 2, BAY + 10, (600 - STEP) / 20, 1, friction=0.8),
                         use("boxStatic", x=STEP + 2, y=(GY + BAY) / 2, scaleX=0.4, scaleY=(BAY - GY) / 20, body={"type": "static"}),
                         floor((WIDE_X0 - 40 + BANK) / 2, 318, (BANK - WIDE_X0 + 40) / 20, 0.4, friction=0.8),
                         floor(WIDE_X0 - 30, 160, 1, 16), floor(600, 160, 1, 16),
                         use("boxStatic", x=BANK - 2, y=(GY + 320) / 2, scaleX=0.5, scaleY=(320 - GY) / 20, body={"type": "static"})]),
        layer("zones", [use("boxSens1", "sensFall", x=(WIDE_X0 + BANK - 10) / 2, y=WATER + 16, scaleX=(BANK - 10 - WIDE_X0) / 20,
                            scaleY=1.2, visible=False, body={"type": "static", "sensor": True}),
                        use("seeArea", "seeAreaMC", x=round(SEE_AT[0], 2), y=SEE_AT[1], visible=False,
                            body={"type": "static", "sensor": True})]),
        layer("guard", [use("miss8_779", "animMan", x=GX, y=BAY)]),
        layer("car", [use("carBMW330", "carBMWmc", x=CX, y=GY - 6 - 28.25, body={"density": 2.5}),
                      use("carBMWWheel1Body", "carBMWWheel1", x=CX - 36, y=GY - 11),
                      use("carBMWWheel2Body", "carBMWWheel2", x=CX + 36, y=GY - 11),
                      use("Joint1", "jCarBMW330Wheel1", x=CX - 36, y=GY - 11,
                          joint={"type": "revolute", "bodyA": "carBMWmc", "bodyB": "carBMWWheel1"}),
                      use("Joint1", "jCarBMW330Wheel2", x=CX + 36, y=GY - 11,
                          joint={"type": "revolute", "bodyA": "carBMWmc", "bodyB": "carBMWWheel2"})]),
        layer("links", links),
        layer("crane", [boom, arm, use("magnetBody", "magnetMC", x=MAGNET[0], y=MAGNET[1], body={"density": 2})] + crane_joints),
        layer("fx", [use("splashL8", "splashAnMC", x=100, y=WATER), use("sigaFallL8Art", "sigaFallL8")]),
        layer("die", [use("heroDieL8", "heroDieMC")]),
        # The horizontal joystick under the yard, clear of the river it swings the car to; the vertical one
        # and the magnet's switch above the guard and his view.
        layer("ui", [use("craneJoystick", "craneJoyHorMC", x=JOY_HOR[0], y=JOY_HOR[1]),
                     use("craneJoystickVer", "craneJoyVerMC", x=JOY_VER[0], y=JOY_VER[1]),
                     use("magnetSwitchL8", "magnetOn", x=440, y=34)]
              + [use("shootButton", n, x=160 + 44 * i, y=304, scale=0.6, visible=False)
                 for i, n in enumerate(["butDown", "butUp", "butLeft", "butRight"])]),
        fail_hint(("hintL8", "txtL8"))]}
write("levels/level8.json", {"//": "Mission 19: the crane.", "symbols": S})
