import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *
from lib.figures import LIMBS, HINGES, PART_BODY, hinge

PALETTE = {"snSkin": "#e2b48e", "snCloth": "#3f5a8c", "snTrousers": "#2a2f45", "snHair": "#2b1d14",
           "snBrick": "#5b2f2a", "snConcrete": "#4a5068", "snWindow": "#ffd27a", "snLeaf": "#2f6b3c",
           "snSmoke": "#c9d1e6"}
S = {}
S["stdRagdoll"] = {
    "//": "The standard ragdoll: twelve limbs and their eleven hinges in the standing pose; figures add the head.",
    "requires": {"children": [n for n, *_ in LIMBS] + [h[0] for h in HINGES]},
    "layers": [layer("parts", [use("boxDynX", n, x=x, y=y, scaleX=sx, scaleY=sy, body=dict(PART_BODY))
                               for n, x, y, sx, sy in LIMBS]),
               layer("joints", [hinge(*h) for h in HINGES])]}
S["figLimb"] = {"//": "A limb drawn from its top joint downwards, 12 long.",
                "items": [shape(rrect(-2.2, -0.5, 4.4, 13, 2.2), fill="snCloth")]}
S["figArm"] = {"//": "Upper and lower arm with the hand; the origin is the shoulder.",
               "items": [shape(rrect(-2, -0.5, 4, 13, 2), fill="snCloth"),
                         shape(rrect(-1.9, 11.5, 3.8, 12, 1.9), fill="snCloth"), shape(circle(0, 24, 2.1), fill="snSkin")]}
S["figLeg"] = {"//": "Thigh, shin and shoe; the origin is the hip.",
               "items": [shape(rrect(-2.6, -0.5, 5.2, 14, 2.4), fill="snTrousers"),
                         shape(rrect(-2.3, 12.5, 4.6, 13, 2.2), fill="snTrousers"),
                         shape(rrect(-2.5, 24.5, 7.5, 2.6, 1.2), fill="ink")]}
S["figTorso"] = {"items": [shape(rrect(-6.5, -56, 13, 30, 4), fill="snCloth"),
                           shape(rect(-6.5, -30, 13, 3), fill="ink", fillAlpha=0.6),
                           shape(rect(-1.8, -58, 3.6, 3), fill="snSkin")]}
S["figHead"] = {"//": "The head, centred on its origin.",
                "items": [shape(circle(0, 0, 6), fill="snSkin"),
                          shape(path("M -6 -1 C -6 -7 6 -8 6 -2 L 4 -4 L -4 -4 Z"), fill="snHair"),
                          shape(circle(2.6, -0.5, 0.8), fill="ink")]}
S["stdFigure"] = {"//": "The standard person standing, origin between the feet.",
                  "items": [use("figLeg", x=-3, y=-27, rotation=4), use("figLeg", x=3, y=-27, rotation=-4),
                            use("figTorso", x=0, y=0), use("figArm", x=-8, y=-54, rotation=8),
                            use("figArm", x=8, y=-54, rotation=-8), use("figHead", x=0, y=-62)]}
S["figRun"] = {"//": "The standard person running off to the left, gone by frame 20.", "frames": 20,
               "actions": {"20": "stop"},
               "keys": [{"frame": 1, "tween": True, "items": [use("stdFigure", rotation=-8)]},
                        {"frame": 20, "same": True, "items": [{"x": -70, "alpha": 0}]}]}
S["figCap"] = {"//": "A cap for the standard head, centred on the head's origin.",
              "items": [shape(path("M -6.6 -1.5 Q -6.4 -8.8 0 -8.8 Q 6.4 -8.8 6.6 -1.5 Z"), rrect(1, -3.2, 8, 2.2, 1),
                              fill="#c0392b")]}
# The people of the cutscenes are the standard figure too, so the same man looks the same everywhere.
S["figWalk"] = {"//": "The standard person walking on the spot, a stride every 16 frames; move the clip to travel.",
                "frames": 16,
                "layers": [layer("man", keys=[
                    {"frame": f, "tween": f < 16, "same": f > 1,
                     "items": person("snCloth", arm1=a1, arm2=a2, leg1=l1, leg2=l2) if f == 1 else
                     moves(leg1=l1, leg2=l2, arm1=a1, arm2=a2)} for f, l1, l2, a1, a2 in WALK])]}
S["figGirl"] = {"//": "The daughter, origin between her feet, 44 px tall.",
                "items": [shape(rrect(-4.2, -14, 3.4, 14, 1.6), rrect(0.8, -14, 3.4, 14, 1.6), fill="snSkin"),
                          shape(rrect(-5, -1.4, 5, 2.4, 1), rrect(0.4, -1.4, 5, 2.4, 1), fill="signal"),
                          shape(poly([(-5, -30), (5, -30), (9, -12), (-9, -12)]), fill="lime"),
                          shape(rrect(-8.5, -29, 3, 12, 1.5), rrect(5.5, -29, 3, 12, 1.5), fill="snSkin"),
                          shape(circle(0, -37, 7.5), fill="ember"),
                          shape(circle(0, -36, 6), fill="snSkin"),
                          shape(path("M -7.5 -37 Q -7 -45 0 -45 Q 7 -45 7.5 -37 Q 3 -41 -7.5 -37 Z"), fill="ember"),
                          shape(circle(-2.2, -36, 0.9), circle(2.4, -36, 0.9), fill="ink"),
                          shape(path("M -2 -32.5 Q 0 -31 2 -32.5"), stroke=stroke("ink", 0.8))]}
