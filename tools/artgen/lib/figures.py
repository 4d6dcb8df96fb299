"""The standard figure of the missions: its drawing, its 13-part ragdoll, the pins and the head."""
from .core import use

# Physical values every part of a figure's ragdoll shares: the parts of one figure never collide.
PART_BODY = {"groupIndex": -1, "density": 1.2, "friction": 0.6, "angularDamping": 0.4}

# The twelve limbs of the standing ragdoll: name, x, y, scaleX, scaleY (of the 20 px boxDynX kind).
LIMBS = [("bodyT", 0, -47, 0.6, 0.8), ("bodyB", 0, -33, 0.55, 0.6),
         ("armT1", -8, -48, 0.2, 0.65), ("armB1", -8, -36, 0.2, 0.6),
         ("armT2", 8, -48, 0.2, 0.65), ("armB2", 8, -36, 0.2, 0.6),
         ("footT1", -3, -21, 0.25, 0.65), ("footB1", -3, -8, 0.225, 0.65), ("foot1", -5, -0.8, 0.35, 0.125),
         ("footT2", 3, -21, 0.25, 0.65), ("footB2", 3, -8, 0.225, 0.65), ("foot2", 5, -0.8, 0.35, 0.125)]
LIMB_AT = {n: (x, y) for n, x, y, _, _ in LIMBS}
# Its eleven hinges: name, x, y, the two parts, the angle limits in degrees.
HINGES = [("jArmT1", -8, -54, "bodyT", "armT1", -150, 150), ("jArmB1", -8, -42, "armT1", "armB1", -10, 150),
          ("jArmT2", 8, -54, "bodyT", "armT2", -150, 150), ("jArmB2", 8, -42, "armT2", "armB2", -150, 10),
          ("jBody", 0, -39, "bodyT", "bodyB", -30, 30),
          ("jBodyB1", -3, -27, "bodyB", "footT1", -100, 30), ("jBodyB2", 3, -27, "bodyB", "footT2", -100, 30),
          ("jFootT1", -3, -14.5, "footT1", "footB1", -5, 120), ("jFootT2", 3, -14.5, "footT2", "footB2", -5, 120),
          ("jFoot1", -3, -1.5, "footB1", "foot1", -30, 30), ("jFoot2", 3, -1.5, "footB2", "foot2", -30, 30)]
HEAD = (0, -62)  # the head's centre
# The walking stride: (frame, leg1, leg2, arm1, arm2) over a 16-frame step.
WALK = [(1, 20, -20, -16, 16), (9, -20, 20, 16, -16), (16, 18, -18, -14, 14)]
NECK = (0, -57)  # where the head hinges on bodyT


def on_limb(joint, distance, rotation):
    """Where a point `distance` down a limb lies when the limb, hanging from `joint`, is drawn turned by
    `rotation` degrees (clockwise): the place a pin must hold that part of the ragdoll."""
    import math
    a = math.radians(rotation)
    return (round(joint[0] - distance * math.sin(a), 2), round(joint[1] + distance * math.cos(a), 2))


def tint(colour, amount=0.55):
    """The colour transform that dresses the standard figure's clothes."""
    return {"tint": colour, "amount": amount}


def hinge(name, x, y, a, b, lower, upper):
    return use("Joint1", name, x=x, y=y, joint={"type": "revolute", "bodyA": a, "bodyB": b, "enableLimit": True,
                                                "lowerAngle": lower, "upperAngle": upper})


def rag_names(prefix="rag"):
    """The dotted names of a placed ragdoll's parts, for `requires`."""
    order = ["armT1", "armT2", "armB1", "armB2", "footT1", "footT2", "footB1", "footB2", "foot1", "foot2",
             "bodyT", "bodyB"]
    return ["%s.%s" % (prefix, n) for n in order]


def person(cloth, arm1=8, arm2=-8, leg1=4, leg2=-4, arm1_use="figArm", arm2_use="figArm", head=None, amount=0.55):
    """The standard person standing, in the given limb angles: legs, torso, arms, head (six items)."""
    t = tint(cloth, amount)
    return [use("figLeg", x=-3, y=-27, rotation=leg1), use("figLeg", x=3, y=-27, rotation=leg2),
            use("figTorso", color=t),
            use(arm1_use, x=-8, y=-54, rotation=arm1, color=t), use(arm2_use, x=8, y=-54, rotation=arm2, color=t),
            use("figHead", x=0, y=-62, **(head or {}))]


