import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}
SKIN = "#d8a27a"

# The daughter's face, for her photos and the call.
S["hubDaughterFace"] = {"items": [
    shape(circle(0, 0, 30, "mist")),
    shape(path("M -24 6 Q -28 -26 0 -28 Q 28 -26 24 6 Q 26 26 18 30 L 14 0 Q 0 -12 -14 0 L -18 30 Q -26 26 -24 6 Z",
               "ember")),
    shape(circle(0, 2, 15, SKIN)),
    shape(circle(-5, 0, 1.8, "ink"), circle(5, 0, 1.8, "ink"), path("M -5 8 Q 0 12 5 8", stroke={"color": "ink", "width": 1.5})),
    shape(poly([(-14, 22), (14, 22), (22, 30), (-22, 30)], "lime")),
]}
# The hero as the work room shows him (the standard figure's blue sweater and dark hair), for his lines.
S["hubHeroFace"] = {"items": face("#e2b48e", "#2b1d14", 1, coat="#3f5a8c", collar="#e2b48e", smile=15)}
S["hubPhoto"] = {"items": [
    shape(rect(-22, -28, 44, 56, "amber"), rect(-19, -25, 38, 50, "paper")),
    use("hubDaughterFace", y=2, scale=0.6),
]}

# ---- buttons ----
S["hubArrow"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "layers": [
    {"name": "face", "keys": [
        {"items": [shape(circle(0, 0, 20, "slate", stroke={"color": "amber", "width": 2}))]},
        {"items": [shape(circle(0, 0, 20, "steel", stroke={"color": "amber", "width": 2.5}))]}]},
    {"name": "glyph", "items": [shape(poly([(-8, -10), (10, 0), (-8, 10)], "amber"))]},
]}
S["hubAchButton"] = {"items": [
    shape(circle(0, 0, 20, "slate", stroke={"color": "amber", "width": 2})),
    shape(poly([(-9, -10), (9, -10), (7, 0), (-7, 0)], "amber"), rect(-2, 0, 4, 6, "amber"), rect(-7, 6, 14, 3, "amber"),
          path("M -9 -8 Q -15 -8 -13 -3 Q -11 0 -7 -1", stroke={"color": "amber", "width": 1.5}),
          path("M 9 -8 Q 15 -8 13 -3 Q 11 0 7 -1", stroke={"color": "amber", "width": 1.5})),
]}
S["hubPhoneButton"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"},
    "layers": [
    {"name": "face", "items": [shape(circle(0, 0, 22, "slate", stroke={"color": "neon", "width": 2}))]},
    {"name": "glyph", "keys": [
        {"items": [shape(rrect(-7, -12, 14, 24, 3, "neon"), rect(-5, -8, 10, 14, "night"),
                         poly([(12, -4), (17, -11), (22, -4)], "neon"))]},
        {"items": [shape(rrect(-7, -12, 14, 24, 3, "neon"), rect(-5, -8, 10, 14, "night"),
                         path("M 12 -10 L 20 -2 M 20 -10 L 12 -2", stroke={"color": "signal", "width": 2.5}))]}]},
]}
S["hubSkipButton"] = button("SKIP", 80, 28)
S["hubMenuButton"] = button("MENU", 90, 30)

# ---- the first view: the living room with her photos and the phone table ----
city = [rect(40 + i * 14, 120 - (i * 37 % 50), 12, 80 + (i * 37 % 50), "slate") for i in range(11)]
lit = [rect(43 + i * 14, 128 - (i * 37 % 50) + (i % 3) * 14, 4, 5, "amber", fillAlpha=0.8) for i in range(0, 11, 2)]
S["hubRoomFirst"] = {"items": [
    shape(rect(-44, 0, 568, 320, {"linear": {"stops": [[0, "#2a2f4f"], [1, "#1b2140"]]}})),        # wall
    shape(rect(-44, 250, 568, 70, "#3a2f2a"), rect(-44, 248, 568, 4, "#5a4636")),                   # floor
    shape(rect(30, 40, 180, 150, "night", stroke={"color": "steel", "width": 5})),               # window
    shape(*city), shape(*lit),
    shape(rect(117, 40, 6, 150, "steel"), rect(30, 112, 180, 5, "steel")),
    shape(rrect(-10, 190, 210, 60, 10, "#4b3b5c"), rrect(-10, 170, 40, 80, 8, "#5a4870"),           # sofa
          rrect(170, 170, 40, 80, 8, "#5a4870")),
    shape(rect(250, 110, 150, 6, "#6b5340")),                                                    # shelf
    use("hubPhoto", x=280, y=80), use("hubPhoto", x=330, y=84, rotation=-4, scale=0.8),
    use("hubPhoto", x=375, y=80, rotation=5),
    shape(rect(270, 200, 120, 8, "#6b5340"), rect(280, 208, 6, 42, "#6b5340"), rect(374, 208, 6, 42, "#6b5340")),  # table
    shape(rrect(345, 186, 22, 14, 3, "ink"), rect(348, 189, 16, 8, "slate")),                       # the phone on it
    use("BeaconBlink", x=160, y=96), use("LampFlicker", x=420, y=60, scale=0.7),
    shape(circle(420, 60, 40, {"radial": {"stops": [[0, "amber", 0.4], [1, "amber", 0]]}}),
          poly([(408, 52), (432, 52), (440, 70), (400, 70)], "amber"), rect(418, 0, 4, 52, "haze")),  # lamp
]}

