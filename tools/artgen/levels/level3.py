import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

HIM, HER = "#2a3550", "#b0304a"
# The couple's parts lie flat in their figure clips: the man's thirteen twice ("BefKiss" marks his kissing
# set), the woman's eleven drawn pieces twice ("BefKiss" marks her standing set).
S = {}
S["figSkirtL3"] = {"items": [shape(poly([(-6.5, -30), (6.5, -30), (10, -12), (-10, -12)]), fill=HER)]}
S["figHairL3"] = {"items": [shape(path("M -6 -1 C -7 -9 6 -9 6 -2 L 7 8 L 3 9 L 4 -3 L -4 -4 Z"), fill="#5a2a14")]}


def talk_then_embrace(items, embrace):
    """Both talk (arms out at 30, back at 50), then embrace from 66 to 200 and let go by 214."""
    n = len(items)
    arms = [(30, (14, -14)), (50, (8, -8)), (66, embrace), (200, embrace), (214, (8, -8))]
    return [{"frame": 1, "tween": True, "ease": "inOut", "items": items}] + \
           [{"frame": f, "same": True, "items": moves(n, arm1=a, arm2=b), "tween": True, "ease": "inOut"}
            for f, (a, b) in arms] + [{"frame": 242, "same": True, "items": moves(n, arm1=8, arm2=-8)}]


S["mainAnimLev3a"] = {"//": "The man: talks, then holds her for the kiss.", "frames": 242, "actions": {"242": "stop"},
                      "layers": [layer("p", keys=talk_then_embrace(person(HIM, head={"scaleX": 1}), (10, -60)))]}
S["mainAnimLev3b"] = {"//": "The woman: talks, then puts her arm round him for the kiss.", "frames": 242,
                      "actions": {"242": "stop"},
                      "layers": [layer("p", keys=talk_then_embrace(
                          person(HER, head={"scaleX": -1}) + [use("figSkirtL3"), use("figHairL3", x=0, y=-62, scaleX=-1)],
                          (60, -10)))]}
# The kiss: each leans 10 degrees towards the other; their heads meet 10.77 px in.
LEAN_HEAD = (10.77, -61.06)
LEAN_NECK = (9.9, -56.13)


def lean(sym, name, key_frames, side):
    """A clip placed upright, leaning in over the first tween and back over the second: (frame, duration)..."""
    (f1, d1), (f2, d2), (f3, d3), (f4, d4), f5 = key_frames
    rot = 10 * side
    return [{"frame": f1, "items": [use(sym, name, rotation=0)], "duration": d1},
            {"frame": f2, "items": [use(sym, name, rotation=0)], "tween": True, "ease": "inOut", "duration": d2},
            {"frame": f3, "items": [use(sym, name, rotation=rot)], "duration": d3},
            {"frame": f4, "items": [use(sym, name, rotation=rot)], "tween": True, "ease": "inOut", "duration": d4},
            {"frame": f5, "items": [use(sym, name, rotation=0)]}]


def area(key_frames, side):
    (f1, d1), (f2, d2), (f3, d3), (f4, d4), f5 = key_frames
    up = use("sniperHeadArea", "headArea", x=0.0, y=-62.0)
    leant = use("sniperHeadArea", "headArea", x=LEAN_HEAD[0] * side, y=LEAN_HEAD[1])
    return [{"frame": f1, "items": [up], "duration": d1},
            {"frame": f2, "items": [up], "tween": True, "ease": "inOut", "duration": d2},
            {"frame": f3, "items": [leant], "duration": d3},
            {"frame": f4, "items": [leant], "tween": True, "ease": "inOut", "duration": d4},
            {"frame": f5, "items": [up]}]


