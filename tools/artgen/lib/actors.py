"""People that move through a scene: walking and running figures, ragdolls laid out flat in a figure
clip (parts as its direct children), the upper body of a man seen through a window, speech panels."""
from .core import rect, rrect, circle, poly, path, shape, text, use, stroke
from .figures import LIMBS, HINGES, HEAD, NECK, PART_BODY, tint, person, moves

# The twelve-part body with one torso `body` in place of bodyT and bodyB.
ONE_TORSO = [("body", 0, -40, 0.6, 1.4)] + [l for l in LIMBS if l[0] not in ("bodyT", "bodyB")]
ONE_TORSO_HINGES = [(n, x, y, "body" if a in ("bodyT", "bodyB") else a, "body" if b in ("bodyT", "bodyB") else b, lo, hi)
                    for n, x, y, a, b, lo, hi in HINGES if n != "jBody"]
LIMB_NAMES = [l[0] for l in LIMBS]
ONE_TORSO_NAMES = [l[0] for l in ONE_TORSO]


def flat_ragdoll(cloth, limbs=LIMBS, hinges=HINGES, named=(), rename=None, head="head", head_use="circleHead",
                 limb_use="boxDynX", body=None, head_at=HEAD, neck_at=NECK, neck_to=None, neck_name=None, at=(0, 0),
                 rotation=0):
    """A ragdoll whose parts are direct children of the clip that places it: limbs, head, hinges and the
    neck. `named` keeps those hinge names (after `rename`); the other joints stay nameless. `at` moves the
    whole pose, `rotation` (degrees) turns it about its feet."""
    import math
    rename = rename or {}
    b = dict(PART_BODY)
    b.update(body or {})
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))

    def place(x, y):
        return round(at[0] + x * c - y * s, 2), round(at[1] + x * s + y * c, 2)

    items = []
    turn = {"rotation": rotation} if rotation else {}
    for n, x, y, sx, sy in limbs:
        px, py = place(x, y)
        items.append(use(limb_use, n, x=px, y=py, scaleX=sx, scaleY=sy, color=tint(cloth), body=dict(b), **turn))
    hx, hy = place(*head_at)
    items.append(use(head_use, head, x=hx, y=hy, scale=0.6, body=dict(b)))
    for n, x, y, pa, pb, lo, hi in hinges:
        name = rename.get(n, n)
        jx, jy = place(x, y)
        j = {"use": "Joint1", "x": jx, "y": jy,
             "joint": {"type": "revolute", "bodyA": pa, "bodyB": pb, "enableLimit": True, "lowerAngle": lo,
                       "upperAngle": hi}}
        if name in named:
            j["name"] = name
        items.append(j)
    nx, ny = place(*neck_at)
    neck = {"use": "Joint1", "x": nx, "y": ny,
            "joint": {"type": "revolute", "bodyA": neck_to or ("bodyT" if any(l[0] == "bodyT" for l in limbs) else "body"),
                      "bodyB": head, "enableLimit": True, "lowerAngle": -40, "upperAngle": 40}}
    if neck_name:
        neck["name"] = neck_name
    items.append(neck)
    return items


# The upper body at a window: torso, two arms, head; the sixth joint holds the waist on the sill.
BUST = [("body", 0, -40, 0.6, 1.4), ("armT1", -8, -48, 0.2, 0.65), ("armB1", -8, -36, 0.2, 0.6),
        ("armT2", 8, -48, 0.2, 0.65), ("armB2", 8, -36, 0.2, 0.6)]
BUST_HINGES = [("jArmT1", -8, -54, "body", "armT1", -150, 150), ("jArmB1", -8, -42, "armT1", "armB1", -10, 150),
               ("jArmT2", 8, -54, "body", "armT2", -150, 150), ("jArmB2", 8, -42, "armT2", "armB2", -150, 10),
               ("jWaist", 0, -27, "", "body", -80, 80)]


