import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}
people = [
    ("THE WITNESS", "Saw too much at the harbour. Lives in a flat with a view of the station square.", "#6b4a2e", 0, "#4f5b7a", False),
    ("THE DOCK BOSS", "Checks the car carriers at the port every morning. It has to look like an accident.", "#222222", 1, "#7a4f3a", False),
    ("THE DRIVER", "Takes the same road at noon, every day. One phone call is all it takes.", "#8a6a3a", 2, "#3e6b52", True),
    ("THE DREAMER", "Sleeps in a room where nothing stays on the floor. Nobody knows why.", "#c9c0a0", 0, "#6a4f7a", False),
    ("THE COURIER", "Knows where the money went. Bring him to the woods and make him talk.", "#3a2a1a", 2, "#7a6a3a", False),
    ("THE BANKER", "Never travels without two guards. Leaves the bank at six sharp.", "#9a9a9a", 1, "#2e3b5a", True),
    ("THE MECHANIC", "Fixed the brakes of the wrong car. A ride behind mine will tell us who paid him.", "#5a3a22", 0, "#8a5a2a", False),
    ("THE LAWYER", "Defends the people who pay the most. Walks his dog in the park at dusk.", "#2a2a2a", 1, "#3a3a3a", True),
    ("THE BIKER", "Leads a gang of riders. Answers his phone only when it's business.", "#1a1a1a", 2, "#5a2a2a", False),
    ("THE BOOKKEEPER", "Keeps two sets of books. The real one is in his head: a truck and a rope will pull it out.", "#7a5a3a", 1, "#4a5a4a", True),
    ("THE RECLUSE", "Never leaves home, never opens the curtains. But he answers the phone.", "#bbbbbb", 0, "#5a4a3a", True),
    ("THE SENATOR", "Drives past the quarry road every Friday. The hill above it is loose.", "#4a3a2a", 1, "#2a3a6a", False),
    ("THE RIVAL", "The other marksman in town. He wants my clients, and my name.", "#2a1a12", 2, "#3a2a2a", False),
    ("THE RIDER", "The one who hired me. He runs when he is scared, and he is scared now.", "#5a4a3a", 2, "#2a2a3a", False),
]
SKIN = ["#d8a27a", "#c58c62", "#e2b899", "#a8724c"]

def hair(style, col):
    if style == 0:
        return path("M -24 -8 Q -26 -40 0 -42 Q 26 -40 24 -8 L 20 -20 Q 0 -30 -20 -20 Z", col)
    if style == 1:
        return path("M -23 -14 Q -20 -40 0 -40 Q 20 -40 23 -14 Q 10 -28 -23 -14 Z", col)
    return path("M -25 -4 Q -30 -46 0 -44 Q 30 -46 25 -4 Q 24 -26 0 -30 Q -24 -26 -25 -4 Z", col)

for i, (name, descr, hcol, style, coat, glasses) in enumerate(people, 1):
    skin = SKIN[i % 4]
    face = [shape(poly([(-46, 70), (-38, 36), (38, 36), (46, 70)], coat), poly([(-12, 36), (0, 52), (12, 36)], "paper")),
            shape(rect(-8, 20, 16, 18, skin), ellipse(0, -4, 24, 30, skin)),
            shape(hair(style, hcol)),
            shape(circle(-9, -4, 2.5, "ink"), circle(9, -4, 2.5, "ink"),
                  path("M -8 14 Q 0 %d 8 14" % (12 if i % 3 else 18), stroke={"color": "ink", "width": 1.6}))]
    if glasses:
        face.append(shape(circle(-9, -4, 7, stroke={"color": "ink", "width": 1.6}), circle(9, -4, 7, stroke={"color": "ink", "width": 1.6}),
                          rect(-2, -5, 4, 1.5, "ink")))
    if i % 5 == 2:
        face.append(shape(path("M -10 8 Q 0 4 10 8 Q 0 12 -10 8 Z", hcol)))
    S["infoFace%d" % i] = {"items": face}
    S["persDescr%d" % i] = {"frames": 24, "actions": {"24": "stop"}, "layers": [
        {"name": "name", "items": [text(name, 0, 0, 170, 13, "ink", "left", bold=True)]},
        {"name": "descr", "keys": [
            {"frame": 1, "duration": 23, "tween": True, "items": [
                {"text": descr, "name": "descrTxt", "x": 0, "y": 20, "width": 170, "height": 80, "size": 11,
                 "color": "#3a3a3a", "multiline": True, "alpha": 0}]},
            {"frame": 24, "items": [{"text": descr, "name": "descrTxt", "x": 0, "y": 20, "width": 170, "height": 80,
                                     "size": 11, "color": "#3a3a3a", "multiline": True}]}]}]}

# Frame n: person n's portrait with the description beside it.
S["persPhoto_1002"] = {"frames": 14, "requires": {"frames": list(range(1, 15))}, "keys": [
    {"items": [shape(rect(-50, -56, 100, 126, "#d8d2bf", stroke={"color": "#8a7a5a", "width": 1.5})),
               use("infoFace%d" % n, y=0, scale=0.95),
               use("persDescr%d" % n, "persDescr%d" % n, x=-60, y=80)]} for n in range(1, 15)]}

