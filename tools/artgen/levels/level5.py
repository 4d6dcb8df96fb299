import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

JUMPER, TALKER = "#8c2f2f", "#3a4a3a"
S = {}
# Limb angles through the jump: legs, then arms (frame 1 is the standing pose).
JUMP = [(18, (20, -20, 40, -40)), (30, (30, -10, 150, -150)), (56, (-10, 30, 120, -120)), (66, (10, -10, 40, -40))]
S["mainAnimLev5"] = {
    "//": "The jumper's body: stands, crouches, leaps with his arms thrown up, lands.", "frames": 91,
    "layers": [layer("man", keys=[{"frame": 1, "tween": False, "duration": 17, "items": person(JUMPER)}]
                     + [{"frame": f, "tween": True, "same": True, "items": moves(leg1=a, leg2=b, arm1=c, arm2=d)}
                        for f, (a, b, c, d) in JUMP]
                     + [{"frame": 91, "tween": False, "same": True, "items": moves(leg1=4, leg2=-4, arm1=8, arm2=-8)}])]}
# Where the whole figure is through the jump, from the edge of his roof to the next one.
PATH = [(18, 0, 3), (24, 14, -2), (40, 70, -46), (56, 128, -30), (66, 152, 12), (80, 168, 15), (91, 172, 15)]
PINNED = [("jMouseHead", "head", HEAD), ("jMouseBodyB", "rag.bodyB", LIMB_AT["bodyB"])] + \
         [("jMouse" + n[0].upper() + n[1:], "rag." + n, LIMB_AT[n])
          for n in ("armT1", "armT2", "armB1", "footT1", "footT2", "foot1", "foot2")]


def along(frame, dx, dy, at):
    return {"x": at[0] + dx, "y": at[1] + dy}


def follow(items, last_tween=False):
    """Keys that carry `items` (each anchored at a point) along the jump's path."""
    keys = [{"frame": 1, "tween": True, "items": [it for it, _ in items]}]
    for f, dx, dy in PATH:
        k = {"frame": f, "tween": True, "same": True, "items": [along(f, dx, dy, at) for _, at in items]}
        if f == PATH[-1][0]:
            del k["tween"]
        keys.append(k)
    return keys


S["miss01_737"] = {
    "//": "The jumper: stopped until his jump; it ends on frame 91, which calls the level. His ragdoll is pinned to the jump.",
    "frames": 91, "actions": {"91": "stop"},
    "layers": [layer("rag", ragdoll("rag", JUMPER)), layer("neck", [neck()]),
               layer("pins", keys=follow([(pin(n, b, *at, visible=False), at) for n, b, at in PINNED])),
               layer("anim", keys=follow([(use("mainAnimLev5", "mainAnim"), (0, 0))])),
               layer("area", keys=follow([(use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1]), HEAD)]))]}
S["mainAnimLev5b"] = {
    "//": "The man beside him talks on his phone, shifting his weight.", "frames": 60,
    "layers": [layer("man", keys=[{"frame": 1, "tween": True, "ease": "inOut", "items": person(TALKER, arm2=-150)},
                                  {"frame": 30, "tween": True, "ease": "inOut", "same": True,
                                   "items": moves(leg1=2, leg2=-6, arm1=14, arm2=-156, head=4)},
                                  {"frame": 60, "same": True, "items": moves(leg1=4, leg2=-4, arm1=8, arm2=-150, head=0)}]),
               layer("phone", keys=[{"frame": 1, "tween": True, "ease": "inOut", "items": [shape(rect(3, -68, 3, 6), fill="ink")]},
                                    {"frame": 30, "tween": True, "same": True, "items": [{"x": 1}]},
                                    {"frame": 60, "same": True, "items": [{"x": 0}]}])]}
S["miss01Extra_738"] = {
    "//": "The man who must live; his ragdoll lies dormant. No head area: his head body is tested.",
    "layers": [layer("rag", parts("upper6", cloth=TALKER, named_joints=False)),
               layer("anim", [use("mainAnimLev5b", "mainAnim")])]}

back = [scene_sky("night", "#3a2a5a"), shape(circle(400, 50, 10), fill="paper", fillAlpha=0.8)]
back += [shape(rect(x, y, 50, 320 - y), fill="slate", fillAlpha=0.8)
         for x, y in [(-50, 200), (10, 230), (60, 170), (150, 210), (230, 150), (300, 220), (380, 180), (450, 200),
                      (500, 160)]]
roofs = []
for x, y, w in [(-60, 200, 310), (330, 215, 210)]:
    roofs += [shape(rect(x, y, w, 320 - y), fill="#4a4058"), shape(rect(x, y - 4, w, 5), fill="#6a5a78")]
roofs += windows(-30, 220, 4, 2, w=22, h=26, dx=70, dy=40, alpha=0.5, by_column=True) + \
    windows(360, 235, 3, 2, w=22, h=26, dx=70, dy=40, alpha=0.5, by_column=True)
roofs += [shape(rect(20, 176, 20, 20), fill="haze"), shape(rect(16, 172, 28, 5), fill="mist")]  # a chimney
S["Level5"] = {
    "//": "Mission 9: the jumper on the roofs.", "class": "Level5",
    "layers": [layer("back", back), layer("roofs", roofs),
               layer("ground", [floor(95, 205, 15.5, 1, friction=0.8, hidden=True),
                                floor(435, 220, 10.5, 1, friction=0.8, hidden=True),
                                floor(245, 260, 0.5, 6, hidden=True), floor(335, 268, 0.5, 5.3, hidden=True),
                                floor(290, 330, 6, 1, friction=0.8, hidden=True), floor(30, 186, 1, 1, hidden=True),
                                floor(-70, 160, 1, 16, hidden=True)]),
               layer("men", [use("miss01Extra_738", "animMan2", x=120, y=199), use("miss01_737", "animMan1", x=200, y=199)]),
               layer("fx", [blood("bloodL5MC", 200, 137)]),
               # The panel opens to the left of its dot: 30 px right of his head keeps it inside the stage.
               layer("aim", [scope("aimL5", 140, 260)]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL5", x=150, y=137,
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls(wind=10))]}
write("levels/level5.json", {"//": "Mission 9: the jumper.", "symbols": S})
