import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# Mission 14: the bookkeeper lies on a dirt yard, his feet roped to a post, his hands to a pickup truck.
S = {}
PAL = {"l7Dirt": "#7a6244", "l7DirtDark": "#5e4a33", "l7Rope": "#c9a46a", "l7Shirt": "#a8b4c8", "l7Trousers": "#3a3a4a",
       "l7Post": "#6a4a2a"}
GROUND_Y = 255
MAN_Y = 244
# The man lies from his feet at x 47 to his hands at 147: his parts are drawn at full size from x 88 and
# scaled down about his feet.
FEET, MS = 47, 0.68


def mx(x):
    return round(FEET + (x - 88) * MS, 2)


def my(y):
    return round(GROUND_Y - (GROUND_Y - y) * MS, 2)


def part(name, x, y, w, h, colour):
    return box_at("boxDynX", name, mx(x), my(y), round(w * MS, 2), round(h * MS, 2), body=MAN, color=colour)
MAN = {"categoryBits": 4, "maskBits": 8 | 1, "groupIndex": -4, "density": 1.5, "friction": 0.8, "angularDamping": 1}
# Awake for good: a resting island would keep its last pull and never let go.
TRUCK = {"categoryBits": 2, "maskBits": 8, "density": 14, "friction": 0.3, "linearDamping": 10, "allowSleep": False}
FLOOR = {"type": "static", "categoryBits": 8, "friction": 1}


def marker(name, x, y, a, b, bx, by):
    """A joint that only shows a place on its first body: a slack rope to a neighbour that never tightens."""
    return joint(name, x, y, "rope", a, b, anchorA=[x, y], anchorB=[bx, by], maxLength=999)


# ---- the man, lying from his feet (left) to his hands (right) ----
man = [part("foot1", 88, MAN_Y - 3, 5, 12, tint("#222222", 0.9)),
       part("foot2", 92, MAN_Y - 3, 5, 12, tint("#222222", 0.9)),
       part("footB1", 104, MAN_Y, 24, 7, tint("l7Trousers")),
       part("footB2L7", 105, MAN_Y + 1, 24, 7, tint("l7Trousers")),
       part("footT1", 129, MAN_Y, 26, 9, tint("l7Trousers")),
       part("footT2L7", 130, MAN_Y + 1, 26, 9, tint("l7Trousers")),
       part("bodyB", 154, MAN_Y - 1, 24, 12, tint("l7Shirt")),
       part("bodyT", 178, MAN_Y - 1, 24, 13, tint("l7Shirt")),
       use("circleHead", "headLev7", x=mx(199), y=my(MAN_Y - 2), scale=0.85 * MS, body=dict(MAN)),
       part("armT1", 210, MAN_Y - 8, 18, 5, tint("l7Shirt")),
       part("armT2L7", 210, MAN_Y - 5, 18, 5, tint("l7Shirt")),
       part("armB1", 227, MAN_Y - 8, 16, 5, tint("#e2b48e", 0.8)),
       part("armB2L7", 227, MAN_Y - 5, 16, 5, tint("#e2b48e", 0.8))]
