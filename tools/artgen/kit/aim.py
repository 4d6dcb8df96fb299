import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

R = 48  # the lens radius


def cross(gap, half, colour, length=46):
    """The four hairs from the rim towards the centre, stopping `gap` short of it."""
    return [rect(-length, -half, length - gap, 2 * half, colour), rect(gap, -half, length - gap, 2 * half, colour),
            rect(-half, -length, 2 * half, length - gap, colour), rect(-half, gap, 2 * half, length - gap, colour)]


def lens(*ops, rim="ink", rim_width=3):
    return [shape(circle(0, 0, R, "neon", fillAlpha=0.08), *ops, circle(0, 0, R, "none", stroke=stroke(rim, rim_width)))]


mil_dots = [circle(d, 0, 1.4, "ink") for d in (-28, -21, -14, -7, 7, 14, 21, 28)] + \
           [circle(0, d, 1.4, "ink") for d in (-28, -21, -14, -7, 7, 14, 21, 28)]
ticks = [rect(-1, d, 2, 1, "signal") for d in (20, 25, 30, 35)] + [rect(d, -1, 1, 2, "signal") for d in (20, 25, 30, 35)]
S = {}
# One frame per scope the weapon shop sells.
S["aimMC"] = {"frames": 4, "actions": {str(f): "stop" for f in range(1, 5)},
              "keys": [{"frame": 1, "items": lens(*cross(0, 0.6, "ink"))},
                       {"frame": 2, "items": lens(*cross(3, 0.6, "ink"), *mil_dots)},
                       {"frame": 3, "items": lens(*cross(10, 1.2, "ink"), circle(0, 0, 10, "none", stroke=stroke("ink", 1)),
                                                  poly([(0, 2), (5, 9), (-5, 9)], "signal"))},
                       {"frame": 4, "items": lens(*cross(4, 0.5, "signal"),
                                                  circle(0, 0, 18, "none", stroke=stroke("signal", 1)),
                                                  circle(0, 0, 1.5, "signal"), *ticks, rim="slate", rim_width=4)}]}
# The scope's body is only its rim: the scene around the lens stays in view. An invisible disc a little
# wider than the rim is the handle the player drags it by.
S["aimHousing"] = {"items": [shape(
    circle(0, 0, 66, "ink", fillAlpha=0.0),
    circle(0, 0, 51, "none", stroke=stroke("ink", 6, alpha=0.55)),
    circle(0, 0, 51, "none", stroke=stroke("steel", 3)), circle(0, 0, 55, "none", stroke=stroke("amber", 1)),
    *[rect(x, y, w, h, "amber") for x, y, w, h in [(-0.75, -63, 1.5, 8), (-0.75, 55, 1.5, 8), (-63, -0.75, 8, 1.5),
                                                    (55, -0.75, 8, 1.5)]])]}
S["aimFlash"] = {"items": [shape(poly([(0, -14), (4, -4), (14, 0), (4, 4), (0, 14), (-4, 4), (-14, 0), (-4, -4)], "amber",
                                      fillAlpha=0.9), circle(0, 0, 4, "paper"))]}
S["aimShell"] = {"items": [shape(rrect(-2, -5, 4, 10, 1.5, "amber"), rect(-2, 3, 4, 2, "ember"))]}
S["aimBolt"] = {"items": [shape(rrect(-20, -4, 40, 8, 3, "steel"), circle(18, 6, 4, "haze")),
                          text("reloading", -40, 8, 80, 9, "paper", "center")]}
# The recoil after a shot (2-14) and the reload (19-32): housing and crosshair move together.
RECOIL = [(2, "out", -14, -5), (5, "inOut", 3, 1.5), (10, None, -1, -0.5), (14, False, 0, 0),
          (19, "inOut", 8, 3), (24, None, 12, 5), (29, "out", 4, 1), (32, False, 0, 0)]


def recoil_key(frame, ease, y, rot):
    k = {"frame": frame, "tween": ease is not False}
    if ease:
        k["ease"] = ease
    k.update({"same": True, "items": [{"x": 0, "y": y, "rotation": rot}] * 2})
    return k


