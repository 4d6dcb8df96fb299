import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# Mission 7: the courier hangs between two birches bent down by two ropes that the hero holds.
S = {}
PAL = {"l9Birch": "#e9e6dc", "l9BirchMark": "#2a2a2a", "l9Leaf": "#4f7a34", "l9LeafDark": "#365a26",
       "l9Grass": "#2f4a24", "l9Rope": "#b8925a", "l9RopeDark": "#7a5a30", "l9Shirt": "#5a6e9a",
       "l9Jeans": "#2e3a5a"}
GROUND = 296       # the hands and the drag bodies stand on it
HAND_1, HAND_2 = 101, 391
BIRCH_X = (112, 381)
# The birch blocks bottom to top: centre y, height; the joints between them.
BLOCKS = [("BlockBottom", 271, 50), ("BlockMid1", 221, 50), ("BlockMid2", 172, 48), ("BlockTop", 129, 38)]
JOINTS = [("treeJointBottom", 296), ("treeJointMidOne", 246), ("treeJointMidTwo", 196), ("treeJointTop", 148)]
BEND_HZ = [12, 10, 9, 8]
TREE = {"categoryBits": 1, "maskBits": 1, "density": 2, "angularDamping": 2}
MAN = {"categoryBits": 4, "maskBits": 8, "groupIndex": -2, "density": 0.5, "angularDamping": 1}
GROUNDED = {"categoryBits": 8}

# ---- the ropes' pieces, the birches' pictures ----
S["ropePieceL9"] = {"items": [shape(rect(0, -1.6, 10, 3.2, "l9Rope"), *[rect(i, -1.6, 1, 3.2, "l9RopeDark") for i in (2, 5, 8)])]}


def trunk(length, width):
    """A birch trunk piece drawn along +x from its origin, with the black marks of the bark."""
    marks = [rect(x, -width / 2 + (3 if i % 2 else 0), 3, width / 2, "l9BirchMark") for i, x in
             enumerate(range(6, int(length), 11))]
    return {"items": [shape(rrect(-3, -width / 2, length + 6, width, width / 2.5, "l9Birch"), *marks)]}


S["birchPart1L9"] = trunk(75, 13)
S["birchPart2L9"] = trunk(49, 11)
S["birchPart3L9"] = trunk(43, 9)
S["birchCrownL9"] = {"items": [shape(rrect(-2, -4, 36, 8, 4, "l9Birch")),
                               shape(ellipse(30, 0, 34, 26, "l9LeafDark"), ellipse(46, -10, 22, 16, "l9Leaf"),
                                     ellipse(40, 12, 20, 14, "l9Leaf"), ellipse(62, 2, 16, 13, "l9Leaf"))]}

# ---- the man: drawn torso halves over his bodies ----
S["bellyL9"] = {"items": [shape(rrect(-24, -16, 46, 32, 9, "l9Shirt"), rect(-2, -16, 1.5, 32, "ink"))]}
S["belly2L9"] = {"items": [shape(rect(-2, -17, 4, 34, "l9Rope"), rect(-2, -17, 4, 2, "l9RopeDark"))]}
S["bellyPartL9"] = {"items": [shape(rrect(-6, -10, 44, 20, 7, "l9Shirt"), poly([(20, -10), (24, -4), (19, 2), (23, 10), (14, 10)], "signal"))]}

# ---- hands, hints, effects ----
S["handRopeL9"] = {
    "//": "The hero's fist on the rope's end: frame 1 holds it, then it lets the rope slip away.",
    "frames": 12, "actions": {"12": "stop"},
    "layers": [{"name": "rope", "keys": [
        {"frame": 1, "tween": True, "items": [shape(rect(-2, -40, 4, 40, "l9Rope"), rect(-2, -40, 4, 3, "l9RopeDark"))]},
        {"frame": 12, "same": True, "items": [{"alpha": 0, "y": -30}]}]},
        {"name": "fist", "keys": [
            {"frame": 1, "tween": True, "items": [shape(rrect(-11, -12, 22, 20, 7, "kitSkin"), rect(-11, -4, 22, 2, "#b3845f"),
                                                        rrect(-13, 6, 26, 14, 5, "#3a3a3a"))]},
            {"frame": 12, "same": True, "items": [{"rotation": -25}]}]},
        {"name": "ring", "keys": [
            {"frame": 1, "duration": 1, "items": [shape(circle(0, -2, 19, stroke={"color": "amber", "width": 2}, fillAlpha=0))]},
            {"frame": 2, "items": []}]}]}