LIM = {"enableLimit": True, "lowerAngle": -20, "upperAngle": 20}
# Stiff limbs: a chain of hinges would fold under the pull and keep the post's spring stretched. Only the
# torso bends, at the joint whose pull is read.
man_joints = [
    joint("jRopeMan", mx(92), my(MAN_Y), "weld", "foot1", "footB1"),
    joint(None, mx(93), my(MAN_Y + 1), "weld", "foot2", "footB2L7"),
    joint(None, mx(116), my(MAN_Y), "weld", "footB1", "footT1"),
    joint(None, mx(117), my(MAN_Y + 1), "weld", "footB2L7", "footT2L7"),
    joint(None, mx(142), my(MAN_Y), "weld", "footT1", "bodyB"),
    joint(None, mx(142), my(MAN_Y + 1), "weld", "footT2L7", "bodyB"),
    joint("jBody", mx(166), my(MAN_Y - 1), "revolute", "bodyT", "bodyB", **LIM),
    joint(None, mx(190), my(MAN_Y - 2), "weld", "bodyT", "headLev7"),
    joint(None, mx(190), my(MAN_Y - 8), "weld", "bodyT", "armT1"),
    joint(None, mx(190), my(MAN_Y - 5), "weld", "bodyT", "armT2L7"),
    joint(None, mx(219), my(MAN_Y - 8), "weld", "armT1", "armB1"),
    joint(None, mx(219), my(MAN_Y - 5), "weld", "armT2L7", "armB2L7"),
    joint(None, mx(234), my(MAN_Y - 6), "weld", "armB1", "armB2L7"),
    # His pose, while he lives.
    use("Joint1", "jMouseAnim1", x=mx(178), y=my(MAN_Y - 1), joint={"type": "mouse", "bodyA": "", "bodyB": "bodyT", "maxForce": 4}),
    # The pictures' ends.
    marker("jBody1", mx(190), my(MAN_Y - 1), "bodyT", "bodyB", mx(154), my(MAN_Y - 1)),
    marker("jBody2", mx(160), my(MAN_Y - 1), "bodyB", "bodyT", mx(178), my(MAN_Y - 1)),
    marker("jBodyBot1", mx(160), my(MAN_Y), "bodyB", "footT1", mx(129), my(MAN_Y)),
    marker("jBodyBot2", mx(118), my(MAN_Y), "footT1", "bodyB", mx(154), my(MAN_Y)),
    marker("jFootPos1", mx(118), my(MAN_Y), "footB1", "footT1", mx(129), my(MAN_Y)),
    marker("jFootPos2", mx(92), my(MAN_Y), "foot1", "footT1", mx(129), my(MAN_Y))]

# ---- the post, the ground, the truck ----
# The truck stands with its rope almost taut: it cannot run up and jerk the man apart at the first pull.
TRUCK_S = 0.4
WHEEL_R = 22.5 * TRUCK_S  # the wheels fill the truck picture's wheel arches
TRUCK_X = 399
TRUCK_Y = GROUND_Y - WHEEL_R - 48.5 * TRUCK_S
REAR_WHEEL, FRONT_WHEEL = (TRUCK_X - 140 * TRUCK_S, TRUCK_Y + 48.5 * TRUCK_S), (TRUCK_X + 130 * TRUCK_S, TRUCK_Y + 48.5 * TRUCK_S)
HITCH = (TRUCK_X - TRUCK_S * 190, TRUCK_Y + 4)
floors = [box_at("boxStatic", None, 240, GROUND_Y + 20, 1400, 40, body=FLOOR),
          box_at("boxStatic", None, -60, 150, 40, 300, body=FLOOR),
          box_at("boxStatic", None, 780, 150, 40, 300, body=FLOOR),
          box_at("boxStatic", "postL7", 14, 222, 10, 66, body=FLOOR),
          box_at("boxStatic", None, 14, 252, 30, 6, body=FLOOR),
          box_at("boxStatic", None, 700, GROUND_Y - 4, 40, 8, body=FLOOR)]
truck = [use("carDodgeRam", "carBody", x=TRUCK_X, y=TRUCK_Y, scale=TRUCK_S, body=TRUCK),
         use("carDodgeRamWheel", "carWheel1", x=REAR_WHEEL[0], y=REAR_WHEEL[1], scale=WHEEL_R / 20),
         use("carDodgeRamWheel", "carWheel2", x=FRONT_WHEEL[0], y=FRONT_WHEEL[1], scale=WHEEL_R / 20),
         joint(None, REAR_WHEEL[0], REAR_WHEEL[1], "revolute", "carBody", "carWheel1"),
         joint(None, FRONT_WHEEL[0], FRONT_WHEEL[1], "revolute", "carBody", "carWheel2"),
         # The truck rope: from his hands to the hitch; 6 m long from the first frame on.
         # Tied at his hands, it pulls on his chest: his arms carry no load and cannot be pulled apart.
         joint("jropeCarBase", mx(236), my(MAN_Y - 6), "rope", "bodyT", "carBody", anchorA=[mx(236), my(MAN_Y - 6)],
               anchorB=[HITCH[0], HITCH[1]]),
         marker("jropeCar", HITCH[0], HITCH[1], "carBody", "carWheel1", REAR_WHEEL[0], REAR_WHEEL[1]),
         # The second rope: from the post to his ankles. It gives like a spring (the wheel joint along x), so
         # the pull on him grows with the stretch; the rope joint only shows its end at the post.
         marker("jrope", 16, 192, "postL7", "foot1", mx(90), my(MAN_Y)),
         joint(None, mx(90), my(MAN_Y), "wheel", "postL7", "foot1", axis=[1, 0], frequencyHz=8, dampingRatio=0.6)]

