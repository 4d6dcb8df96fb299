import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

FADE = 12

def cut(total, scenes, extra=None, fps_note=None):
    """A cutscene clip: scenes that fade in, pan slowly, and fade out; a caption band per scene, or several."""
    scene_keys, cap_keys = [], []
    for sc in scenes:
        s, e = sc["s"], sc["e"]
        dx, dy, z = sc.get("dx", -20), sc.get("dy", 0), sc.get("zoom", 1.0)
        base = {"use": sc["sym"], "x": 0, "y": 0, "alpha": 0}
        if sc.get("name"): base["name"] = sc["name"]
        if sc.get("stopped"): base["stopped"] = True
        scene_keys += [{"frame": s, "tween": True, "items": [base]},
                       {"frame": s + FADE, "tween": True, "same": True, "items": [{"alpha": 1}]},
                       {"frame": e - FADE, "tween": True, "same": True,
                        "items": [{"alpha": 1, "x": dx, "y": dy, "scale": z}]},
                       {"frame": e, "duration": 1, "same": True, "items": [{"alpha": 0}]}]
        # One caption over the scene, or a run of them at their own frames ("caps": (first, last, text)).
        caps = sc.get("caps") or ([(s + FADE, e - FADE, sc["cap"])] if sc.get("cap") else [])
        for cs, ce, line in caps:
            band = band_caption(line, sc.get("capSize", 15))
            cap_keys += [{"frame": cs, "tween": True, "items": [dict(i, alpha=0) for i in band]},
                         {"frame": cs + 10, "same": True, "items": [{"alpha": 1}, {"alpha": 1}]},
                         {"frame": ce - 10, "tween": True, "same": True, "items": [{}, {}]},
                         {"frame": ce, "duration": 1, "same": True, "items": [{"alpha": 0}, {"alpha": 0}]}]
    layers = [{"name": "black", "items": [shape([wide(0, H, "ink")])]},
              {"name": "scene", "keys": scene_keys}]
    if extra: layers += extra
    layers.append({"name": "caption", "keys": cap_keys})
    return {"frames": total, "layers": layers}

def spread(total, n, first=1):
    """n scenes over the clip, the last ending on its final frame."""
    step = (total - first + 1) // n
    out = []
    for i in range(n):
        s = first + i * step
        e = total if i == n - 1 else s + step - 1
        out.append((s, e))
    return out

def scenes(total, parts):
    spans = spread(total, len(parts))
    out = []
    for (s, e), p in zip(spans, parts):
        d = dict(p); d["s"], d["e"] = s, e; out.append(d)
    return out

S = {}

# ---- what moves in the pictures ---------------------------------------------------------------
# Every shot has something alive in it; these loops run by themselves under the slow pan.
CLOUD = shape([ellipse(0, 0, 46, 9), ellipse(28, -6, 30, 9), ellipse(-30, 3, 26, 7)], fill="slate", fillAlpha=0.55)
S["CloudDrift"] = drift(dict(CLOUD, x=-60, y=70), 620, 720)
S["CloudDriftHigh"] = drift(dict(CLOUD, x=540, y=34, scale=0.7), -620, 900)
S["BeaconBlink"] = blink(shape([circle(0, 0, 5, glow("signal", 0.6)), circle(0, 0, 1.8, "signal")]), 36, 5)
S["StarTwinkle"] = pulse(shape([circle(0, 0, 1.4, "paper"), circle(0, 0, 3.5, glow("paper", 0.35))]), 0.15, 1, 40)
S["FarCar"] = drift(shape([rect(0, 0, 8, 2, "amber"), rect(10, 0, 8, 2, "amber")], x=-70, y=0), 620, 260)
S["LampFlicker"] = pulse(shape([circle(0, 0, 60, glow("amber", 0.3))]), 0.6, 1, 30)
S["PhoneRing"] = blink(shape([path("M 0 10 q 10 -10 0 -20 M 10 16 q 18 -18 0 -36")], stroke=stroke("amber", 2)), 16, 8)
S["Breathe"] = bob(use("figGirl"), 1.2, 48)
S["SealPulse"] = pulse(shape([circle(0, 0, 10, "signal"), circle(0, 0, 16, glow("signal", 0.4))]), 0.5, 1, 36)
S["Glint"] = drift(shape([poly([(0, -30), (6, -30), (-4, 30), (-10, 30)], "paper", fillAlpha=0.25)]), 140, 96)
S["SunRise"] = {"frames": 300, "actions": {"300": "stop"}, "keys": [
    {"frame": 1, "tween": True, "ease": "out", "items": [shape([circle(0, 0, 60, "paper", fillAlpha=0.85)], x=240, y=280)]},
    {"frame": 300, "same": True, "items": [{"y": 220}]}]}
