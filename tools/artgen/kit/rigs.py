import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}


S["carDodgeScrollChild"] = side_car_rig("carDodgeChall8", "carDodge", "carDodgeChallWheel",
                                        ("carDodgeWheel1", "carDodgeWheel2"), (-57, 58))
S["carBuickScrollChild"] = side_car_rig("carBuickEx", "carBuick", "carBuickExWheel", ("carBuickWheel1", "carBuickWheel2"),
                                        (-58, 62))
S["carAudiScrollChild"] = side_car_rig("carAudiTTRS", "carAudi", "carAudiWheel", ("carAudiTTWheel1", "carAudiTTWheel2"),
                                       (-57, 50))
S["carBMWSideScrollChild"] = side_car_rig("carBMWSideBody", "carBMWSide", "carBMWSideWhBody",
                                          ("carBMWSideWheel1", "carBMWSideWheel2"), (-52, 52), 14)
HEAD_PIECES = [("headPart0lev1", 0, 7), ("headPart1lev1", -5, -4), ("headPart2lev1", 5, -3), ("headPart3lev1", -3, 2),
               ("headPart4lev1", 4, 3)]
S["headFullBodyLev1"] = {"base": "WorldChild", "requires": {"children": ["headP%dLev1" % (i + 1) for i in range(5)]},
                         "items": [use(s, "headP%dLev1" % (i + 1), x=x, y=y) for i, (s, x, y) in enumerate(HEAD_PIECES)]}


def guts(body=None):
    """Six pieces of gut in a zigzag; the first three hang together."""
    kinds = ["manGuts", "manGuts", "manGuts", "manGuts2", "manGuts3", "manGuts4"]
    items = []
    for i, k in enumerate(kinds):
        d = {"use": k, "name": "gutB%d" % (i + 1), "x": -20 + 8 * i, "y": 6 * (i % 2), "rotation": 15 * (i % 3)}
        if body and i < 3:
            d["body"] = dict(body)
        items.append(d)
    items += [revolute("gutB1", "gutB2", -16, 3), revolute("gutB2", "gutB3", -8, 3)]
    return {"base": "WorldChild", "requires": {"children": ["gutB%d" % (i + 1) for i in range(6)]}, "items": items}


S["manAllGuts"] = guts()
S["manAllGuts2"] = guts({"density": 2, "angularDamping": 0.5})
# The rider bent over his motorbike: name, x, y, scaleX, scaleY, rotation (boxDynX parts).
RIDER = [("body", -2, -22, 0.4, 1.0, -10), ("armT1", 4, -26, 0.2, 0.5, -60), ("armB1", 10, -22, 0.2, 0.45, -80),
         ("armT2", 3, -25, 0.2, 0.5, -50), ("armB2", 9, -21, 0.2, 0.45, -70), ("footT1", -1, -10, 0.25, 0.55, -70),
         ("footB1", 6, -5, 0.2, 0.5, 10), ("footT2", -2, -10, 0.25, 0.55, -60), ("footB2", 5, -4, 0.2, 0.5, 15),
         ("foot1", 8, 1, 0.3, 0.15, 0), ("foot2", 7, 1, 0.3, 0.15, 0)]
RIDER_JOINTS = [(-4, -32, "body", "head"), (1, -29, "body", "armT1"), (8, -24, "armT1", "armB1"), (0, -28, "body", "armT2"),
                (7, -23, "armT2", "armB2"), (-3, -13, "body", "footT1"), (4, -9, "footT1", "footB1"),
                (-3, -13, "body", "footT2"), (3, -8, "footT2", "footB2"), (7, 0, "footB1", "foot1"), (6, 0, "footB2", "foot2")]
S["motoFinalBody"] = {
    "base": "WorldChild",
    "requires": {"children": ["armT1", "armB1", "armT2", "armB2", "footT1", "footB1", "footT2", "footB2", "foot1",
                              "foot2"]},
    "items": [use("moto1Lev19", "motoB")]
    + [{"use": "boxDynX", "name": n, "x": x, "y": y, "scaleX": sx, "scaleY": sy, "rotation": r} for n, x, y, sx, sy, r in RIDER]
    + [use("circleHeadHelmet", "head", x=-4, y=-38, scale=0.7)]
    + [revolute(a, b, x, y) for x, y, a, b in RIDER_JOINTS]}
