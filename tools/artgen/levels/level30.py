import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *
import math

COAT, DRESS = "#1c1f2a", "#b8324a"
SCALE = 1.7          # the pair as the level places it
AT = (300, 258)      # their feet
KILLER_X, WOMAN_X, WOMAN_SCALE = 5, -4, 0.94
S = {}
S["pistolL30"] = {"items": [shape(rect(-1, -1.5, 8, 3, "ink"), rect(0, 1, 2.5, 4, "ink"))]}
S["beanieL30"] = {"items": [shape(path("M -6.4 -1 C -6.4 -9 6.4 -9 6.4 -1 Z"), fill="#3a3f52")]}


REACH = 0.62  # his pistol arm, bent towards her: drawn shortened


def hand(shoulder_x, rotation, reach=1.0):
    """Where the hand of an arm hanging from (shoulder_x, -54) turned by `rotation` degrees ends."""
    a = math.radians(rotation)
    return shoulder_x - 24 * reach * math.sin(a), -54 + 24 * reach * math.cos(a)


def killer(arm1, arm2, pistol_turn=None):
    """The killer: legs, coat, head and beanie, then his arms; the first holds the pistol, turned so."""
    p = person(COAT, arm1=arm1, arm2=arm2)
    body = [p[0], p[1], p[2], p[5], use("beanieL30", x=0, y=-62)]
    arms = [p[3], p[4]]
    if pistol_turn is not None:
        arms[0] = dict(arms[0], scaleY=REACH)
        hx, hy = hand(-8, arm1, REACH)
        arms.append(use("pistolL30", x=round(hx, 2), y=round(hy, 2), rotation=pistol_turn))
    return body, arms


# His bent arm holds the pistol's muzzle at her temple.
HOLD_BODY, HOLD_ARMS = killer(128, 60, pistol_turn=8)
S["killerBackL30"] = {"//": "The killer behind her: everything but his arms.", "items": HOLD_BODY}
S["killerArmsL30"] = {"//": "His arm round her chest and his pistol at her head.", "items": HOLD_ARMS}
limp_body, limp_arms = killer(-25, 20)
S["killerDownL30"] = {"//": "The killer with his arms loose, as he falls.", "items": limp_body + limp_arms}
S["womanL30"] = {"//": "The hostage in her red dress, arms out in fear.",
                 "items": person(DRESS, arm1=28, arm2=-28, head={"scaleX": -1})
                 + [use("figSkirtL3"), use("figHairL3", x=0, y=-62, scaleX=-1)]}
S["flashL30"] = flash_burst()

WOMAN = use("womanL30", x=WOMAN_X, scale=WOMAN_SCALE)
KILLER = use("killerBackL30", x=KILLER_X)
ARMS = use("killerArmsL30", x=KILLER_X)
DOWN = use("killerDownL30", x=KILLER_X)
KILLER_HEAD = (KILLER_X, -62)
WOMAN_HEAD = (WOMAN_X, -62 * WOMAN_SCALE)
LABELS = {"killer": 10, "both": 50, "miss": 90}
S["animManL30Art"] = acts(
    "The killer holding her as his shield. killer: he falls, she runs; both: both fall; miss: he shoots her.",
    120, LABELS, [
        layer("killer", keys=[hold(1, [KILLER])]
              + act(10, 22, [DOWN], [{"rotation": 84, "y": -2}], ease="in")
              + act(50, 62, [DOWN], [{"rotation": 84, "y": -2}], ease="in")
              + [hold(90, [KILLER])]),
        layer("woman", keys=[hold(1, [WOMAN])]
              + act(10, 40, [WOMAN], [{"x": -110, "alpha": 0}])
              + act(50, 62, [WOMAN], [{"rotation": -86, "y": -1}], ease="in")
              + act(92, 104, [WOMAN], [{"rotation": -86, "y": -1}], ease="in")),
        layer("arms", keys=[{"frame": 1, "duration": 9, "items": [ARMS]},
                            {"frame": 90, "items": [ARMS]}]),
        layer("flash", keys=[{"frame": 1, "duration": 90},
                             {"frame": 91, "items": [use("flashL30", x=-22, y=-64, scale=0.6)]}]),
        layer("areas", [use("sniperHeadArea", "headArea1", x=KILLER_HEAD[0], y=KILLER_HEAD[1], scale=6 / 7),
                        use("sniperHeadArea", "headArea2", x=WOMAN_HEAD[0], y=WOMAN_HEAD[1],
                            scale=6 * WOMAN_SCALE / 7)])],
    children=["headArea1", "headArea2"])

