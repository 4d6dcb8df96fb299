import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# Mission 10: a city seen from above; the hero's car drags the mechanic behind it on a rope.
S = {}
PAL = {"l18Road": "#3a3f4a", "l18Walk": "#6c6f76", "l18Grass": "#4d7a3c", "l18Line": "#e8e0c0", "l18Roof": "#8a4a36",
       "l18Roof2": "#5a6a7a", "l18Roof3": "#7a6a4a", "l18Tree": "#2f6a2c", "l18Rope": "#c9a46a"}
# The map: 4 walls around it and 4 house blocks, all boxStatic; 8 trees and posts, all circleDyn.
X0, Y0, X1, Y1 = -800, -520, 1720, 1390
HOUSES = [(-60, -480, 760, 80, "l18Roof"), (-760, 270, -230, 730, "l18Roof2"), (-60, 270, 760, 730, "l18Roof3"),
          (920, 270, 1690, 730, "l18Roof")]
POSTS = [(430, 108, 8), (560, 108, 8), (690, 108, 8), (430, 244, 8), (600, 244, 8), (-140, 1000, 26),
         (300, 1050, 26), (1200, 1000, 26)]
START = (150, 173)  # the car rig's place: the man's end of the rope at x 132, the car's at 200


TILE = 256  # a big map is drawn in tiles, so that only the few on screen are composited


