import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

CLOTH = "#6b5a3a"
S = {}
S["boxBranchTree"] = {"//": "The branch body: Level2 gives it the outline of its picture, which its cut pieces show too.",
                      "base": "PhysicsBody", "body": {"density": 1.5, "friction": 0.5},
                      "items": [use("TextureTree", "treeBranchImg")]}
S["newsL2"] = {"items": [shape(rect(-13, -9, 26, 18), fill="paper"),
                         shape(rect(-11, -7, 10, 2), rect(1, -7, 10, 2), rect(-11, -3, 10, 1), rect(-11, 0, 10, 1),
                               rect(1, -3, 10, 6), rect(-11, 3, 22, 1), fill="haze")]}
# Items: the person (six) and his paper, which he unfolds by frame 32 and turns over at 90.
reader = person(CLOTH, arm1=-40, arm2=40) + [use("newsL2", x=0, y=-38, scale=0.3, alpha=0)]
S["mainAnimLev2"] = {
    "//": "The man under the tree: unfolds his paper, reads (33-114 loops), runs off from 115.", "frames": 140,
    "actions": {"140": "stop"},
    "layers": [
        layer("man", keys=[
            {"frame": 1, "tween": True, "ease": "inOut", "items": reader},
            {"frame": 32, "tween": True, "same": True, "items": moves(7, arm1=-40, arm2=40, extra={6: {"scale": 1, "alpha": 1}})},
            {"frame": 70, "tween": True, "same": True, "ease": "inOut", "items": moves(7, head=6)},
            {"frame": 90, "tween": True, "same": True, "ease": "inOut", "items": moves(7, head=0, extra={6: {"scaleX": -1}})},
            {"frame": 114, "same": True, "items": moves(7, extra={6: {"scaleX": 1}}), "duration": 1}]),
        layer("run", keys=[{"frame": 1, "duration": 114},
                           {"frame": 115, "tween": True, "items": [use("figRun", color=tint(CLOTH))]},
                           {"frame": 140, "same": True, "items": [{"x": -140}]}])]}
# The seated man's parts, flat in his clip: a trunk in three, his arms, the coat's tail, and the head.
seated = [layer("rag", [dict(p, name="headLev2") if p.get("name") == "head" else
                        dict(p, joint=dict(p["joint"], bodyB="headLev2")) if p.get("name") == "jHead" else p
                        for p in parts("seated9", cloth=CLOTH, head=("circleHeadLev2", 0.6))])]
S["miss03_692"] = {
    "//": "The man under the tree: his drawing, his hidden resting ragdoll and head.",
    "layers": seated + [
               layer("anim", [use("mainAnimLev2", "mainAnim")]),
               layer("area", [use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1])])]}
S["branchSplinters"] = {"//": "Splinters off the shot branch: empty on frame 1.", "frames": 12, "actions": {"12": "stop"},
                        "layers": [layer("s", keys=[
                            {"frame": 1, "duration": 1},
                            {"frame": 2, "tween": True, "ease": "out",
                             "items": [shape(rect(-1, -3, 2, 5), fill="#7a5234"), shape(rect(-1, -2, 2, 4), fill="#5a3b24"),
                                       shape(rect(-1, -2, 2, 4), fill="snLeaf")]},
                            {"frame": 12, "same": True,
                             "items": [{"x": -14, "y": -10, "rotation": 200, "alpha": 0},
                                       {"x": 12, "y": -14, "rotation": -160, "alpha": 0},
                                       {"x": 3, "y": 12, "rotation": 90, "alpha": 0}]}])]}
leaf = lambda x, y: shape(ellipse(0, 0, 3, 1.6), fill="snLeaf", x=x, y=y)
S["deathDustL2"] = {"//": "Leaves shaken loose over the dead man: empty on frame 1.", "frames": 30, "actions": {"30": "stop"},
                    "layers": [layer("l", keys=[
                        {"frame": 1, "duration": 1},
                        {"frame": 2, "tween": True, "items": [leaf(-10, -70), leaf(8, -80)]},
                        {"frame": 30, "same": True,
                         "items": [{"x": -18, "y": -4, "rotation": 300}, {"x": 14, "y": -2, "rotation": -240}]}])]}
S["hintL2"] = hint_panel("Shoot the branch: it must fall on his head.", 380)
S["Level2"] = {
    "//": "Mission 2: the branch over the man.", "class": "Level2",
    "layers": [
        layer("back", [scene_sky("#2b3a6b", "#ff9a5a"), shape(circle(90, 200, 26), fill="ember", fillAlpha=0.7),
                       shape(path("M -60 230 C 40 200 120 215 200 225 C 300 238 420 205 540 222 L 540 320 L -60 320 Z"),
                             fill="#24402c"),
                       shape(rect(-60, 250, 600, 70), fill="#2f5a37"), shape(rect(-60, 250, 600, 3), fill="#3d7046")]),
        layer("ground", [floor(240, 260, 30, 1, friction=0.8, hidden=True), floor(540, 160, 1, 16, hidden=True)]),
        layer("tree", [shape(poly([(352, 250), (358, 100), (382, 100), (392, 250)]), fill="#4a3020"),
                       shape(ellipse(372, 70, 70, 50), ellipse(330, 92, 40, 26), ellipse(420, 96, 40, 30), fill="snLeaf"),
                       shape(ellipse(360, 60, 40, 24), fill="#3d7a48"),
                       use("boxDyn", "treeBase", x=372, y=175, scaleX=1.6, scaleY=7.4, visible=False,
                           body={"type": "static"})]),
        layer("man", [use("miss03_692", "animMan", x=250, y=249)]),
        layer("branch", [use("boxBranchTree", "treeBranch", x=262, y=118, rotation=180),
                         use("Joint1", x=368, y=118, visible=False, joint={"type": "weld", "bodyA": "", "bodyB": "treeBranch"})]),
        layer("fx", [blood("bloodL2MC", 250, 187), use("deathDustL2", "deathAnimMC", x=250, y=249, stopped=True),
                     use("branchSplinters", "branchParticle", stopped=True)]),
        layer("aim", [scope("aimL2")]),
        layer("ui", controls()),
        fail_hint(("hintL2", "txtL2"))]}
write("levels/level2.json", {"//": "Mission 2: the branch.", "symbols": S})
