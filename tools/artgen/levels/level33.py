import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

SCALE = 1.4
FLOOR = 262
BOB, MATE, TOMMY = (210, FLOOR), (120, FLOOR), (350, FLOOR - 10)   # Tommy kneels on a pallet
BOB_C, MATE_C, TOMMY_C = "#5a3a2a", "#2f4a3a", "#c8c0a8"
KNEEL = 13   # a kneeling man stands this much lower
S = {}
S["rifleL33"] = {"//": "Bob's rifle, stock at the origin, muzzle to the right.",
                 "items": [shape(poly([(0, -3), (18, -3), (20, -1.5), (48, -1.5), (48, 1.5), (20, 1.5), (14, 4), (0, 4)]),
                                 rect(20, -6, 12, 3), fill="ink"),
                           shape(rect(24, 1.5, 3, 5), fill="ink")]}
S["flashL33"] = flash_burst()
# Bob aims at Tommy: arms forward, the rifle at his cheek.
S["bobAimL33"] = {"items": person(BOB_C, arm1=-100, arm2=-96)}
S["bobHandsUpL33"] = {"items": person(BOB_C, arm1=170, arm2=-170)}
S["bobDownL33"] = {"items": person(BOB_C, arm1=-30, arm2=30)}
S["mateL33"] = {"items": person(MATE_C, arm1=40, arm2=-40)}
S["mateHandsUpL33"] = {"items": person(MATE_C, arm1=160, arm2=-160, leg1=30, leg2=-30)}
S["kneelLegsL33"] = {"items": [shape(rrect(-5.5, -14, 5.2, 14, 2.4), rrect(0.3, -14, 5.2, 14, 2.4),
                                     rrect(-6, -2, 18, 4.6, 2.2), fill="snTrousers")]}
S["tommyL33"] = {"//": "Tommy kneeling, hands tied behind his back, facing Bob.",
                 "items": [use("kneelLegsL33"), use("figTorso", y=KNEEL, color=tint(TOMMY_C)),
                           use("figArm", x=-6, y=-54 + KNEEL, rotation=-10, color=tint(TOMMY_C)),
                           use("figArm", x=8, y=-54 + KNEEL, rotation=-14, color=tint(TOMMY_C)),
                           use("figHead", y=-62 + KNEEL, scaleX=-1),
                           shape(rrect(4, -32 + KNEEL, 12, 4, 1.5), fill="#8a6a44")]}
S["tommyCowerL33"] = {"items": [use("tommyL33", rotation=24, y=2)]}

RIFLE = use("rifleL33", x=-6, y=-57)
BOB_AIM = use("bobAimL33")
S["animMan1L33Art"] = acts(
    "Bob with his rifle on Tommy. shoot: he falls; rifle: the rifle flies from his hands; bobShoot: he fires.",
    110, {"shoot": 10, "rifle": 50, "bobShoot": 90}, [
        layer("bob", keys=[hold(1, [BOB_AIM])]
              + act(10, 22, [use("bobDownL33")], [{"rotation": -84, "y": -2}], ease="in")
              + [hold(50, [use("bobHandsUpL33")]), hold(90, [BOB_AIM])]),
        layer("rifle", keys=[hold(1, [RIFLE])]
              + act(10, 30, [RIFLE], [{"x": 30, "y": -3, "rotation": 180}], ease="in")
              + act(50, 72, [RIFLE], [{"x": -12, "y": -3, "rotation": -180}], ease="out")
              + act(90, 94, [RIFLE], [{"x": -9, "rotation": -6}], ease="out")
              + [{"frame": 95, "tween": True, "same": True, "items": [{"x": -9, "rotation": -6}]},
                 {"frame": 104, "same": True, "items": [{"x": -6, "rotation": 0}]}]),
        layer("flash", keys=[{"frame": 1, "duration": 90},
                             {"frame": 91, "items": [use("flashL33", x=45, y=-58)]}])])
S["animMan2L33Art"] = acts(
    "Bob's mate on guard. shoot: he falls; panic: hands up, he runs off.",
    80, {"shoot": 10, "panic": 50}, [
        layer("mate", keys=[hold(1, [use("mateL33")])]
              + act(10, 22, [use("mateL33")], [{"rotation": -84, "y": -2}], ease="in")
              + act(50, 80, [use("mateHandsUpL33")], [{"x": -140, "alpha": 0}]))])
S["animMan3L33Art"] = acts(
    "Tommy, bound on his knees. shoot: he falls; panic: he cowers.",
    80, {"shoot": 10, "panic": 50}, [
        layer("tommy", keys=[hold(1, [use("tommyL33")])]
              + act(10, 22, [use("tommyL33")], [{"rotation": 84, "y": -1}], ease="in")
              + act(50, 58, [use("tommyL33")], [{"rotation": 26, "y": 2}], ease="out"))])
S["sparkL33Art"] = spark_burst()

# The 13 seconds Bob gives him, counted down over 312 frames and stopped at zero.
SECOND = 24
digits = [{"frame": 1 + SECOND * i, "duration": SECOND, "items": [text(str(13 - i), 10, -11, 40, 18, "paper", bold=True)]}
          for i in range(13)] + [{"frame": 13 * SECOND + 1, "items": [text("0", 10, -11, 40, 18, "signal", bold=True)]}]
