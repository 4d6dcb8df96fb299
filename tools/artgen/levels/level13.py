import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The bridge as the canal mirrors it: everything upside down, the deck near the top, the men hanging
# from it head down, the sky at the bottom. Bodies fall up the screen (the level's gravity points up).
DECK = 116
MEN = {1: 240, 2: 176, 3: 318, 4: 392}  # x of each man's feet on the deck
CLOTH = {1: "#4a5a7a", 2: "#7a2e2e", 3: "#3e6b4a", 4: "#6a6a6a"}
WATER = "#12304a"
S = {}

CASE_AT = (13, -22)  # the case in man 2's hand, in his own frame
case_art = [shape(rrect(-14, -10, 28, 20, 2, "ink"), rect(-5, -13, 10, 3, "haze"), rect(-14, -1, 28, 1, "haze"),
                  x=CASE_AT[0], y=CASE_AT[1])]


def idle(cloth, frames, sway, extra=()):
    """A man standing and talking: his weight shifts, his head turns."""
    items = person(cloth) + list(extra)
    n = len(items)
    return {"frames": frames, "keys": [
        {"frame": 1, "tween": True, "ease": "inOut", "items": items},
        {"frame": frames // 2, "tween": True, "ease": "inOut", "same": True,
         "items": moves(n, leg1=4 + sway, leg2=-4 + sway, arm1=8 + 2 * sway, head=3 * sway)},
        {"frame": frames, "same": True, "items": moves(n, leg1=4, leg2=-4, arm1=8, head=0)}]}


for k in MEN:
    S["l13Idle%d" % k] = idle(CLOTH[k], 40 + 6 * k, (-1) ** k * 3, case_art if k == 2 else ())


def man(doc, k, gray=False, case=False):
    rag = flat_ragdoll(CLOTH[k], ONE_TORSO, ONE_TORSO_HINGES, limb_use="boxDynXGray" if gray else "boxDynX",
                       head_use="circleHeadGray" if gray else "circleHead", body={"active": False})
    layers = [layer("rag", rag), layer("anim", [use("l13Idle%d" % k, "mainAnim")]),
              layer("area", [use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1])])]
    req = ["mainAnim", "headArea", "head"] + ONE_TORSO_NAMES
    if case:
        layers.insert(1, layer("case", [use("caseBody", "caseB", x=CASE_AT[0], y=CASE_AT[1],
                                            body={"active": False, "density": 2, "friction": 0.6})]))
        req.append("caseB")
    return {"//": doc, "requires": {"children": req}, "layers": layers}


S["miss13Main1MC_853"] = man("A bystander in colour: his drawing, his head's hit shape, his dormant ragdoll.", 1)
S["miss13Main2MC_843"] = man("A bystander drawn in grey.", 4, gray=True)
S["miss13Main3MC_850"] = man("The target with his case; the case is a body of its own, dormant like him.", 2, case=True)
for k in MEN:
    S["l13RunCycle%d" % k] = run_cycle(CLOTH[k])
    # Seen upside down: a run to the left of his own frame goes right on the screen.
    S["l13RunAway%d" % k] = run_off("l13RunCycle%d" % k, -300 if MEN[k] > 200 else 300, 44,
                                    face=-1 if MEN[k] > 200 else 1)

# ---- the mirror ----------------------------------------------------------------------------------
X0, X1 = WIDE_X0 - 20, WIDE_X1 + 20
ripples = [rect(x + (y * 37) % 50, y, 20 + (x * 7 + y) % 30, 1.2, "#6f8aa4") for y in range(6, 320, 11)
           for x in range(X0, X1, 90)]
# The sky, mirrored (light at the bottom), with the ripples of the water in the same drawing: one opaque
# picture is cheaper to show every frame than a see-through one over the whole scene.
sky = [shape(rect(X0, 0, X1 - X0, 320, grad("#274560", "#58748e")), *ripples)]
far = []
for x, h in [(-40, 70), (0, 110), (40, 90), (90, 130), (140, 80), (200, 120), (260, 100), (320, 140), (380, 90),
             (430, 120), (480, 80), (520, 100)]:
    far.append(rect(x, DECK + 20, 44, h, "#31405e"))
S["l13Far"] = {"//": "The far town, upside down behind the bridge.", "items": [shape(*far)] +
               windows(-30, DECK + 40, 34, 4, lit=lambda r, c: (r * 7 + c * 3) % 5 == 0, w=4, h=5, dx=17, dy=22,
                       fill="amber", alpha=0.5)}
near = []
for x in (20, 150, 300, 460):
    near += [rect(x - 2, DECK + 18, 4, 70, "#1d2638"), rrect(x - 7, DECK + 86, 14, 8, 3, "#1d2638"),
             circle(x, DECK + 92, 4, "#ffd27a", fillAlpha=0.8)]