def moves(n=6, leg1=None, leg2=None, arm1=None, arm2=None, head=None, extra=None):
    """Per-item changes of a `same` keyframe over person(): rotations of the named limbs, {} elsewhere."""
    out = [{} for _ in range(n)]
    for i, r in enumerate((leg1, leg2, None, arm1, arm2, head)):
        if r is not None:
            out[i] = {"rotation": r}
    for i, d in (extra or {}).items():
        out[i] = d
    return out


def ragdoll(name, cloth, head_use="circleHead", head_name="head", rotation=None, head_at=HEAD, amount=0.55):
    """A figure's dormant ragdoll and its head body; the figure's class wakes it at the kill."""
    rag = use("stdRagdoll", name, color=tint(cloth, amount)) if rotation is None else \
        use("stdRagdoll", name, rotation=rotation, color=tint(cloth, amount))
    return [rag, use(head_use, head_name, x=head_at[0], y=head_at[1], scale=0.6, body=dict(PART_BODY))]


def neck(name="jHead", rag="rag", head="head", at=NECK):
    return use("Joint1", name, x=at[0], y=at[1], joint={"type": "revolute", "bodyA": rag + ".bodyT", "bodyB": head,
                                                        "enableLimit": True, "lowerAngle": -40, "upperAngle": 40})


def pin(name, body, x, y, **kw):
    """A mouse joint that holds a ragdoll part at a point until the figure lets it go."""
    return use("Joint1", name, x=x, y=y, **kw, joint={"type": "mouse", "bodyA": "", "bodyB": body})


# ---- the part sets the missions name ----------------------------------------------------------------
# Figures are built from the same pieces; each mission's figure carries the set of parts its code asks
# for. A part is (name, symbol, x, y, scaleX, scaleY) in the standing pose (scale 1 for drawn bodies),
# a hinge (name, x, y, partA, partB, lower, upper); "head" hinges on the trunk at the neck.
_ARMS = [("armT1", "boxDynX", -8, -48, 0.2, 0.65), ("armB1", "boxDynX", -8, -36, 0.2, 0.6),
         ("armT2", "boxDynX", 8, -48, 0.2, 0.65), ("armB2", "boxDynX", 8, -36, 0.2, 0.6)]
_LEGS = [("footT1", "boxDynX", -3, -21, 0.25, 0.65), ("footB1", "boxDynX", -3, -8, 0.225, 0.65),
         ("foot1", "boxDynX", -5, -0.8, 0.35, 0.125), ("footT2", "boxDynX", 3, -21, 0.25, 0.65),
         ("footB2", "boxDynX", 3, -8, 0.225, 0.65), ("foot2", "boxDynX", 5, -0.8, 0.35, 0.125)]


def _arm_hinges(trunk):
    return [("jArmT1", -8, -54, trunk, "armT1", -150, 150), ("jArmB1", -8, -42, "armT1", "armB1", -10, 150),
            ("jArmT2", 8, -54, trunk, "armT2", -150, 150), ("jArmB2", 8, -42, "armT2", "armB2", -150, 10)]


def _leg_hinges(hip, feet=True):
    out = [("jBodyB1", -3, -27, hip, "footT1", -100, 30), ("jBodyB2", 3, -27, hip, "footT2", -100, 30),
           ("jFootT1", -3, -14.5, "footT1", "footB1", -5, 120), ("jFootT2", 3, -14.5, "footT2", "footB2", -5, 120)]
    if feet:
        out += [("jFoot1", -3, -1.5, "footB1", "foot1", -30, 30), ("jFoot2", 3, -1.5, "footB2", "foot2", -30, 30)]
    return out


