import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}
# The chapter's missions as the map names them: level, pin label, x, y (the title card reads the same).
MISSIONS = [(30, "1  HUMAN SHIELD", 262, 92), (31, "2  OFF THE HOOK", 380, 70), (32, "3  LONG RANGE", 436, 150),
            (33, "4  THIRTEEN SECONDS", 352, 170), (34, "5  HEAVY CARGO", 402, 232)]
# What the captain says at each chapter progress, 0 to 5.
BRIEFINGS = [
    "A killer holds a woman on the pier,\nhis gun at her head. Take him out.\nOnly him.",
    "They hung our witness from a crane\nhook over the water. Shoot the hook,\nnot the man.",
    "A hired rifle guards the old tower,\n1510 metres out. Hit him first:\nif you miss, he shoots back.",
    "Bob has his rifle on Tommy and fires\nin 13 seconds. Shoot the rifle out\nof his hands. No heads.",
    "The boss is leaving in his car.\nCut the crane hook and drop the\ncontainer on him. Spare the docker.",
    "It's over. The city owes you one,\nand the badge is yours if you\never want it back.",
]
MEDALS = [("COP CINEMADDICT", "Watch the three chapter cutscenes to the end.", "\u2605"),
          ("OTHER DESTINY", "Shoot Tommy yourself in the countdown.", "\u2717"),
          ("GOOD COP", "Finish the chapter: the boss under the container.", "\u2714")]

# ---- the three entry dialogs -------------------------------------------------------------------------
def dialog(title, lines, buttons):
    return {"items": [shape([rect(WIDE_X0, 0, WIDE_W, H, "ink", fillAlpha=0.7)]),
                      use("StdPanel", x=240, y=160, title=title),
                      shape([circle(240, 102, 13, "navy", stroke=stroke("amber", 2)),
                             poly([(240, 93), (248, 98), (246, 108), (240, 112), (234, 108), (232, 98)], "amber")]),
                      text(lines, 100, 122, 280, 13, "paper")]
            + [use("StdButton", name=n, x=x, y=226, label=label) for n, x, label in buttons]}


S["dlcScreen1Art"] = dialog("EXTRA CHAPTER", "Your chapter is saved.\nStart it again, or go on?",
                            [("newButton", 170, "NEW CHAPTER"), ("resumeButton", 310, "CONTINUE")])
S["dlcScreen2Art"] = dialog("OPEN THE CHAPTER", "Rate the game in the store\nand the extra chapter is yours.",
                            [("resumeButton", 170, "RATE NOW"), ("playAgainButton", 310, "NOT NOW")])
S["dlcScreen3Art"] = dialog("CHAPTER LOCKED", "Finish the story first:\nthe chapter opens after the last mission.",
                            [("resumeButton", 240, "OK")])

# ---- the chapter map -----------------------------------------------------------------------------------
def harbour():
    """The harbour district from above, across the whole wide stage: quays, piers, water and the streets."""
    water = "M 196 320 C 230 250 260 230 300 214 L 360 196 C 420 180 470 200 %d 190 L %d 320 Z" % (WIDE_X1, WIDE_X1)
    items = [shape([rect(WIDE_X0, 0, WIDE_W, H, "#141a2e")]),
             shape([path(water)], fill="#0d2a3a"),
             shape([rect(300 + 46 * i, 196 - 8 * i, 14, 44, "#2a3148") for i in range(4)]),   # piers
             shape([rect(x, 0, 5, H) for x in (WIDE_X0 + 30, 60, 150, 240)] +
                   [rect(WIDE_X0, y, WIDE_W, 5) for y in (60, 130, 186)], fill="#1d2745"),
             shape([rect(x + 2, 0, 1, H) for x in (WIDE_X0 + 30, 60, 150, 240)] +
                   [rect(WIDE_X0, y + 2, WIDE_W, 1) for y in (60, 130, 186)], fill="amber", fillAlpha=0.15)]
    rnd = random.Random(31)
    blocks = []
    for bx in range(WIDE_X0, WIDE_X1, 44):
        for by in range(8, 300, 40):
            if rnd.random() < 0.7 and not (by > 190 and bx > 190):
                blocks.append(rect(bx + 6, by, rnd.randint(16, 30), rnd.randint(12, 24)))
    items.append(shape(blocks, fill="slate", fillAlpha=0.8))
    items.append(shape([rect(WIDE_X0 + 300 + 30 * i, 70 + 9 * (i % 3), 18, 8) for i in range(8)], fill="ember",
                       fillAlpha=0.5))  # containers on the quay
    items.append(shape([rect(448, 106, 10, 34, "haze"), rect(442, 100, 22, 8, "haze")]))  # the old tower
    return items