S["dragAreaL9"] = {"items": [shape(circle(0, 0, 20, "amber"))]}
S["zoneL9"] = {"items": [shape(rect(-13, -20, 26, 40, "signal"))]}
S["markL9"] = {"//": "A painted stake: where the hands must go.",
               "items": [shape(rect(-2, -18, 4, 22, "#6a4a2a"), poly([(-7, -18), (7, -18), (0, -8)], "amber"))]}
S["markL9b"] = {"items": [shape(rect(-2, -18, 4, 22, "#6a4a2a"), poly([(-7, -18), (7, -18), (0, -8)], "signal"))]}
S["bloodGroundL9"] = {"frames": 16, "actions": {"16": "stop"}, "keys": [
    {"frame": 1, "tween": True, "ease": "out", "items": [shape(ellipse(0, 0, 30, 5, "signal"), ellipse(22, 1, 12, 3, "signal"), scale=0.2)]},
    {"frame": 16, "same": True, "items": [{"scale": 1}]}]}
S["cutButL9"] = {"items": [shape(circle(0, 0, 24, "signal", stroke={"color": "paper", "width": 2})),
                           shape(path("M -10 -10 L 10 10 M 10 -10 L -10 10", stroke={"color": "paper", "width": 3})),
                           text("CUT", -24, 26, 48, 11, "paper", "center", bold=True)]}


def hint(lines, w=300):
    return [shape(rrect(-w / 2, -16, w, 32, 8, "navy", fillAlpha=0.9, stroke={"color": "amber", "width": 1.5})),
            text(lines, -w / 2 + 6, -8, w - 12, 12, "paper", "center", bold=True)]


S["hintL9"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "keys": [
    {"items": hint("Drag both rope ends onto the yellow stakes")},
    {"items": hint("Further: drag both rope ends onto the red stakes")}]}
S["hintL9a"] = hint_panel("You cut with the ropes off the stakes: he got away.", 340)
S["hintL9b"] = hint_panel("He died before he told you everything.", 340)

# ---- the talk ----
TALK_LABELS = {
    "quest1": 1, "answer1_1": 2, "answer1_2": 141, "answer1_3": 319,
    "quest2": 449, "answer2_1": 450, "answer2_2": 565, "answer2_3": 709, "answer2_end": 860, "InterrogQuest3": 1000,
    "quest3_Intro": 1140, "quest3": 1189, "answer3_1": 1190, "answer3_2": 1409, "answer3_3": 1542, "answer3_end": 1660,
    "quest4_Intro": 1810, "quest4": 1852, "answer4_1": 1853, "answer4_2": 1954, "answer4_3": 2027, "answer4_end": 2090,
    "quest5": 2240, "answer5_1": 2241, "answer5_2": 2361, "answer5_3": 2493, "answer5_end": 2600,
    "comment_end": 2830, "comment_fail": 2918}