S["SpinSlow"] = {"frames": 240, "keys": [
    {"frame": 1, "tween": True, "items": [use("stdFigure", y=34, rotation=170, scale=1.05, color=tint("steel"))]},
    {"frame": 240, "same": True, "items": [{"rotation": 190}]}]}
S["Shiver"] = sway(use("figSitting", scale=1.1, color=tint("haze")), 2, 10)
S["WaterShimmer"] = pulse(shape([rect(x, 214 + (x * 7) % 30, 22, 1.5, "mist") for x in range(-70, 560, 46)]), 0.1, 0.6, 44)
S["PennantWave"] = sway(shape([poly([(0, 0), (18, 5), (0, 10)], "signal")]), 10, 24)


def alive(*extra):
    """The loops a night-city picture has: clouds, a beacon on a tower, stars, a car far away."""
    return [use("CloudDrift"), use("CloudDriftHigh"), use("BeaconBlink", x=96, y=112),
            use("StarTwinkle", x=60, y=40), use("StarTwinkle", x=300, y=24, startFrame=20),
            use("StarTwinkle", x=452, y=58, startFrame=10), *extra]


# ---- the people: the standard figure of the missions, so the same man looks the same everywhere --------
def hero(x, y, s=1.0, **kw):
    return use("stdFigure", x=x, y=y, scale=round(s * 0.87, 3), **kw)


def daughter(x, y, s=1.0, **kw):
    return use("figGirl", x=x, y=y, scale=round(s * 0.85, 3), **kw)


def sniper(x, y, s=1.0, **kw):
    return use("figKneelRifle", x=x, y=y, scale=s, **kw)


# ---- scene pictures ---------------------------------------------------------------------------
def city_night(seed, moonx=380):
    return [sky(), stars(seed, 50), moon(moonx, 60, 20), *alive(), *skyline(seed, 230, 60, 150, "slate", lit=0.15),
            use("FarCar", y=262),
            *skyline(seed + 1, 280, 30, 90, "navy", lit=0.22, wmin=30, wmax=70), shape([backdrop(276, 60, "ink")])]

S["SceneCity"] = {"items": city_night(1)}
S["SceneRooftop"] = {"items": [sky("night", "steel"), moon(110, 80, 34), *alive(), *skyline(2, 250, 40, 120, "slate", lit=0.1),
                               shape([backdrop(236, 100, "ink"), rect(250, 214, 8, 24, "ink"), rect(330, 200, 40, 38, "ink")]),
                               sniper(190, 236, 1.6)]}
def room(extra, lamp=True):
    it = [shape([backdrop(0, H, grad("navy", "night"))]),
          shape([rect(60, 50, 150, 120, "night", stroke={"color": "steel", "width": 4}), rect(133, 50, 4, 120, "steel"),
                 rect(60, 108, 150, 4, "steel")]),
          *[dict(i) for i in skyline(7, 170, 10, 60, "slate", lit=0.3, x0=64, x1=206, wmin=10, wmax=24, deep=0)],
          use("BeaconBlink", x=180, y=88),
          shape([backdrop(240, 90, "slate"), backdrop(238, 3, "steel")])]
    if lamp:
        it.append(shape([poly([[366, 60], [394, 60], [402, 78], [358, 78]], "amber"), rect(378, 0, 3, 60, "haze")]))
        it.append(use("LampFlicker", x=380, y=70))
    return it + extra
S["SceneHome"] = {"items": room([shape([rect(250, 196, 140, 8, "ember"), rect(260, 204, 6, 40, "ember"), rect(374, 204, 6, 40, "ember")]),
                                 use("Breathe", x=300, y=240, scale=1.7), shape([rect(322, 186, 30, 10, "paper"), rect(326, 188, 6, 6, "signal")])])}
