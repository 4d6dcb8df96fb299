import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

GY = 262         # the road's top
HOLE = 240       # the manhole
CAR_Y = GY - 29  # a rig's origin stands its wheels on the road
PHONE_Y = 96     # the phone's middle: its foot stays above the cars' roofs
S = {}

# ---- the street --------------------------------------------------------------------------------------
houses = []
for i, (x, w, h, fill) in enumerate([(-44, 80, 150, "#4a3f5c"), (40, 96, 180, "#5c4a48"), (140, 70, 130, "#3f4d63"),
                                     (214, 110, 196, "#55506a"), (328, 84, 150, "#4a5a5a"), (416, 108, 176, "#5a4658")]):
    houses += tower(x, GY - 8 - h, w, h + 8, fill=fill, lit=lambda r, c, i=i: (r * 3 + c + i) % 4 == 0)
S["streetL4"] = {"items": [scene_sky("#3b4f86", "#e0a070"), *houses, *pavement(GY - 2),
                           *street_lamp(120, GY - 8), *street_lamp(360, GY - 8)]}
# The road as a cut: its slab, and under it the sewer with the bomb below the manhole.
S["sewerL4"] = {"items": [
    shape(rect(WIDE_X0, GY, WIDE_W, 58, "#2a2d36"), rect(WIDE_X0, GY, WIDE_W, 12, "#3b404c"), rect(WIDE_X0, GY, WIDE_W, 2, "#6c7388"),
          *[rect(x, GY + 5, 22, 2.5, "paper", fillAlpha=0.5) for x in range(WIDE_X0 + 6, WIDE_X1, 56)]),
    shape(rrect(WIDE_X0, GY + 22, WIDE_W, 30, 12, "#15171e"), rect(WIDE_X0, GY + 46, WIDE_W, 6, "#1e3a44")),
    shape(rect(HOLE - 12, GY + 12, 24, 12, "#15171e"), rect(HOLE - 16, GY - 1, 32, 3, "#8a8f9c"),
          rect(HOLE - 11, GY + 12, 3, 12, "#5a5f6c"), rect(HOLE + 8, GY + 12, 3, 12, "#5a5f6c")),
    shape(rrect(HOLE - 14, GY + 30, 28, 16, 3, "#4a3a2a"), rect(HOLE - 10, GY + 34, 20, 3, "signal"),
          circle(HOLE + 8, GY + 28, 2, "signal"), rect(HOLE - 1, GY + 22, 2, 8, "ink")),
    text("SEWER", HOLE + 20, GY + 26, 60, 8, "mist", "left", bold=True)]}
S["trafficLightL4"] = {"items": [shape(rect(-2, -90, 4, 90, "#2c3346"), rrect(-7, -110, 14, 30, 3, "ink"),
                                       circle(0, -103, 4, "signal"), circle(0, -94, 4, "#3a2a20"), circle(0, -85, 4, "#203a20"),
                                       rect(-30, -1, 60, 2, "paper", fillAlpha=0.8))]}

# ---- the blast ----------------------------------------------------------------------------------------
flames = [ellipse(0, -10, 22, 18, "ember"), ellipse(-10, -26, 14, 14, "amber"), ellipse(12, -30, 12, 16, "ember"),
          ellipse(0, -44, 10, 12, "amber"), circle(0, -14, 10, "paper", fillAlpha=0.8)]
smoke = [circle(-14, -60, 16, "#3a3a44"), circle(12, -70, 18, "#4a4a54"), circle(0, -88, 14, "#3a3a44")]
S["explosL4"] = {"//": "The sewer bomb going off under the manhole: empty on frame 1.", "frames": 36, "actions": {"36": "stop"},
                 "layers": [layer("smoke", keys=[{"frame": 1, "duration": 5},
                                                  {"frame": 6, "tween": True, "ease": "out", "items": [shape(*smoke, scale=0.4)]},
                                                  {"frame": 36, "same": True, "items": [{"scale": 1.6, "y": -40, "alpha": 0}]}]),
                            layer("fire", keys=[{"frame": 1, "duration": 1},
                                                 {"frame": 2, "tween": True, "ease": "out", "items": [shape(*flames, scale=0.3)]},
                                                 {"frame": 10, "tween": True, "same": True, "items": [{"scale": 1.5}]},
                                                 {"frame": 24, "same": True, "items": [{"scale": 1.1, "alpha": 0}]},
                                                 {"frame": 25}])]}