TALK = [
    (1, 1, "you", "So. You carried the money for somebody. Who sent you?"),
    (2, 70, "you", "Talk, or the birches will talk for you."), (40, 140, "him", "I don't know anything! I only drive!"),
    (141, 230, "you", "You carried the case. Where did the money go?"), (200, 318, "him", "What case? I carry parcels!"),
    (319, 380, "you", "Nice morning for a walk in the woods."), (360, 448, "him", "Let me down, you maniac!"),
    (449, 449, "you", "Who paid you to carry it?"),
    (450, 510, "you", "A name. Now."), (490, 564, "him", "There is no name! I never saw his face!"),
    (565, 630, "you", "See the ropes? They are all that holds the birches."), (610, 708, "him", "Please... I have a family!"),
    (709, 780, "you", "I can wait all day."), (760, 859, "him", "Then wait! I'm saying nothing!"),
    (860, 999, "you", "You'll tell me. Everybody does in the end."),
    (1000, 1090, "you", "Let's ask the birches what they think."), (1060, 1139, "him", "No! Don't! Please!"),
    (1140, 1188, "him", "Aaah! My arms! Stop, I'll talk!"),
    # He talks from here on, but a cut before he has told it all kills the job: the notes say so.
    (1140, 1808, "note", "Keep the ropes on the stakes: he has more to tell"),
    (1189, 1189, "you", "Who gave you the money?"),
    (1190, 1280, "you", "Who gave you the case?"), (1260, 1408, "him", "A man in a grey coat. At the docks."),
    (1409, 1470, "you", "Where did you take it?"), (1450, 1541, "him", "To the old bank on the square!"),
    (1542, 1600, "you", "Louder."), (1580, 1659, "him", "The docks! A man in grey!"),
    (1660, 1730, "you", "Not good enough. I want his name."), (1720, 1809, "him", "I swear I don't know it!"),
    (1810, 1851, "him", "Aaargh! Enough! Enough!"),
    (1810, 2139, "note", "Keep them on the red stakes: he has not told it all"),
    (1852, 1852, "you", "His name."),
    (1853, 1900, "you", "The name, or I let go."), (1890, 1953, "him", "Vargas! His name is Vargas!"),
    (1954, 1990, "you", "Who does he work for?"), (1980, 2026, "him", "For himself! Vargas!"),
    (2027, 2060, "you", "Take your time."), (2050, 2089, "him", "Vargas! It was Vargas!"),
    (2090, 2150, "you", "Vargas. And where do I find him?"), (2130, 2239, "him", "The casino on the river. Every night."),
    (2140, 2829, "note", "He's told you everything: CUT, ropes on the stakes"),
    (2240, 2240, "you", "Thank you. That's all I wanted."),
    (2241, 2300, "you", "You've been a great help."), (2290, 2360, "him", "So let me go! Please!"),
    (2361, 2420, "you", "Now, about these birches..."), (2410, 2492, "him", "You promised! You promised!"),
    (2493, 2540, "you", "Any last words?"), (2530, 2599, "him", "Don't... please..."),
    (2600, 2829, "you", "Time to cut the ropes."),
    (2830, 2917, "you", "The birches had the last word."),
    (2918, 2976, "you", "He ran. I let go too soon."),
]
CHOICES = {
    1: ["Talk, or the birches talk for you.", "You carried the money.", "Nice morning for a walk."],
    449: ["A name. Now.", "See these ropes?", "I can wait all day."],
    1189: ["Who gave you the case?", "Where did you take it?", "Louder."],
    1852: ["The name, or I let go.", "Who does he work for?", "Take your time."],
    2240: ["You've been a great help.", "Now, about the birches...", "Any last words?"],
}
S["heroSpeechPanel"] = talk_panel("The hero's talk with the courier.", "heroSpeechPanel", 2976, TALK_LABELS, TALK,
                                  CHOICES)


# ---- the scene ----
def birch(n, x, side):
    """Birch n: four blocks jointed from the ground up, and its pictures."""
    bodies, joints = [], []
    for (suffix, cy, h), w in zip(BLOCKS, (14, 12, 10, 10)):
        bodies.append(box_at("boxDyn", "tree%d%s" % (n, suffix), x + (2 * side if suffix == "BlockTop" else 0), cy, w, h,
                             body=TREE))
    names = ["tree%d%s" % (n, b[0]) for b in BLOCKS]
    # Soft welds: each joint bends under a pull and springs back straight.
    for i, (jn, jy) in enumerate(JOINTS):
        a = "" if i == 0 else names[i - 1]
        joints.append(joint("%s%d" % (jn, n), x, jy, "weld", a, names[i], frequencyHz=BEND_HZ[i], dampingRatio=0.35))
    pics = [use("birchPart1L9", "tree%dPart1Img" % n, x=x, y=296, rotation=-90),
            use("birchPart2L9", "tree%dPart2Img" % n, x=x, y=221, rotation=-90),
            use("birchPart3L9", "tree%dPart3Img" % n, x=x, y=172, rotation=-90),
            use("birchCrownL9", "tree%dPart4Img" % n, x=x + 2 * side, y=129, rotation=-90)]
    return bodies, joints, pics


b1, j1, p1 = birch(1, BIRCH_X[0], -1)
b2, j2, p2 = birch(2, BIRCH_X[1], 1)

