import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

NUMBER = "5550174823"  # Level12::kNumber
GROUND = 252
# x of each biker's clip (ground under his bike): the panel opens to the left of a biker's head, so the
# first one stands far enough in for his to show whole.
BIKERS = {1: 146, 2: 232, 3: 318, 4: 404}
JACKETS = {1: "#3a3a44", 2: "#6a2a1e", 3: "#2e4a3a", 4: "#4a3a5e"}
BIKES = {1: "moto1Lev12", 2: "moto2Lev12", 3: "moto3Lev12", 4: "moto4Lev12"}
BIKE_AT, BIKE_SCALE = (0, -25.6), 1.6  # the kit's bike, scaled to the riders, wheels on the ground
S = {}


# ---- the bikers --------------------------------------------------------------------------------------
HEAD_I = len(SEATED)  # the head's item in a posed drawing
for k in BIKERS:
    S["l12Seated%d" % k] = {"items": posed_drawing(SEATED, JACKETS[k], SEATED_HEAD)}
    S["l12Idle%d" % k] = {"//": "Waiting on his bike, looking about.", "frames": 40 + 8 * k, "keys": [
        {"frame": 1, "tween": True, "ease": "inOut", "items": posed_drawing(SEATED, JACKETS[k], SEATED_HEAD)},
        {"frame": 20 + 4 * k, "tween": True, "ease": "inOut", "same": True,
         "items": [{}] * HEAD_I + [{"rotation": (-1) ** k * 12}]},
        {"frame": 40 + 8 * k, "same": True, "items": [{}] * HEAD_I + [{"rotation": 0}]}]}
# Biker 2's drawing: still on frame 1; from "Ring" his phone rings, he answers it (90 to 157) and puts it away.
RING = 60
EAR = [{}] * 3 + [{"x": 9, "y": -73, "rotation": -160}, {"x": 12.5, "y": -78, "rotation": 150}]
DOWN = [{}] * 3 + [{"x": 8.2, "y": -65, "rotation": -35}, {"x": 17.4, "y": -57, "rotation": -55}]
S["l12Handset"] = {"items": [shape(rrect(-2, -4, 4, 8, 1, "ink"), rect(-1.4, -3, 2.8, 4, "neon"))]}
S["l12RingGlyph"] = {"frames": 12, "keys": [{"frame": 1, "items": [text("ring!", -20, -7, 40, 11, "amber", bold=True)]},
                                             {"frame": 7, "items": [text("ring!", -20, -9, 40, 12, "ember", bold=True)]}]}
S["l12Answer"] = {
    "//": "Biker 2: waits on frame 1; from \"Ring\" his phone rings, he answers it on frames 90 to 157, then puts it away.",
    "frames": 171, "labels": {"Ring": RING}, "actions": {"1": "stop"},
    "layers": [layer("man", keys=[{"frame": 1, "duration": RING - 1, "items": [use("l12Idle2")]},
                                  {"frame": RING, "duration": 22, "tween": True,
                                   "items": posed_drawing(SEATED, JACKETS[2], SEATED_HEAD)},
                                  {"frame": RING + 22, "duration": 8, "tween": True, "same": True, "items": EAR},
                                  {"frame": 90, "duration": 68, "same": True, "items": [{}] * HEAD_I + [{"rotation": 8}]},
                                  {"frame": 158, "duration": 13, "tween": True, "same": True,
                                   "items": DOWN + [{}] * (HEAD_I - 5) + [{"rotation": 0}]},
                                  {"frame": 171, "same": True, "items": []}]),
               layer("phone", keys=[{"frame": 1, "duration": 89},
                                    {"frame": 90, "duration": 68, "items": [use("l12Handset", x=11, y=-82)]},
                                    {"frame": 158, "duration": 14}]),
               layer("ring", keys=[{"frame": 1, "duration": RING - 1},
                                   {"frame": RING, "duration": 30, "items": [use("l12RingGlyph", x=-4, y=-52)]},
                                   {"frame": RING + 30, "duration": 82}])]}