S["aimMCAnim"] = {
    "frames": 33, "labels": {"stand1": 1, "shoot": 2, "reload": 19},
    "layers": [layer("scope", keys=[{"frame": 1, "duration": 1, "items": [use("aimHousing"),
                                                                         use("aimMC", "aimAnim", stopped=True)]}]
                     + [recoil_key(*r) for r in RECOIL]),
               layer("fx", keys=[
                   {"frame": 1, "duration": 1},
                   {"frame": 2, "duration": 3, "tween": True, "items": [use("aimFlash", x=0, y=-40, scale=1.4)]},
                   {"frame": 5, "duration": 14},
                   {"frame": 19, "tween": True, "items": [use("aimBolt", x=0, y=70, alpha=0)]},
                   {"frame": 22, "tween": True, "same": True,
                    "items": [{"x": 20, "alpha": 1}, use("aimShell", x=24, y=60, rotation=0)]},
                   {"frame": 29, "tween": True, "same": True,
                    "items": [{"x": 0, "alpha": 0.6}, {"x": 70, "y": 40, "rotation": 220, "alpha": 0}]},
                   {"frame": 32, "duration": 2}])]}
S["aimInfoMC"] = {"items": [
    shape(rrect(-62, -24, 124, 48, 5, "navy", fillAlpha=0.92, stroke=stroke("neon", 1)),
          rect(-56, -1, 112, 1, "neon", fillAlpha=0.5)),
    text("distance", -56, -21, 60, 9, "mist", None),
    text("", -6, -22, 62, 13, "paper", "right", bold=True, name="distanceTxt", maxChars=10),
    text("durability", -56, 3, 60, 9, "mist", None),
    text("", -6, 2, 62, 13, "amber", "right", bold=True, name="durabilityTxt", maxChars=10)]}
S["aimInfoLine"] = {"items": [shape(rect(0, -0.75, 1, 1.5, "neon"))]}
S["aimInfoBracket"] = {"items": [shape(path("M -62 -14 V -24 H -50 M 50 -24 H 62 V -14 M 62 14 V 24 H 50 M -50 24 H -62 V 14",
                                            stroke=stroke("neon", 2)))]}
S["aimInfoPrel"] = {"frames": 60, "actions": {"60": "stop"}, "layers": [
    layer("brackets", keys=[{"frame": 1, "tween": True, "ease": "out", "items": [use("aimInfoBracket", scale=0.1, alpha=0)]},
                            {"frame": 24, "tween": True, "same": True, "items": [{"scale": 1.15, "alpha": 1}]},
                            {"frame": 34, "same": True, "items": [{"scale": 1}]}]),
    layer("scan", keys=[{"frame": 1, "duration": 30},
                        {"frame": 31, "tween": True, "items": [shape(rect(-60, -0.75, 120, 1.5, "neon"), y=-22, alpha=0.9)]},
                        {"frame": 55, "duration": 6, "same": True, "items": [{"y": 22, "alpha": 0}]}])]}
S["aimInfoLeader"] = {"frames": 20, "actions": {"20": "stop"}, "keys": [
    {"frame": 1, "tween": True, "items": [shape(rect(-1.5, -1.5, 3, 3, "neon"), scale=0.2)]},
    {"frame": 20, "same": True, "items": [{"scale": 1}]}]}


def info_panel(lift=0):
    """The information panel: a dot on the target, and beside it (raised by `lift` where targets stand side by
    side and a panel at their height would cover the next one) the opening brackets and the content."""
    prel = [{"frame": 1, "duration": 19},
            {"frame": 20, "duration": 91, "items": [use("aimInfoPrel", "prelAnim", x=-86, y=-lift)]}]
    content = [{"frame": 1, "duration": 102, "items": [use("aimInfoMC", "aimInfo", x=-86, y=-lift)]},
               {"frame": 103, "same": True, "items": [{"x": 86}]}]
    return {"frames": 110, "labels": {"aim": 95, "aimMir": 103}, "actions": {"102": "stop", "110": "stop"},
            "layers": [layer("dot", [shape(circle(0, 0, 3, "neon"), circle(0, 0, 6, "none", stroke=stroke("neon", 1)))]),
                       layer("prel", keys=prel), layer("content", keys=content)]}


S["aimInfoAnimMC"] = info_panel()
S["aimInfoAnimAboveMC"] = dict(info_panel(60), **{"class": "aimInfoAnimMC"})
write("kit-aim.json", {"//": "The scope and the target-information panel.", "symbols": S})
