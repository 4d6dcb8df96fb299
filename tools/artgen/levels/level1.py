import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

CLOTH = "#7a3b2e"
S = {}
# His right arm goes up to his mouth and down again: lights up (to 55), then smokes in a loop (58-98).
ARM = [(20, -8), (34, 112), (45, 112), (55, -8), (58, -8), (72, 112), (84, 112), (98, -8)]
S["mainAnimLev1"] = {
    "//": "The smoker: lights up (cigarette from frame 35), then smokes in a loop 58 to 116.", "frames": 116,
    "layers": [
        layer("man", keys=[{"frame": 1, "tween": True, "items": person(CLOTH)}]
              + [{"frame": f, "same": True, "items": moves(5, arm2=r), "tween": True, "ease": "inOut"} for f, r in ARM]
              + [{"frame": 99, "same": True, "items": moves(5, arm2=-8)}]),
        layer("smoke", keys=[
            {"frame": 1, "duration": 85},
            {"frame": 86, "tween": True, "ease": "out",
             "items": [shape(circle(0, 0, 3), circle(3, -4, 2.5), fill="snSmoke", x=6, y=-62, alpha=0.8)]},
            {"frame": 110, "duration": 7, "same": True, "items": [{"x": 12, "y": -84, "alpha": 0, "scale": 2}]}])]}
S["sigaLev1"] = {"items": [shape(rect(0, -0.7, 6, 1.4), fill="paper"), shape(circle(6.2, 0, 1), fill="ember")]}
S["sigaFallLev1"] = {"//": "The cigarette falling off the balcony: empty on frame 1.", "frames": 24, "actions": {"24": "stop"},
                     "layers": [layer("c", keys=[{"frame": 1, "duration": 1},
                                                 {"frame": 2, "tween": True, "ease": "in", "items": [use("sigaLev1")]},
                                                 {"frame": 24, "same": True,
                                                  "items": [{"x": 8, "y": 110, "rotation": 540, "alpha": 0.6}]}])]}
# The hidden ragdoll's pins hold each limb where the drawing has it: his right arm goes up to his mouth
# and down with the drawn arm, so at the kill he falls from the pose he was in.
PINS = [("ArmT1", "armT1"), ("ArmT2", "armT2"), ("ArmB1", "armB1"), ("ArmB2", "armB2"), ("FootT1", "footT1"),
        ("FootT2", "footT2"), ("FootB1", "footB1"), ("FootB2", "footB2"), ("BodyT", "bodyT"), ("BodyB", "bodyB")]
SHOULDER = (8, -54)
UPPER, LOWER = 6, 18  # how far down the arm the ragdoll's upper and lower arm sit


def arm_pins(rotation):
    (ux, uy), (lx, ly) = on_limb(SHOULDER, UPPER, rotation), on_limb(SHOULDER, LOWER, rotation)
    return {"ArmT2": (ux, uy), "ArmB2": (lx, ly)}


def pins_at(rotation):
    held = arm_pins(rotation)
    return [pin("jMouse" + n, "rag." + p, *held.get(n, LIMB_AT[p])) for n, p in PINS] + \
           [pin("jMouseHeadL1", "headLev0", *HEAD), pin("jMouseFuck", "headPart0", *NECK)]


def pin_keys():
    keys = [{"frame": 1, "tween": True, "items": pins_at(-8)}]
    for f, r in ARM + [(99, -8)]:
        held = arm_pins(r)
        k = {"frame": f, "same": True,
             "items": [{"x": held[n][0], "y": held[n][1]} if n in held else {} for n, _ in PINS]}
        if f != 99:
            k.update({"tween": True, "ease": "inOut"})
        keys.append(k)
    return keys


pins = pins_at(-8)
S["miss02_682"] = {
    "//": "The smoker's figure clip: his drawing, his flight, his hidden pinned ragdoll.", "frames": 116,
    "layers": [layer("rag", [use("stdRagdoll", "rag", color=tint(CLOTH)),
                             use("headPart0lev1", "headPart0", x=NECK[0], y=NECK[1], body=dict(PART_BODY)),
                             use("circleHead", "headLev0", x=HEAD[0], y=HEAD[1], scale=0.6, body=dict(PART_BODY))]),
               layer("anim", [use("mainAnimLev1", "mainAnim"), use("figRun", "lev1RunAnimation", stopped=True)]),
               layer("siga", keys=[{"frame": 1, "duration": 34,
                                    "items": [use("sigaLev1", "siga", x=4, y=-60, visible=False)]},
                                   {"frame": 35, "same": True, "items": [{"visible": True}]}]),
               layer("area", [use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1])]),
               layer("pins", keys=pin_keys())]}

back = [scene_sky("night"), shape(circle(70, 50, 14), fill="paper", fillAlpha=0.85)]
for x, y, w, h, cols in [(-50, 140, 70, 180, 4), (30, 90, 50, 230, 3), (90, 170, 80, 150, 4), (180, 120, 40, 200, 2),
                         (450, 110, 90, 210, 5)]:
    back += tower(x, y, w, h, cols=cols)
# His block: dark windows above and below, his lit balcony door in the middle.
back += [shape(rect(240, 40, 200, 290), fill="snBrick")]
back += [shape(rect(x, y, 22, 34), fill="ink", fillAlpha=0.8) for y in (60, 240) for x in (258, 330, 402)]
back += [shape(rect(282, 118, 36, 84), fill="snWindow", fillAlpha=0.85),
         shape(rect(282, 118, 36, 84), fill="none", stroke=stroke("ink", 2))]
balcony = [shape(rect(252, 200, 96, 8), fill="snConcrete"), shape(rect(252, 176, 96, 3), fill="ink")] + \
          [shape(rect(254 + 8 * i, 179, 2, 21), fill="ink") for i in range(12)]
S["Level1"] = {
    "//": "Mission 1: the smoker on his balcony.", "class": "Level1",
    "layers": [layer("back", back),
               layer("ground", [floor(300, 204, 4.8, 0.4, friction=0.8), floor(250, 188, 0.2, 1.2),
                                floor(300, 330, 30, 1)]),
               layer("man", [use("miss02_682", "animMan", x=300, y=201)]),
               layer("front", balcony),
               layer("fx", [blood("bloodL1MC", 300, 139), use("sigaFallLev1", "sigaFallL1", stopped=True)]),
               layer("aim", [scope("aimL1")]),
               layer("ui", controls())]}
write("levels/level1.json", {"//": "Mission 1: the smoker.", "symbols": S})