def tiled(rects):
    """Shape items, one per tile, from (x, y, w, h, colour) rectangles in painting order."""
    tiles = {}
    for x, y, w, h, col in rects:
        for tx in range(int(x // TILE), int((x + w - 1e-9) // TILE) + 1):
            for ty in range(int(y // TILE), int((y + h - 1e-9) // TILE) + 1):
                # Each piece reaches 1 px into the next tile, so that no seam shows between them.
                x0, y0 = max(x, tx * TILE), max(y, ty * TILE)
                x1, y1 = min(x + w, (tx + 1) * TILE + 1), min(y + h, (ty + 1) * TILE + 1)
                if x1 > x0 and y1 > y0:
                    tiles.setdefault((tx, ty), []).append(rect(x0, y0, x1 - x0, y1 - y0, col))
    return [shape(ops) for _, ops in sorted(tiles.items())]


def ground(low_res):
    """Roads everywhere, pavements round the blocks, a park in the south with its path."""
    rects = [(X0, Y0, X1 - X0, Y1 - Y0, "l18Road")]
    for x0, y0, x1, y1, _ in HOUSES:
        rects.append((x0 - 22, y0 - 22, x1 - x0 + 44, y1 - y0 + 44, "l18Walk"))
    rects += [(-760, 890, 2440, 460, "l18Grass"), (-760, 1100, 2440, 14, "#8a7a5a")]
    if not low_res:
        for y in (173, 810):
            rects += [(x, y - 2, 40, 4, "l18Line") for x in range(X0 + 20, X1, 90)]
        for x in (-145, 840):
            rects += [(x - 2, y, 4, 40, "l18Line") for y in range(Y0 + 20, Y1, 90)]
        rects += [(x, 125, 8, 96, "l18Line") for x in range(-40, 0, 14)]  # a crossing by the start
    return {"items": tiled(rects)}


S["mapLvl18"] = ground(False)
S["mapLvl18LowRes"] = ground(True)
roof_rects = []
for x0, y0, x1, y1, col in HOUSES:
    roof_rects += [(x0, y0, x1 - x0, y1 - y0, col), (x0, (y0 + y1) / 2 - 2, x1 - x0, 4, "#3a2a2a")]
    for cx in range(int(x0) + 60, int(x1) - 40, 140):
        roof_rects += [(cx, y0 + 30, 24, 24, "#404040"), (cx + 4, y0 + 34, 16, 16, "#707070")]
crowns = [shape(circle(x, y, r * 2.4, "l18Tree"), circle(x - r * 0.6, y - r * 0.6, r * 1.2, "#3f8a3a"))
          for x, y, r in POSTS if r > 10]
bollards = [shape(circle(x, y, r, "#c9c0a0", stroke={"color": "#3a3a3a", "width": 2})) for x, y, r in POSTS if r <= 10]
S["mapHousesLvl18LowRes"] = {"items": tiled(roof_rects) + crowns + bollards}

# ---- the car and the towed man ----
S["wheelTopL18"] = {"items": [shape(rect(-5, -2.5, 10, 5, "kitRubber"))]}
MAN = {"density": 2.5, "linearDamping": 1.6, "angularDamping": 3, "groupIndex": -3, "friction": 0.4}
S["carPlayerTopDopros"] = {
    "//": "The rope-drag car: its nose towards +x; the man lies behind it, tied by the arm.", "base": "WorldChild",
    "class": "carPlayerTopDopros",
    "items": [use("cars4", "carBody", x=82, y=0, body={"density": 4, "linearDamping": 2, "angularDamping": 4,
                                                        "friction": 0.3, "groupIndex": -3}),
              use("wheelTopL18", "left", x=102, y=-10), use("wheelTopL18", "right", x=102, y=10),
              use("manUpTDBody", "armMan", x=-12, y=0, rotation=90, body=MAN),
              use("manBodyTDBody", "bodyMan", x=-29, y=0, rotation=90, body=MAN),
              use("manFootUpTDBody", "footBMan", x=-46, y=-3, rotation=90, body=MAN),
              use("manFootBotTDBody", "footTMan", x=-59, y=-3, rotation=90, body=MAN),
              joint("jBodyTop", -19, 0, "revolute", "bodyMan", "armMan", enableLimit=True, lowerAngle=-60, upperAngle=60),
              joint("jArmRope", -18, 0, "revolute", "armMan", "bodyMan", enableLimit=True, lowerAngle=-60, upperAngle=60),
              joint("jBodyBot", -40, -3, "revolute", "bodyMan", "footBMan", enableLimit=True, lowerAngle=-45, upperAngle=45),
              joint("jFootT", -53, -3, "revolute", "footBMan", "footTMan", enableLimit=True, lowerAngle=-60, upperAngle=10),
              joint("jArmRopeOnCar", 50, 0, "rope", "carBody", "armMan", anchorA=[50, 0], anchorB=[-18, 0])]}

# ---- the screen: health, buttons, rope pieces, the skid marker ----
# The bar's fill is scaled to his health over 100; the marks are where the talk goes on: at 80 he answers,
# at 45 he tells it all. Below that a hard knock kills him, and a death before the end of the talk fails.
BAR_X, BAR_W = -30, 150
TALKS, TELLS = 80, 45
mark = lambda h: BAR_X + BAR_W * h / 100
S["healthBarL18"] = {"requires": {"children": ["bar"]}, "items": [
    shape(rrect(BAR_X - 8, -27, BAR_W + 16, 47, 6, "navy", fillAlpha=0.9, stroke={"color": "steel", "width": 1})),
    text("HIS HEALTH", BAR_X, -25, 70, 9, "mist", "left", bold=True),
    text("don't kill him yet", BAR_X + 60, -25, BAR_W - 60, 9, "signal", "right", bold=True),
    shape(rect(BAR_X, -11, BAR_W, 10, "ink"), rect(BAR_X, -11, mark(TELLS) - BAR_X, 10, "#3a1618")),
    {"use": "healthFillL18", "name": "bar", "x": BAR_X, "y": -11},
    shape(*[rect(mark(h) - 1, -14, 2, 16, "paper") for h in (TALKS, TELLS)]),
    text("he talks", mark(TALKS) - 30, 3, 60, 8, "paper", "center", bold=True),
    text("tells all", mark(TELLS) - 30, 3, 60, 8, "paper", "center", bold=True),
    text("dead", BAR_X, 3, 30, 8, "signal", "left", bold=True)]}
S["healthFillL18"] = {"items": [shape(rect(0, 0, BAR_W, 10, "signal"))]}


drive_buttons(S, "L18")
S["ropePieceL18"] = {"items": [shape(rect(0, -1.3, 10, 2.6, "l18Rope"), rect(3, -1.3, 1, 2.6, "#8a6a3a"), rect(7, -1.3, 1, 2.6, "#8a6a3a"))]}
S["carMarkerL18"] = {"items": [use("cars4Art")]}

# ---- the talk ----
TALK_LABELS = {
    "quest1": 1, "answer1_1": 2, "answer1_2": 213, "quest2": 522, "answer2_1": 523, "answer2_2": 740, "answer2_3": 838,
    "answer2_end": 900, "InterrogQuest3": 960, "quest3": 1035, "answer3_1": 1036, "answer3_2": 1130, "answer3_3": 1227,
    "answer3_end": 1290, "quest4_Intro": 1390, "quest4": 1459, "answer4_1": 1460, "answer4_2": 1511, "answer4_3": 1567,
    "answer4_end": 1620, "quest5": 1801, "answer5_1": 1802, "answer5_2": 1863, "answer5_end": 1893,
    "comment_end": 2089, "comment_fail_dead": 2136, "comment_fail": 2184}
TALK = [
    (1, 1, "you", "Comfortable back there? You fixed the wrong car's brakes."),
    (2, 90, "you", "Who paid you for the brakes?"), (70, 212, "him", "Nobody! It was an accident!"),
    (213, 300, "you", "Enjoy the ride. It gets bumpier."), (280, 451, "him", "Stop the car! I'll pay you!"),
    (522, 522, "you", "Who wanted that car to crash?"),
    (523, 600, "you", "Tell me who wanted that crash."), (580, 739, "him", "I only do what the garage tells me!"),
    (740, 800, "you", "Your garage is closed. Forever."), (790, 837, "him", "You burned it?!"),
    (838, 899, "you", "I've got all day and a full tank."), (880, 899, "him", "Let me go!"),
    (900, 959, "you", "Wrong answers hurt."),
    (960, 1034, "you", "Let's see if the posts jog your memory."),
    (990, 1034, "note", "Knock him on the posts and walls, past the first mark"),
    (1035, 1035, "him", "Enough! Ask me, I'll answer!"),
    (1036, 1100, "you", "Who gave the order?"), (1080, 1129, "him", "A man called Dorn. He paid cash."),
    (1130, 1190, "you", "Where do I find him?"), (1170, 1226, "him", "He drinks at the station bar!"),
    (1227, 1289, "you", "And the money?"), (1260, 1289, "him", "I spent it!"),
    (1290, 1389, "you", "Dorn is only a messenger. Who sent him?"),
    (1330, 1389, "note", "Past the second mark now, gently: don't kill him"),
    (1390, 1458, "him", "Argh! My ribs! The boss... I'll say it!"),
    (1390, 1800, "note", "Drive gently: he must live until he has told it all"),
    (1459, 1459, "you", "Say it."),
    (1460, 1510, "you", "The boss. Name him."), (1490, 1566, "him", "The rider! The man on the motorbike!"),
    (1511, 1566, "you", "Where is he?"), (1567, 1619, "you", "Louder."), (1590, 1619, "him", "The rider!"),
    (1620, 1700, "you", "The rider. Where does he live?"), (1690, 1800, "him", "Above the docks. That's all I know!"),
    (1801, 1801, "you", "That's all I needed."),
    (1802, 1862, "you", "Thanks for the ride."), (1840, 1892, "him", "Untie me! You promised!"),
    (1893, 2088, "you", "I never promised anything."), (1930, 2088, "note", "He's told you everything: break the rope"),
    (2089, 2135, "you", "End of the line."),
    (2136, 2183, "you", "He died before he talked."),
    (2184, 2217, "you", "The rope snapped. He got away."),
]
CHOICES = {1: ["Who paid you?", "Enjoy the ride.", None],
           522: ["Tell me who wanted it.", "Your garage is closed.", "I've got a full tank."],
           1035: ["Who gave the order?", "Where do I find him?", "And the money?"],
           1459: ["Name the boss.", "Where is he?", "Louder."],
           1801: ["Thanks for the ride.", None, None]}
S["heroSpeechPanelLev18"] = talk_panel("The hero's talk with the mechanic on the rope.", "heroSpeechPanelLev18", 2217,
                                       TALK_LABELS, TALK, CHOICES)

# ---- the level ----
walls = [box_at("boxStatic", None, (X0 + X1) / 2, Y0 - 20, X1 - X0 + 80, 40, body={"type": "static"}),
         box_at("boxStatic", None, (X0 + X1) / 2, Y1 + 20, X1 - X0 + 80, 40, body={"type": "static"}),
         box_at("boxStatic", None, X0 - 20, (Y0 + Y1) / 2, 40, Y1 - Y0, body={"type": "static"}),
         box_at("boxStatic", None, X1 + 20, (Y0 + Y1) / 2, 40, Y1 - Y0, body={"type": "static"})]
houses = [box_at("boxStatic", None, (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, body={"type": "static"})
          for x0, y0, x1, y1, _ in HOUSES]
posts = [use("circleDyn", None, x=x, y=y, scale=r / 10, body={"type": "static"}) for x, y, r in POSTS]
S["Level18"] = {
    "//": "Mission 10: the car drags the mechanic through the streets; knocks cost him health.", "class": "Level18",
    "layers": [layer("obstacles", walls + houses + posts),
               layer("marker", [use("carMarkerL18", "carImg", x=START[0], y=START[1])]),
               layer("ropeEnds", [use("ropePieceL18", "ropeText0"), use("ropePieceL18", "ropeText9")]),
               layer("car", [use("carPlayerTopDopros", "carPlayerTD", x=START[0], y=START[1])]),
               layer("ropePieces", [use("ropePieceL18", "ropeText%d" % i) for i in range(1, 9)]),
               layer("hud", [use("healthBarL18", "healthBarTDMC", x=190, y=298),
                             use("buttonsSteerL18", "buttonGroupOneMC", x=0, y=320),
                             use("buttonsPedalL18", "buttonGroupTwoMC", x=480, y=320)]),
               layer("panel", [use("heroSpeechPanelLev18", "heroSpeechPanelMCL18")])]}
write("levels/level18.json", {"//": "Mission 10: the rope drag.", "palette": PAL, "symbols": S})