def partner(doc, cloth, anim, side, key_frames):
    """One of the couple: a standing and a leaning set of parts, the drawing that leans between them,
    the flight and the head area."""
    man = side == 1
    kiss_suffix, stand_suffix = ("BefKiss", "") if man else ("", "BefKiss")
    kind = "standard13" if man else "woman11"
    head = ("circleHead", 0.6) if man else ("babeHeadBefKiss", 1)
    kiss_head = ("circleHead", 0.6) if man else ("babeHeadLev3", 1)
    standing = parts(kind, stand_suffix, cloth=cloth if man else None, head=head)
    kissing = parts(kind, kiss_suffix, cloth=cloth if man else None, head=kiss_head, rotation=10 * side)
    if not man:  # her standing arms are the standard kind
        standing = [dict(p, use="boxDynX", scaleX=0.2, scaleY=0.65 if "T" in p["name"] else 0.6, color=tint(cloth))
                    if p.get("name", "").startswith("arm") else p for p in standing]
    return {
        "//": doc, "frames": 242, "actions": {"242": "stop"},
        "layers": [layer("standing", standing), layer("kissing", kissing),
                   layer("anim", keys=lean(anim, "mainAnim", key_frames, side)),
                   layer("run", [use("figRun", "runAnim", stopped=True, scaleX=side, color=tint(cloth))]),
                   layer("area", keys=area(key_frames, side))]}


S["miss03Main_718"] = partner("The man: standing parts and head, kissing parts and head marked BefKiss, all dormant.",
                              HIM, "mainAnimLev3a", 1, ((1, 49), (50, 16), (66, 138), (204, 10), 214))
S["miss03Extra_699"] = partner("The woman: standing parts marked BefKiss, kissing parts and head, all dormant.",
                               HER, "mainAnimLev3b", -1, ((1, 44), (45, 10), (55, 158), (213, 9), 222))
S["hintL3"] = hint_panel("One bullet, both heads: wait for the kiss.", 350)

back = [scene_sky("night")]
# Four towers of big windows, all lit but the far one's.
for x, y, rows, fill, alpha in [(-60, 120, 6, "slate", 0.75), (40, 80, 7, "#18213f", 0.75), (130, 140, 5, "slate", 0.75),
                                (330, 90, 7, "#18213f", 0.75), (420, 130, 6, "slate", 0.35)]:
    back += [shape(rect(x, y, 100, 320 - y), fill=fill)] + \
        windows(x + 14, y + 16, 3, rows, w=10, h=14, dx=30, dy=30, alpha=alpha)
back += [shape(rect(-60, 229, 600, 91), fill="#2a3152"), shape(rect(-60, 229, 600, 3), fill="haze"),
         # the street lamp and its light cone
         shape(poly([(240, 70), (200, 229), (280, 229)]), fill="snWindow", fillAlpha=0.12),
         shape(rect(238, 70, 4, 159), fill="ink"), shape(rrect(230, 62, 20, 10, 4), fill="ink"),
         shape(circle(240, 73, 4), fill="snWindow"),
         # a bench
         shape(rect(120, 212, 50, 4), fill="#6a4a2a"), shape(rect(124, 216, 3, 13), fill="ink"),
         shape(rect(163, 216, 3, 13), fill="ink"), shape(rect(120, 200, 50, 3), fill="#6a4a2a")]
S["Level3"] = {
    "//": "Mission 12: the kissing couple under a street lamp.", "class": "Level3",
    "layers": [layer("back", back),
               layer("ground", [floor(240, 234, 30, 0.5, friction=0.8, hidden=True)]),
               layer("couple", [use("miss03Main_718", "animMan1", x=226, y=229),
                                use("miss03Extra_699", "animWoman2", x=254, y=229)]),
               layer("fx", [blood("bloodL3MC", 240, 167)]),
               layer("aim", [scope("aimL3")]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL3", x=240, y=167,
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls("shootBut2", wind=30)),
               fail_hint(("hintL3", "txtL3"))]}
write("levels/level3.json", {"//": "Mission 12: the kissing couple.", "symbols": S})
