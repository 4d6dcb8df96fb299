import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

PALETTE = {"kitSkin": "#e2b48e", "kitRubber": "#171a22", "kitWood": "#8a5a32", "kitBark": "#5e3b1f",
           "kitGlass": "#7fb2d6"}

S = {}


def box(fill, round_=False, **kw):
    """A 20 px box kind centred on its origin."""
    op = rrect(-10, -10, 20, 20, 4) if round_ else rect(-10, -10, 20, 20)
    return {"base": "BoxShape", "items": [shape(op, fill=fill, **kw)]}


S["BoxCar"] = box("steel")
S["boxDyn"] = box("steel")
S["boxDynX"] = box("mist", round_=True)
S["boxDynXGray"] = box("haze", round_=True)
S["boxSens1"] = box("lime", fillAlpha=0.5)
S["boxSens2"] = box("ember", fillAlpha=0.5)
S["boxSens3"] = box("neon", fillAlpha=0.5)
S["boxStatic"] = box("slate")
S["circleDyn"] = {"base": "CircleShape", "items": [shape(circle(0, 0, 10), fill="steel")]}
S["kitBulletHole"] = {"items": [shape(circle(0, 0, 2.6, "signal"), circle(0, 0, 1.5, "ink"))]}
for name, fill, hole in (("circleHead", "kitSkin", "holeHB"), ("circleHeadGray", "haze", "holeHG")):
    S[name] = {"base": "CircleShape", "requires": {"children": [hole]},
               "items": [shape(circle(0, 0, 10), fill=fill), use("kitBulletHole", hole, x=2, y=-1)]}
S["Joint1"] = {"base": "PhysicsJoint", "items": [shape(circle(0, 0, 4, stroke=stroke("amber", 1.5)),
                                                       rect(-0.5, -6, 1, 12, "amber"), rect(-6, -0.5, 12, 1, "amber"))]}

write("kit-kinds.json", {"//": "The body and joint kinds: one drawn box or circle each, centred on its origin. "
                               "Scenes scale them to size.", "palette": PALETTE, "symbols": S})