def bust_ragdoll(cloth, body=None, at=(0, 0)):
    """A man's upper body seen through a window, hinged at the waist on the sill: he slumps over it."""
    return flat_ragdoll(cloth, BUST, BUST_HINGES, body=body, at=at)


# ---- moving figures ---------------------------------------------------------------------------------
def walk_cycle(cloth, frames=16, swing=22, extra=None, arm2=None):
    """A person walking on the spot, facing right: one stride every `frames` frames. `extra` adds items
    drawn over the person (a phone at his ear); `arm2` holds the far arm at that angle."""
    h = frames // 2
    a2 = arm2
    base = person(cloth, arm1=-swing * 0.7, arm2=a2 if a2 is not None else swing * 0.7, leg1=swing, leg2=-swing)
    n = len(base) + len(extra or [])
    items = base + (extra or [])
    keys = [{"frame": 1, "tween": True, "items": items},
            {"frame": 1 + h, "tween": True, "same": True,
             "items": moves(n, leg1=-swing, leg2=swing, arm1=swing * 0.7, arm2=a2 if a2 is not None else -swing * 0.7)},
            {"frame": frames, "same": True,
             "items": moves(n, leg1=swing * 0.9, leg2=-swing * 0.9, arm1=-swing * 0.6,
                            arm2=a2 if a2 is not None else swing * 0.6)}]
    return {"frames": frames, "keys": keys}


def run_cycle(cloth, frames=8):
    """A person running on the spot, facing right, leaning into the run."""
    return walk_cycle(cloth, frames, swing=45)


def run_off(cycle, dx, frames=24, dy=0, face=1):
    """A run (a cycle symbol) carried `dx` px over `frames` frames, faded out at the end; stops there."""
    return {"frames": frames, "actions": {str(frames): "stop"},
            "keys": [{"frame": 1, "tween": True, "items": [use(cycle, scaleX=face, rotation=6 * face)]},
                     {"frame": frames, "same": True, "items": [{"x": dx, "y": dy, "alpha": 0}]}]}


# ---- speech -------------------------------------------------------------------------------------------
def speech_panel(line, w=300, who=None):
    """A talk panel centred on its origin: who speaks in amber, then the line; a line of three rows gets a
    taller panel, so that none of it runs out of the bubble."""
    rows = line.count("\n") + 1
    h = 44 if rows < 3 else 16 + 14 * rows
    items = [shape(rrect(-w / 2, -h / 2, w, h, 9, "ink", fillAlpha=0.86, stroke=stroke("amber", 1.5)))]
    if who:
        items.append(text(who, -w / 2 + 10, -19, w - 20, 10, "amber", "left", bold=True))
        items.append(text(line, -w / 2 + 10, -6, w - 20, 12, "paper", "left"))
    elif rows < 3:
        items.append(text(line, -w / 2 + 10, -15 if rows == 2 else -8, w - 20, 12, "paper", "center"))
    else:
        items.append(text(line, -w / 2 + 10, -h / 2 + 7, w - 20, 12, "paper", "center", height=14 * rows + 4))
    return {"items": items}


def talk_clip(S, prefix, lines, hold=48, fade=6, x=0, y=0, w=300, stops=(), labels=None):
    """A talk of lines one after another, each `hold` frames (or (who, text, frames)); a line given as
    (who, text) names its speaker, a line of None is an empty gap (a number: a gap of that many frames).
    Each line becomes the symbol prefix + number. `stops` are frames with a stop action; `labels` map
    names to frames."""
    keys, frame = [], 1
    for i, ln in enumerate(lines):
        n = hold
        if isinstance(ln, int):
            n, ln = ln, None
        if ln is not None and isinstance(ln, tuple) and len(ln) == 3:
            n = ln[2]
            ln = ln[:2]
        if ln is None:
            keys.append({"frame": frame, "duration": n})
        else:
            who, t = ln if isinstance(ln, tuple) else (None, ln)
            sym = "%s%d" % (prefix, i + 1)
            S[sym] = speech_panel(t, w, who)
            keys.append({"frame": frame, "duration": fade, "tween": True, "items": [use(sym, x=x, y=y, alpha=0)]})
            keys.append({"frame": frame + fade, "duration": n - fade, "same": True, "items": [{"alpha": 1}]})
        frame += n
    d = {"frames": frame - 1, "layers": [{"name": "talk", "keys": keys}]}
    if stops:
        d["actions"] = {str(f): "stop" for f in stops}
    if labels:
        d["labels"] = labels
    return d