PART_SETS = {
    # thirteen with the head: the smoker, the jumper, the man of the couple
    "standard13": ([("bodyT", "boxDynX", 0, -47, 0.6, 0.8), ("bodyB", "boxDynX", 0, -33, 0.55, 0.6)] + _ARMS + _LEGS,
                   _arm_hinges("bodyT") + [("jBody", 0, -39, "bodyT", "bodyB", -30, 30)] + _leg_hinges("bodyB"),
                   "bodyT"),
    # twelve with the head, the trunk in one piece `body`: the painters
    "trunk11": ([("body", "boxDynX", 0, -41.5, 0.62, 1.45)] + _ARMS + _LEGS,
                _arm_hinges("body") + _leg_hinges("body"), "body"),
    # the man on the phone, who stands: his arms and trunk fall, his legs are drawn
    "upper6": ([("body", "boxDynX", 0, -41.5, 0.62, 1.45)] + _ARMS, _arm_hinges("body"), "body"),
    # the man sitting under the tree: a trunk in three pieces, his arms and the coat's tail on the grass
    "seated9": ([("bodyT", "boxDynX", 0, -49, 0.6, 0.6), ("bodyM", "boxDynX", 0, -39, 0.58, 0.5),
                 ("bodyB", "boxDynX", 0, -30, 0.55, 0.5), ("tailBody", "tailMan", 8, -27, 1, 1)] + _ARMS,
                _arm_hinges("bodyT") + [("jBodyM", 0, -44, "bodyT", "bodyM", -30, 30),
                                        ("jBodyB", 0, -35, "bodyM", "bodyB", -30, 30),
                                        ("jTail", 4, -27, "bodyB", "tailBody", -20, 60)], "bodyT"),
    # the woman: her own drawn bodies, a trunk and a hip, no feet of their own
    "woman11": ([("body", "babeBodyLev3", 0, -44, 1, 1), ("hip", "babeHipLev3", 0, -31, 1, 1),
                 ("armT1", "babeArmT1Lev3", -8, -48, 1, 1), ("armB1", "babeArmB1Lev3", -8, -36, 1, 1),
                 ("armT2", "babeArmT2Lev3", 8, -48, 1, 1), ("armB2", "babeArmB2Lev3", 8, -36, 1, 1),
                 ("footT1", "babeFootT1Lev3", -3, -20, 1, 1), ("footB1", "babeFootB1Lev3", -3, -7, 1, 1),
                 ("footT2", "babeFootT2Lev3", 3, -20, 1, 1), ("footB2", "babeFootB2Lev3", 3, -7, 1, 1)],
                _arm_hinges("body") + [("jHip", 0, -36, "body", "hip", -30, 30)] + _leg_hinges("hip", feet=False),
                "body"),
}


def part_names(set_name, suffix="", head=True):
    """The names of a set's parts, for `requires`."""
    return [n + suffix for n, *_ in PART_SETS[set_name][0]] + (["head" + suffix] if head else [])


def parts(set_name, suffix="", cloth=None, head=("circleHead", 0.6), rotation=0, named_joints=True, amount=0.55):
    """The parts of a figure's ragdoll as flat children of its clip, named as the mission's code names
    them (`suffix` marks a second set, as "BefKiss"), with their hinges and the head on its neck.
    `rotation` leans the whole set about the feet (the kissing pose)."""
    import math
    items, a = [], math.radians(rotation)
    place = lambda x, y: (round(x * math.cos(a) - y * math.sin(a), 2), round(x * math.sin(a) + y * math.cos(a), 2))
    trunk_parts, hinges, trunk = PART_SETS[set_name]
    colour = {"color": tint(cloth, amount)} if cloth else {}
    for name, sym, x, y, sx, sy in trunk_parts:
        px, py = place(x, y)
        kw = {"scaleX": sx, "scaleY": sy} if (sx, sy) != (1, 1) else {}
        if rotation:
            kw["rotation"] = rotation
        items.append(use(sym, name + suffix, x=px, y=py, body=dict(PART_BODY), **kw, **colour))
    if head:
        hx, hy = place(*HEAD)
        items.append(use(head[0], "head" + suffix, x=hx, y=hy, scale=head[1], body=dict(PART_BODY)))
    for name, x, y, pa, pb, lo, hi in hinges + ([("jHead", 0, -57, trunk, "head", -40, 40)] if head else []):
        jx, jy = place(x, y)
        j = hinge(name + suffix if named_joints else None, jx, jy, pa + suffix, pb + suffix, lo, hi)
        items.append(j)
    return items