# The man spread between the birches: torso halves, head, arms to the tops, legs to the bottoms.
CX = 247
man_bodies = [
    box_at("boxDynX", "bodyPart1", CX - 7, 175, 14, 44, body=MAN), box_at("boxDynX", "bodyPart2", CX + 7, 175, 14, 44, body=MAN),
    use("circleHead", "headLev9", x=CX, y=141, scale=1.1, body=dict(MAN)),
    box_at("boxDynX", "armT1L9", 227, 152, 8, 15, rotation=55, body=MAN, color=tint("#5a6e9a")),
    box_at("boxDynX", "armB1L9", 214, 145, 7, 14, rotation=62, body=MAN, color=tint("#e2b48e", 0.8)),
    box_at("boxDynX", "armT2", 267, 152, 8, 15, rotation=-55, body=MAN, color=tint("#5a6e9a")),
    box_at("boxDynX", "armB2", 280, 145, 7, 14, rotation=-62, body=MAN, color=tint("#e2b48e", 0.8)),
    box_at("boxDynX", "footT1L9", 226, 210, 10, 28, rotation=52, body=MAN, color=tint("#2e3a5a")),
    box_at("boxDynX", "footB1L9", 203, 233, 9, 24, rotation=20, body=MAN, color=tint("#2e3a5a")),
    box_at("boxDynX", "footT2", 268, 210, 10, 28, rotation=-52, body=MAN, color=tint("#2e3a5a")),
    box_at("boxDynX", "footB2", 291, 233, 9, 24, rotation=-20, body=MAN, color=tint("#2e3a5a")),
    box_at("boxDynX", "footPes1", 197, 246, 12, 6, body=MAN, color=tint("#222222", 0.9)),
    box_at("boxDynX", "footPes2", 297, 246, 12, 6, body=MAN, color=tint("#222222", 0.9))]
LIM = {"enableLimit": True, "lowerAngle": -25, "upperAngle": 25}
man_joints = [
    joint("jBodyL9", CX, 175, "weld", "bodyPart1", "bodyPart2"),
    joint("jHeadL9", CX, 153, "revolute", "bodyPart1", "headLev9", **LIM),
    joint("jArm1L9", CX - 13, 157, "revolute", "bodyPart1", "armT1L9", **LIM),
    joint("jArm2L9", CX + 13, 157, "revolute", "bodyPart2", "armT2", **LIM),
    joint("jArmT1L9", 220, 147, "revolute", "armT1L9", "armB1L9", **LIM),
    joint("jArmT2L9", 274, 147, "revolute", "armT2", "armB2", **LIM),
    joint("jFoot1L9", CX - 7, 196, "revolute", "bodyPart1", "footT1L9", **LIM),
    joint("jFoot2L9", CX + 7, 196, "revolute", "bodyPart2", "footT2", **LIM),
    joint("jFootB1L9", 210, 223, "revolute", "footT1L9", "footB1L9", **LIM),
    joint("jFootB2L9", 284, 223, "revolute", "footT2", "footB2", **LIM),
    joint(None, 199, 244, "revolute", "footB1L9", "footPes1", **LIM),
    joint(None, 295, 244, "revolute", "footB2", "footPes2", **LIM),
    # The physical ties: arms to the birch tops, knees to the birch bottoms.
    joint("dragJointTree1Top", 220, 147, "rope", "tree1BlockTop", "armT1L9", anchorA=[110, 129], anchorB=[220, 147]),
    joint("dragJointTree2Top", 274, 147, "rope", "tree2BlockTop", "armT2", anchorA=[383, 130], anchorB=[274, 147]),
    joint(None, 210, 223, "rope", "tree1BlockBottom", "footT1L9", anchorA=[112, 271], anchorB=[210, 223]),
    joint(None, 284, 223, "rope", "tree2BlockBottom", "footT2", anchorA=[381, 271], anchorB=[284, 223]),
]
# The drag bodies stand 94 px inside the hands; their ropes run from the hands' places to the birch tops.
# They sit under the grass, out of sight.
drag = [box_at("boxStatic", "groundForBut", 240, 340, 640, 20, body=dict(GROUNDED, type="static")),
        use("boxButBer", "butBer1", x=HAND_1 + 94, y=318, body={"fixedRotation": True}),
        use("boxButBer2B", "butBer2", x=HAND_2 - 94, y=318, body={"fixedRotation": True}),
        joint("dragTreeJoint1", HAND_1, GROUND, "rope", "butBer1", "tree1BlockTop", anchorA=[HAND_1, GROUND],
              anchorB=[112, 148]),
        joint("dragTreeJoint2", HAND_2, GROUND, "rope", "butBer2", "tree2BlockTop", anchorA=[HAND_2, GROUND],
              anchorB=[381, 148])]
