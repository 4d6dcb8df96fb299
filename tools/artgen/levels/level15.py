import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

CLOTH = "#7a5a2e"
S = {}
GROUND = 250
STOP_X = 262      # where he stops, feet on the path
ENTRY_X = -70     # out of sight on the widest screen
WALK_FRAMES = 85  # the stop frame of his walk

# ---- the man ----------------------------------------------------------------------------------------
S["l15WalkCycle"] = walk_cycle(CLOTH)
S["l15RunCycle"] = run_cycle(CLOTH)
S["l15Walker"] = {"//": "Walking to the right on the spot.", "frames": 16,
                  "keys": [{"frame": 1, "items": [use("l15WalkCycle")]}]}
S["l15RunLeft"] = run_off("l15RunCycle", -300, 40, face=-1)
S["l15Stand"] = {"//": "He stands at the bushes, hands in front, rocking a little.", "frames": 48,
                 "keys": [{"frame": 1, "tween": True, "ease": "inOut", "items": person(CLOTH, arm1=-35, arm2=-30)},
                          {"frame": 24, "tween": True, "ease": "inOut", "same": True,
                           "items": moves(arm1=-38, arm2=-33, head=6)},
                          {"frame": 48, "same": True, "items": moves(arm1=-35, arm2=-30, head=0)}]}
# The ragdoll stands as he does at the stop; its hip hinge jFoot1 is where the stream starts.
rag = flat_ragdoll(CLOTH, named=("jFoot1",), rename={"jBodyB1": "jFoot1", "jFoot1": "jAnkle1"})
S["miss15MainMC_872"] = {
    "//": "The man at his stop: the standing drawing, the head's hit shape and the dormant ragdoll.",
    "frames": 66, "actions": {"66": "stop"},
    "requires": {"children": ["mainAnim", "headArea", "head", "jFoot1"] + LIMB_NAMES},
    "layers": [layer("rag", rag),
               layer("anim", [use("l15Stand", "mainAnim")]),
               layer("area", [use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1])])]}


def along(frame):
    """Where his feet are on a frame of the walk."""
    return ENTRY_X + (STOP_X - ENTRY_X) * (frame - 1) / (WALK_FRAMES - 1)


S["l15Walk"] = {
    "//": "His walk from the left to the bushes; it stops on frame 85, where he stands.",
    "frames": WALK_FRAMES, "actions": {str(WALK_FRAMES): "stop"},
    "requires": {"children": ["lev15WalkAnimation", "lev15RunAnimation"]},
    "layers": [layer("walk", keys=[{"frame": 1, "tween": True, "items": [use("l15Walker", "lev15WalkAnimation", x=ENTRY_X)]},
                                   {"frame": WALK_FRAMES, "same": True, "items": [{"x": STOP_X}]}]),
               layer("run", keys=[{"frame": 1, "tween": True,
                                   "items": [use("l15RunLeft", "lev15RunAnimation", x=ENTRY_X, stopped=True)]},
                                  {"frame": WALK_FRAMES, "same": True, "items": [{"x": STOP_X}]}])]}
S["l15WalkRev"] = {"//": "Stays on frame 1: the run from the stop, and a walk back that no play uses.",
                   "requires": {"children": ["lev15RunAnimationRev", "lev15WalkAnimationRev"]},
                   "items": [use("l15RunLeft", "lev15RunAnimationRev", stopped=True),
                             use("l15Walker", "lev15WalkAnimationRev", scaleX=-1, stopped=True)]}
S["l15InfoArea"] = {
    "//": "The area the panel and the tutorial watch, carried along with his head.",
    "frames": WALK_FRAMES, "actions": {str(WALK_FRAMES): "stop"}, "requires": {"children": ["headAreaAimInf"]},
    "keys": [{"frame": 1, "tween": True, "items": [use("sniperHeadArea", "headAreaAimInf", x=ENTRY_X, y=GROUND + HEAD[1])]},
             {"frame": WALK_FRAMES, "same": True, "items": [{"x": STOP_X}]}]}


# ---- the stream: drawn so that turned by the hips' angle + 95.1 degrees it falls forward and down ----
def turn_back(dx, dy, a=95.1):
    r = math.radians(-a)
    return round(dx * math.cos(r) - dy * math.sin(r), 2), round(dx * math.sin(r) + dy * math.cos(r), 2)


def stream_path(k):
    (x1, y1), (x2, y2) = turn_back(16 * k, -2), turn_back(30 * k, 27)
    return path("M 0 0 Q %s %s %s %s" % (x1, y1, x2, y2), stroke=stroke("#f2d64b", 1.6))


S["l15Stream"] = {"frames": 6, "keys": [{"frame": f, "items": [shape(stream_path(0.94 + 0.03 * (f % 3)), alpha=0.85)]}
                                        for f in range(1, 7)]}
S["l15Trail"] = {"//": "The puddle grows under the bush, then stays.", "frames": 60, "actions": {"60": "stop"},
                 "keys": [{"frame": 1, "tween": True, "items": [shape(ellipse(0, 0, 10, 2.5, "#c9b040"), scale=0.1, alpha=0.7)]},
                          {"frame": 60, "same": True, "items": [{"scale": 1}]}]}
S["l15Cens"] = {"items": [shape(rect(-6, -4, 12, 8, "ink"))]}

# ---- the tutor's lines ------------------------------------------------------------------------------
TALK = [("That's him on the path. Let him reach the bushes:\nhe will stand still there.", 72),
        ("The panel says 1000 m. At that range\nthe bullet drops 30 px, and the wind\ncarries it 45 px to the right.", 96),
        ("Good, you allow for the drop. Now aim left\nof his head as well, for the wind.", 96),
        ("Clean shot. Nobody in the park saw a thing.", 72)]