S["countdownL33Art"] = {
    "//": "The countdown: 13 on frame 1, one second less every 24 frames, 0 and stopped at frame 313.",
    "frames": 13 * SECOND + 1, "actions": {str(13 * SECOND + 1): "stop"},
    "layers": [layer("box", [shape(rrect(-70, -15, 140, 30, 8, "ink", fillAlpha=0.75, stroke=stroke("signal", 1.5))),
                             text("HE FIRES IN", -66, -6, 60, 8, "mist", bold=True)]),
               layer("bar", keys=[{"frame": 1, "tween": True,
                                   "items": [shape(rect(0, -2, 100, 4, "signal"), x=-34, y=9, scaleX=1)]},
                                  {"frame": 13 * SECOND + 1, "same": True, "items": [{"scaleX": 0.01}]}]),
               layer("digits", keys=digits)]}

# ---- a yard behind the warehouses under a floodlight ------------------------------------------------------
back = [scene_sky("night", "#222c50", x=WIDE_X0, w=WIDE_W), stars(33, 30, 80)]
back += skyline(233, 120, 30, 80, "#141a33", x0=WIDE_X0, x1=WIDE_X1, lit=0.1)
back += [shape(rect(WIDE_X0, 110, WIDE_W, FLOOR - 110), fill="#2e3346"),              # the warehouse wall
         shape([rect(WIDE_X0 + 24 + 70 * i, 124, 44, 22) for i in range(9)], fill="#181c2a"),
         shape([rect(WIDE_X0 + 24 + 70 * i, 124, 44, 2) for i in range(9)], fill="haze", fillAlpha=0.4),
         shape(rect(WIDE_X0, FLOOR, WIDE_W, H - FLOOR), fill="#3a3a40"),
         shape(rect(WIDE_X0, FLOOR, WIDE_W, 2), fill="haze", fillAlpha=0.5),
         shape(poly([(240, 96), (60, FLOOR), (420, FLOOR)]), fill="snWindow", fillAlpha=0.1),    # the floodlight
         shape(rrect(226, 88, 28, 12, 3), fill="ink"), shape(rect(230, 98, 20, 3), fill="snWindow"),
         shape(rect(TOMMY[0] - 26, TOMMY[1], 52, 10), fill="#8a6a44"),                  # the pallet
         shape([rect(TOMMY[0] - 26 + 12 * i, TOMMY[1], 4, 10) for i in range(5)], fill="#6a4a2a"),
         shape(rrect(440, FLOOR - 40, 60, 40, 3), fill="#4a2a22"), shape(rect(444, FLOOR - 36, 52, 3), fill="ink")]
dev = [use("shootButton", "shootBut%d" % i, x=40 + 46 * i, y=300, visible=False) for i in range(1, 6)]


def head_area(name, at, kneel=0):
    return use("sniperHeadArea", name, x=at[0], y=round(at[1] - (62 - kneel) * SCALE, 2), scale=round(6 * SCALE / 7, 3))


S["hintL33"] = hint_panel("Bob was to be taken alive: hit his rifle, not him.", 420)
S["Level33"] = {
    "//": "Chapter mission 4: Bob, his mate and Tommy, and the 13 s before Bob fires.", "class": "Level33",
    "requires": {"children": ["aimL1", "aimL1.aimAnim", "killBut", "reloadBut", "ammIc", "animMan1L33", "animMan2L33",
                              "animMan3L33", "headArea1", "headArea2", "headArea3", "rifleArea", "bloodL33MC", "sparkL33",
                              "txtL33", "countdownL33", "aimInfoAnimL33", "aimInfoAnimL33.aimInfo"]
                             + ["shootBut%d" % i for i in range(1, 6)]},
    "layers": [layer("back", back),
               layer("men", [use("animMan2L33Art", "animMan2L33", x=MATE[0], y=MATE[1], scale=SCALE),
                             use("animMan3L33Art", "animMan3L33", x=TOMMY[0], y=TOMMY[1], scale=SCALE),
                             use("animMan1L33Art", "animMan1L33", x=BOB[0], y=BOB[1], scale=SCALE)]),
               layer("areas", [head_area("headArea1", BOB), head_area("headArea2", MATE),
                               head_area("headArea3", TOMMY, KNEEL),
                               # the rifle at Bob's cheek: its stock overlaps his head
                               use("shootButton", "rifleArea", x=round(BOB[0] + 18 * SCALE, 2),
                                   y=round(BOB[1] - 57 * SCALE, 2), scaleX=round(48 * SCALE / 60, 3),
                                   scaleY=round(7 * SCALE / 28, 3), alpha=0)]),
               layer("fx", [blood("bloodL33MC", BOB[0], round(BOB[1] - 62 * SCALE, 2)),
                            use("sparkL33Art", "sparkL33", x=round(BOB[0] + 24 * SCALE, 2), y=round(BOB[1] - 57 * SCALE, 2),
                                stopped=True)]),
               layer("clock", [use("countdownL33Art", "countdownL33", x=240, y=24, stopped=True)]),
               layer("dev", dev),
               layer("aim", [scope("aimL1")]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL33", x=BOB[0], y=round(BOB[1] - 62 * SCALE, 2),
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls(wind=30)),
               fail_hint(("hintL33", "txtL33"))]}
write("levels/level33.json", {"//": "Chapter mission 4: the three men and the countdown.", "symbols": S})
