import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

GY = 262  # the road
CLOTH = "#5b6b3a"
S = {}


def on_line(a, b, s):
    """The point at distance s from a along the line to b."""
    d = math.hypot(b[0] - a[0], b[1] - a[1])
    return a[0] + (b[0] - a[0]) * s / d, a[1] + (b[1] - a[1]) * s / d


def turn(p, deg):
    t = math.radians(deg)
    return p[0] * math.cos(t) - p[1] * math.sin(t), p[0] * math.sin(t) + p[1] * math.cos(t)


# ---- the carrier: a rollback truck whose bed slopes from the cab down to the road ----------------
BED_A, BED_B = (212, GY), (422, 198)
TILT = math.degrees(math.atan2(BED_B[1] - BED_A[1], BED_B[0] - BED_A[0]))
BED_LEN = math.hypot(BED_B[0] - BED_A[0], BED_B[1] - BED_A[1])
GATE_X = 256
GATE_Y = BED_A[1] + (GATE_X - BED_A[0]) * math.tan(math.radians(TILT))  # the bed under the gate
bed_mid = on_line(BED_A, BED_B, BED_LEN / 2)
bed_centre = (bed_mid[0] - 4 * math.sin(math.radians(-TILT)), bed_mid[1] + 4 * math.cos(math.radians(TILT)))
bed_top = [BED_A, BED_B]
bed_poly = [BED_A, BED_B, (BED_B[0] + 2, BED_B[1] + 9), (BED_A[0] + 8, BED_A[1])]
CAB = 424  # the cab's back
S["carAvtovozArt"] = {"items": [
    # chassis, rear wheels, the ram that tilts the bed, the cab
    shape(rect(CAB - 106, 236, 112, 12, "#3a3f4a"), rect(CAB - 116, 244, 24, 10, "#3a3f4a")),
    shape(poly([(CAB - 96, 238), (CAB - 90, 238), (CAB - 32, 213), (CAB - 38, 210)], "haze")),
    shape(poly(bed_poly, "#c9a23a"), *[poly([on_line(BED_A, BED_B, s), on_line(BED_A, BED_B, s + 6),
                                                 (on_line(BED_A, BED_B, s + 10)[0], on_line(BED_A, BED_B, s + 10)[1] + 7),
                                                 (on_line(BED_A, BED_B, s + 4)[0], on_line(BED_A, BED_B, s + 4)[1] + 7)], "ink",
                                                fillAlpha=0.35) for s in range(12, int(BED_LEN) - 10, 18)]),
    shape(rrect(CAB, 186, 54, 62, 6, "#2f6fb0"), rect(CAB + 26, 196, 22, 20, "kitGlass"), rect(CAB + 4, 226, 46, 4, "ink", fillAlpha=0.3),
          rrect(CAB + 48, 232, 8, 6, 2, "amber"), rect(CAB, 246, 56, 6, "#3a3f4a")),
    shape(circle(CAB - 102, 250, 12, "kitRubber"), circle(CAB - 102, 250, 5, "mist"), circle(CAB - 74, 250, 12, "kitRubber"),
          circle(CAB - 74, 250, 5, "mist"), circle(CAB + 32, 250, 12, "kitRubber"), circle(CAB + 32, 250, 5, "mist")),
    text("TOW & CARRY", CAB - 96, 224, 90, 8, "ink", "center", bold=True)]}
S["carAvtovoz_911"] = {"//": "The car carrier: three static car-kind bodies that nothing rolls onto (cab, chassis, bumper).",
                       "items": [use("carAvtovozArt"),
                                 use("BoxCar", x=CAB + 28, y=217, scaleX=2.7, scaleY=3.1, visible=False, body={"type": "static"}),
                                 use("BoxCar", x=CAB - 50, y=242, scaleX=5.6, scaleY=0.6, visible=False, body={"type": "static"}),
                                 use("BoxCar", x=CAB - 104, y=249, scaleX=1.2, scaleY=0.5, visible=False, body={"type": "static"})]}

# The gate: a striped bar on the bed's hinge; the shot drops it flat downhill.
GATE_H = 34
S["autovosWall"] = {"//": "The carrier's gate, hinged at its foot: closed on frame 1, falls open over 2-10.", "frames": 10,
                    "actions": {"1": "stop", "10": "stop"},
                    "keys": [{"frame": 1, "tween": True, "ease": "in", "items": [shape(
                        rect(-4, -GATE_H, 8, GATE_H, "amber"),
                        *[poly([(-4, -GATE_H + y), (4, -GATE_H + y + 5), (4, -GATE_H + y + 9), (-4, -GATE_H + y + 4)], "ink")
                          for y in range(2, GATE_H - 6, 9)],
                        circle(0, 0, 3, "ink"))]},
                             {"frame": 10, "same": True, "items": [{"rotation": -100}]}]}