# ---- pictures ----
S["ropePieceL7"] = {"items": [shape(rect(0, -1.6, 10, 3.2, "l7Rope"), rect(3, -1.6, 1, 3.2, "#8a6a3a"), rect(7, -1.6, 1, 3.2, "#8a6a3a"))]}
S["ropeKnotL7"] = {"items": [shape(circle(0, 0, 4, "l7Rope", stroke={"color": "#8a6a3a", "width": 1}))]}
S["torsoPicL7"] = {"items": [shape(rrect(0, -8, 30, 16, 6, "l7Shirt"), rect(2, -1, 26, 2, "#8a96aa"))]}
S["hipsPicL7"] = {"items": [shape(rrect(0, -6, 30, 12, 5, "l7Trousers"), rect(0, -6, 5, 12, "#2a2a2a"))]}
S["legsPicL7"] = {"items": [shape(rrect(0, -4.5, 30, 9, 4, "l7Trousers"))]}
S["bloodBurstL7"] = {"frames": 14, "actions": {"14": "stop"}, "keys": [
    {"frame": 1, "tween": True, "ease": "out", "items": [shape(circle(0, 0, 6, "signal"), circle(8, -5, 4, "signal"),
                                                               circle(-7, -6, 3, "signal"), circle(3, -10, 2.5, "signal"), scale=0.3)]},
    {"frame": 14, "same": True, "items": [{"scale": 1.6, "alpha": 0.8}]}]}
S["bloodPoolL7"] = {"frames": 20, "actions": {"20": "stop"}, "keys": [
    {"frame": 1, "tween": True, "ease": "out", "items": [shape(ellipse(0, 0, 24, 3, "signal"), scale=0.2)]},
    {"frame": 20, "same": True, "items": [{"scale": 1}]}]}
# The needle stands at 5 px a unit of pull: at 1 or less the rope is slack, from 17 he talks, at 20 he
# tears. So the bar says it: the slack end, the talk zone where GAS is let go, and the tear at the end.
SLACK, TALK, TEAR = 5, 85, 100
S["tensionBarL7"] = {"requires": {"children": ["spineHBarIndicatorMC"]}, "items": [
    shape(rrect(-8, -34, 142, 52, 6, "navy", fillAlpha=0.9, stroke={"color": "steel", "width": 1})),
    text("PULL ON HIS SPINE", -2, -31, 130, 9, "mist", "left", bold=True),
    shape(rect(0, -6, SLACK, 10, "neon"), rect(SLACK, -6, TALK - SLACK, 10, "slate"), rect(TALK, -6, TEAR - TALK, 10, "amber"),
          rect(TEAR, -9, 3, 16, "signal")),
    text("SLACK", 0, 6, 40, 8, "neon", "left", bold=True),
    text("TALK: let go", 30, 6, 70, 8, "amber", "right", bold=True),
    text("TEAR", TEAR + 5, -5, 28, 8, "signal", "left", bold=True),
    {"use": "tensionNeedleL7", "name": "spineHBarIndicatorMC", "x": 0, "y": -1}]}
S["tensionNeedleL7"] = {"items": [shape(poly([(0, -8), (4, -14), (-4, -14)], "paper"), rect(-1, -8, 2, 14, "paper"))]}