# ---- posed figures: a drawing and a ragdoll of one pose ---------------------------------------------
def posed_drawing(pose, cloth, head_at, skin="snSkin", trousers="snTrousers", extra=()):
    """A person drawn in the pose of a ragdoll: each part a rounded box where the ragdoll's box lies
    (name, x, y, scaleX, scaleY, rotation of the 20 px kind), the standard head on top."""
    items = []
    for n, x, y, sx, sy, r in pose:
        colour = trousers if n.startswith("foot") and n not in ("foot1", "foot2") else ("ink" if n in ("foot1", "foot2") else cloth)
        w, h = 20 * sx, 20 * sy
        items.append(shape(rrect(-w / 2, -h / 2, w, h, min(w, h) / 2, colour), x=x, y=y, rotation=r))
    items.append(use("figHead", x=head_at[0], y=head_at[1]))
    return items + list(extra)


def posed_ragdoll(pose, joints, cloth, head_at, head="head", head_use="circleHead", body=None):
    """The ragdoll of a pose: its parts as direct children, its head, and its joints (x, y, a, b)."""
    b = dict(PART_BODY)
    b.update(body or {})
    items = [use("boxDynX", n, x=x, y=y, scaleX=sx, scaleY=sy, rotation=r, color=tint(cloth), body=dict(b))
             for n, x, y, sx, sy, r in pose]
    items.append(use(head_use, head, x=head_at[0], y=head_at[1], scale=0.6, body=dict(b)))
    for j in joints:
        x, y, pa, pb = j[:4]
        d = {"use": "Joint1", "x": x, "y": y, "joint": {"type": "revolute", "bodyA": pa, "bodyB": pb}}
        if len(j) > 4:
            d["joint"].update({"enableLimit": True, "lowerAngle": j[4], "upperAngle": j[5]})
        items.append(d)
    return items


# A rider sitting on a motorbike, facing right, feet on the pegs, hands on the bars; ground at y 0.
SEATED = [("body", 1.6, -59.5, 0.6, 1.4, 15),
          ("armT1", 7.2, -66, 0.2, 0.65, -40), ("armB1", 16.6, -58, 0.2, 0.6, -60),
          ("armT2", 8.2, -65, 0.2, 0.65, -35), ("armB2", 17.4, -57, 0.2, 0.6, -55),
          ("footT1", 4.4, -44.9, 0.25, 0.65, -80), ("footB1", 11.2, -37.4, 0.225, 0.65, -5),
          ("foot1", 14, -30, 0.35, 0.125, 0),
          ("footT2", 3.4, -44, 0.25, 0.65, -75), ("footB2", 10.4, -36.6, 0.225, 0.65, 0),
          ("foot2", 13, -29.5, 0.35, 0.125, 0)]
SEATED_HEAD = (6.8, -79.5)
SEATED_JOINTS = [(5.2, -73, "body", "head", -40, 40), (4.5, -70, "body", "armT1"), (4.5, -70, "body", "armT2"),
                 (11.4, -61, "armT1", "armB1", -10, 150), (12, -60, "armT2", "armB2", -10, 150),
                 (-2, -46, "body", "footT1", -100, 30), (-2, -46, "body", "footT2", -100, 30),
                 (10.7, -44, "footT1", "footB1", -5, 120), (9.8, -43, "footT2", "footB2", -5, 120),
                 (11.8, -31, "footB1", "foot1", -30, 30), (11, -30.5, "footB2", "foot2", -30, 30)]
