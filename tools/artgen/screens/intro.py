import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

FADE = 12

def cut(total, scenes, extra=None, fps_note=None):
    """A cutscene clip: scenes that fade in, pan slowly, and fade out; a caption band per scene."""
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
        if sc.get("cap"):
            cs, ce = s + FADE, e - FADE
            band = band_caption(sc["cap"], sc.get("capSize", 15))
            cap_keys += [{"frame": cs, "tween": True, "items": [dict(i, alpha=0) for i in band]},
                         {"frame": cs + 10, "same": True, "items": [{"alpha": 1}, {"alpha": 1}]},
                         {"frame": ce - 10, "tween": True, "same": True, "items": [{}, {}]},
                         {"frame": ce, "duration": 1, "same": True, "items": [{"alpha": 0}, {"alpha": 0}]}]
    layers = [{"name": "black", "items": [shape([rect(0, 0, W, H, "ink")])]},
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

# ---- scene pictures ---------------------------------------------------------------------------
def city_night(seed, moonx=380):
    return [sky(), stars(seed, 50), moon(moonx, 60, 20), *skyline(seed, 230, 60, 150, "slate", lit=0.15),
            *skyline(seed + 1, 280, 30, 90, "navy", lit=0.22, wmin=30, wmax=70), shape([rect(-40, 276, 560, 60, "ink")])]

S["SceneCity"] = {"items": city_night(1)}
S["SceneRooftop"] = {"items": [sky("night", "steel"), moon(110, 80, 34), *skyline(2, 250, 40, 120, "slate", lit=0.1),
                               shape([rect(-40, 236, 600, 100, "ink"), rect(250, 214, 8, 24, "ink"), rect(330, 200, 40, 38, "ink")]),
                               marksman(200, 236, 1.6)]}
def room(extra, lamp=True):
    it = [shape([rect(-40, 0, 560, H, grad("navy", "night"))]),
          shape([rect(60, 50, 150, 120, "night", stroke={"color": "steel", "width": 4}), rect(133, 50, 4, 120, "steel"),
                 rect(60, 108, 150, 4, "steel")]),
          *[dict(i) for i in skyline(7, 170, 10, 60, "slate", lit=0.3, x0=64, x1=206, wmin=10, wmax=24, deep=0)],
          shape([rect(-40, 240, 560, 90, "slate"), rect(-40, 238, 560, 3, "steel")])]
    if lamp:
        it.append(shape([circle(380, 70, 70, {"radial": {"stops": [[0, "amber", 0.35], [1, "amber", 0]]}}),
                         poly([[366, 60], [394, 60], [402, 78], [358, 78]], "amber"), rect(378, 0, 3, 60, "haze")]))
    return it + extra
S["SceneHome"] = {"items": room([shape([rect(250, 196, 140, 8, "ember"), rect(260, 204, 6, 40, "ember"), rect(374, 204, 6, 40, "ember")]),
                                 girl(300, 240, 2.0), shape([rect(322, 186, 30, 10, "paper"), rect(326, 188, 6, 6, "signal")])])}
S["SceneScope"] = {"items": [*city_night(9, 100),
                             shape([rect(-40, -40, 560, 80, "ink"), rect(-40, 280, 560, 80, "ink"),
                                    rect(-40, 0, 160, 320, "ink"), rect(360, 0, 160, 320, "ink")]),
                             shape([circle(240, 160, 120, stroke={"color": "neon", "width": 3}),
                                    rect(120, 159, 100, 2, "neon"), rect(260, 159, 100, 2, "neon"),
                                    rect(239, 40, 2, 100, "neon"), rect(239, 180, 2, 100, "neon"),
                                    circle(240, 160, 3, "signal")]),
                             man(250, 200, 0.9, "steel")]}
S["SceneTitle"] = {"items": [sky("ink", "night"), stars(4, 70, 320),
                             text("MARKSMAN", 40, 120, 400, 48, "amber", bold=True),
                             text("one more job. always one more job.", 40, 180, 400, 14, "mist", italic=True)]}
S["ScenePhone"] = {"items": room([shape([rect(180, 200, 160, 10, "ink"), rect(190, 210, 8, 30, "ink"), rect(322, 210, 8, 30, "ink")]),
                                  shape([rrect(236, 184, 42, 16, 5, "signal"), rect(246, 180, 22, 6, "signal")]),
                                  shape([path("M 290 170 q 10 -10 0 -20 M 300 176 q 18 -18 0 -36")], stroke={"color": "amber", "width": 2}),
                                  marksman(120, 240, 1.4, rifle=False, kneel=False)], lamp=False)}
S["SceneMoney"] = {"items": [shape([rect(-40, 0, 560, H, grad("slate", "navy"))]),
                             shape([rect(-40, 200, 560, 130, "ink", fillAlpha=0.6)]),
                             shape([rrect(130, 120, 220, 110, 10, "ink", stroke={"color": "amber", "width": 2}), rect(220, 108, 40, 14, "ink")]),
                             shape([rect(150 + i * 26, 140 + (i % 2) * 6, 22, 70, "lime", stroke={"color": "ink", "width": 1})
                                    for i in range(7)]),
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
S["SceneStreet"] = {"items": [*city_night(5), shape([rect(-40, 262, 560, 4, "amber", fillAlpha=0.4)]),
                              use("StreetTraffic", name="backScene3", stopped=True)]}
S["SceneHug"] = {"items": room([man(250, 244, 2.0, "slate"), girl(282, 244, 1.6, "ember")])}
S["SceneRange"] = {"items": [shape([rect(-40, 0, 560, H, grad("haze", "steel"))]), shape([rect(-40, 220, 560, 110, "#2b3320")]),
                             *[shape([circle(x, 200, 20, "paper"), circle(x, 200, 13, "signal"), circle(x, 200, 6, "paper"),
                                      rect(x - 2, 220, 4, 30, "ink")]) for x in (240, 320, 400)],
                             marksman(100, 250, 1.5, "ink")]}
# cutscene 2: the walker on the bridge; the code stops and starts his stride
S["WalkerMan"] = {"frames": 16,
                  "layers": [{"name": "legA", "keys": [{"tween": True, "items": [shape([rect(-3, 0, 6, 22, "ink")], y=-22, rotation=-20)]},
                                                        {"frame": 9, "tween": True, "same": True, "items": [{"rotation": 20}]},
                                                        {"frame": 16, "same": True, "items": [{"rotation": -18}]}]},
                             {"name": "legB", "keys": [{"tween": True, "items": [shape([rect(-3, 0, 6, 22, "ink")], y=-22, rotation=20)]},
                                                        {"frame": 9, "tween": True, "same": True, "items": [{"rotation": -20}]},
                                                        {"frame": 16, "same": True, "items": [{"rotation": 18}]}]},
                             {"name": "body", "items": [shape([circle(0, -60, 8, "mist"), poly([[-10, -50], [10, -50], [12, -20], [-12, -20]], "steel")])]}]}
S["Intro2Content"] = {"items": [*city_night(13, 420),
                                shape([rect(-40, 230, 560, 14, "steel"), *[rect(x, 170, 4, 60, "steel") for x in range(0, 480, 40)],
                                       rect(-40, 168, 560, 4, "steel")]),
                                use("WalkerMan", name="manMC", x=120, y=230)]}
S["SceneUpsideDown"] = {"items": [*city_night(14), shape([rect(0, 0, W, H, "neon", fillAlpha=0.08)]),
                                  man(240, 120, 1.2, "steel"), shape([rect(180, 120, 120, 4, "haze")])]}
# cutscene 3: a rope swings in the warehouse
S["RopeSwing"] = {"frames": 48,
                  "layers": [{"name": "rope", "keys": [
                      {"tween": True, "ease": "inOut", "items": [shape([rect(-1.5, 0, 3, 130, "ember"), circle(0, 134, 8, "ember")], rotation=-14)]},
                      {"frame": 24, "tween": True, "ease": "inOut", "same": True, "items": [{"rotation": 14}]},
                      {"frame": 48, "same": True, "items": [{"rotation": -13}]}]}]}
S["SceneWarehouse"] = {"items": [shape([rect(-40, 0, 560, H, grad("night", "slate"))]),
                                 shape([rect(-40, 0, 560, 30, "ink"), *[rect(x, 0, 10, 320, "ink") for x in range(20, 480, 110)]]),
                                 shape([rect(-40, 250, 560, 80, "ink")]),
                                 use("RopeSwing", name="ropeScene5MC", x=240, y=30),
                                 shape([circle(240, 40, 80, {"radial": {"stops": [[0, "amber", 0.2], [1, "amber", 0]]}})])]}
S["SceneChair"] = {"items": [shape([rect(-40, 0, 560, H, grad("night", "navy"))]),
                             shape([rect(200, 200, 70, 8, "ink"), rect(204, 208, 6, 40, "ink"), rect(260, 208, 6, 40, "ink"), rect(262, 140, 6, 64, "ink")]),
                             man(234, 204, 1.3, "haze"), shape([rect(215, 160, 40, 3, "ember"), rect(215, 176, 40, 3, "ember")]),
                             marksman(380, 250, 1.5, rifle=False, kneel=False)]}
# cutscenes 4 and 5: a man who waits, then walks
S["ManWalk"] = {"frames": 200,
                "layers": [{"name": "man", "keys": [{"tween": True, "items": [use("WalkerMan", x=60, y=250)]},
                                                     {"frame": 200, "same": True, "items": [{"x": 420}]}]}]}
S["SceneOffice"] = {"items": [shape([rect(-40, 0, 560, H, grad("slate", "navy"))]),
                              shape([rect(40, 40, 400, 150, "night", stroke={"color": "steel", "width": 4})]),
                              *skyline(30, 190, 20, 110, "slate", lit=0.25, x0=44, x1=436, deep=0),
                              shape([rect(-40, 250, 560, 80, "ink")]), use("ManWalk", name="man")]}
S["SceneEnvelope"] = {"items": [shape([rect(-40, 0, 560, H, grad("navy", "ink"))]),
                                shape([rect(150, 110, 180, 110, "paper"), poly([[150, 110], [240, 176], [330, 110]], "mist"),
                                       circle(240, 176, 10, "signal")]),
                                text("NEXT NAME", 150, 228, 180, 13, "amber", bold=True)]}
S["KillerRun"] = {"frames": 160,
                  "layers": [{"name": "k", "keys": [{"tween": True, "items": [marksman(0, 0, 1.3, "signal")], "x": 0},
                                                     {"frame": 1, "duration": 1, "items": []}]}]}
S["KillerRun"] = {"frames": 160,
                  "layers": [{"name": "k", "keys": [{"tween": True, "items": [shape([*marksman(0, 0, 1.3, "signal")["shape"]], fill="signal", x=380, y=240)]},
                                                     {"frame": 160, "same": True, "items": [{"x": 300}]}]}]}
S["SceneRival"] = {"items": [*city_night(40, 80), use("KillerRun", name="killer"),
                             shape([circle(380, 200, 2, "neon")])]}
S["SceneDawn"] = {"items": [shape([rect(-40, 0, 560, H, grad("ember", "amber"))]),
                            shape([circle(240, 250, 60, "paper", fillAlpha=0.85)]),
                            *skyline(60, 270, 30, 110, "navy", windows=False),
                            shape([rect(-40, 268, 560, 60, "ink")]),
                            man(200, 270, 1.3, "ink"), girl(232, 270, 1.0, "ink")]}
S["SceneTheEnd"] = {"items": [sky("ink", "night"), text("THE END", 40, 130, 400, 40, "paper", bold=True)]}
S["SceneBadge"] = {"items": [shape([rect(-40, 0, 560, H, grad("navy", "ink"))]),
                             shape([rect(-40, 220, 560, 110, "#2a1c12")]),
                             shape([poly([[240, 120], [270, 134], [272, 170], [240, 196], [208, 170], [210, 134]], "amber",
                                         stroke={"color": "paper", "width": 2}), circle(240, 158, 12, "navy")]),
                             text("POLICE", 200, 176, 80, 9, "ink", bold=True)]}
S["DocksCar"] = {"frames": 90, "actions": {"90": "stop"},
                 "layers": [{"name": "car", "keys": [
                     {"frame": 1, "duration": 2, "items": [shape([rrect(0, 0, 80, 22, 6, "steel"), circle(18, 22, 7, "ink"), circle(62, 22, 7, "ink"),
                                                                  rect(76, 6, 10, 5, "amber")], x=120, y=236)]},
                     {"frame": 3, "tween": True, "ease": "in", "same": True, "items": [{}]},
                     {"frame": 90, "same": True, "items": [{"x": 560}]}]}]}
S["SceneDocks"] = {"items": [sky("night", "navy"), moon(400, 50, 18),
                             shape([rect(-40, 200, 560, 60, "#0d2a3a")]),
                             shape([rect(30, 120, 14, 100, "steel"), poly([[30, 120], [180, 120], [180, 128], [30, 128]], "steel"),
                                    rect(170, 128, 2, 40, "haze")]),
                             shape([rect(240, 150, 80, 50, "signal"), rect(322, 150, 80, 50, "steel"), rect(280, 100, 80, 50, "lime", fillAlpha=0.7)]),
                             shape([rect(-40, 258, 560, 70, "ink")])]}
S["SceneCase"] = {"items": [shape([rect(-40, 0, 560, H, grad("slate", "navy"))]),
                            shape([rect(80, 60, 320, 190, "#2a1c12", stroke={"color": "ember", "width": 2})]),
                            shape([rect(110 + i * 70, 90 + (i % 2) * 20, 52, 64, "paper") for i in range(4)]),
                            shape([path("M 136 122 L 206 142 L 276 122 L 346 142")], stroke={"color": "signal", "width": 2}),
                            text("CLOSED", 170, 200, 140, 22, "signal", bold=True)]}

# ---- the cutscenes ---------------------------------------------------------------------------
S["Intro0MC"] = cut(934, scenes(934, [
    {"sym": "SceneCity", "cap": "The city never sleeps. Neither does he.", "dx": -30},
    {"sym": "SceneRooftop", "cap": "A hired marksman: quiet, patient, paid in cash.", "dx": -20},
    {"sym": "SceneHome", "cap": "At home his daughter waits up for him.", "dx": 20},
    {"sym": "SceneScope", "cap": "He never asks who. Only where and when.", "dx": 0, "zoom": 1.06},
    {"sym": "SceneTitle", "dx": 0}]))
S["Intro1MC"] = cut(1818, scenes(1818, [
    {"sym": "ScenePhone", "cap": "A call in the night. A new employer.", "dx": -20},
    {"sym": "SceneMoney", "cap": "Twenty contracts. Enough to leave this city for good.", "dx": 0, "zoom": 1.05},
    {"sym": "SceneStreet", "cap": "Old hands get rusty. First, the range.", "dx": -20},
    {"sym": "SceneHug", "cap": "\u201cCome home soon, Dad.\u201d", "dx": 10},
    {"sym": "SceneRange", "cap": "Training begins.", "dx": -20}]))
# the street scene spans frames 727..1089; its traffic is started by the clip's script at 494, so the
# scene must already be on the stage then: it starts earlier than the even spread would put it
S["Intro1MC"] = cut(1818, [
    {"s": 1, "e": 360, "sym": "ScenePhone", "cap": "A call in the night. A new employer.", "dx": -20},
    {"s": 361, "e": 480, "sym": "SceneMoney", "cap": "Twenty contracts. Enough to leave this city for good.", "dx": 0, "zoom": 1.05},
    {"s": 481, "e": 1000, "sym": "SceneStreet", "cap": "Old hands get rusty. First, the range.", "dx": -20},
    {"s": 1001, "e": 1400, "sym": "SceneHug", "cap": "\u201cCome home soon, Dad.\u201d", "dx": 10},
    {"s": 1401, "e": 1818, "sym": "SceneRange", "cap": "Training begins.", "dx": -20}])
# cutscene 2 runs at 12 frames a second: one content clip for the whole of it
S["Intro2MC"] = cut(1938, [
    {"s": 1, "e": 1300, "sym": "Intro2Content", "name": "allContent",
     "cap": "The next name walks the same bridge every night.", "dx": -30},
    {"s": 1301, "e": 1938, "sym": "SceneUpsideDown", "cap": "Tonight, the world turns over.", "dx": 0, "zoom": 1.05}])
S["Intro2MC"]["layers"][1]["keys"][0]["frame"] = 1
S["Intro3MC"] = cut(1256, [
    {"s": 1, "e": 600, "sym": "SceneChair", "cap": "The mechanic fixed the wrong brakes. Tonight he answers for it.", "dx": -20},
    {"s": 601, "e": 1256, "sym": "SceneWarehouse", "cap": "A rope, a car, and the whole city to drag him through.", "dx": 0, "zoom": 1.05}])
S["Intro4MC"] = cut(1069, [
    {"s": 1, "e": 700, "sym": "SceneOffice", "cap": "The employer wants more. The jobs get dirtier.", "dx": -10},
    {"s": 701, "e": 1069, "sym": "SceneEnvelope", "cap": "Every envelope holds a heavier name.", "dx": 0, "zoom": 1.05}])
S["Intro5MC"] = cut(1145, [
    {"s": 1, "e": 700, "sym": "SceneRival", "cap": "Another rifle in town. Someone hunts the hunter.", "dx": -20},
    {"s": 701, "e": 1145, "sym": "SceneHome", "cap": "He checks the locks twice tonight.", "dx": 20}])
S["Intro6MC"] = cut(1626, scenes(1626, [
    {"sym": "SceneEnvelope", "cap": "The last envelope held a name he knew.", "dx": 0, "zoom": 1.06},
    {"sym": "SceneRooftop", "cap": "One shot. The mistake of a lifetime.", "dx": -20},
    {"sym": "SceneHug", "cap": "He came home. He put the rifle away.", "dx": 10},
    {"sym": "SceneDawn", "cap": "For the first time in years, the sun came up on them both.", "dx": 0},
    {"sym": "SceneTheEnd", "dx": 0}]))
S["Intro7MC"] = cut(325, [
    {"s": 1, "e": 325, "sym": "SceneBadge", "cap": "A badge on the table. An offer he cannot refuse.", "dx": 0, "zoom": 1.06}])
S["Intro8MC"] = cut(1166, [
    {"s": 1, "e": 600, "sym": "SceneDocks", "name": "allContent", "stopped": True,
     "cap": "The trail leads to the docks.", "dx": -20},
    {"s": 601, "e": 1166, "sym": "SceneCity", "cap": "Halfway there. The city is watching.", "dx": -20}])
# the docks clip needs its car: the content is a clip with a timeline of its own
S["SceneDocksAnim"] = {"frames": 90, "actions": {"90": "stop"},
                       "layers": [{"name": "bg", "items": [use("SceneDocks")]},
                                  {"name": "car", "items": [use("DocksCar", name="car", stopped=True)]}]}
S["Intro8MC"]["layers"][1]["keys"][0]["items"][0]["use"] = "DocksAnimContent"
S["DocksAnimContent"] = {"frames": 90, "actions": {"2": "stop", "90": "stop"},
                         "layers": [{"name": "bg", "items": [use("SceneDocks")]},
                                    {"name": "car", "keys": [
                                        {"frame": 1, "duration": 2, "items": [shape([rrect(0, 0, 80, 22, 6, "steel"), circle(18, 22, 7, "ink"),
                                                                                  circle(62, 22, 7, "ink"), rect(76, 6, 10, 5, "amber")], x=120, y=236)]},
                                        {"frame": 3, "tween": True, "ease": "in", "same": True, "items": [{}]},
                                        {"frame": 90, "same": True, "items": [{"x": 560}]}]}]}
del S["SceneDocksAnim"]; del S["DocksCar"]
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

for k, v in list(S.items()):
    pass
cut_names = ["Intro%dMC" % i for i in list(range(10)) + [99]]
shared = {k: v for k, v in S.items() if k not in cut_names}
write("intro_scenes.json", {"//": "Cutscene pictures shared by the cutscenes.", "symbols": shared})
for n in cut_names:
    write(n.replace("MC", "").lower() + ".json", {"//": "Cutscene %s." % n, "symbols": {n: S[n]}})