S["SceneScopeWalker"] = {"frames": 160, "keys": [
    {"frame": 1, "tween": True, "items": [use("figWalk", x=180, y=200, scale=0.8, color=tint("steel"))]},
    {"frame": 160, "same": True, "items": [{"x": 310}]}]}
S["SceneScope"] = {"items": [*city_night(9, 100), use("SceneScopeWalker"),
                             shape([backdrop(-40, 80, "ink"), backdrop(280, 80, "ink"),
                                    rect(SCENE_X0, 0, 200, 320, "ink"), rect(360, 0, 200, 320, "ink")]),
                             shape([circle(240, 160, 120, stroke={"color": "neon", "width": 3}),
                                    rect(120, 159, 100, 2, "neon"), rect(260, 159, 100, 2, "neon"),
                                    rect(239, 40, 2, 100, "neon"), rect(239, 180, 2, 100, "neon"),
                                    circle(240, 160, 3, "signal")])]}
S["SceneTitle"] = {"items": [sky("ink", "night"), stars(4, 70, 320),
                             use("StarTwinkle", x=90, y=60), use("StarTwinkle", x=400, y=250, startFrame=16),
                             use("StarTwinkle", x=330, y=40, startFrame=30),
                             text("MARKSMAN", 40, 120, 400, 48, "amber", bold=True),
                             text("one more job. always one more job.", 40, 180, 400, 14, "mist", italic=True)]}
S["ScenePhone"] = {"items": room([shape([rect(180, 200, 160, 10, "ink"), rect(190, 210, 8, 30, "ink"), rect(322, 210, 8, 30, "ink")]),
                                  shape([rrect(236, 184, 42, 16, 5, "signal"), rect(246, 180, 22, 6, "signal")]),
                                  use("PhoneRing", x=286, y=160),
                                  hero(120, 240, 1.4)], lamp=False)}
S["SceneMoney"] = {"items": [shape([backdrop(0, H, grad("slate", "navy"))]),
                             shape([backdrop(200, 130, "ink", fillAlpha=0.6)]),
                             shape([rrect(130, 120, 220, 110, 10, "ink", stroke={"color": "amber", "width": 2}), rect(220, 108, 40, 14, "ink")]),
                             shape([rect(150 + i * 26, 140 + (i % 2) * 6, 22, 70, "lime", stroke={"color": "ink", "width": 1})
                                    for i in range(7)]),
                             use("Glint", x=140, y=176),
                             text("$", 150, 60, 180, 40, "lime", bold=True)]}
# the street behind the city: cars drive when the clip plays
S["StreetTraffic"] = {"frames": 120,
                      "layers": [{"name": "car1", "keys": [
                          {"tween": True, "items": [shape([rrect(0, 0, 60, 18, 6, "signal"), circle(14, 18, 6, "ink"), circle(46, 18, 6, "ink"),
                                                           rect(56, 4, 8, 4, "amber")], x=-80, y=250)]},
                          {"frame": 120, "same": True, "items": [{"x": 540}]}]},
                                 {"name": "car2", "keys": [
                          {"tween": True, "items": [shape([rrect(0, 0, 70, 20, 6, "steel"), circle(16, 20, 6, "ink"), circle(54, 20, 6, "ink"),
                                                           rect(-6, 6, 8, 4, "amber")], x=540, y=266)]},
                          {"frame": 120, "same": True, "items": [{"x": -100}]}]}]}
S["SceneStreet"] = {"items": [*city_night(5), shape([backdrop(262, 4, "amber", fillAlpha=0.4)]),
                              use("StreetTraffic", name="backScene3", stopped=True)]}
S["SceneHug"] = {"items": room([hero(250, 244, 2.0), use("Breathe", x=282, y=244, scale=1.36)])}
S["SceneRange"] = {"items": [shape([backdrop(0, H, grad("haze", "steel"))]), shape([backdrop(220, 110, "#2b3320")]),
                             use("CloudDrift"),
                             *[shape([circle(x, 200, 20, "paper"), circle(x, 200, 13, "signal"), circle(x, 200, 6, "paper"),
                                      rect(x - 2, 220, 4, 30, "ink")]) for x in (240, 320, 400)],
                             shape([rect(452, 150, 2, 100, "ink")]), use("PennantWave", x=454, y=150),
                             sniper(100, 250, 1.5)]}