# ---- the second view: the work room, where the briefings are ----
S["hubCursorBlink"] = blink(shape(rect(0, 0, 5, 2, "neon"), rect(0, 6, 30, 1.5, "neon", fillAlpha=0.5),
                                  rect(0, 11, 22, 1.5, "neon", fillAlpha=0.5)), 24, 12)
S["hubRoomSecond"] = {"items": [
    shape(rect(-44, 0, 568, 320, {"linear": {"stops": [[0, "#232a48"], [1, "#151a33"]]}})),
    shape(rect(-44, 250, 568, 70, "#2c2622"), rect(-44, 248, 568, 4, "#4a3a2e")),
    shape(rect(80, 30, 200, 120, "#6b5340", stroke={"color": "#4a3a2e", "width": 4})),           # cork board
    shape(rect(95, 45, 34, 42, "paper"), rect(140, 50, 34, 42, "paper"), rect(190, 44, 34, 42, "paper"),
          rect(236, 52, 30, 38, "paper"), rect(110, 100, 60, 36, "#e8dca0"), rect(190, 100, 70, 36, "#e8dca0")),
    shape(circle(112, 62, 8, "haze"), circle(157, 67, 8, "haze"), circle(207, 61, 8, "haze"), circle(251, 67, 7, "haze")),
    shape(path("M 112 62 L 157 67 L 207 61 L 251 67 M 157 67 L 140 118 M 207 61 L 225 118",
               stroke={"color": "signal", "width": 1.5})),
    shape(rect(300, 40, 130, 24, "ink"), rect(305, 48, 120, 6, "haze"), rect(392, 44, 20, 16, "ink")),  # rifle on the wall
    shape(rect(120, 200, 240, 10, "#6b5340"), rect(130, 210, 8, 40, "#6b5340"), rect(342, 210, 8, 40, "#6b5340")),  # desk
    shape(poly([(190, 198), (290, 198), (296, 202), (184, 202)], "steel"),
          poly([(198, 150), (282, 150), (286, 198), (194, 198)], "slate"), rect(202, 154, 80, 40, "night")),  # laptop
    use("hubCursorBlink", x=208, y=160),
]}

# ---- the phone's slide and the paper note's slide, in step: in over 1-28, out over 29-55 ----
def slide(items_at, closed, opened):
    return [
        {"frame": 1, "duration": 27, "tween": True, "ease": "out", "items": items_at(closed)},
        {"frame": 28, "duration": 1, "items": items_at(opened)},
        {"frame": 29, "duration": 26, "tween": True, "ease": "in", "items": items_at(opened)},
        {"frame": 55, "duration": 1, "items": items_at(closed)},
    ]
S["hubPhoneBack"] = {"items": [shape(rrect(-62, -118, 124, 236, 18, "ink"), rrect(-58, -114, 116, 228, 15, "slate"),
                                     rect(-46, -100, 92, 60, "night"))]}
S["hubPhoneSlide"] = {"frames": 55, "actions": {"28": "stop", "55": "stop"},
    "requires": {"children": ["phoneL1"]},
    "layers": [{"name": "phone", "keys": slide(
        lambda p: [use("hubPhoneBack", "phoneBack", x=p[0], y=p[1]), use("cellphone", "phoneL1", x=p[0], y=p[1])],
        (410, 440), (410, 150))}]}