# The persons panel: frame n shows the silhouette and codename of person n.
S["infoOpenButton"] = button("OPEN FILE", 120, 30)
S["panelInformation"] = {"frames": 14, "requires": {"frames": list(range(1, 15)), "children": ["persBut1MC"]},
    "layers": [
        {"name": "card", "items": [shape(rrect(-90, -110, 180, 220, 10, "navy", stroke={"color": "steel", "width": 2})),
                                   text("NEXT TARGET", -90, -100, 180, 12, "mist", "center", bold=True)]},
        {"name": "who", "keys": [{"items": [
            shape(circle(0, -30, 48, "slate")),
            use("infoFace%d" % n, y=-30, scale=0.8, color={"tint": "#0b1026", "amount": 0.85}),
            text(people[n - 1][0], -90, 30, 180, 15, "amber", "center", bold=True),
            text("file %02d of 14" % n, -90, 52, 180, 10, "mist", "center")]} for n in range(1, 15)]},
        {"name": "button", "items": [use("infoOpenButton", "persBut1MC", y=86)]},
    ]}

S["infoBuyButton"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "keys": [
    {"items": [shape(rrect(-50, -15, 100, 30, 7, {"linear": {"stops": [[0, "#5da650"], [1, "#3c7a34"]]}},
                        stroke={"color": "amber", "width": 1.5}))]},
    {"items": [shape(rrect(-50, -14, 100, 30, 7, {"linear": {"stops": [[0, "#3c7a34"], [1, "#5da650"]]}},
                        stroke={"color": "amber", "width": 2}))]}]}
S["infoPlaceholder"] = {"items": [
    shape(rect(-50, -56, 100, 126, "#bdb6a2", stroke={"color": "#8a7a5a", "width": 1.5})),
    shape(ellipse(0, -4, 24, 30, "#9a927e"), poly([(-46, 70), (-38, 36), (38, 36), (46, 70)], "#9a927e")),
    text("?", -50, -26, 100, 40, "#d8d2bf", "center", bold=True),
    text("CLASSIFIED", -50, 50, 100, 10, "signal", "center", bold=True)]}

S["pagePaper"] = {"requires": {"children": ["portrClip", "portrNonClip", "buyButton", "buyButtonTxt"]}, "items": [
    shape(poly([(-110, -130), (110, -134), (114, 134), (-106, 138)], "#efe8d2"), rect(-92, -108, 184, 1, "#c8bfa5")),
    text("DOSSIER", -100, -126, 200, 13, "#8a7a5a", "center", bold=True),
    use("persPhoto_1002", "portrClip", x=0, y=-40),
    use("infoPlaceholder", "portrNonClip", x=0, y=-40),
    use("infoBuyButton", "buyButton", x=0, y=104),
    text("", -50, 96, 100, 14, "paper", "center", name="buyButtonTxt", bold=True, mouseEnabled=False),
]}

S["infoRoom"] = {"items": [
    shape(rect(-44, 0, 568, 320, {"linear": {"stops": [[0, "#1d1a2a"], [1, "#0f0d18"]]}})),
    shape(rect(-44, 262, 568, 58, "#241c16")),
    shape(circle(110, 40, 80, {"radial": {"stops": [[0, "amber", 0.25], [1, "amber", 0]]}}),
          poly([(96, 30), (124, 30), (132, 46), (88, 46)], "amber"), rect(108, 0, 4, 30, "haze")),
    shape(rect(330, 60, 110, 200, "#3a3a46"), rect(336, 70, 98, 56, "#464656"), rect(336, 134, 98, 56, "#464656"),
          rect(336, 198, 98, 56, "#464656"), rect(374, 94, 22, 6, "mist"), rect(374, 158, 22, 6, "mist"), rect(374, 222, 22, 6, "mist")),
    shape(rect(-44, 250, 568, 14, "#3b2c20")),
    text("INFORMATION", 150, 10, 180, 16, "amber", "center", bold=True),
]}
S["infoHomeButton"] = button("HOME", 90, 30)

write("hubInfo.json", {"symbols": S})
write("levels/level25.json", {"symbols": {"Level25": {
    "requires": {"children": ["pageInfMC", "pageInfMC.persBut1MC", "pagePapMC", "pagePapMC.buyButton",
                              "pagePapMC.buyButtonTxt", "pagePapMC.portrClip", "homeButMC", "moneyTxt"]},
    "items": [
        use("infoRoom"),
        use("panelInformation", "pageInfMC", x=120, y=150),
        use("pagePaper", "pagePapMC", x=340, y=160),
        use("infoHomeButton", "homeButMC", x=60, y=296),
        text("0", 370, 8, 100, 16, "amber", "right", name="moneyTxt", bold=True),
    ]}}})