S["l13Near"] = {"//": "The bridge's lamp posts, hanging from the deck in the mirror.", "items": [shape(*near)]}
# The bridge: its stone with the arches opening towards the top, the deck, the railing under it.
stone = [rect(X0, 0, X1 - X0, DECK - 2, "#4e5664")]
arches = [ellipse(x, 0, 70, DECK - 22, WATER) for x in (60, 250, 440)]
deck = [rect(X0, DECK - 8, X1 - X0, 8, "#3a3442"), rect(X0, DECK - 2, X1 - X0, 2, "#8a8090")]
rail = [rect(X0, DECK + 22, X1 - X0, 3, "#2a2430")] + [rect(x, DECK, 3, 24, "#2a2430") for x in range(X0, X1, 14)]
bridge = [shape(*stone, *arches, *[rect(x, 0, 1, DECK - 24, "#46505c") for x in range(X0, X1, 24)],
                *[dict(r, fill="#2a4a64") for r in ripples if r["rect"][1] < DECK - 8], *deck)]
# Leaves floating on the surface: the only things the right way up.
water = [shape(ellipse(90, 246, 6, 2.5, "#b8862e"), ellipse(352, 60, 5, 2, "#9a6a22"), ellipse(30, 150, 5, 2, "#b8862e"),
               ellipse(470, 270, 6, 2.5, "#9a6a22"))]
S["l13Talk"] = dict(talk_clip(S, "l13Line", [
    (None, "I only see the bridge in the canal: upside down,\nand the bullet drops up the screen too.", 96),
    (None, "Four men. Mine is the one with the case.", 72)], w=330), actions={"168": "stop"})
S["hintL13"] = hint_panel("Only the man with the case. In the mirror, shots rise.", 440)


def upside(sym, name, k, **kw):
    return use(sym, name, x=MEN[k], y=DECK, rotation=180, **kw)


men = [upside("miss13Main1MC_853", "animMan1", 1), upside("miss13Main3MC_850", "animMan2", 2),
       upside("miss13Main1MC_853", "animMan3", 3), upside("miss13Main2MC_843", "animMan4", 4)]
runs = [upside("l13RunAway%d" % k, "runAnim%dL13" % k, k, stopped=True) for k in MEN]
markers = [use("sniperHeadArea", "headArea%d" % k, x=MEN[k], y=DECK - HEAD[1]) for k in MEN]


def stretch(name, x, sx):
    """A stretch of the deck that takes part only once the level makes it active."""
    return dict(floor(x, DECK - 6, sx, 0.6, friction=0.8, active=False), name=name)


# The deck the men fall against, one stretch per outcome; the case's stretch covers man 1 and its landing.
grounds = [stretch("ground1Lev13", MEN[2] + 10, 7), stretch("ground2Lev13", MEN[3], 5),
           stretch("ground3Lev13", MEN[4], 5), stretch("groundCaseLev13", (MEN[1] + MEN[2]) / 2 + 10, 6),
           floor(X1 - 10, DECK - 6, 3, 0.6)]
S["Level13"] = {
    "//": "Mission 6: the bridge in the canal's mirror.", "class": "Level13",
    "requires": {"children": ["aimL13", "aimL13.aimAnim", "killBut", "reloadBut", "ammIc", "aimInfoAnimL13",
                              "aimInfoAnimL13.aimInfo", "bloodL13MC", "bridgeBack1MC", "bridgeBack2MC", "lev13TalkingMC",
                              "txtL13", "ground1Lev13", "ground2Lev13", "ground3Lev13", "groundCaseLev13"]
                 + ["animMan%d" % k for k in MEN] + ["animMan%d.headArea" % k for k in MEN]
                 + ["runAnim%dL13" % k for k in MEN] + ["headArea%d" % k for k in MEN]},
    "layers": [layer("sky", sky),
               layer("far", [use("l13Far", "bridgeBack1MC")]),
               layer("near", [use("l13Near", "bridgeBack2MC")]),
               layer("bridge", bridge),
               layer("grounds", grounds),
               layer("rail", [shape(*rail)]),
               layer("men", men + runs),
               layer("markers", markers),
               layer("water", water),
               layer("fx", [blood("bloodL13MC", MEN[2], DECK - HEAD[1])]),
               layer("talk", [use("l13Talk", "lev13TalkingMC", x=222, y=290, stopped=True)]),
               layer("aim", [scope("aimL13", 70, 160)]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL13", x=MEN[2], y=DECK - HEAD[1],
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls()),
               fail_hint(("hintL13", "txtL13"))]}
write("levels/level13.json", {"//": "Mission 6: the bridge in the mirror.", "symbols": S})
