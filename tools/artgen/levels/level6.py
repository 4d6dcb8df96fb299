import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The target wears orange overalls and a red cap (as his dossier shows him); the man who must live, white.
TARGET, BYSTANDER = "#ff8a1e", "#eef1f6"
STRONG = 0.85  # overalls read as their colour, not as the sweater under the tint
PAINT, WOOD = "#6fa0c8", "#8a5a2b"
S = {}
S["brushArm6"] = {"//": "An arm holding the wide brush.",
                  "items": [use("figArm"), shape(rect(-1, 23, 2, 9), fill=WOOD), shape(rrect(-4, 31, 8, 6, 1.5), fill=PAINT)]}
S["rollerArm6"] = {"//": "An arm holding the paint roller on its pole.",
                   "items": [use("figArm"), shape(rect(-0.8, 22, 1.6, 16), fill="haze"),
                             shape(rrect(-8, 37, 16, 6, 3), fill=PAINT)]}
S["brushBody"] = {"//": "The brush that falls when its painter is shot or runs.", "base": "PhysicsBody",
                  "items": [shape(rect(-1, -6, 2, 9), fill=WOOD), shape(rrect(-4, 2, 8, 6, 1.5), fill=PAINT),
                            use("boxDyn", x=0, y=0, scaleX=0.4, scaleY=0.7, visible=False)]}


def painting(doc, frames, cloth, tool_arm, up, down, cap=False):
    """A painter working his tool up and down the wall with his right arm."""
    half = frames // 2
    body = person(cloth, arm1=10, arm2=up, arm2_use=tool_arm, amount=STRONG) + ([use("figCap", x=0, y=-62)] if cap else [])
    return {"//": doc, "frames": frames,
            "layers": [layer("man", keys=[
                {"frame": 1, "tween": True, "ease": "inOut", "items": body},
                {"frame": half, "tween": True, "ease": "inOut", "same": True, "items": moves(5, arm2=down)},
                {"frame": frames, "tween": False, "ease": "inOut", "same": True, "items": moves(5, arm2=up)}])]}


S["mainAnimLev6a"] = painting("The target, in orange and a red cap, paints with his brush, stroke after stroke.", 40,
                              TARGET, "brushArm6", -150, -110, cap=True)
S["mainAnimLev6b"] = painting("The other painter, in white, rolls the wall up and down.", 48, BYSTANDER, "rollerArm6",
                              -170, -135)


def painter(doc, cloth, anim, tool, joints):
    body = [layer("rag", parts("trunk11", cloth=cloth, amount=STRONG))]
    return {"//": doc,
            "layers": body + [
                       layer("tool", [tool]), layer("toolJoints", joints),
                       layer("anim", [use(anim, "mainAnim"), use("figRun", "runAnim", stopped=True, color=tint(cloth, STRONG))]),
                       layer("area", [use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1])])]}


def weld(name, body, x, y):
    return use("Joint1", name, x=x, y=y, joint={"type": "weld", "bodyA": "", "bodyB": body})


S["miss6Main1MC_746"] = painter("The target painter with his brush; a dormant ragdoll until the shot.", TARGET,
                                "mainAnimLev6a",
                                use("brushBody", "brushB", x=22, y=-76, rotation=-150, body={"groupIndex": -1}),
                                [weld("jBrush", "brushB", 22, -76)])
S["miss6Main2MC_750"] = painter("The other painter with his roller; he must live.", BYSTANDER, "mainAnimLev6b",
                                use("rollerBrush", "rollerBrBody", x=14, y=-92, rotation=180, scale=0.6,
                                    body={"groupIndex": -1}),
                                [weld("jRoll1", "rollerBrBody", 14, -92), weld("jRoll2", "rollerBrBody", 14, -80)])

back = [scene_sky("#1f2b52", "#5a6a9a"), shape(rect(-60, 60, 600, 260), fill="snConcrete"),
        # the wall they paint: a dark patch, blue at both ends
        shape(rect(120, 80, 260, 120), fill="#3c4a70"), shape(rect(120, 80, 90, 120), fill=PAINT, fillAlpha=0.85),
        shape(rect(290, 80, 90, 120), fill=PAINT, fillAlpha=0.85)]
back += windows(-40, 90, 2, 2, w=24, h=32, dx=60, dy=60, alpha=0.6, by_column=True) + \
    windows(420, 90, 2, 2, w=24, h=32, dx=60, dy=60, alpha=0.6, by_column=True)
back += [shape(rect(-60, 248, 600, 72), fill="#2a3152")] + \
    [shape(rect(-30 + 90 * i, 262, 40, 50), fill="#1f2540") for i in range(7)]
scaffold = [shape(rect(110, 200, 300, 7), fill="#8a6a44"), shape(rect(118, 207, 5, 113), fill="haze"),
            shape(rect(397, 207, 5, 113), fill="haze"),
            shape(poly([(123, 210), (127, 210), (397, 316), (393, 316)]), fill="haze", fillAlpha=0.6),
            shape(rect(110, 150, 300, 3), fill="haze"), shape(rect(118, 150, 5, 50), fill="haze"),
            shape(rect(397, 150, 5, 50), fill="haze")]
S["Level6"] = {
    "//": "Mission 3: two painters on a scaffold; the one with the brush is the target.", "class": "Level6",
    "layers": [layer("back", back),
               layer("ground", [floor(260, 203.5, 15, 0.35, friction=0.8, hidden=True),
                                floor(120.5, 263, 0.25, 5.6, hidden=True), floor(399.5, 263, 0.25, 5.6, hidden=True),
                                floor(260, 330, 30, 1, friction=0.8, hidden=True)]),
               layer("scaffold", scaffold),
               layer("men", [use("miss6Main1MC_746", "animMan1", x=215, y=199),
                             use("miss6Main2MC_750", "animMan2", x=315, y=199)]),
               layer("rail", [shape(rect(110, 176, 300, 2.5), fill="haze")]),
               layer("fx", [blood("bloodL6MC", 215, 137)]),
               layer("aim", [scope("aimL6")]),
               layer("ui", controls())]}
write("levels/level6.json", {"//": "Mission 3: the painters.", "symbols": S})