S["sparkL17"] = sparks()

# ---- the car on the carrier and the minivan ------------------------------------------------------
car = side_car_rig("carOnAvtovoz", "carOnAvtov", "carOnAvtovozWheel", ("carOnAvtovWheel1", "carOnAvtovWheel2"), (-45, 52),
                   joint_names=("jCarOnAvtovWheel1", "jCarOnAvtovWheel2"), motor=False)
# The car's body passes the minivan's open door and the man (Level17 puts them in categories 2 and 4): its
# wheels are what strikes them.
car["items"][0]["body"] = {"maskBits": "0xFFF9", "density": 1.2}
S["carOnAvtovozScrollChild_912"] = car
# Its rear wheel's foot rests on the bed, its back bumper 4 px uphill of the gate.
foot = turn((-45, 28.5), TILT)
bump = turn((-72, 8), TILT)
s_gate = (GATE_X + 4 - BED_A[0]) / math.cos(math.radians(TILT))
p = on_line(BED_A, BED_B, s_gate - bump[0] + foot[0])
CAR_AT = (round(p[0] - foot[0], 2), round(p[1] - foot[1], 2))

VAN_X, VAN_Y = 60, GY - 29
van = side_car_rig("carChryslerVoyag", "carChrysler", "carChryslerVoyagWheel", ("carChryslerWheel1", "carChryslerWheel2"),
                   (-60, 52), joint_names=("jCarChryslerWheel1", "jCarChryslerWheel2"))
for j in van["items"][3:]:
    j["joint"]["maxMotorTorque"] = 200  # parked: its brakes hold the wheels
DOOR = (100, -4)
S["chryslerDoor"] = {"//": "The minivan's open back door as drawn: it sways a little on its hinge.", "frames": 48,
                     "keys": [{"frame": 1, "tween": True, "ease": "inOut", "items": [use("carChryslerVoyagDoorArt", x=18, y=20)]},
                              {"frame": 24, "tween": True, "ease": "inOut", "same": True, "items": [{"rotation": 3}]},
                              {"frame": 48, "same": True, "items": [{"rotation": 0}]}]}
van["items"] += [
    use("carChryslerVoyagDoor", "carChryslerDoor", x=DOOR[0], y=DOOR[1]),
    use("Joint1", x=82, y=-20, joint={"type": "revolute", "bodyA": "carChrysler", "bodyB": "carChryslerDoor",
                                     "enableLimit": True, "lowerAngle": -35, "upperAngle": 35}),
    use("chryslerDoor", "chryslerDoorMC", x=DOOR[0] - 18, y=DOOR[1] - 20)]
van["requires"]["children"] += ["carChryslerDoor", "chryslerDoorMC"]
S["carChryslerVoyagScrollChild_915"] = van

# ---- the man at the minivan: loads boxes (1-124, a loop), runs off from 125 ----------------------
box = [use("kitCrateArt", x=0, y=-44, scale=0.45)]
loader = person(CLOTH, arm1=-70, arm2=-70) + box
LIFT = [(1, -70, 0), (30, -100, -6), (52, -130, -14), (70, -100, -6), (96, -70, 0), (124, -70, 0)]
S["mainAnimLev17"] = {
    "//": "The man at the van: lifts a crate in and out of the back (1-124), runs off down the road (125-160).",
    "frames": 160, "actions": {"160": "stop"},
    "layers": [
        layer("man", keys=[{"frame": 1, "tween": True, "ease": "inOut", "items": loader}]
              + [{"frame": f, "tween": True, "ease": "inOut", "same": True,
                  "items": moves(7, arm1=a, arm2=a, extra={6: {"y": -44 + dy}})} for f, a, dy in LIFT[1:-1]]
              + [{"frame": 124, "duration": 1, "same": True, "items": moves(7, arm1=-70, arm2=-70, extra={6: {"y": -44}})},
                 {"frame": 125, "duration": 36}]),
        layer("run", keys=[{"frame": 1, "duration": 124},
                           {"frame": 125, "tween": True, "items": [use("figRun", color=tint(CLOTH), scaleX=-1)]},
                           {"frame": 160, "same": True, "items": [{"x": 170, "alpha": 0}]}])]}