# ---- the pier at night, across the wide stage ----------------------------------------------------------
back = [scene_sky("night", "#233058", x=WIDE_X0, w=WIDE_W), stars(30, 40, 120)]
back += skyline(30, 150, 20, 70, "#18213f", x0=WIDE_X0, x1=WIDE_X1, lit=0.1)
back += [shape(rect(WIDE_X0, 130, 380, 130), fill="#2b2f44"),                       # the warehouse
         shape([rect(WIDE_X0 + 8 + 60 * i, 144, 40, 18) for i in range(7)], fill="snWindow", fillAlpha=0.35),
         shape(rect(176, 170, 84, 88), fill="#1a1d2a"),                                # its loading door
         shape([rect(176, 170 + 8 * i, 84, 1.5) for i in range(11)], fill="#2b2f44"),
         text("PIER 9", 176, 136, 84, 12, "mist", bold=True),
         shape(rect(WIDE_X0, 258, WIDE_W, 62), fill="#3b3226"),                        # the planks
         shape([rect(WIDE_X0, 262 + 10 * i, WIDE_W, 1.5) for i in range(6)], fill="#2a231b"),
         shape(rect(440, 250, WIDE_X1 - 440, 70), fill="#0d2a3a"),                     # the water past the end
         shape(rect(436, 250, 6, 70), fill="#2a231b"),
         # the lamp over them
         shape(poly([(344, 96), (276, 258), (380, 258)]), fill="snWindow", fillAlpha=0.12),
         shape(rect(342, 96, 4, 162), fill="ink"), shape(rrect(332, 88, 24, 10, 4), fill="ink"),
         shape(circle(344, 99, 4), fill="snWindow")]
police = [shape(rrect(-40, 226, 120, 24, 6, "paper"), rrect(-16, 210, 64, 20, 6, "paper"),
                rect(-40, 236, 120, 6, "#1c2a66"), rect(-12, 214, 24, 13, "kitGlass"), rect(16, 214, 28, 13, "kitGlass"),
                circle(-14, 252, 9, "ink"), circle(52, 252, 9, "ink"), rect(4, 204, 10, 6, "signal"),
                rect(18, 204, 10, 6, "#3a6cff")),
          shape(circle(9, 206, 30, glow("signal", 0.35)), circle(23, 206, 30, glow("#3a6cff", 0.3))),
          text("POLICE", -36, 236, 112, 7, "paper", bold=True)]
dev = [use("shootButton", n, x=60 + 46 * i, y=300, visible=False)
       for i, n in enumerate(["shootBut1", "shootBut2", "shootBut3", "runBut1", "runBut2"])]
S["hintL30"] = hint_panel("Only the killer. Keep clear of her head.", 340)
S["Level30"] = {
    "//": "Chapter mission 1: the killer and his hostage on the pier.", "class": "Level30",
    "requires": {"children": ["aimL1", "aimL1.aimAnim", "killBut", "reloadBut", "ammIc", "animManL30",
                              "animManL30.headArea1", "animManL30.headArea2", "bloodL30MC", "txtL30", "windIc",
                              "shootBut1", "shootBut2", "shootBut3", "runBut1", "runBut2"]},
    "layers": [layer("back", back), layer("police", police),
               layer("pair", [use("animManL30Art", "animManL30", x=AT[0], y=AT[1], scale=SCALE)]),
               layer("fx", [blood("bloodL30MC", AT[0] + 1, AT[1] - 60 * SCALE)]),
               layer("dev", dev),
               layer("aim", [scope("aimL1")]),
               # no wind moves this shot: the sign is there, and never shown
               layer("ui", controls() + [use("sniperWindIc", "windIc", x=440, y=24, visible=False)]),
               fail_hint(("hintL30", "txtL30"))]}
write("levels/level30.json", {"//": "Chapter mission 1: the hostage.", "symbols": S})