def captain():
    """The police captain, head and shoulders, in his cap."""
    return [shape([poly([(-38, 60), (-34, 22), (-12, 12), (12, 12), (34, 22), (38, 60)], "#22335e"),
                   poly([(-6, 12), (6, 12), (0, 30)], "paper"), rect(-2, 14, 4, 16, "ink"),
                   circle(18, 30, 4, "amber"), rect(-30, 24, 10, 3, "amber"), rect(20, 24, 10, 3, "amber")]),
            shape([rrect(-5, 4, 10, 10, 3, "snSkin"), ellipse(0, -8, 15, 18, "snSkin"),
                   path("M -10 2 Q 0 8 10 2 Q 0 4 -10 2 Z", "#6a5040"),
                   circle(-6, -10, 1.6, "ink"), circle(6, -10, 1.6, "ink"),
                   rect(-9, -15, 6, 1.4, "#3a2a20"), rect(3, -15, 6, 1.4, "#3a2a20")]),
            shape([poly([(-19, -20), (19, -20), (16, -33), (-16, -33)], "#1a2850"),
                   rrect(-20, -22, 40, 6, 2, "ink"), circle(0, -27, 3.5, "amber")])]


def bubble(line):
    """The speech bubble above and to the right of his head."""
    return [shape([rrect(30, -114, 200, 64, 10, "paper", fillAlpha=0.96, stroke=stroke("amber", 1.5)),
                   poly([(48, -51), (62, -51), (22, -32)], "paper")]),
            text(line, 38, -107, 186, 10, "ink", None)]


S["policeTaskTalking"] = {
    "//": "The captain's briefing: frame p + 1 for chapter progress p.",
    "frames": 6, "actions": {str(f): "stop" for f in range(1, 7)},
    "layers": [layer("captain", captain()),
               layer("talk", keys=[{"frame": f + 1, "items": bubble(t)} for f, t in enumerate(BRIEFINGS)])]}


def medal(glyph):
    return {"frames": 2, "actions": {"1": "stop", "2": "stop"},
            "layers": [layer("medal", keys=[
                {"items": [shape([circle(0, 0, 16, grad("slate", "navy"), stroke=stroke("haze", 1))])]},
                {"items": [shape([circle(0, 0, 16, grad("ember", "amber"), stroke=stroke("paper", 1.5))])]}]),
                layer("glyph", keys=[{"items": [text(glyph, -16, -11, 32, 16, "haze", bold=True)]},
                                     {"items": [text(glyph, -16, -11, 32, 16, "ink", bold=True)]}])]}


for k, (_, _, glyph) in enumerate(MEDALS, 1):
    S["achCopMedal%d" % k] = medal(glyph)
S["achCopDescr"] = {
    "//": "Frame 1 closed; frames 2 to 4 describe the three chapter medals.",
    "frames": 4, "actions": {str(f): "stop" for f in range(1, 5)},
    "layers": [layer("panel", keys=[{"frame": 1, "items": [text("CHAPTER MEDALS: tap one to read it", -104, 22, 208, 9,
                                                                "mist")]}]
                     + [{"frame": k + 1, "items": [
                         shape([rrect(-104, -22, 208, 44, 8, "navy", fillAlpha=0.95, stroke=stroke("amber", 1.5))]),
                         text(title, -98, -17, 196, 12, "amber", bold=True),
                         text(desc, -98, 2, 196, 9, "paper")]} for k, (title, desc, _) in enumerate(MEDALS, 1)])]}
S["levelButtonHomeArt"] = {"items": [btn_face(96, 30), text("MAIN MENU", -48, -9, 96, 13, "paper", bold=True)]}

top = [shape([rect(WIDE_X0, 0, WIDE_W, 30, "navy", fillAlpha=0.92), rect(WIDE_X0, 30, WIDE_W, 1.5, "amber", fillAlpha=0.7)]),
       text("EXTRA CHAPTER  \u2022  THE BADGE", 90, 7, 300, 14, "amber", bold=True),
       use("levelButtonHomeArt", name="levelButtonHome", x=60, y=15, scale=0.85)]
pins = [use("MapPin", name="lev%d" % n, x=x, y=y, label=label) for n, label, x, y in MISSIONS]
medals = [use("achCopMedal%d" % k, name="achCop%d" % k, x=324 + 48 * (k - 1), y=286) for k in range(1, 4)]
S["LevelScreenDLCArt"] = {
    "layers": [layer("map", harbour()), layer("pins", pins),
               layer("captain", [shape([rrect(-30, 142, 306, 190, 14, "ink", fillAlpha=0.55)]),
                                 use("policeTaskTalking", name="policeTaskTalkingMC", x=40, y=262)]),
               layer("medals", [shape([rrect(264, 260, 226, 58, 10, "ink", fillAlpha=0.6)])] + medals +
                     [use("achCopDescr", name="achCopPan", x=372, y=284),
                      use("StdButton", name="achCopBack", x=440, y=244, scale=0.5, label="BACK")]),
               layer("top", top)]}

write("chapter.json", {"//": "The extra chapter's entry dialogs and its map.", "symbols": S})