S["roadHoleL4"] = {"items": [shape(poly([(-34, 0), (-22, -3), (-10, 2), (4, -2), (18, 3), (34, 0), (30, 14), (-30, 14)], "#0b0c10"))]}
S["roadFrontL4"] = {"items": [shape(poly([(-40, 12), (-28, 6), (-16, 11), (-4, 5), (10, 10), (24, 5), (40, 12), (40, 16), (-40, 16)],
                                         "#3b404c"), rect(-40, 14, 80, 2, "#2a2d36"))]}

# ---- the phone, its slide and the note with the code --------------------------------------------------
# The phone as it slides, drawn as the short keypad phone it stops as: its keys as large as the hub's.
S["phonePicL4"] = {"items": [shape(rrect(-62, -92, 124, 197, 18, "ink"), rrect(-58, -88, 116, 189, 15, "slate"),
                                   rrect(-40, -62, 80, 54, 3, "night"),
                                   *[rrect(-51 + 36 * (i % 3), -2 + 22 * (i // 3), 30, 20, 6, "steel") for i in range(12)])]}
S["phoneSlideL4"] = {"//": "The phone sliding down (1-28, stops) and away again (29-55, stops).", "frames": 55,
                     "actions": {"28": "stop", "55": "stop"},
                     "keys": [{"frame": 1, "tween": True, "ease": "out", "items": [use("phonePicL4", y=-200)]},
                              {"frame": 28, "items": [use("phonePicL4")]},
                              {"frame": 29, "tween": True, "ease": "in", "items": [use("phonePicL4")]},
                              {"frame": 55, "items": [use("phonePicL4", y=-200)]}]}
S["paperNoteL4"] = {"frames": 1, "items": [
    shape(poly([(-78, -46), (78, -50), (82, 46), (-74, 50)], "#efe6c8"), rect(-60, -30, 120, 1, "#b8ab8f")),
    text("SEWER PUMP No. 7", -70, -42, 140, 10, "#5a4a3a", "center", bold=True),
    text("*724#", -70, -30, 140, 18, "ink", "center", bold=True),
    # The bomb goes off 2 s after the call, while the car rolls some 300 px: the call comes as the red car
    # comes into view, long before it reaches the manhole.
    text("Call as soon as the red car\ndrives in on the right:\nit blows 2 s after the call.", -72, -4, 144,
         9, "signal", "center", bold=True)]}
S["paperSlideL4"] = {"//": "The note sliding down beside the phone (1-28, stops) and up again (29-55, stops).", "frames": 55,
                     "actions": {"28": "stop", "55": "stop"}, "requires": {"children": ["papPhoneNumbMC"]},
                     "keys": [{"frame": 1, "tween": True, "ease": "out",
                               "items": [use("paperNoteL4", "papPhoneNumbMC", y=-140, rotation=-6)]},
                              {"frame": 28, "items": [use("paperNoteL4", "papPhoneNumbMC", rotation=-3)]},
                              {"frame": 29, "tween": True, "ease": "in", "items": [use("paperNoteL4", "papPhoneNumbMC", rotation=-3)]},
                              {"frame": 55, "items": [use("paperNoteL4", "papPhoneNumbMC", y=-140, rotation=-6)]}]}
phone_icon = [rrect(-8, -14, 16, 28, 3, "paper"), rect(-6, -10, 12, 14, "night"), circle(0, 9, 1.5, "night")]
S["phoneButL4"] = {"//": "Frame 1: take the phone out; frame 2: put it away.", "frames": 2, "actions": {"1": "stop", "2": "stop"},
                   "layers": [layer("face", [shape(circle(0, 0, 26, "lime", stroke=stroke("amber", 2)))]),
                              layer("icon", keys=[{"items": [shape(*phone_icon, poly([(14, -4), (20, -12), (26, -4)], "paper"),
                                                                   x=-4)]},
                                                  {"items": [shape(*phone_icon, poly([(14, -12), (20, -4), (26, -12)], "paper"),
                                                                   x=-4)]}]),
                              layer("label", keys=[{"items": [text("PHONE", -20, 13, 40, 8, "ink", "center", bold=True)]},
                                                   {"items": [text("HIDE", -20, 13, 40, 8, "ink", "center", bold=True)]}])]}
S["hintL4"] = hint_panel("Call as the red car appears: the bomb goes off 2 s later.", 480)

# ---- the scene ---------------------------------------------------------------------------------------
dev = ["shootBut", "runBut", "car1Start", "car1Stop", "car2Start", "car2Stop", "car3Start", "car3Stop"]
debris = [("groundPiece1Lev4", "groundPiece1", HOLE - 4, GY + 4, 0), ("manholeCover", "groundPiece2", HOLE, GY + 2, 0),
          ("groundPiece3Lev4", "groundPiece3", HOLE - 18, GY + 9, 0), ("groundPiece4Lev4", "groundPiece4", HOLE + 14, GY + 9, 0),
          ("groundPiece5Lev4", "groundPiece5", HOLE + 4, GY + 12, 0)]
S["Level4"] = {
    "//": "Mission 5: the phone bomb under the street.", "class": "Level4",
    "requires": {"children": ["carDodgeSC", "carBuickSC", "carAudiSC", "sensExplos", "groundRemove", "explosAnim", "roadHole",
                              "roadFront", "txtL4", "phoneBut", "cellphoneAnimMC", "papPhoneNumbMCAnim",
                              "papPhoneNumbMCAnim.papPhoneNumbMC", "phoneL4"] + dev
                             + ["groundPiece%d" % i for i in range(1, 6)]},
    "layers": [
        layer("back", [use("streetL4"), use("trafficLightL4", x=-32, y=GY - 6)]),
        layer("ground", [floor(-260, GY + 5, 23.6, 1, friction=0.9), floor(HOLE + 28 + 370, GY + 5, 74, 1, friction=0.9),
                         use("boxStatic", "groundRemove", x=HOLE, y=GY + 5, scaleX=2.8, scaleY=1,
                             body={"type": "static", "friction": 0.9}),
                         floor(-600, GY - 60, 1, 6), floor(1400, GY - 60, 1, 6)]),
        layer("zones", [use("boxSens1", "sensExplos", x=HOLE, y=GY - 30, scaleX=2.0, scaleY=2.8, visible=False,
                            body={"type": "static", "sensor": True}),
                        use("boxSens2", x=-20, y=GY - 30, scaleX=1.0, scaleY=2.8, visible=False,
                            body={"type": "static", "sensor": True})]),
        layer("sewer", [use("sewerL4"), use("roadHoleL4", "roadHole", x=HOLE, y=GY)]),
        layer("debris", [use(sym, name, x=x, y=y, rotation=r, body={"active": False, "density": 2, "friction": 0.6})
                         for sym, name, x, y, r in debris]),
        # The rigs drive to the left: mirrored, they face the way they go.
        layer("cars", [use("carDodgeScrollChild", "carDodgeSC", x=500, y=CAR_Y, scaleX=-1),
                       use("carBuickScrollChild", "carBuickSC", x=700, y=CAR_Y, scaleX=-1),
                       use("carAudiScrollChild", "carAudiSC", x=900, y=CAR_Y, scaleX=-1)]),
        layer("front", [use("roadFrontL4", "roadFront", x=HOLE, y=GY), use("explosL4", "explosAnim", x=HOLE, y=GY, stopped=True)]),
        layer("phone", [use("paperSlideL4", "papPhoneNumbMCAnim", x=150, y=64, stopped=True),
                        use("phoneSlideL4", "cellphoneAnimMC", x=412, y=PHONE_Y, stopped=True),
                        use("cellphoneShort", "phoneL4", x=412, y=PHONE_Y)]),
        # below the cars' wheels as they pass
        layer("ui", [use("phoneButL4", "phoneBut", x=440, y=292, stopped=True)]
              + [use("shootButton", n, x=30 + 44 * i, y=300, scale=0.6, visible=False) for i, n in enumerate(dev)]),
        fail_hint(("hintL4", "txtL4"))]}
write("levels/level4.json", {"//": "Mission 5: the phone bomb under the street.", "symbols": S})