tut = talk_clip(S, "l15Tut", [(None, t, n) for t, n in TALK], w=340)
S["l15Tutor"] = dict(tut, actions={"72": "stop", "168": "stop", "264": "stop", "336": "stop"},
                     labels={"tut3": 73, "tut4": 169, "tut5": 265})
S["hintL15"] = hint_panel("Wait until he stops at the bushes, then shoot.", 380)


# ---- the park at dusk -------------------------------------------------------------------------------
def bush(x, y, r, fill):
    return [circle(x - r * 0.7, y - r * 0.5, r * 0.7, fill), circle(x, y - r * 0.8, r * 0.85, fill),
            circle(x + r * 0.75, y - r * 0.45, r * 0.7, fill), rect(x - r * 1.3, y - r * 0.5, r * 2.6, r * 0.5, fill)]


def tree(x, y, h, r, fill="#24452f"):
    return [rect(x - 3, y - h, 6, h, "#3a2a1e"), circle(x, y - h, r, fill), circle(x - r * 0.6, y - h + r * 0.4, r * 0.7, fill),
            circle(x + r * 0.6, y - h + r * 0.3, r * 0.7, fill)]


back = [shape(rect(WIDE_X0 - 20, 0, WIDE_W + 40, GROUND, grad("#2b2f5c", "#c46a4a"))),
        shape(circle(420, 150, 20, "#f5c07a", fillAlpha=0.9))]
back += skyline(15, 205, 20, 70, "#3a3350", windows=True, x0=WIDE_X0 - 20, x1=WIDE_X1 + 20, lit=0.1)
back += [shape(*[op for x, h, r in [(-20, 70, 26), (60, 90, 30), (160, 80, 28), (390, 95, 32), (500, 75, 26)]
                 for op in tree(x, GROUND - 10, h, r)])]
S["l15BushBack"] = {"//": "The far bushes, moved a little against the scope.",
                    "items": [shape(*[op for x, r in [(-40, 20), (20, 16), (120, 18), (200, 14), (350, 17), (460, 20),
                                                      (540, 18)] for op in bush(x, GROUND - 16, r, "#2c5a3a")])]}
ground = [shape(rect(WIDE_X0 - 20, GROUND - 18, WIDE_W + 40, 90, "#35563a")),
          shape(rect(WIDE_X0 - 20, GROUND - 6, WIDE_W + 40, 12, "#b49b78"), rect(WIDE_X0 - 20, GROUND + 6, WIDE_W + 40, 2, "#8a7658")),
          shape(rect(60, GROUND - 30, 70, 4, "#6b4a2a"), rect(60, GROUND - 42, 70, 3, "#6b4a2a"),  # a bench
                rect(64, GROUND - 26, 3, 20, "ink"), rect(123, GROUND - 26, 3, 20, "ink")),
          shape(rect(190, GROUND - 120, 4, 114, "ink"), rrect(184, GROUND - 128, 16, 9, 3, "ink"),     # a lamp
                circle(192, GROUND - 118, 4, "#ffe2a0"))]
front = [shape(*bush(318, GROUND + 2, 24, "#2f6b3c"), *bush(352, GROUND + 4, 18, "#2a5f36"))]

S["Level15"] = {
    "//": "Mission 8: the walker who stops at the bushes in the park.", "class": "Level15",
    "requires": {"children": ["aimL15", "aimL15.aimAnim", "aimInfoAnimL15", "aimInfoAnimL15.aimInfo", "ammIc", "killBut",
                              "reloadBut", "animManL15", "animManL15.mainAnim", "animManL15.headArea", "animManL15Run",
                              "animManL15Run.lev15WalkAnimation", "animManL15Run.lev15RunAnimation", "animManL15RunRev",
                              "animManL15RunRev.lev15RunAnimationRev", "animManL15RunRev.lev15WalkAnimationRev",
                              "headArContL15", "headArContL15.headAreaAimInf", "urineAnimMC", "urineTrailAnimMC",
                              "tutTalkingMC", "bushBackMC", "bloodL15MC", "txtL15", "censMC"]},
    "layers": [layer("back", back),
               layer("bushBack", [use("l15BushBack", "bushBackMC")]),
               layer("ground", ground),
               layer("floors", [floor(240, GROUND + 10, 34, 1, friction=0.8), floor(WIDE_X1 + 30, 200, 1, 14)]),
               layer("trail", [use("l15Trail", "urineTrailAnimMC", x=STOP_X + 36, y=GROUND + 2, stopped=True)]),
               layer("man", [use("miss15MainMC_872", "animManL15", x=STOP_X, y=GROUND),
                             use("l15Walk", "animManL15Run", y=GROUND, stopped=True),
                             use("l15WalkRev", "animManL15RunRev", x=STOP_X, y=GROUND, stopped=True),
                             use("l15InfoArea", "headArContL15", stopped=True)]),
               layer("stream", [use("l15Stream", "urineAnimMC", x=STOP_X, y=GROUND - 27, stopped=True),
                                use("l15Cens", "censMC", x=STOP_X + 6, y=GROUND - 27)]),
               layer("front", front),
               layer("fx", [blood("bloodL15MC", STOP_X, GROUND + HEAD[1])]),
               layer("talk", [use("l15Tutor", "tutTalkingMC", x=240, y=36, stopped=True)]),
               layer("aim", [scope("aimL15", 120, 130)]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL15", x=STOP_X, y=GROUND + HEAD[1],
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls(wind=30)),
               fail_hint(("hintL15", "txtL15"))]}
write("levels/level15.json", {"//": "Mission 8: the walker.", "symbols": S})