# The notes on the table; the fourth carries the hub's number.
def note(lines, color="ink"):
    return [shape(poly([(-60, -34), (60, -38), (62, 36), (-58, 38)], "#efe6c4"), rect(-52, -20, 100, 1, "haze"),
                  rect(-52, 0, 100, 1, "haze"), rect(-52, 20, 100, 1, "haze"))] + \
           [text(t, -56, -30 + i * 20, 112, 12, color, "center", bold=(i == 1)) for i, t in enumerate(lines)]
S["hubNote"] = {"frames": 4, "actions": {"1": "stop"}, "keys": [
    {"items": note(["", "", ""])},
    {"items": note(["milk", "bread", ""])},
    {"items": note(["garage", "tue 9:00", ""])},
    {"items": note(["my girl:", "555 014 8263", "call her!"], "ink")},
]}
S["hubNoteSlide"] = {"frames": 55, "actions": {"28": "stop", "55": "stop"},
    "layers": [{"name": "note", "keys": [
        {"frame": 1, "duration": 27, "tween": True, "ease": "out",
         "items": [use("hubNote", "papPhoneNumbMC", x=300, y=196, scale=0.3, rotation=-8)]},
        {"frame": 28, "duration": 1, "items": [use("hubNote", "papPhoneNumbMC", x=262, y=96, scale=1.0, rotation=-3)]},
        {"frame": 29, "duration": 26, "tween": True, "ease": "in",
         "items": [use("hubNote", "papPhoneNumbMC", x=262, y=96, scale=1.0, rotation=-3)]},
        {"frame": 55, "duration": 1, "items": [use("hubNote", "papPhoneNumbMC", x=300, y=196, scale=0.3, rotation=-8)]},
    ]}]}

# ---- the daughter's talk ----
def subtitle(line, who):
    color = "amber" if who == "her" else "paper"
    name = {"her": "DAUGHTER", "me": "ME", "": ""}[who]
    return [text(name, 76, 240, 120, 10, "mist", "left", bold=True),
            text(line, 76, 254, 254, 13, color, "left", multiline=True, height=44)]
lines = [
    (1, "", "Another quiet night in this flat..."),
    (110, "", "She hasn't called in weeks. Maybe I should call her."),
    (220, "", "Her number is on the note by the phone. Open the phone and dial it."),
    (330, "", "Ringing..."),
    (390, "her", "Hello? Dad? Is that really you?"),
    (470, "me", "Hi, sweetheart. Sorry I've been away so long."),
    (530, "her", "Dad, will you come to my school play on Sunday?"),
    (603, "me", "I'll be there, right in the front row. I promise."),
    (740, "her", "Really? Yay! I'm playing the moon!"),
    (900, "her", "Mum says you work too much."),
    (1054, "me", "I'll try, darling. Work is busy right now."),
    (1200, "her", "You always say that... I miss you, Dad."),
    (1380, "her", "Mum says you work too much."),
    (1538, "", ""),
    (1608, "her", "Dad... what do you actually do at work?"),
    (1609, "me", "I help people get rid of their problems."),
    (1720, "her", "Like a doctor? That's so cool!"),
    (1830, "her", "I have to go to bed now. Love you, Dad!"),
    (1950, "me", "Love you too. Goodnight."),
]
text_keys = [{"frame": f, "items": subtitle(t, w) if t else []} for f, w, t in lines]
# Who speaks shows: her face for her lines, his for his; the narration has none.
FACES = {"her": [shape(circle(46, 268, 26, "night", stroke={"color": "neon", "width": 2})),
                 use("hubDaughterFace", x=46, y=268, scale=0.75)],
         "me": [shape(circle(46, 268, 26, "night", stroke={"color": "amber", "width": 2})),
                shape(circle(46, 268, 25, "ink"), name="heroFaceMask"),
                {"use": "hubHeroFace", "x": 46, "y": 274, "scale": 0.5, "mask": "heroFaceMask"}]}