S["brevno"] = {"base": "PhysicsBody", "items": [{"use": "boxDyn", "x": 0, "y": 0, "scaleX": 5, "scaleY": 0.9}, use("brevnoArt")]}
S["brevnoBroken"] = {"base": "WorldChild",
                     "items": [use("brevnoCutP1", "brevnoPart1", x=-25), use("brevnoCutP2", "brevnoPart2", x=25)]}
# The man on the saw bench, lying on his back with his feet to the left: his parts (boxDynX), his head,
# held by three pins and strapped down by two ropes from above.
HANGED = [("bodyT", 22, 0, 1.1, 0.65, 0), ("bodyB", 0, 0, 1.0, 0.6, 0), ("armT1", 24, -6, 0.8, 0.25, 0),
          ("armB1", 9, -6, 0.75, 0.25, 0), ("footT1", -20, 0, 1.1, 0.5, 0), ("footB1", -41, 0, 1.0, 0.4, 0),
          ("foot1", -54, -4, 0.25, 0.5, 0)]
BENCH_CLOTH = {"bodyT": "#7a2a2a", "bodyB": "#3a3a4a", "armT1": "#7a2a2a", "armB1": "#e2b48e", "footT1": "#3a3a4a",
               "footB1": "#3a3a4a", "foot1": "#1a1a1a"}
LIMIT = {"enableLimit": True, "lowerAngle": -40, "upperAngle": 40}
# The man lies on the bench (category 8) and touches nothing else: not the saw, not the logs.
BENCH_MAN = {"categoryBits": 2, "maskBits": 8, "groupIndex": -5}


def mouse(name, body, x, y, force):
    return {"use": "Joint1", "x": x, "y": y, "joint": {"type": "mouse", "bodyA": "", "bodyB": body, "maxForce": force},
            "name": name}


def rope(name, x, body_anchor):
    return {"use": "Joint1", "x": x, "y": -60, "joint": {"type": "rope", "bodyA": "", "bodyB": "bodyT", "anchorA": [x, -90],
                                                         "anchorB": body_anchor}, "name": name}


S["Symbol1_818"] = {
    "requires": {"children": ["bodyT", "bodyB", "armT1", "armB1", "footT1", "footB1", "foot1", "headLev10", "headLev10.holeHB",
                              "jMouseAnim1", "jMouseAnim2", "jMouseBodyB", "jRope1", "jRope2"]},
    "items": [{"use": "boxDynX", "name": n, "x": x, "y": y, "scaleX": sx, "scaleY": sy, "rotation": r,
               "body": dict(BENCH_MAN), "color": {"tint": BENCH_CLOTH[n], "amount": 0.85}} for n, x, y, sx, sy, r in HANGED]
    + [use("circleHead", "headLev10", x=44, y=-1, body=dict(BENCH_MAN)),
       mouse("jMouseAnim1", "bodyT", 22, 0, 500), mouse("jMouseAnim2", "headLev10", 44, -1, 200),
       mouse("jMouseBodyB", "bodyB", 0, 0, 500), rope("jRope1", 16, [16, -6]), rope("jRope2", 28, [28, -6])]
    + [revolute(a, b, x, y, **LIMIT) for x, y, a, b in
       [(11, 0, "bodyT", "bodyB"), (34, 0, "bodyT", "headLev10"), (31, -5, "bodyT", "armT1"), (17, -6, "armT1", "armB1"),
        (-10, 0, "bodyB", "footT1"), (-31, 0, "footT1", "footB1"), (-51, -1, "footB1", "foot1"), (3, -5, "bodyB", "armB1")]]}
write("kit-rigs.json", {"//": "Rigs of the kit: side-view cars, the burst head and guts, the rider, the sawn log and the "
                              "man on the saw bench.", "symbols": S})