def biker_clip(doc, k, frames=1, extra_layers=(), labels=None):
    hand_joints = {1: [(22, -55, "armB1", "moto1Bod"), (22, -54, "armB2", "moto1Bod")],
                   2: [(22, -55, "armB1", "moto1Bod"), (22, -54, "armB2", "moto1Bod")],
                   3: [(22, -55, "armB1", "moto1Bod"), (22, -54, "armB2", "moto1Bod"), (14, -30, "foot1", "moto1Bod")],
                   4: [(22, -55, "armB1", "moto1Bod")]}[k]
    rag = posed_ragdoll(SEATED, SEATED_JOINTS + hand_joints, JACKETS[k], SEATED_HEAD, body={"active": False})
    anim = use("l12Answer" if k == 2 else "l12Idle%d" % k, "mainAnim")
    d = {"//": doc, "frames": frames,
         "requires": {"children": ["mainAnim", "headArea", "head", "moto1Bod"] + ONE_TORSO_NAMES},
         "layers": [layer("bike", [use(BIKES[k], "moto1Bod", x=BIKE_AT[0], y=BIKE_AT[1], scale=BIKE_SCALE,
                                       body={"active": False, "density": 3, "friction": 0.8})]),
                    layer("rag", rag), layer("anim", [anim]),
                    layer("area", [use("sniperHeadArea", "headArea", x=SEATED_HEAD[0], y=SEATED_HEAD[1])])]
         + list(extra_layers)}
    if labels:
        d["labels"] = labels
    return d


S["miss12Main1MC_833"] = biker_clip("Biker 1 on his bike: drawing, head's hit shape, dormant ragdoll and bike.", 1)
S["miss12Main2MC_835"] = biker_clip(
    "Biker 2, the target: the level loops him on 1 to 5 until his phone rings (\"Ring\"), and from 111 back to 1.", 2,
    frames=111, labels={"Ring": 6})
S["miss12Main3MC_837"] = biker_clip("Biker 3 on his bike.", 3)
S["miss12Main4MC_839"] = biker_clip("Biker 4 on his bike.", 4)

# The part of each bike drawn over its rider's legs: the tank and bars, or for biker 2 the tail and box.
for k in (1, 3, 4):
    S["l12Front%d" % k] = {"items": [shape(poly([(-2, -8), (10, -8), (14, 0), (4, 4), (0, 0)], colour),
                                           poly([(8, -8), (12, -14), (14, -13), (12, -6)], "ink"), scale=BIKE_SCALE)
                                     for colour in [{1: "signal", 3: "lime", 4: "neon"}[k]]]}
S["l12Back2"] = {"items": [shape(poly([(-16, -4), (-10, -10), (-2, -9), (-4, -2)], "amber"),
                                 rrect(-20, -12, 8, 7, 1.5, "ink"), scale=BIKE_SCALE)]}


def ride_away(k):
    """Biker k starting his engine and riding off to the right."""
    sym = "l12Rider%d" % k
    S[sym] = {"items": [use(BIKES[k] + "Art", x=BIKE_AT[0], y=BIKE_AT[1], scale=BIKE_SCALE),
                        use("l12Seated%d" % k),
                        use("l12Back2" if k == 2 else "l12Front%d" % k, x=BIKE_AT[0], y=BIKE_AT[1])]}
    return {"frames": 48, "actions": {"48": "stop"},
            "keys": [{"frame": 1, "duration": 6, "items": [use(sym)]},
                     {"frame": 7, "tween": True, "ease": "in", "items": [use(sym, rotation=-4)]},
                     {"frame": 48, "same": True, "items": [{"x": 520, "rotation": 0, "alpha": 0.2}]}]}


for k in BIKERS:
    S["l12RideAway%d" % k] = ride_away(k)
S["l12Dust"] = {"//": "The dust the bikes throw up as they leave.", "frames": 36, "actions": {"36": "stop"},
                "keys": [{"frame": 1, "tween": True, "items": [shape(*[ellipse(x, 0, 18, 7, "mist") for x in range(0, 300, 40)],
                                                                     alpha=0.0)]},
                         {"frame": 8, "tween": True, "same": True, "items": [{"alpha": 0.5, "scaleY": 1.4}]},
                         {"frame": 36, "same": True, "items": [{"alpha": 0, "scaleY": 2.2, "y": -10}]}]}
S["l12PhoneFall"] = {"frames": 20, "actions": {"20": "stop"},
                     "keys": [{"frame": 1, "tween": True, "ease": "in", "items": [use("l12Handset")]},
                              {"frame": 20, "same": True, "items": [{"y": 82, "x": 14, "rotation": 200}]}]}

# ---- the phone, the note, the button ----------------------------------------------------------------
S["l12Note"] = note_clip([["", "", ""], ["his phone:", dialled(NUMBER), "business only"], ["", "", ""]])
S["l12PhoneSlide"] = slide_clip("The keypad phone slides in at the left, clear of the bikers, and out again; it rests "
                                "on 28 and 55.",
                                lambda p: [use("hubPhoneBack", x=p[0], y=p[1], scale=0.8),
                                           use("cellphone", "phoneL12", x=p[0], y=p[1], scale=0.8)],
                                (60, 460), (60, 130), children=["phoneL12"])