S["figSitting"] = {"//": "The standard person seated, facing right; origin at his hips on the seat.",
                   "items": [shape(rrect(-2.6, -2.6, 16, 5.2, 2.4), rrect(11, -1, 4.8, 16, 2.2), fill="snTrousers"),
                             shape(rrect(10, 13.5, 7.5, 2.6, 1.2), fill="ink"),
                             use("figTorso", y=27), use("figArm", x=0, y=-27, rotation=-12),
                             use("figHead", x=0, y=-35)]}
S["figKneelRifle"] = {"//": "The marksman on one knee, aiming his rifle to the right; origin on the ground under his knee.",
                      "items": [
                          shape(rrect(-14, -5, 16, 5, 2.4), rrect(-2.6, -17, 5.2, 14, 2.4), rrect(4, -17, 14, 5.2, 2.4),
                                rrect(14, -14, 5, 14, 2.2), fill="snTrousers"),
                          shape(rrect(-16, -3, 6, 3, 1.2), rrect(14, -1.5, 8, 2.6, 1.2), fill="ink"),
                          shape(rrect(-6.5, -46, 13, 30, 4), fill="snCloth"),
                          shape(rect(-1.8, -48, 3.6, 3), fill="snSkin"),
                          shape(poly([(-4, -37), (46, -41), (46, -38), (0, -33)]), rect(12, -45, 14, 4),
                                fill="ink"),
                          shape(rrect(-2, -44, 20, 4, 2), rrect(8, -40, 12, 4, 2), fill="snCloth"),
                          shape(circle(18, -42, 2.1), circle(20, -38, 2.1), fill="snSkin"),
                          use("figHead", x=1, y=-53, rotation=6)]}

S["sniperFireBut"] = {"items": [shape(circle(0, 0, 26), fill="signal", stroke=stroke("amber", 2)),
                                shape(circle(0, 0, 9), fill="none", stroke=stroke("paper", 2)),
                                shape(rect(-1, -14, 2, 28), rect(-14, -1, 28, 2), fill="paper"),
                                text("FIRE", -20, 13, 40, 9, "paper", "center", bold=True)]}
S["sniperReloadBut"] = {"items": [shape(rrect(-30, -14, 60, 28, 8), fill="slate", stroke=stroke("amber", 2)),
                                  text("RELOAD", -30, -7, 60, 11, "amber", "center", bold=True)]}
S["sniperAmmo"] = {"//": "Frame 1 loaded, frame 2 fired.", "frames": 2, "actions": {"1": "stop", "2": "stop"},
                   "keys": [{"frame": 1, "items": [shape(rrect(-4, -12, 8, 24, 3), fill="amber"),
                                                   shape(rect(-4, 6, 8, 6), fill="ember")]},
                            {"frame": 2, "items": [shape(rrect(-4, -12, 8, 24, 3), fill="none",
                                                         stroke=stroke("haze", 1.5))]}]}
S["sniperBlood"] = {"//": "A blood splash: empty on frame 1, bursts and settles.", "frames": 14, "actions": {"14": "stop"},
                    "layers": [layer("splash", keys=[
                        {"frame": 1, "duration": 1},
                        {"frame": 2, "tween": True, "ease": "out",
                         "items": [shape(circle(0, 0, 4), circle(6, -3, 2.5), circle(-5, -4, 2), circle(3, 5, 1.8),
                                         circle(-7, 3, 1.5), circle(9, 2, 1.2), fill="signal", scale=0.3)]},
                        {"frame": 8, "tween": True, "same": True, "items": [{"scale": 1.4}]},
                        {"frame": 14, "same": True, "items": [{"scale": 1.6, "alpha": 0.8}]}])]}
S["sniperWindIc"] = {"items": [shape(rrect(-28, -12, 56, 24, 6), fill="navy", fillAlpha=0.85, stroke=stroke("steel", 1)),
                               shape(path("M -20 -3 H 10 M -20 3 H 14 M 10 -7 L 18 0 L 10 7"), stroke=stroke("neon", 1.5))]}
S["sniperHeadArea"] = {"//": "The hit shape of a head; never drawn visibly.",
                       "items": [shape(circle(0, 0, 7), fill="signal", fillAlpha=0.0)]}
write("figure.json", {"//": "The standard figure with its ragdoll and the pieces every sniper scene places.",
                      "palette": PALETTE, "symbols": S})