def pedal(label, glyph):
    return hold_button(lambda fill, edge: rrect(-28, -30, 56, 60, 10, fill, stroke=edge), glyph, label, 10)


S["pedalGasL7"] = pedal("GAS", [poly([(-12, 2), (12, -10), (12, 2)]), rect(-12, 2, 24, 3)])
S["pedalBackL7"] = pedal("BACK", [poly([(12, 2), (-12, -10), (-12, 2)]), rect(-12, 2, 24, 3)])
S["pedalAreaL7"] = {"items": [shape(rect(-30, -32, 60, 64, "amber"))]}
S["pedalsL7"] = {"requires": {"children": ["gasBut", "breakBut", "gasButImg", "breakButImg"]}, "items": [
    use("pedalBackL7", "breakButImg", x=-110, y=-32), use("pedalGasL7", "gasButImg", x=-42, y=-32),
    use("pedalAreaL7", "breakBut", x=-110, y=-32), use("pedalAreaL7", "gasBut", x=-42, y=-32)]}

# ---- the talk ----
TALK_LABELS = {
    "quest1": 1, "answer1_1": 2, "answer1_2": 139, "answer1_3": 285, "answer1_end": 420, "quest2_intro": 849,
    "quest2": 886, "answer2_1": 887, "answer2_2": 943, "answer2_3": 997, "answer2_end": 1050,
    "quest3": 1166, "answer3_1": 1167, "answer3_2": 1225, "answer3_3": 1274, "answer3_end": 1320,
    "quest4Intro": 1450, "quest4Intro2": 1505, "quest4": 1564, "answer4_1": 1565,
    "quest5Intro": 1669, "quest5Intro2": 1706, "comment_end": 2097, "comment_fail_dead": 2154}
TALK = [
    (1, 1, "you", "Two sets of books. Where is the real one?"),
    (2, 70, "you", "Tell me where the real books are."), (60, 138, "him", "There's only one set! I swear!"),
    (139, 210, "you", "Nice truck, isn't it? Lots of power."), (200, 284, "him", "What are you going to do?"),
    (285, 350, "you", "I'm not in a hurry."), (340, 419, "him", "Somebody will come looking for me!"),
    (420, 560, "you", "Nobody comes out here. Let's test that spine of yours."),
    (600, 848, "note", "Hold GAS until the needle is in TALK, then let go"),
    (560, 848, "him", "No... no, please!"),
    (849, 885, "him", "Aaaah! Stop! Stop the truck!"),
    (849, 885, "note", "Now BACK until the needle drops to SLACK"),
    (886, 886, "you", "Ready to talk?"),
    (887, 942, "you", "The books."), (910, 996, "him", "In my head! I keep them in my head!"),
    (943, 996, "you", "Who pays you?"), (997, 1049, "you", "Talk."), (1010, 1049, "him", "All right! All right!"),
    (1050, 1165, "him", "The money goes to the harbour. Every Friday."),
    (1166, 1166, "you", "Whose money?"),
    (1167, 1224, "you", "Whose money is it?"), (1190, 1273, "him", "I can't say! They'd kill me!"),
    (1225, 1273, "you", "Who collects it?"), (1274, 1319, "you", "Louder."), (1290, 1319, "him", "I can't!"),
    (1320, 1449, "you", "They might. I certainly will."), (1360, 1449, "note", "GAS again until the needle is in TALK, then let go"),
    (1450, 1504, "him", "Aaargh! My back!"), (1450, 1504, "note", "BACK until the needle drops to SLACK"),
    (1505, 1563, "him", "The rider! The money is the rider's!"),
    (1564, 1564, "you", "Where does he hide it?"),
    (1565, 1668, "him", "I... I don't know!"), (1600, 1668, "note", "One more: GAS to TALK, then let go"),
    (1669, 1705, "him", "Stop! I'll tell you everything!"), (1669, 1705, "note", "BACK until the needle drops to SLACK"),
    (1706, 1900, "him", "A warehouse on the docks. Number nine. That's all, I swear."),
    (1900, 2096, "you", "I believe you."), (1950, 2096, "note", "He's told you everything: hold GAS until he tears"),
    (2097, 2153, "you", "Accounts closed."),
    (2154, 2204, "you", "He died with his secrets."),
]
CHOICES = {1: ["Where are the real books?", "Nice truck, isn't it?", "I'm not in a hurry."],
           886: ["The books.", "Who pays you?", "Talk."],
           1166: ["Whose money is it?", "Who collects it?", "Louder."],
           1564: ["Where does he hide it?", None, None]}