S["WalkerMan"] = {"frames": 16, "items": [use("figWalk", color=tint("steel"))]}
# cutscene 2: the courier on the bridge, in the red coat of mission 6, his case in his hand. His stride is
# his clip's own timeline, so that the code's stop (frames 1 and 351) holds him and its play (387) walks
# him across; the three others of the four are already on their way.
COURIER = "#7a2e2e"
ARM2 = lambda a: (round(8 - 24 * math.sin(math.radians(a)), 1), round(-54 + 24 * math.cos(math.radians(a)), 1))
CASE = [rrect(-6, 0, 12, 9, 2, "ink"), rect(-2, -2, 4, 2, "ink")]
S["CourierWalker"] = {"//": "The courier's stride, a step every 16 frames, his case swinging in his hand.", "frames": 16,
                      "layers": [layer("man", keys=[
                          {"frame": f, "tween": f < 16, "same": f > 1,
                           "items": person(COURIER, arm1=a1, arm2=a2, leg1=l1, leg2=l2) if f == 1 else
                           moves(leg1=l1, leg2=l2, arm1=a1, arm2=a2)} for f, l1, l2, a1, a2 in WALK]),
                          layer("case", keys=[{"frame": f, "tween": f < 16, "items": [shape(*CASE, x=ARM2(a2)[0], y=ARM2(a2)[1])]}
                                              for f, _, _, _, a2 in WALK])]}
BRIDGE_Y = 230
bridge = [shape([backdrop(BRIDGE_Y, 14, "steel"), *[rect(x, 170, 4, 60, "steel") for x in range(-80, 560, 40)],
                 backdrop(168, 4, "steel")])]
S["BridgeThree"] = {"items": [use("WalkerMan", x=x, y=BRIDGE_Y, scale=0.9) for x in (-40, -110, -170)]}
S["BridgeWalkers"] = drift(use("BridgeThree"), 600, 1400)
S["Intro2Content"] = {"frames": 760,
                      "layers": [{"name": "city", "items": city_night(13, 420) + bridge},
                                 {"name": "others", "items": [use("BridgeWalkers")]},
                                 {"name": "walker", "keys": [
                                     {"frame": 1, "duration": 386, "items": [use("CourierWalker", name="manMC", x=60, y=BRIDGE_Y)]},
                                     {"frame": 387, "tween": True, "items": [use("CourierWalker", name="manMC", x=60, y=BRIDGE_Y)]},
                                     {"frame": 760, "items": [use("CourierWalker", name="manMC", x=470, y=BRIDGE_Y)]}]}]}
# The bridge as the rooftop sees it: hidden behind a wall, whole in the canal below, upside down.
WATER = 140
S["SceneCanalBridge"] = {"items": [shape([backdrop(120, 14, "steel"), *[rect(x, 80, 4, 40, "steel") for x in range(-80, 560, 40)],
                                          backdrop(78, 4, "steel")]),
                                   *[use("stdFigure", x=x, y=120, scale=0.7, color=tint(c))
                                     for x, c in ((150, "#4a5a7a"), (220, COURIER), (290, "#3e6b4a"), (360, "#6a6a6a"))],
                                   shape(*CASE, x=226, y=96, scale=0.7)]}