caller_keys = [{"frame": f, "items": FACES.get(w, []) if t else []} for f, w, t in lines]
S["daughterTalking"] = {
    "frames": 2036,
    "labels": {"quest0": 330, "quest1": 602, "answer1_1": 603, "answer1_2": 1054, "quest2": 1608, "answer2_1": 1609},
    "layers": [
        {"name": "box", "items": [shape(rrect(16, 232, 322, 72, 10, "ink", fillAlpha=0.82,
                                           stroke={"color": "steel", "width": 1.5}))]},
        {"name": "caller", "keys": caller_keys},
        {"name": "text", "keys": text_keys},
        {"name": "buttons", "items": [use("hubAnswerButton", "speech1", x=120, y=170),
                                      use("hubAnswerButton", "speech2", x=120, y=208),
                                      use("hubAnswerButton", "speech3", x=120, y=132)]},
        {"name": "answers", "keys": [
            {"frame": 1, "duration": 601, "items": []},
            {"frame": 602, "duration": 1, "items": [
                text("I'll be there. I promise.", 30, 163, 180, 12, "paper", "center", mouseEnabled=False),
                text("I'll try, sweetheart.", 30, 201, 180, 12, "paper", "center", mouseEnabled=False)]},
            {"frame": 603, "duration": 1005, "items": []},
            {"frame": 1608, "duration": 1, "items": [
                text("I help people with problems.", 30, 163, 180, 12, "paper", "center", mouseEnabled=False)]},
            {"frame": 1609, "items": []}]},
    ]}
S["hubAnswerButton"] = {"items": [shape(rrect(-95, -16, 190, 32, 8, {"linear": {"stops": [[0, "steel"], [1, "slate"]]}},
                                         stroke={"color": "amber", "width": 1.5}))]}

# ---- the briefings: one talk per label, each stops at its end ----
briefs = [  # by the progress that shows them; each tells what comes next, as its title card and scene do
    ("level1", "First job. A man smokes on his balcony across the street, every night. One clean shot to the head."),
    ("level2", "Next: a man who reads under the old tree in the park. It must look like an accident: shoot the branch."),
    ("level3", "Two painters on a scaffold; only one is the job. The informant sells a dossier that shows his face."),
    ("level6", "They want a man made to talk. The informant's file tells me who, and where the birches grow."),
    ("level11", "A smoker under a billboard. Shoot its right-hand leg, the one nearer him, not the man: the board "
                "does the rest."),
    ("level7", "Four bikers wait outside the diner. I call a number: the one who answers his phone is the target."),
    ("level15", "Two riders at the stunt show tonight. The first bike is a decoy: my man rides the second."),
    ("level19", "A car at the scrapyard, a guard who looks over now and then. The crane drops it in the river."),
    ("level21", "It's over. There's nobody left to call."),
]
SEC = 60
labels = {}; actions = {}; keys = []
for i, (lab, line) in enumerate(briefs):
    f = 1 + i * SEC
    labels[lab] = f
    actions[str(f + SEC - 1)] = "stop"
    panel = [shape(rrect(-150, -34, 300, 68, 10, "ink", fillAlpha=0.85, stroke={"color": "amber", "width": 1.5})),
             text(line, -140, -26, 280, 13, "paper", "left", multiline=True, height=56)]
    keys.append({"frame": f, "duration": 12, "tween": True, "items": [{"use": "hubBriefPanel%d" % i, "name": "panel",
                                                                       "x": 240, "y": 104, "alpha": 0}]})
    keys.append({"frame": f + 12, "duration": SEC - 12, "items": [{"use": "hubBriefPanel%d" % i, "name": "panel",
                                                                   "x": 240, "y": 104}]})
    S["hubBriefPanel%d" % i] = {"items": panel}
S["heroTaskTalking"] = {"frames": SEC * len(briefs), "labels": labels, "actions": actions,
    "layers": [{"name": "hero", "items": [use("stdFigure", x=400, y=262, scale=2.4)]},
               {"name": "talk", "keys": keys}]}

# ---- the story's end ----
S["hubBlood"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "keys": [
    {"items": [shape(ellipse(230, 286, 70, 14, "signal"), ellipse(300, 292, 30, 8, "signal"), circle(180, 278, 6, "signal"),
                     circle(330, 280, 4, "signal"), path("M 40 0 L 40 120 L 44 150 L 46 120 L 46 0 Z", "signal"))]},
    {"items": [shape(ellipse(240, 206, 60, 6, "signal"), ellipse(220, 290, 80, 14, "signal"), circle(300, 180, 8, "signal"),
                     path("M 205 155 Q 230 185 260 170 Q 270 190 278 160 Z", "signal"))]},
]}