S["miss17MainMC_907"] = {
    "//": "The man at the van: his drawing over his hidden ragdoll and head.",
    "requires": {"children": ["mainAnim", "head", "head.holeHB"] + rag_names()},
    "layers": [layer("rag", ragdoll("rag", CLOTH)), layer("neck", [neck()]),
               layer("anim", [use("mainAnimLev17", "mainAnim")])]}

# ---- the tutor --------------------------------------------------------------------------------------
tutor = [shape(circle(76, 26, 20, "slate", stroke=stroke("amber", 1.5))), use("stdFigure", x=76, y=56, scale=0.8)]
S["tutTalkingL17"] = passage_talk([
    (1, 108, None, "This one must look like an accident. Leave the man be: drag the scope onto the gate "
                   "at the back of the car carrier."),
    (109, 164, "tut3", "That gate holds the car. At 520 the bullet drops 16 px: put the cross a little above "
                       "the gate's middle and tap FIRE."),
    (165, 197, "tut4", "The gate is open. Now the car does the work.")], tutor, x=104, w=300)
S["hintL17"] = hint_panel("Shoot the carrier's gate, not the man.", 320)
S["gateAreaL17"] = {"items": [shape(rect(-12, -26, 24, 52), fill="signal", fillAlpha=0.0)]}

# ---- the scene ----------------------------------------------------------------------------------
S["Level17"] = {
    "//": "Mission 4: the car carrier's gate.", "class": "Level17",
    "requires": {"children": ["aimL17", "aimL17.aimAnim", "killBut", "reloadBut", "ammIc", "aimInfoAnimL17",
                              "aimInfoAnimL17.aimInfo", "headArea1", "autovosWallMC", "barrierForShoot", "sparkL17MC",
                              "carOnAvtovoz", "carOnAvtovoz.carOnAvtov", "carOnAvtovoz.carOnAvtovWheel1",
                              "carChryslerVoyagMC", "carChryslerVoyagMC.carChryslerDoor",
                              "carChryslerVoyagMC.chryslerDoorMC", "animMan", "animMan.mainAnim", "tutTalkingMC", "txtL17",
                              "runBut", "killButOld"]},
    "layers": [
        layer("back", [scene_sky("#7fa4d6", "#d9c6a0"),
                       *skyline(17, 214, 30, 90, "#8e9ab8", windows=False, x0=WIDE_X0, x1=WIDE_X1),
                       *skyline(18, 232, 20, 60, "#6f7c9c", windows=False, x0=WIDE_X0, x1=WIDE_X1),
                       *pavement(GY - 4), *road(GY, depth=70)]),
        layer("ground", [floor(240, GY + 10, 30, 1, friction=0.9),
                         use("boxStatic", x=round(bed_centre[0], 2), y=round(bed_centre[1], 2), rotation=round(TILT, 3),
                             scaleX=round(BED_LEN / 20, 3), scaleY=0.4, body={"type": "static", "friction": 0.4})]),
        layer("van", [use("carChryslerVoyagScrollChild_915", "carChryslerVoyagMC", x=VAN_X, y=VAN_Y)]),
        layer("carrier", [use("carAvtovoz_911")]),
        layer("car", [use("carOnAvtovozScrollChild_912", "carOnAvtovoz", x=CAR_AT[0], y=CAR_AT[1], rotation=round(TILT, 3))]),
        layer("man", [use("miss17MainMC_907", "animMan", x=194, y=GY)]),
        layer("gate", [use("BoxCar", "barrierForShoot", x=GATE_X, y=round(GATE_Y - GATE_H / 2, 2), scaleX=0.5,
                           scaleY=GATE_H / 20, visible=False, body={"type": "static"}),
                       use("autovosWall", "autovosWallMC", x=GATE_X, y=round(GATE_Y, 2), stopped=True),
                       use("gateAreaL17", "headArea1", x=GATE_X, y=round(GATE_Y - GATE_H / 2, 2)),
                       use("sparkL17", "sparkL17MC", x=GATE_X, y=round(GATE_Y - GATE_H / 2, 2), stopped=True)]),
        layer("talk", [use("tutTalkingL17", "tutTalkingMC")]),
        layer("aim", [scope("aimL17", x=140, y=150)]),
        # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
        layer("panel", [use("aimInfoAnimAboveMC", "aimInfoAnimL17", x=GATE_X, y=round(GATE_Y - GATE_H, 2),
                            mouseEnabled=False, mouseChildren=False)]),
        layer("ui", controls() + [use("shootButton", "runBut", x=30, y=300, visible=False),
                                  use("shootButton", "killButOld", x=100, y=300, visible=False)]),
        fail_hint(("hintL17", "txtL17"))]}
write("levels/level17.json", {"//": "Mission 4: the car carrier's gate.", "symbols": S})