S["SceneCanal"] = {"items": [sky("night", "navy"), stars(21, 40, 90), moon(90, 50, 16),
                             shape([backdrop(WATER, H - WATER, "#0d2a3a")]),
                             use("SceneCanalBridge", y=290, scaleY=-1, alpha=0.6),
                             use("WaterShimmer", y=-50), use("WaterShimmer", y=-20, startFrame=20),
                             shape([backdrop(34, WATER - 34, "#2a2630"), backdrop(WATER - 8, 8, "#1a1a22"),
                                    backdrop(30, 6, "#3a3440")]),
                             *[use("BrickCourse", x=(y // 12 % 2) * 14, y=y) for y in range(34, WATER - 20, 12)]]}
S["BrickCourse"] = {"//": "One course of the wall's bricks: its joints and the mortar line under it.",
                    "items": [shape([rect(SCENE_X0, 10.5, SCENE_W, 1.5)]
                                    + [rect(x, 0, 1.5, 12) for x in range(SCENE_X0 - 28, SCENE_X0 + SCENE_W, 28)], fill="#1a1820")]}
S["SceneMirrorAim"] = {"items": [shape([backdrop(0, H, "#0d2a3a")]),
                                 # Through the scope: the courier's reflection under the cross.
                                 use("SceneCanalBridge", x=-112, y=304, scaleX=1.6, scaleY=-1.6, alpha=0.75),
                                 use("WaterShimmer", y=-60),
                                 shape([rect(SCENE_X0, 0, 200, 320, "ink"), rect(360, 0, 200, 320, "ink")]),
                                 shape([circle(240, 160, 120, stroke={"color": "neon", "width": 3}),
                                        rect(120, 159, 100, 2, "neon"), rect(260, 159, 100, 2, "neon"),
                                        rect(239, 40, 2, 100, "neon"), rect(239, 180, 2, 100, "neon"),
                                        circle(240, 160, 3, "signal")])]}
S["SceneUpsideDown"] = {"items": [*city_night(14), shape([backdrop(0, H, "neon", fillAlpha=0.08)]),
                                  use("SpinSlow", x=240, y=120), shape([rect(180, 120, 120, 4, "haze")])]}
# cutscene 3: a rope swings in the warehouse
S["RopeSwing"] = {"frames": 48,
                  "layers": [{"name": "rope", "keys": [
                      {"tween": True, "ease": "inOut", "items": [shape([rect(-1.5, 0, 3, 130, "ember"), circle(0, 134, 8, "ember")], rotation=-14)]},
                      {"frame": 24, "tween": True, "ease": "inOut", "same": True, "items": [{"rotation": 14}]},
                      {"frame": 48, "same": True, "items": [{"rotation": -13}]}]}]}
S["SceneWarehouse"] = {"items": [shape([backdrop(0, H, grad("night", "slate"))]),
                                 shape([backdrop(0, 30, "ink"), *[rect(x, 0, 10, 320, "ink") for x in range(-70, 560, 110)]]),
                                 shape([backdrop(250, 80, "ink")]),
                                 use("RopeSwing", name="ropeScene5MC", x=240, y=30),
                                 use("LampFlicker", x=240, y=40)]}
S["SceneChair"] = {"items": [shape([backdrop(0, H, grad("night", "navy"))]),
                             shape([rect(200, 200, 70, 8, "ink"), rect(204, 208, 6, 40, "ink"), rect(260, 208, 6, 40, "ink"), rect(262, 140, 6, 64, "ink")]),
                             use("Shiver", x=232, y=200), shape([rect(214, 170, 40, 3, "ember"), rect(214, 186, 40, 3, "ember")]),
                             use("LampFlicker", x=234, y=60),
                             hero(380, 250, 1.5)]}
# cutscenes 4 and 5: a man who waits, then walks
S["ManWalk"] = {"frames": 200,
                "layers": [{"name": "man", "keys": [{"tween": True, "items": [use("WalkerMan", x=60, y=250)]},
                                                     {"frame": 200, "same": True, "items": [{"x": 420}]}]}]}
S["SceneOffice"] = {"items": [shape([backdrop(0, H, grad("slate", "navy"))]),
                              shape([rect(40, 40, 400, 150, "night", stroke={"color": "steel", "width": 4})]),
                              *skyline(30, 190, 20, 110, "slate", lit=0.25, x0=44, x1=436, deep=0),
                              use("BeaconBlink", x=300, y=100),
                              shape([backdrop(250, 80, "ink")]), use("ManWalk", name="man")]}
S["SceneEnvelope"] = {"items": [shape([backdrop(0, H, grad("navy", "ink"))]),
                                shape([rect(150, 110, 180, 110, "paper"), poly([[150, 110], [240, 176], [330, 110]], "mist")]),
                                use("SealPulse", x=240, y=176),
                                text("NEXT NAME", 150, 228, 180, 13, "amber", bold=True)]}
S["KillerRun"] = {"frames": 160,
                  "layers": [{"name": "k", "keys": [{"tween": True, "items": [sniper(380, 240, 1.3, color=tint("#8a1c1c", 0.6))]},
                                                     {"frame": 160, "same": True, "items": [{"x": 300}]}]}]}
S["SceneRival"] = {"items": [*city_night(40, 80), use("KillerRun", name="killer"),
                             use("BeaconBlink", x=380, y=200)]}
S["SceneDawn"] = {"items": [shape([backdrop(0, H, grad("ember", "amber"))]),
                            use("SunRise"), use("CloudDrift"),
                            *skyline(60, 270, 30, 110, "navy", windows=False),
                            shape([backdrop(268, 60, "ink")]),
                            hero(200, 270, 1.3, color=tint("ink", 0.4)), daughter(232, 270, 1.0, color=tint("ink", 0.4))]}
# The flat after the last job: the blood of the hub's closing scene, her bed empty, the lamp knocked over.
# On the floor, above the caption band.
BLOOD = [ellipse(220, 248, 60, 7, "signal"), ellipse(290, 252, 26, 4, "signal"), circle(168, 246, 4, "signal"),
         circle(326, 246, 3, "signal")]
S["SceneDoorOpen"] = {"items": [shape([backdrop(0, H, grad("night", "ink"))]),
                                shape([rect(180, 30, 120, 222, "#3a2a20"), rect(186, 36, 108, 216, "amber", fillAlpha=0.18)]),
                                shape([poly([(186, 36), (236, 52), (236, 244), (186, 252)], "#5a3a28")]),
                                use("LampFlicker", x=240, y=130),
                                shape([backdrop(252, 68, "#1e1a18")]),
                                shape([ellipse(262, 254, 34, 4, "signal"), circle(300, 256, 2.5, "signal"),
                                       circle(318, 255, 2, "signal")]),
                                hero(120, 256, 1.5, color=tint("ink", 0.5))]}
# Her bed, empty, its blanket on the floor; the lamp knocked over beside it.
bed = [rect(250, 196, 140, 8, "ember"), rect(260, 204, 6, 40, "ember"), rect(374, 204, 6, 40, "ember"),
       rect(252, 188, 136, 8, "mist"), rrect(256, 180, 30, 9, 3, "paper"),
       poly([(380, 196), (404, 204), (420, 240), (384, 244), (372, 214)], "lime")]
lamp = [poly([(424, 232), (446, 222), (452, 236), (432, 246)], "amber"), rect(392, 242, 40, 3, "haze")]
S["SceneHomeBlood"] = {"items": room([shape(bed), shape(BLOOD), shape(lamp)], lamp=False)}
S["HeroOnPhone"] = {"items": person("snCloth", arm2=-150) + [shape(rrect(-1.5, -4, 3, 8, 1, "ink"), x=5, y=-64)]}
S["SceneNoAnswer"] = {"items": room([shape(BLOOD), use("HeroOnPhone", x=200, y=244, scale=round(1.6 * 0.87, 3)),
                                     use("PhoneRing", x=226, y=124)], lamp=False)}
S["SceneAlone"] = {"items": [shape([backdrop(0, H, grad("night", "ember"))]),
                             use("SunRise"), use("CloudDrift"),
                             *skyline(60, 270, 30, 110, "navy", windows=False),
                             shape([backdrop(268, 60, "ink")]),
                             hero(230, 270, 1.3, color=tint("ink", 0.4))]}
S["SceneTheEnd"] = {"items": [sky("ink", "night"), use("StarTwinkle", x=120, y=80), use("StarTwinkle", x=360, y=220, startFrame=20),
                              text("THE END", 40, 130, 400, 40, "paper", bold=True)]}
S["SceneBadge"] = {"items": [shape([backdrop(0, H, grad("navy", "ink"))]),
                             shape([backdrop(220, 110, "#2a1c12")]),
                             shape([poly([[240, 120], [270, 134], [272, 170], [240, 196], [208, 170], [210, 134]], "amber",
                                         stroke={"color": "paper", "width": 2}), circle(240, 158, 12, "navy")]),
                             use("Glint", x=200, y=158),
                             text("POLICE", 200, 176, 80, 9, "ink", bold=True)]}
S["SceneDocks"] = {"items": [sky("night", "navy"), moon(400, 50, 18), use("CloudDrift"),
                             shape([backdrop(200, 60, "#0d2a3a")]), use("WaterShimmer"),
                             shape([rect(30, 120, 14, 100, "steel"), poly([[30, 120], [180, 120], [180, 128], [30, 128]], "steel"),
                                    rect(170, 128, 2, 40, "haze")]),
                             use("BeaconBlink", x=180, y=120),
                             shape([rect(240, 150, 80, 50, "signal"), rect(322, 150, 80, 50, "steel"), rect(280, 100, 80, 50, "lime", fillAlpha=0.7)]),
                             shape([backdrop(258, 70, "ink")])]}
S["SceneCase"] = {"items": [shape([backdrop(0, H, grad("slate", "navy"))]),
                            shape([rect(80, 60, 320, 190, "#2a1c12", stroke={"color": "ember", "width": 2})]),
                            shape([rect(110 + i * 70, 90 + (i % 2) * 20, 52, 64, "paper") for i in range(4)]),
                            shape([path("M 136 122 L 206 142 L 276 122 L 346 142")], stroke={"color": "signal", "width": 2}),
                            use("LampFlicker", x=240, y=30),
                            text("CLOSED", 170, 200, 140, 22, "signal", bold=True)]}

# ---- the cutscenes ---------------------------------------------------------------------------
S["Intro0MC"] = cut(934, scenes(934, [
    {"sym": "SceneCity", "cap": "The city never sleeps. Neither does he.", "dx": -30},
    {"sym": "SceneRooftop", "cap": "A hired marksman: quiet, patient, paid in cash.", "dx": -20},
    {"sym": "SceneHome", "cap": "At home his daughter waits up for him.", "dx": 20},
    {"sym": "SceneScope", "cap": "He never asks who. Only where and when.", "dx": 0, "zoom": 1.06},
    {"sym": "SceneTitle", "dx": 0}]))
# the street scene's traffic is started by the clip's script at 494, so the scene is on the stage by then
S["Intro1MC"] = cut(1818, [
    {"s": 1, "e": 360, "sym": "ScenePhone", "cap": "A call in the night. A new employer.", "dx": -20},
    {"s": 361, "e": 480, "sym": "SceneMoney", "cap": "Twenty contracts. Enough to leave this city for good.", "dx": 0, "zoom": 1.05},
    {"s": 481, "e": 1000, "sym": "SceneStreet", "cap": "Old hands get rusty. First, the range.", "dx": -20},
    {"s": 1001, "e": 1400, "sym": "SceneHug", "cap": "\u201cCome home soon, Dad.\u201d", "dx": 10},
    {"s": 1401, "e": 1818, "sym": "SceneRange", "cap": "Training begins.", "dx": -20}])
# cutscene 2 runs at 12 frames a second, so its 1938 frames are 161 s: a caption every 16 s or so, as the
# others have. The content clip with the courier is there from the first frame, for the code's scripts.
S["Intro2MC"] = cut(1938, [
    {"s": 1, "e": 760, "sym": "Intro2Content", "name": "allContent", "dx": -30,
     "caps": [(13, 190, "Every night, four men cross the old bridge over the canal."),
              (191, 386, "They wait for the church clock. Then they walk."),
              (387, 580, "One of them carries a case. He is the next name."),
              (581, 748, "The dossier says: the red coat, the case in his hand.")]},
    {"s": 761, "e": 1140, "sym": "SceneCanal", "dx": -16,
     "caps": [(773, 950, "From the only roof in reach, a wall hides the bridge."),
              (951, 1128, "But the canal below shows it all, upside down.")]},
    {"s": 1141, "e": 1560, "sym": "SceneMirrorAim", "dx": 0, "zoom": 1.05,
     "caps": [(1153, 1350, "Aim at the water: shoot the reflection."),
              (1351, 1548, "In the mirror a shot rises: aim a little below his head.")]},
    {"s": 1561, "e": 1938, "sym": "SceneUpsideDown", "dx": 0, "zoom": 1.05,
     "caps": [(1573, 1750, "Tonight, the world turns over."),
              (1751, 1926, "One clean shot. Then home, before she wakes.")]}])
S["Intro3MC"] = cut(1256, [
    {"s": 1, "e": 600, "sym": "SceneChair", "cap": "The mechanic fixed the wrong brakes. Tonight he answers for it.", "dx": -20},
    {"s": 601, "e": 1256, "sym": "SceneWarehouse", "cap": "A rope, a car, and the whole city to drag him through.", "dx": 0, "zoom": 1.05}])
S["Intro4MC"] = cut(1069, [
    {"s": 1, "e": 700, "sym": "SceneOffice", "cap": "The employer wants more. The jobs get dirtier.", "dx": -10},
    {"s": 701, "e": 1069, "sym": "SceneEnvelope", "cap": "Every envelope holds a heavier name.", "dx": 0, "zoom": 1.05}])
S["Intro5MC"] = cut(1145, [
    {"s": 1, "e": 700, "sym": "SceneRival", "cap": "Another rifle in town. Someone hunts the hunter.", "dx": -20},
    {"s": 701, "e": 1145, "sym": "SceneHome", "cap": "He checks the locks twice tonight.", "dx": 20}])
# The end: the last job done, he comes home to the blood the hub then shows, and the hub's closing line.
S["Intro6MC"] = cut(1626, [
    {"s": 1, "e": 270, "sym": "SceneRooftop", "cap": "The rider is down: the man who hired him, then hunted him.", "dx": -20},
    {"s": 271, "e": 520, "sym": "SceneCity", "cap": "He drove home through the empty city.", "dx": -30},
    {"s": 521, "e": 800, "sym": "SceneDoorOpen", "cap": "The door stood open. Nobody came to meet him.", "dx": -10,
     "zoom": 1.04},
    {"s": 801, "e": 1080, "sym": "SceneHomeBlood", "cap": "Her bed was empty. There was blood on the floor.", "dx": 20},
    {"s": 1081, "e": 1350, "sym": "SceneNoAnswer", "cap": "He called her number, again and again. Nobody answered.", "dx": -10},
    {"s": 1351, "e": 1626, "sym": "SceneAlone", "cap": "It's over. There's nobody left to call.", "dx": 0}])
S["Intro7MC"] = cut(325, [
    {"s": 1, "e": 325, "sym": "SceneBadge", "cap": "A badge on the table. An offer he cannot refuse.", "dx": 0, "zoom": 1.06}])
# the docks: the content is a clip of its own, whose car the cutscene's script sets off (frame 3 on)
S["Intro8MC"] = cut(1166, [
    {"s": 1, "e": 600, "sym": "DocksAnimContent", "name": "allContent", "stopped": True,
     "cap": "The trail leads to the docks.", "dx": -20},
    {"s": 601, "e": 1166, "sym": "SceneCity", "cap": "Halfway there. The city is watching.", "dx": -20}])
S["DocksAnimContent"] = {"frames": 90, "actions": {"2": "stop", "90": "stop"},
                         "layers": [{"name": "bg", "items": [use("SceneDocks")]},
                                    {"name": "car", "keys": [
                                        {"frame": 1, "duration": 2, "items": [shape([rrect(0, 0, 80, 22, 6, "steel"), circle(18, 22, 7, "ink"),
                                                                                  circle(62, 22, 7, "ink"), rect(76, 6, 10, 5, "amber")], x=120, y=236)]},
                                        {"frame": 3, "tween": True, "ease": "in", "same": True, "items": [{}]},
                                        {"frame": 90, "same": True, "items": [{"x": 560}]}]}]}

S["Intro9MC"] = cut(1098, [
    {"s": 1, "e": 600, "sym": "SceneCase", "cap": "Case closed. The badge goes back in the drawer.", "dx": 0, "zoom": 1.05},
    {"s": 601, "e": 1098, "sym": "SceneHome", "cap": "For now, he is just a father again.", "dx": 20}])
credits = ["MARKSMAN", "", "A story of a hired gun", "", "DESIGN AND STORY", "the studio team", "", "CODE", "the studio team",
           "", "ART", "the studio team", "", "MUSIC AND SOUND", "the studio team", "", "THANK YOU FOR PLAYING"]
S["CreditsRoll"] = {"items": [text(t, 40, i * 34, 400, 22 if t.isupper() and t else 15,
                                   "amber" if t.isupper() else "paper", bold=t.isupper()) for i, t in enumerate(credits) if t]}
S["Intro99MC"] = {"frames": 650,
                  "layers": [{"name": "bg", "items": [sky("ink", "night"), stars(99, 80, 320)]},
                             {"name": "roll", "keys": [
                                 {"tween": True, "items": [use("CreditsRoll", y=340)]},
                                 {"frame": 650, "same": True, "items": [{"y": -560}]}]}]}

cut_names = ["Intro%dMC" % i for i in list(range(10)) + [99]]
shared = {k: v for k, v in S.items() if k not in cut_names}
write("intro_scenes.json", {"//": "Cutscene pictures shared by the cutscenes.", "symbols": shared})
for n in cut_names:
    write(n.replace("MC", "").lower() + ".json", {"//": "Cutscene %s." % n, "symbols": {n: S[n]}})