# ---- the rate prompt and the gift ----
S["rateScreen"] = {"items": [
    shape(rect(-44, 0, 568, 320, "ink", fillAlpha=0.6)),
    shape(rrect(100, 70, 280, 180, 14, "navy", stroke={"color": "amber", "width": 2})),
    text("ENJOYING THE GAME?", 100, 88, 280, 18, "amber", "center", bold=True),
    text("Rate it on the store and a parcel with 200$ waits for you in the work room.",
         120, 120, 240, 13, "paper", "center", multiline=True, height=60),
    use("hubRateLater", "laterRateB", x=160, y=215), use("hubRateNo", "noRateB", x=240, y=215),
    use("hubRateYes", "yesRateB", x=320, y=215),
]}
S["hubRateLater"] = button("LATER", 70, 30)
S["hubRateNo"] = button("NO", 70, 30)
S["hubRateYes"] = button("RATE", 70, 30, face=("#5da650", "#3c7a34"))
S["hubParcel"] = {"items": [
    shape(rect(-26, -18, 52, 36, "#b68a52"), rect(-26, -18, 52, 8, "#c99d63")),
    shape(rect(-4, -18, 8, 36, "signal"), rect(-26, -3, 52, 6, "signal")),
    shape(path("M 0 -18 Q -14 -34 -16 -22 Q -12 -16 0 -18 Q 12 -16 16 -22 Q 14 -34 0 -18 Z", "signal")),
    text("GIFT", -26, 20, 52, 10, "amber", "center", bold=True),
]}
gift_keys = [
    {"frame": 1, "duration": 20, "tween": True, "ease": "out",
     "items": [use("hubParcel", "box", x=240, y=180, scale=1), {"text": "+200$", "name": "amount", "x": 190, "y": 150,
               "width": 100, "size": 26, "bold": True, "color": "lime", "align": "center", "alpha": 0}]},
    {"frame": 21, "duration": 40, "tween": True,
     "items": [use("hubParcel", "box", x=240, y=190, scale=2.2, alpha=0.0),
               {"text": "+200$", "name": "amount", "x": 190, "y": 140, "width": 100, "size": 26, "bold": True,
                "color": "lime", "align": "center", "alpha": 1}]},
    {"frame": 61, "duration": 22, "tween": True,
     "items": [use("hubParcel", "box", x=240, y=190, scale=2.2, alpha=0.0),
               {"text": "+200$", "name": "amount", "x": 190, "y": 100, "width": 100, "size": 26, "bold": True,
                "color": "lime", "align": "center", "alpha": 1}]},
]
gift_keys[-1]["duration"] = 22
S["paperRateGiftMC"] = {"frames": 82, "keys": gift_keys[:-1] + [
    {"frame": 61, "duration": 22, "items": gift_keys[-1]["items"]}]}

write("hub.json", {"symbols": S, "settings": {"rateAppUrl": "https://example.org/marksman-game/rate", "hubPhoneNumber": "5550148263"}})

# ---- the hub level itself ----
L = {"Level28": {
    "items": [
        use("hubRoomSecond", "roomBack2MC"),
        use("heroTaskTalking", "heroTaskTalkingMC", stopped=True),
        use("hubParcel", "rateParcMC", x=300, y=232),
        use("hubArrow", "arrowBut2MC", x=448, y=160),
        use("hubArrow", "arrowBut3MC", x=32, y=160, rotation=180),
        use("hubAchButton", "arrowButAchMC", x=448, y=96),
        use("hubRoomFirst", "roomBack1MC"),
        use("hubNoteSlide", "papPhoneNumbMCAnim", stopped=True),
        use("daughterTalking", "daughterTalkingMC"),
        use("hubArrow", "arrowBut1MC", x=448, y=160),
        use("hubBlood", "bloodFinH", stopped=True),
        use("hubPhoneSlide", "cellphoneAnimMC", stopped=True),
        use("hubPhoneButton", "phoneBut", x=450, y=294, stopped=True),
        use("hubSkipButton", "skipButton", x=240, y=22),
        use("hubMenuButton", "MenuBut", x=64, y=296),
        # Wide enough for the most money there can be, 2147483647$.
        text("0$", 12, 8, 160, 18, "amber", "left", name="moneyTxt", bold=True),
    ]}}
write("levels/level28.json", {"symbols": L})