S["l12NoteSlide"] = slide_clip("The note comes and goes with the phone.",
                               lambda p: [use("l12Note", "papPhoneNumbMC", x=p[0], y=p[1], scale=p[2], rotation=p[3],
                                              stopped=True)],
                               (40, 340, 0.3, -8), (280, 52, 0.9, -3), children=["papPhoneNumbMC"])

# ---- the diner's car park at night ------------------------------------------------------------------
X0, X1 = WIDE_X0 - 20, WIDE_X1 + 20
back = [shape(rect(X0, 0, X1 - X0, GROUND, grad("night", "#2a2150"))), stars(12, 40, 120)]
back += skyline(12, 190, 20, 80, "#1a1a38", x0=X0, x1=X1, lit=0.1)
diner = [shape(rect(360, 150, 200, GROUND - 150, "#5a3a3a"), rect(360, 144, 200, 8, "#3a2424")),
         shape(*[rect(372 + 46 * i, 178, 34, 40, "snWindow") for i in range(4)], alpha=0.75),
         shape(rrect(392, 110, 100, 28, 6, "ink", stroke=stroke("signal", 2))),
         text("DINER", 392, 115, 100, 16, "signal", "center", bold=True),
         shape(rect(440, 138, 4, 12, "ink"))]
lot = [shape(rect(X0, GROUND, X1 - X0, 320 - GROUND, "#26232e")),
       shape(*[rect(x, GROUND + 4, 3, 40, "#c9c9a0") for x in range(20, 360, 86)], alpha=0.5),
       shape(rect(X0, GROUND - 3, X1 - X0, 3, "#3a3640")),
       shape(rect(-10, GROUND - 140, 4, 140, "ink"), rrect(-18, GROUND - 146, 20, 8, 3, "ink"),
             circle(-8, GROUND - 138, 4, "#ffe2a0"))]
S["Level12"] = {
    "//": "Mission 13: four bikers at the diner; dial the note's number and the target answers.", "class": "Level12",
    "requires": {"children": ["aimL12", "aimL12.aimAnim", "aimInfoAnimL12", "aimInfoAnimL12.aimInfo", "ammIc", "killBut",
                              "reloadBut", "bloodL12MC", "bikersFrontBack", "phoneFallL12", "phoneBut", "cellphoneAnimMC",
                              "cellphoneAnimMC.phoneL12", "papPhoneNumbMCAnim", "papPhoneNumbMCAnim.papPhoneNumbMC",
                              "moto1Front", "moto2Back", "moto3Front", "moto4Front"]
                 + ["animMan%d" % k for k in BIKERS] + ["runAnim%dL12" % k for k in BIKERS]},
    "layers": [layer("back", back), layer("diner", diner), layer("lot", lot),
               layer("floors", [floor(240, GROUND + 10, 40, 1, friction=0.9)]),
               layer("dust", [use("l12Dust", "bikersFrontBack", x=40, y=GROUND - 6, stopped=True)]),
               layer("bikers", [use("miss12Main%dMC_%d" % (k, {1: 833, 2: 835, 3: 837, 4: 839}[k]), "animMan%d" % k,
                                    x=BIKERS[k], y=GROUND) for k in BIKERS]),
               layer("fronts", [use("l12Back2" if k == 2 else "l12Front%d" % k, "moto2Back" if k == 2 else "moto%dFront" % k,
                                    x=BIKERS[k] + BIKE_AT[0], y=GROUND + BIKE_AT[1]) for k in BIKERS]),
               layer("rides", [use("l12RideAway%d" % k, "runAnim%dL12" % k, x=BIKERS[k], y=GROUND, stopped=True)
                               for k in BIKERS]),
               layer("fx", [blood("bloodL12MC", BIKERS[2], GROUND - 80),
                            use("l12PhoneFall", "phoneFallL12", x=BIKERS[2] + 11, y=GROUND - 82, stopped=True)]),
               layer("aim", [scope("aimL12", 200, 96)]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimAboveMC", "aimInfoAnimL12", x=BIKERS[2], y=GROUND - 80,
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("note", [use("l12NoteSlide", "papPhoneNumbMCAnim", stopped=True)]),
               layer("phone", [use("l12PhoneSlide", "cellphoneAnimMC", stopped=True),
                               use("hubPhoneButton", "phoneBut", x=40, y=286, stopped=True)]),
               layer("ui", controls(wind=-26))]}
write("levels/level12.json", {"//": "Mission 13: the called bikers.", "symbols": S})
