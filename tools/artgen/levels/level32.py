import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

AT = (300, 172)   # where he kneels on the tower's roof
FIRE = 58         # the frame his bullet hits the hero
S = {}
S["rivalBodyL32"] = {"//": "The rival marksman kneeling, without his rifle; he faces right in his own space.",
                     "items": [marksman(0, 0, 1.0, "ink", rifle=False)]}
S["rivalRifleL32"] = {"//": "His rifle and forearm, turning about his shoulder.",
                      "items": [shape(poly([(0, 2), (44, -2), (44, 1), (2, 7)]), rect(12, -6, 14, 4),
                                      poly([(-4, 2), (8, 0), (10, 8), (-2, 10)]), fill="ink"),
                                shape(circle(26, -4, 1.6), fill="neon", fillAlpha=0.8)]}
S["flashL32"] = flash_burst(5)
RIFLE_DOWN, RIFLE_AIM = 32, -4
BODY = use("rivalBodyL32")
RIFLE = use("rivalRifleL32", x=2, y=-36, rotation=RIFLE_DOWN)
S["animManL32Art"] = acts(
    "The rival marksman, facing right: still on frame 1; played on, he aims and fires at frame %d; shoot: he dies." % FIRE,
    100, {"shoot": 80}, [
        layer("body", keys=[hold(1, [BODY])] + act(80, 92, [BODY], [{"rotation": -70, "x": -16, "y": 4, "alpha": 0.2}],
                                                   ease="in")),
        layer("rifle", keys=[{"frame": 1, "tween": True, "ease": "inOut", "items": [RIFLE]},
                             {"frame": 40, "duration": FIRE - 40, "same": True, "items": [{"rotation": RIFLE_AIM}]},
                             {"frame": FIRE, "tween": True, "ease": "out", "same": True, "items": [{"rotation": RIFLE_AIM}]},
                             {"frame": FIRE + 4, "tween": True, "ease": "inOut", "same": True,
                              "items": [{"rotation": RIFLE_AIM - 12}]},
                             {"frame": 70, "duration": 10, "same": True, "items": [{"rotation": RIFLE_AIM}]}]
              + act(80, 92, [RIFLE], [{"rotation": -80, "x": -20, "y": -10, "alpha": 0}], ease="in")),
        layer("flash", keys=[{"frame": 1, "duration": FIRE - 1},
                             {"frame": FIRE, "duration": 6, "items": [use("flashL32", x=48, y=-40)]}])],
    children=[])

# What his bullet does to the hero: blood over the whole view, and on the scope's glass.
splats = [(-10, 40, 60), (120, 250, 80), (400, 60, 70), (300, 300, 90), (520, 200, 60), (200, 120, 40), (40, 300, 70)]
S["bloodAnimHero"] = {
    "//": "Blood over the whole view when the rival's bullet hits the hero: it spreads and stays.",
    "frames": 14, "actions": {"14": "stop"},
    "layers": [layer("wash", keys=[{"frame": 1, "tween": True, "items": [shape(rect(WIDE_X0, 0, WIDE_W, H, "signal"),
                                                                                alpha=0)]},
                                   {"frame": 6, "same": True, "items": [{"alpha": 0.45}]}]),
               layer("splats", keys=[{"frame": 1, "tween": True, "ease": "out",
                                      "items": [shape(*[circle(x, y, r, "#8a1420") for x, y, r in splats],
                                                      *[circle(x + r * 0.6, y - r * 0.5, r * 0.4, "#8a1420")
                                                        for x, y, r in splats], alpha=0.2)]},
                                     {"frame": 10, "same": True, "items": [{"alpha": 0.85}]}])]}
glass = [(-20, -12, 14), (10, 8, 18), (-6, 22, 9), (22, -20, 8), (-28, 14, 7)]
S["bloodAnimHeroGlass"] = {
    "//": "Blood running on the scope's glass; it moves with the scope.",
    "frames": 16, "actions": {"16": "stop"},
    "keys": [{"frame": 1, "tween": True, "ease": "out",
              "items": [shape(*[circle(x, y, r, "#9a1622") for x, y, r in glass],
                              *[rect(x - 2, y, 4, r * 1.6, "#9a1622") for x, y, r in glass[:3]], scale=0.3, alpha=0.6)]},
             {"frame": 16, "same": True, "items": [{"scale": 1, "alpha": 0.9}]}]}

# ---- the city from high above, and the old tower far off -------------------------------------------------
back = [scene_sky("night", "#2c3868", x=WIDE_X0, w=WIDE_W), stars(32, 60, 140), moon(AT[0] + 20, 110, 30)]
back += skyline(32, 230, 40, 110, "#161d38", x0=WIDE_X0, x1=WIDE_X1, lit=0.16, wmin=20, wmax=44)
back += skyline(33, 262, 20, 60, "#10152a", x0=WIDE_X0, x1=WIDE_X1, lit=0.22, wmin=30, wmax=70)
tower = [shape(rect(AT[0] - 30, AT[1], 60, 320 - AT[1]), fill="#1b2240"),
         shape(rect(AT[0] - 36, AT[1] - 4, 72, 8), fill="#2a3358"),
         shape([rect(AT[0] - 22 + 16 * c, AT[1] + 20 + 24 * r, 8, 12) for r in range(5) for c in range(3)
                if (r + c) % 2 == 0], fill="snWindow", fillAlpha=0.5),
         shape(rect(AT[0] - 36, AT[1] - 14, 6, 12), rect(AT[0] + 30, AT[1] - 14, 6, 12), fill="#2a3358")]
near = [shape(rect(WIDE_X0, 276, WIDE_W, 44), fill="#0a0e1c"),                       # the hero's own roof ledge
        shape(rect(WIDE_X0, 276, WIDE_W, 3), fill="haze", fillAlpha=0.5),
        text("1510 m", AT[0] - 40, AT[1] + 10, 80, 9, "mist", bold=True)]
dev = [use("shootButton", n, x=60 + 46 * i, y=300, visible=False) for i, n in enumerate(["shootBut1", "shootBut2"])]
HEAD = (AT[0], AT[1] - 46)
S["Level32"] = {
    "//": "Chapter mission 3: the long-range duel with the marksman on the old tower.", "class": "Level32",
    "requires": {"children": ["aimL1", "aimL1.aimAnim", "killBut", "reloadBut", "ammIc", "animManL32", "headArea1",
                              "bloodL32MC", "windIc", "aimInfoAnimL32", "aimInfoAnimL32.aimInfo", "shootBut1",
                              "shootBut2"]},
    "layers": [layer("back", back), layer("tower", tower),
               layer("man", [use("animManL32Art", "animManL32", x=AT[0], y=AT[1], scaleX=-1, stopped=True)]),
               layer("areas", [use("sniperHeadArea", "headArea1", x=HEAD[0], y=HEAD[1])]),
               layer("fx", [blood("bloodL32MC", HEAD[0], HEAD[1])]),
               layer("near", near),
               layer("dev", dev),
               layer("aim", [scope("aimL1")]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL32", x=HEAD[0], y=HEAD[1],
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls(wind=-60))]}
write("levels/level32.json", {"//": "Chapter mission 3: the long-range duel.", "symbols": S})
