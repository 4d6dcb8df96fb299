import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *
S = {}
TRI = [(0, -22), (22, 16), (-22, 16)]
S["triangSimBody"] = {"items": [
    shape(rect(-3, 16, 6, 40, "#4a3a2a")),
    shape(poly(TRI, "signal"), poly([(0, -22), (22, 16), (0, 16)], "#b8323a")),
    shape(poly([(0, -8), (9, 8), (-9, 8)], "paper"), poly([(0, 0), (4, 6), (-4, 6)], "signal")),
    shape(poly(TRI, "neon"), name="triangSimArea", visible=False),
]}
S["rectSnipeSim"] = {"base": "BoxShape", "body": {"type": "dynamic", "density": 1, "friction": 0.6, "restitution": 0.2},
                     "items": [shape(rect(-5, -5, 10, 10, "signal"))]}
parts = [(-12, 10, 0), (0, 10, 0), (12, 10, 0), (-6, -1, 15), (6, -1, -15), (0, -12, 45)]
S["triangSimParticle"] = {"base": "WorldChild",
    "items": [use("rectSnipeSim", "trPart%d" % (i + 1), x=x, y=y, rotation=r,
                  color=({"tint": "paper", "amount": 0.8} if i in (1, 5) else None) or {"tint": "signal", "amount": 0})
              for i, (x, y, r) in enumerate(parts)]}
S["sparkSim"] = {"frames": 12, "actions": {"12": "stop"}, "keys": [
    {"frame": 1, "duration": 11, "tween": True, "ease": "out", "items": [
        shape(*[circle(16 * __import__('math').cos(a * 0.785), 16 * __import__('math').sin(a * 0.785), 3, "amber") for a in range(8)],
              circle(0, 0, 10, "paper", fillAlpha=0.8), name="flash", scale=0.4)]},
    {"frame": 12, "items": [shape(*[circle(16 * __import__('math').cos(a * 0.785), 16 * __import__('math').sin(a * 0.785), 3, "amber")
                                   for a in range(8)], circle(0, 0, 10, "paper", fillAlpha=0.8), name="flash", scale=2.2, alpha=0)]}]}

talks = [
    (1, 18, None, "Welcome to the range. Drag the scope over the first target."),
    (19, 34, "tut1", "Good. Now tap FIRE to shoot."),
    (35, 189, "tut2", "The next target is far away. Keep the scope on it and watch the panel."),
    (190, 245, "tut3", "At 1500 the bullet drops 45 pixels: aim that much above the target."),
    (246, 521, "tut4", "The wind pushes the bullet sideways: +50 moves it 75 pixels right. Aim against it."),
    (522, 588, "tut5", "Well done. You're ready for real work."),
]
keys = []
for (a, b, lab, line) in talks:
    keys.append({"frame": a, "duration": b - a + 1, "items": [
        shape(rrect(60, 4, 284, 42, 8, "paper"), poly([(60, 22), (52, 28), (60, 32)], "paper")),
        text(line, 68, 9, 270, 11, "ink", "left", multiline=True, height=36)]})
# The range's instructor: an olive jacket and cap, nothing like the hero's blue.
S["rangeCoachFace"] = {"items": face("#c58c62", "#3a2a1a", 4, coat="#55603a", collar="#3f4a2a", cap="#55603a",
                                     moustache=True)}
S["tutTalking"] = {"frames": 588, "labels": {lab: a for (a, b, lab, _) in talks if lab},
    "layers": [
        {"name": "coach", "items": portrait("rangeCoachFace", 30, 26, 20)},
        {"name": "talk", "keys": keys}]}
S["rangeReloadArrow"] = {"frames": 16, "keys": [
    {"frame": 1, "duration": 8, "tween": True, "items": [shape(poly([(-10, -8), (10, -8), (0, 6)], "amber"), name="arrow")]},
    {"frame": 9, "duration": 8, "tween": True, "items": [shape(poly([(-10, -8), (10, -8), (0, 6)], "amber"), name="arrow", y=-8)]}]}
S["rangeSkipButton"] = button("SKIP", 70, 26)
S["rangeScene"] = {"items": [
    shape(rect(-44, 0, 568, 320, {"linear": {"stops": [[0, "#6d86b8"], [1, "#b8c8e0"]]}})),
    shape(path("M -44 170 Q 60 120 160 160 Q 260 110 360 150 Q 440 120 524 150 L 524 320 L -44 320 Z", "#5f7a55")),
    shape(path("M -44 200 Q 120 170 260 196 Q 400 170 524 190 L 524 320 L -44 320 Z", "#6f8c5a")),
    shape(rect(-44, 262, 568, 58, "#7a6a4a"), rect(-44, 260, 568, 3, "#5a4a32")),
    shape(*[rect(20 + i * 90, 266, 60, 3, "#8a7a5a") for i in range(6)]),
]}
write("hubRange.json", {"symbols": S})

write("levels/level27.json", {"symbols": {"Level27": {
    "items": [
        use("rangeScene"),
        use("boxStatic", x=240, y=272, scaleX=30, scaleY=1, body={"type": "static", "friction": 0.8}),
        use("triangSimBody", "triangSimBody1", x=150, y=200),
        use("triangSimBody", "triangSimBody2", x=300, y=150, scale=0.6),
        use("triangSimBody", "triangSimBody3", x=400, y=130, scale=0.5),
        use("sparkSim", "sparkSimMC", stopped=True),
        use("aimInfoAnimMC", "aimInfoAnimL27", stopped=True),
        use("tutTalking", "tutTalkingMC", x=52, y=4),
        use("aimMCAnim", "aimL27", x=240, y=250),
        use("sniperWindIc", "windIc", x=44, y=296),
        text("0", 74, 288, 50, 14, "paper", "left", name="windTxt", bold=True),
        use("sniperFireBut", "killBut", x=440, y=282),
        use("sniperReloadBut", "reloadBut", x=440, y=238),
        use("rangeReloadArrow", "arrowButForReloadMC", x=440, y=210),
        use("sniperAmmo", "ammIc", x=404, y=292, stopped=True),
        use("rangeSkipButton", "skipButton", x=440, y=22),
    ]}}})
