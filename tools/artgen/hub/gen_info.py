import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}
# Dossier n is the one the shop offers before the mission it names (DossierTable in the hub's code):
# its portrait is the target as the mission draws him, its words say how to tell him from the others.
PAINTER = dict(skin="#e2b48e", hair="#2b1d14", hair_style=1, coat="#f08a2a", collar="#f0f0f0", cap="#c0392b")
people = [
    ("THE PAINTER", "Mission 3. Paints a wall from a scaffold with a brush: the one in orange overalls and a red cap. "
                    "His mate with the roller is not part of the job.", [(0, 1, PAINTER)]),
    ("THE DOCK BOSS", "Mission 4. Loads crates into his minivan behind a car carrier. Shoot the carrier's gate: "
                      "its car rolls off into him.",
     [(0, 1, dict(skin="#c58c62", hair="#222222", hair_style=4, coat="#4e635f", moustache=True))]),
    ("THE DRIVER", "Mission 5. Drives the red Audi, the last of three cars. The bomb goes off 2 s after the call: " \
                   "call as he comes into view.",
     [(0, 1, dict(skin="#e2b899", hair="#8a6a3a", hair_style=2, coat="#3e6b52", glasses=True))]),
    ("THE COURIER", "Mission 6. Crosses the bridge with three other men. He is the one who carries the case.",
     [(0, 1, dict(skin="#a8724c", hair="#1a1a1a", hair_style=1, coat="#2e3b5a"))]),
    ("THE INFORMER", "Mission 7. Knows where the money went. Tied between two bent birches, he will talk; "
                     "when he has told it all, cut the ropes.",
     [(0, 1, dict(skin="#d8a27a", hair="#3a2a1a", hair_style=2, coat="#7a6a3a"))]),
    ("THE JUMPER", "Mission 9. Leaps from roof to roof in a dark red jacket. Take him, not the man on the phone.",
     [(0, 1, dict(skin="#e2b48e", hair="#2b1d14", hair_style=1, coat="#8c2f2f", collar="#5a1e1e"))]),
    # Dragged in a blue work shirt, as the street map draws him.
    ("THE MECHANIC", "Mission 10. Fixed the brakes of the wrong car. Tied behind my car, he will say who paid him.",
     [(0, 1, dict(skin="#a8724c", hair="#5a3a22", hair_style=0, coat="#5a6e9a"))]),
    ("THE LOVERS", "Mission 12. He in a navy coat, she in red: they meet under the street lamp. One bullet, when "
                   "they kiss.", [(-20, 0.62, dict(skin="#e2b48e", hair="#2b1d14", hair_style=1, coat="#2a3550")),
                                  (22, 0.6, dict(skin="#e2b899", hair="#5a2a14", hair_style=3, coat="#b0304a",
                                                 lips="signal"))]),
    ("THE BIKER", "Mission 13. One of four bikers outside the diner. Call his number: the one who answers is the "
                  "target.",
     [(0, 1, dict(skin="#d8a27a", hair="#1a1a1a", hair_style=2, coat="#5a2a2a"))]),
    # In the pale shirt he wears on the truck rope.
    ("THE BOOKKEEPER", "Mission 14. Keeps the real books in his head. Tied to my truck, he will tell where the money "
                       "goes.", [(0, 1, dict(skin="#c58c62", hair="#5a3a22", hair_style=0, coat="#a8b4c8", glasses=True))]),
    # The man who comes to the phone in the middle window: dark hair, a dark blue suit.
    ("THE RECLUSE", "Mission 16. Never opens his curtains. Ring him, then shoot him through the window, not his "
                    "guests.", [(0, 1, dict(skin="#e2b48e", hair="#2b1d14", hair_style=1, coat="#3c4868"))]),
    ("THE SENATOR", "Mission 17. Drives the quarry road. Shoot the plank above it and the stones do the rest.",
     [(0, 1, dict(skin="#d8a27a", hair="#4a3a2a", hair_style=1, coat="#2a3a6a"))]),
    ("THE SAWYER", "Mission 18. Knows who sent the rival. The saw will make him talk.",
     [(0, 1, dict(skin="#c58c62", hair="#2a1a12", hair_style=2, coat="#3a2a2a", moustache=True))]),
    ("THE RIDER", "Mission 20. The one who hired me. He comes down the road on his motorbike.",
     [(0, 1, dict(skin="#d8a27a", hair="#5a4a3a", hair_style=2, coat="#2a2a3a"))]),
]

for i, (name, descr, faces) in enumerate(people, 1):
    items = []
    for dx, sc, look in faces:
        items += [dict(it, x=dx, scale=sc) if sc != 1 else it for it in face(**look)] if len(faces) > 1 else face(**look)
    S["infoFace%d" % i] = {"items": items}
    S["persDescr%d" % i] = {"frames": 24, "actions": {"24": "stop"}, "layers": [
        {"name": "name", "items": [text(name, 0, 0, 170, 13, "ink", "left", bold=True)]},
        {"name": "descr", "keys": [
            {"frame": 1, "duration": 23, "tween": True, "items": [
                {"text": descr, "name": "descrTxt", "x": 0, "y": 20, "width": 170, "height": 80, "size": 11,
                 "color": "#3a3a3a", "multiline": True, "alpha": 0}]},
            {"frame": 24, "items": [{"text": descr, "name": "descrTxt", "x": 0, "y": 20, "width": 170, "height": 80,
                                     "size": 11, "color": "#3a3a3a", "multiline": True}]}]}]}

# Frame n: person n's portrait with the description beside it.
S["persPhoto_1002"] = {"frames": 14, "keys": [
    {"items": [shape(rect(-50, -56, 100, 126, "#d8d2bf", stroke={"color": "#8a7a5a", "width": 1.5})),
               use("infoFace%d" % n, y=0, scale=0.95),
               use("persDescr%d" % n, "persDescr%d" % n, x=-60, y=80)]} for n in range(1, 15)]}

# The persons panel: frame n shows the silhouette and codename of person n.
S["infoOpenButton"] = button("OPEN FILE", 120, 30)
S["panelInformation"] = {"frames": 14,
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

S["pagePaper"] = {"items": [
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
S["infoHomeButton"] = button("MAP", 90, 30)

write("hubInfo.json", {"symbols": S})
write("levels/level25.json", {"symbols": {"Level25": {
    "items": [
        use("infoRoom"),
        use("panelInformation", "pageInfMC", x=120, y=150),
        use("pagePaper", "pagePapMC", x=340, y=160),
        use("infoHomeButton", "homeButMC", x=60, y=296),
        # The code writes the money as a bare number, flush against its "$"; wide enough for the most money
        # there can be, 2147483647.
        text("0", 340, 8, 118, 16, "amber", "right", name="moneyTxt", bold=True),
        text("$", 458, 8, 16, 16, "amber", "left", bold=True),
    ]}}})