borders = [box_at("boxStatic", "bodyBorder1", 94, 128, 8, 50, body={"type": "static"}),
           box_at("boxStatic", "bodyBorder2", 400, 128, 8, 50, body={"type": "static"})]

back = [shape(rect(WIDE_X0 - 20, 0, WIDE_W + 40, 320, grad("#8fb3d9", "#e9d8b8"))),
        shape(ellipse(240, 300, 420, 80, "#5f7d4a")),
        *[shape(poly([(x, 250), (x + 16, 150 + (x * 7) % 40), (x + 32, 250)], "#3f5e33" if i % 2 else "#4b6b3c"))
          for i, x in enumerate(range(WIDE_X0 - 10, WIDE_X1 + 10, 26))],
        shape(rect(WIDE_X0 - 20, 286, WIDE_W + 40, 40, "l9Grass"))]
stakes = [use("markL9", x=170, y=300), use("markL9", x=322, y=300), use("markL9b", x=218, y=300), use("markL9b", x=274, y=300)]
zones = [use("zoneL9", "hitArea2A", x=170, y=296), use("zoneL9", "hitArea1A", x=322, y=296),
         use("zoneL9", "hitArea2B", x=218, y=296), use("zoneL9", "hitArea1B", x=274, y=296)]
skins = [use("ropePieceL9", "ropeText%d" % i) for i in list(range(1, 6)) + list(range(8, 13)) + list(range(15, 33))]
front = [shape(rect(WIDE_X0 - 20, 300, WIDE_W + 40, 40, "l9Grass")),
         *[shape(poly([(x, 304), (x + 4, 292), (x + 8, 304)], "#3b5a2c")) for x in range(WIDE_X0, WIDE_X1, 9)]]

S["Level9"] = {
    "//": "Mission 7: the courier between two birches; two fingers drag the ropes, the cut ends it.", "class": "Level9",
    "layers": [layer("back", back),
               layer("borders", borders),
               layer("trees", b1 + b2 + j1 + j2),
               layer("treePictures", p1 + p2),
               layer("manBodies", man_bodies),
               layer("manPictures", [use("bellyL9", "belly", x=CX, y=175, rotation=-90),
                                     use("belly2L9", "belly2", x=CX, y=175),
                                     use("bellyPartL9", "bellyPart1", x=CX - 7, y=196, rotation=-90),
                                     use("bellyPartL9", "bellyPart2", x=CX + 7, y=196, rotation=-90, scaleY=-1)]),
               layer("manJoints", man_joints),
               layer("drag", drag),
               layer("front", front),
               layer("stakes", stakes),
               layer("zones", zones),
               layer("skins", skins),
               layer("effects", [blood("bloodL9MC", CX, 125), use("bloodGroundL9", "bloodGroundL9MC", x=CX, y=300, stopped=True)]),
               layer("hands", [use("handRopeL9", "handRope1MC", x=HAND_1, y=GROUND, stopped=True),
                               use("handRopeL9", "handRope2MC", x=HAND_2, y=GROUND, stopped=True)]),
               layer("dragAreas", [use("dragAreaL9", "dragArea1", x=HAND_1, y=GROUND),
                                   use("dragAreaL9", "dragArea2", x=HAND_2, y=GROUND)]),
               layer("controls", [use("cutButL9", "cutOn", x=452, y=200),
                                  use("shootButton", "destroyTreeJoint1", x=-100, y=-100, visible=False)]),
               layer("hints", [use("hintL9", "txtL9H3", x=240, y=250, stopped=True)]),
               layer("panel", [use("heroSpeechPanel", "heroSpeechPanelMC")]),
               # the talk holds the top: the failure hints show below the failed panel
               fail_hint(("hintL9a", "txtL9H1"), ("hintL9b", "txtL9H2"), where="below")]}
write("levels/level9.json", {"//": "Mission 7: the birches.", "palette": PAL, "symbols": S})