S["heroSpeechPanelLev7"] = talk_panel("The hero's talk with the bookkeeper on the truck rope.", "heroSpeechPanelLev7", 2204,
                                      TALK_LABELS, TALK, CHOICES)

back = [shape(rect(WIDE_X0 - 20, 0, WIDE_W + 40, 320, grad("#e8a868", "#f2d8a8"))),
        shape(circle(400, 120, 36, "#fff0c8", fillAlpha=0.8)),
        shape(poly([(WIDE_X0 - 20, 200), (60, 170), (150, 190), (260, 160), (380, 185), (WIDE_X1 + 20, 165),
                    (WIDE_X1 + 20, 260), (WIDE_X0 - 20, 260)], "#a67a52")),
        shape(rect(280, 150, 70, 60, "#6a5a4a"), poly([(274, 150), (315, 126), (356, 150)], "#4a3a2a"),
              rect(300, 176, 18, 34, "#3a2a1a")),
        shape(rect(WIDE_X0 - 20, GROUND_Y, WIDE_W + 40, 70, "l7Dirt"),
              *[rect(x, GROUND_Y + 8 + (x * 13) % 30, 18, 2, "l7DirtDark") for x in range(WIDE_X0, WIDE_X1, 37)])]
post = [shape(rect(9, 188, 10, 68, "l7Post"), rect(6, 250, 16, 6, "#4a3a2a"), rect(9, 190, 10, 4, "#4a3a2a"))]
bloods = [use("bloodBurstL7", n, x=mx(166), y=my(238), stopped=True) for n in ("blood1L1MC", "blood2L1MC", "blood3L1MC")] + \
         [use("bloodPoolL7", "blood1GroundL1MC", x=mx(166), y=GROUND_Y, stopped=True),
          use("bloodPoolL7", "blood2GroundL1MC", x=mx(150), y=GROUND_Y, stopped=True)]
S["Level7"] = {
    "//": "Mission 14: the truck stretches the bookkeeper; pull and let go to make him answer.", "class": "Level7",
    "layers": [layer("back", back + post),
               layer("floors", floors),
               layer("groundBlood", bloods[3:]),
               layer("man", man),
               layer("manPictures", [use("legsPicL7", "fPartSpriteMC", x=mx(118), y=my(MAN_Y), rotation=180, scaleY=MS),
                                     use("hipsPicL7", "bBPartSpriteMC", x=mx(160), y=my(MAN_Y), rotation=180, scaleY=MS),
                                     use("torsoPicL7", "bPartSpriteMC", x=mx(190), y=my(MAN_Y), rotation=180, scaleY=MS)]),
               layer("manJoints", man_joints),
               layer("ropes", [use("ropePieceL7", "ropeText%d" % i) for i in range(1, 8)] +
                     [use("ropeKnotL7", "ropeTextBody", x=mx(236), y=my(MAN_Y - 6))]),
               layer("truck", truck),
               layer("blood", bloods[:3]),
               layer("hud", [use("tensionBarL7", "spineHealthBarMC", x=24, y=296),
                             use("pedalsL7", "buttonGroupTwoMC", x=480, y=320)]),
               layer("panel", [use("heroSpeechPanelLev7", "heroSpeechPanelMCL7")])]}
write("levels/level7.json", {"//": "Mission 14: the truck rope.", "palette": PAL, "symbols": S})
