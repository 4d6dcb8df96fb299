import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

NUMBER = "5550139276"  # homephone::kNumber: the target's home phone
S = {}
X0, X1 = WIDE_X0 - 20, WIDE_X1 + 20
WIN = (120, 20, 286, 200)   # the player's window: the curtain hangs over it
SWITCH = (445, 67)          # the light switch, on the wall between the wind sign and where the mobile rests,
SWITCH_CLEAR = 180          # so the mobile never hides it
FACADE_TOP = 40
FLOOR = 196                 # the floor of the rooms across the street
ROOMS = {3: 232, 1: 306, 2: 380}  # window centre x: man 3's, the target's, man 2's
WIDTH = {3: 52, 1: 70, 2: 52}      # the target's window is the wide one; the walls between hide a head
ROOM_TOP, ROOM_SILL = 88, 176
TARGET, BYSTANDER = "#3a3a4a", ["#6a4a2e", "#2e5a5a"]

# ---- the rotary home phone ----------------------------------------------------------------------------
DIAL_R, HOLE_R, HOLE_AT = 58, 9, 42
STOP = 15  # degrees counter-clockwise from three o'clock: the finger stop


def hole_angle(digit):
    """Where a digit's hole rests: 40 degrees past the stop for 1, 30 more for each next, 0 last."""
    k = 10 if digit == 0 else digit
    return STOP + 40 + 30 * (k - 1)


def polar(r, deg):
    a = math.radians(deg)
    return round(r * math.cos(a), 2), round(-r * math.sin(a), 2)


def circle_path(cx, cy, r):
    k = 0.5523 * r
    return ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" %
            tuple(round(v, 2) for v in (cx + r, cy, cx + r, cy + k, cx + k, cy + r, cx, cy + r, cx - k, cy + r,
                                        cx - r, cy + k, cx - r, cy, cx - r, cy - k, cx - k, cy - r, cx, cy - r,
                                        cx + k, cy - r, cx + r, cy - k, cx + r, cy)))


HOLES = [(d, polar(HOLE_AT, hole_angle(d))) for d in (1, 2, 3, 4, 5, 6, 7, 8, 9, 0)]
ring = circle_path(0, 0, DIAL_R) + " " + " ".join(circle_path(x, y, HOLE_R) for _, (x, y) in HOLES) + " " + \
    circle_path(0, 0, 20)
S["l20DialPicture"] = {"//": "The finger wheel: black with ten holes, turned with the wheel every frame.",
                       "items": [shape(path(ring, "#15151c", stroke=stroke("#5a5a66", 1.5))),
                                 shape(circle(0, 0, 18, "#c9b98a"), circle(0, 0, 18, "none", stroke=stroke("ink", 1))),
                                 text(dialled(NUMBER), -17, -5, 34, 5.5, "ink", "center", bold=True)]}
S["l20NumberPlate"] = {"//": "The plate under the wheel: each digit shows through its hole.",
                       "items": [shape(circle(0, 0, DIAL_R - 2, "#efe6c4"))] +
                                [text(str(d), x - 8, y - 7, 16, 12, "ink", "center", bold=True) for d, (x, y) in HOLES]}
S["l20Hole"] = {"items": [shape(circle(0, 0, HOLE_R, "paper", fillAlpha=0.0))]}
S["l20Wheel"] = {"//": "The turning layer: a press on it starts a dial; its holes are what the finger grabs.",
                 "requires": {"children": ["butWheel%d" % d for d in range(10)]},
                 "items": [shape(circle(0, 0, DIAL_R, "paper", fillAlpha=0.0))] +
                          [use("l20Hole", "butWheel%d" % d, x=x, y=y) for d, (x, y) in HOLES]}
sx, sy = polar(52, STOP)
S["l20FingerStop"] = {"items": [shape(rrect(-6, -4, 12, 8, 2, "#b8b8c0", stroke=stroke("ink", 1)))]}
S["l20CallBut"] = button("CALL", 70, 24, 12, face=("#5da650", "#3c7a34"))
S["l20BackBut"] = button("\u232b", 44, 24, 13, face=("#a0423a", "#6a2a24"))
DIAL_AT = (0, 14)
S["homephone"] = {
    "//": "The old home telephone: turn the dial with a finger, then call.", "class": "homephone",
    "requires": {"children": ["spinningWheel", "hPhoneDiskMC", "spinningWheelMark", "phoneString", "butCall",
                              "butBackspace"] + ["spinningWheel.butWheel%d" % d for d in range(10)]},
    "items": [shape(poly([(-104, 96), (-88, -66), (88, -66), (104, 96)], "#6a1e1a"),
                    poly([(-92, -66), (-70, -96), (70, -96), (92, -66)], "#7e2620")),
              shape(rrect(-96, -118, 192, 26, 12, "#4a1410"), rrect(-110, -124, 38, 34, 10, "#4a1410"),
                    rrect(72, -124, 38, 34, 10, "#4a1410")),  # the handset on its cradle
              shape(rrect(-62, -90, 124, 20, 4, "paper", stroke=stroke("ink", 1))),
              text("", -58, -88, 116, 14, "ink", "center", bold=True, name="phoneString", maxChars=10),
              use("l20NumberPlate", x=DIAL_AT[0], y=DIAL_AT[1]),
              use("l20DialPicture", "hPhoneDiskMC", x=DIAL_AT[0], y=DIAL_AT[1]),
              use("l20Wheel", "spinningWheel", x=DIAL_AT[0], y=DIAL_AT[1]),
              # the stop lies on the wheel: a press there turns the wheel
              use("l20FingerStop", "spinningWheelMark", x=DIAL_AT[0] + sx, y=DIAL_AT[1] + sy, rotation=-STOP,
                  mouseEnabled=False, mouseChildren=False),
              use("l20CallBut", "butCall", x=46, y=84, stopped=True),
              use("l20BackBut", "butBackspace", x=-60, y=84, stopped=True)]}

# ---- the conversations ---------------------------------------------------------------------------------
talk = talk_clip(S, "l20Talk", [
    ("RECORDED VOICE", "This line takes calls from landlines only.", 70),
    ("RECORDED VOICE", "Please hang up and call from a home phone.", 70),
    (None, "My mobile is no good for this.\nThe old phone on the desk, then.", 68),
    ("HIM", "Yes? Who is this? ... Hello? Hello?", 42), 3,
    ("A STRANGER", "Wrong number, pal. Try again.", 37), 3,
    1], w=340)
S["homephoneTalking"] = dict(talk, labels={"quest1": 209, "quest2": 254, "blankFrame": 294})

# ---- phones, note and buttons --------------------------------------------------------------------------
S["l20Note"] = note_clip([["", "", ""], ["", "", ""], ["his home:", dialled(NUMBER), "he always answers"]])
S["l20CellSlide"] = slide_clip("The mobile slides in at the right: in on 1 to 28, out on 29 to 55.",
                               lambda p: [use("hubPhoneBack", x=p[0], y=p[1], scale=0.8),
                                          use("cellphone", "phoneL20", x=p[0], y=p[1], scale=0.8)],
                               (410, 470), (410, SWITCH_CLEAR), children=["phoneL20"])
S["l20HomeSlide"] = slide_clip("The home phone comes up from the desk: in on 1 to 23, out on 29 to 45.",
                               lambda p: [use("homephone", "homephoneMC", x=p[0], y=p[1], scale=0.85)],
                               (160, 470), (160, 150), rest_in=23, out_from=29, rest_out=45, children=["homephoneMC"])
S["l20NoteSlide"] = slide_clip("The note comes and goes with either phone.",
                               lambda p: [use("l20Note", "papPhoneNumbMC", x=p[0], y=p[1], scale=p[2], rotation=p[3],
                                              stopped=True)],
                               (60, 300, 0.3, -10), (300, 46, 0.85, 3), children=["papPhoneNumbMC"])
S["l20HomeButton"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"},
                      "layers": [layer("face", [shape(circle(0, 0, 22, "slate", stroke=stroke("amber", 2)))]),
                                 layer("glyph", keys=[
                                     {"items": [shape(rrect(-12, -8, 24, 8, 4, "amber"), circle(0, 6, 6, "amber"),
                                                      circle(0, 6, 2.5, "slate"))]},
                                     {"items": [shape(rrect(-12, -8, 24, 8, 4, "amber"), circle(0, 6, 6, "amber"),
                                                      path("M 12 -10 L 20 -2 M 20 -10 L 12 -2",
                                                           stroke=stroke("signal", 2.5)))]}])]}
S["l20RifleBut"] = {"items": [shape(rrect(-44, -16, 88, 32, 9, grad("#5da650", "#3c7a34"), stroke=stroke("amber", 2))),
                              shape(rect(-34, -3, 44, 4, "ink"), rect(-8, -8, 14, 4, "ink"), rect(-36, -2, 8, 8, "ink")),
                              text("RIFLE", 8, -7, 34, 11, "paper", "center", bold=True)]}
S["l20Arrow"] = {"//": "A guide arrow pointing down at what to use next, bobbing.", "frames": 24,
                 "keys": [{"frame": 1, "tween": True, "ease": "inOut",
                           "items": [shape(poly([(-8, -24), (8, -24), (8, -10), (16, -10), (0, 4), (-16, -10), (-8, -10)],
                                                "amber", stroke=stroke("ink", 1.5)))]},
                          {"frame": 12, "tween": True, "ease": "inOut", "same": True, "items": [{"y": -8}]},
                          {"frame": 24, "same": True, "items": [{"y": 0}]}]}
S["l20DragHint"] = {"//": "The second guide: drag the peg to the left.", "frames": 30,
                    "keys": [{"frame": 1, "tween": True, "ease": "inOut",
                              "items": [use("l20Arrow", rotation=90), text("drag", -30, 12, 40, 10, "amber", bold=True)]},
                             {"frame": 15, "tween": True, "ease": "inOut", "same": True, "items": [{"x": -14}, {"x": -44}]},
                             {"frame": 30, "same": True, "items": [{"x": 0}, {"x": -30}]}]}

# ---- across the street ---------------------------------------------------------------------------------
S["l20WalkCycle"] = walk_cycle(TARGET)
S["l20WalkPhone"] = walk_cycle(TARGET, arm2=-150, extra=[shape(rrect(-1.5, -4, 3, 8, 1, "ink"), x=5, y=-64)])
S["l20OnPhone"] = {"//": "He stands and talks on his phone, turning now and then.", "frames": 60,
                   "keys": [{"frame": 1, "tween": True, "ease": "inOut",
                             "items": person(TARGET, arm2=-150) + [shape(rrect(-1.5, -4, 3, 8, 1, "ink"), x=5, y=-64)]},
                            {"frame": 30, "tween": True, "ease": "inOut", "same": True,
                             "items": moves(7, arm1=14, head=-6)},
                            {"frame": 60, "same": True, "items": moves(7, arm1=8, head=0)}]}
S["l20Run"] = run_cycle(TARGET)
W = {"wall": -44, "enter": -36, "spot": 0, "turn": 12, "out": 42}  # his x in the room, the phone spot at 0


def walk_key(frame, sym, x, tween=True, duration=None):
    k = {"frame": frame, "items": [use(sym, "walker", x=x)]}
    if tween:
        k["tween"] = True
    if duration:
        k["duration"] = duration
    return k


def area_key(frame, x, tween=True):
    k = {"frame": frame, "items": [use("sniperHeadArea", "headArea", x=x, y=HEAD[1])]}
    if tween:
        k["tween"] = True
    return k


# frame: where he is; 13 he comes in, 62 he is in the window, 73 to 163 on the phone, 179 off he goes, 198 gone.
# Before 13 and at 198 he is behind the wall between the windows.
PATH = [(1, W["wall"]), (13, W["enter"]), (62, -14), (73, W["spot"]), (163, W["spot"]), (178, W["turn"]),
        (179, W["turn"]), (189, 30), (198, W["out"])]
walk_keys = [walk_key(1, "l20WalkCycle", W["wall"]), walk_key(13, "l20WalkCycle", W["enter"]),
             walk_key(62, "l20WalkPhone", -14), walk_key(73, "l20OnPhone", W["spot"], duration=91),
             walk_key(164, "l20WalkCycle", W["spot"]), walk_key(179, "l20Run", W["turn"]),
             walk_key(198, "l20Run", W["out"], tween=False)]
area_keys = [area_key(f, x) for f, x in PATH[:-1]] + [area_key(PATH[-1][0], PATH[-1][1], tween=False)]
S["l20Walk"] = {"//": "His walk behind the window: in at 13, on the phone 73 to 163, the flight from 179, gone at 198.",
                "frames": 198, "actions": {"198": "stop"}, "requires": {"children": ["headArea"]},
                "layers": [layer("man", keys=walk_keys), layer("area", keys=area_keys)]}
# The target: his walk, and his ragdoll waiting at the phone spot.
S["miss20MC1_942"] = {"//": "The target: the walk with its head area, and his ragdoll at rest at the phone spot.",
                      "requires": {"children": ["mainAnim", "mainAnim.headArea", "head"] + LIMB_NAMES},
                      "layers": [layer("rag", flat_ragdoll(TARGET, body={"awake": False})),
                                 # he is seen only through his own window, wherever his walk takes him
                                 layer("mask", [shape(rect(-WIDTH[1] / 2, ROOM_TOP - FLOOR, WIDTH[1], ROOM_SILL - ROOM_TOP,
                                                           "ink"), name="roomMask")]),
                                 layer("walk", [use("l20Walk", "mainAnim", stopped=True, mask="roomMask")])]}
for i, cloth in enumerate(BYSTANDER[:1]):
    S["l20Bust%d" % i] = {"//": "A neighbour at his window, watching the street.", "frames": 60 + 10 * i,
                          "keys": [{"frame": 1, "tween": True, "ease": "inOut", "items": person(cloth, arm1=20, arm2=-20)},
                                   {"frame": 30 + 5 * i, "tween": True, "ease": "inOut", "same": True,
                                    "items": moves(arm1=26, arm2=-14, head=(-1) ** i * 8)},
                                   {"frame": 60 + 10 * i, "same": True, "items": moves(arm1=20, arm2=-20, head=0)}]}
S["miss20MC2_943"] = {"//": "A bystander at his window: drawing, head's hit shape, his upper body's ragdoll hinged on the sill.",
                      "requires": {"children": ["mainAnim", "headArea", "head", "body", "armT1", "armT2", "armB1", "armB2"]},
                      "layers": [layer("rag", bust_ragdoll("#5a5a5a", body={"awake": False})),
                                 layer("anim", [use("l20Bust0", "mainAnim")]),
                                 layer("area", [use("sniperHeadArea", "headArea", x=HEAD[0], y=HEAD[1])])]}
for k in ROOMS:
    S["l20Broken%d" % k] = {"//": "A window's glass after the bullet: a hole and the cracks round it.",
                  "items": [shape(rect(-WIDTH[k] / 2, 0, WIDTH[k], ROOM_SILL - ROOM_TOP, "#9ac4e0"), alpha=0.25),
                            shape(path("M 0 40 L -30 10 M 0 40 L 28 4 M 0 40 L -26 76 M 0 40 L 30 70 M 0 40 L 4 0 "
                                       "M 0 40 L -36 44 M 0 40 L 36 38", stroke=stroke("paper", 1)), alpha=0.85),
                            shape(circle(0, 40, 3, "ink"))]}
S["l20PhoneFall"] = {"frames": 16, "actions": {"16": "stop"},
                     "keys": [{"frame": 1, "tween": True, "ease": "in", "items": [shape(rrect(-1.5, -4, 3, 8, 1, "ink"))]},
                              {"frame": 16, "same": True, "items": [{"y": 58, "x": 8, "rotation": 300}]}]}
S["l20Dark"] = {"items": [shape(rect(-WIDTH[1] / 2, ROOM_TOP, WIDTH[1], ROOM_SILL - ROOM_TOP, "ink"), alpha=0.85)]}

street = [shape(rect(X0, 0, X1 - X0, 320, grad("#0b1026", "#22264a"))), stars(20, 30, 60)]
# The facade as plain pieces around the three windows: opaque pictures cost least to show every frame.
edges = sorted([(x - WIDTH[k] / 2, x + WIDTH[k] / 2) for k, x in ROOMS.items()])
columns, left = [], X0
for a, b in edges:
    columns.append((left, a))
    left = b
columns.append((left, X1))
facade = [shape(rect(X0, FACADE_TOP, X1 - X0, ROOM_TOP - FACADE_TOP, "#4a3a44")),
          shape(rect(X0, ROOM_SILL, X1 - X0, 320 - ROOM_SILL, "#4a3a44"))] + \
         [shape(rect(a, ROOM_TOP, b - a, ROOM_SILL - ROOM_TOP, "#4a3a44")) for a, b in columns] + \
         [shape(rect(x - WIDTH[k] / 2 - 3, ROOM_SILL, WIDTH[k] + 6, 5, "#6a5a60")) for k, x in ROOMS.items()] + \
         [shape(rect(x - WIDTH[k] / 2, ROOM_TOP, WIDTH[k], 3, "#2a2028")) for k, x in ROOMS.items()] + \
         [shape(rect(x, 204, 22, 28, "#2a2030")) for x in range(X0 + 10, X1, 44)]
rooms = []
for k, x in ROOMS.items():
    lit = "#5a4a3a" if k != 1 else "#4a3a30"
    rooms += [shape(rect(x - WIDTH[k] / 2, ROOM_TOP, WIDTH[k], ROOM_SILL - ROOM_TOP, lit)),
              shape(rect(x - WIDTH[k] / 2 + 4, ROOM_TOP + 10, 14, 26, "#6a5a48"), circle(x + 14, ROOM_TOP + 22, 7, "#e0c27a",
                                                                                   fillAlpha=0.6))]
glass = [shape(*[rect(x - WIDTH[k] / 2, ROOM_TOP, WIDTH[k], ROOM_SILL - ROOM_TOP, "#9ac4e0") for k, x in ROOMS.items()],
               alpha=0.12),
         shape(*[rect(x - 1, ROOM_TOP, 2, ROOM_SILL - ROOM_TOP, "#2a2028") for x in ROOMS.values()], alpha=0.7)]

# ---- the player's room ---------------------------------------------------------------------------------
wx, wy, ww, wh = WIN
def around_window(fill):
    """The wall round the window, as four opaque pieces."""
    return [shape(rect(X0, 0, X1 - X0, wy, fill)), shape(rect(X0, wy + wh, X1 - X0, 320 - wy - wh, fill)),
            shape(rect(X0, wy, wx - X0, wh, fill)), shape(rect(wx + ww, wy, X1 - wx - ww, wh, fill))]


room = around_window("#a4866a") + [
        shape(rect(X0, 236, X1 - X0, 84, "#6a4a30"), rect(X0, 236, X1 - X0, 5, "#8a6440")),  # the desk
        shape(rrect(30, 222, 60, 16, 6, "#6a1e1a"), rrect(34, 214, 52, 10, 5, "#4a1410"),    # the phone on it
              circle(60, 230, 6, "ink")),
        shape(rrect(104, 226, 16, 10, 2, "ink")),                                            # the mobile
        shape(rect(440, 236 - 66, 4, 66, "ink"), poly([(426, 172), (458, 172), (450, 156), (434, 156)], "#c9a23a"),
              circle(442, 176, 10, "#ffe2a0", fillAlpha=0.35)),                               # the lamp
        shape(rrect(SWITCH[0] - 9, SWITCH[1] - 13, 18, 26, 3, "paper", stroke=stroke("ink", 1)),
              rect(SWITCH[0] - 2, SWITCH[1] - 7, 4, 8, "ink"))]  # the switch
frame = [shape(path("M %d %d H %d V %d H %d Z M %d %d H %d V %d H %d Z" %
                    (wx - 8, wy - 8, wx + ww + 8, wy + wh + 8, wx - 8, wx, wy, wx + ww, wy + wh, wx), "#e8dcc4"),
               rect(wx - 14, wy + wh + 6, ww + 28, 8, "#d8c8a8"))]
# The room with its light off: the same wall and desk, dark, over the lit ones; the switch still shows.
S["l20RoomDark"] = {"//": "The room with its light off.",
                    "items": around_window("#3a2e2a")[:1] + [shape(rect(X0, wy + wh, X1 - X0, 320 - wy - wh, "#2a2420"))]
                    + around_window("#3a2e2a")[2:] +
                    [shape(rect(X0, 236, X1 - X0, 84, "#2a1e16"), rect(X0, 236, X1 - X0, 5, "#3a2a1e")),
                     shape(rrect(30, 222, 60, 16, 6, "#2a0e0c"), rrect(34, 214, 52, 10, 5, "#1e0a08")),
                     shape(rect(440, 236 - 66, 4, 66, "ink"), poly([(426, 172), (458, 172), (450, 156), (434, 156)],
                                                                   "#4a3a1a")),
                     shape(rrect(SWITCH[0] - 9, SWITCH[1] - 13, 18, 26, 3, "#8a8a90", stroke=stroke("ink", 1)),
                           rect(SWITCH[0] - 2, SWITCH[1] - 3, 4, 8, "ink"))]}

# ---- the curtain's cloth and its pegs ------------------------------------------------------------------
CLOTH = []
for i in range(0, 286, 22):
    CLOTH += [rect(i, 0, 11, 200, "#7a2e4a"), rect(i + 11, 0, 11, 200, "#6a2642")]
S["curtainText"] = {"//": "The curtain's cloth, rasterised as its texture.",
                    "items": [shape(*CLOTH), shape(*[rect(0, y, 286, 2, "#8a3e5a") for y in range(10, 200, 24)], alpha=0.6)]}
S["prishepka"] = {"//": "A clothes peg holding the curtain; the right one is the handle to drag.",
                  "items": [shape(rrect(-5, -14, 10, 24, 3, "#c8a165", stroke=stroke("#5a3a1a", 1)),
                                  rect(-1, -12, 2, 20, "#8a6a3a"), circle(0, 6, 8, "paper", fillAlpha=0.0))]}

# The wind comes with the rifle: the level shows the sign, its figure in it, only once the rifle is up.
S["l20WindSign"] = {"items": wind_sign(49, x=0, y=0)}
controls20 = [use("sniperFireBut", "killBut", x=440, y=282), use("sniperReloadBut", "reloadBut", x=440, y=238),
              use("sniperAmmo", "ammMC", x=404, y=292), use("l20WindSign", "windMC", x=440, y=24)]
S["Level20"] = {
    "//": "Mission 16: the phone mission, from the player's dark room across the street.", "class": "Level20",
    "requires": {"children": ["switchBut", "arrowAnimMC", "arrow2AnimMC", "arrow3AnimMC", "roomDarkImg", "hRoomDarkImg",
                              "phoneBut2", "cellphoneAnimMC", "cellphoneAnimMC.phoneL20", "phoneBut", "homephoneAnimMC",
                              "homephoneAnimMC.homephoneMC",
                              "papPhoneNumbMCAnim", "papPhoneNumbMCAnim.papPhoneNumbMC", "phoneTalkingMC", "aimBut", "aimL20", "aimL20.aimAnim",
                              "ammMC", "windMC", "killBut", "reloadBut", "aimInfoAnimL20", "aimInfoAnimL20.aimInfo",
                              "animMan1MC", "animMan2MC", "animMan3MC", "brokWind1", "brokWind2", "brokWind3",
                              "phoneFallL20MC"]},
    "layers": [layer("street", street),
               layer("rooms", rooms),
               layer("floors", [floor(ROOMS[1], FLOOR + 10, 5, 1, friction=0.9), floor(ROOMS[3], ROOM_SILL + 2, 4, 0.2),
                                floor(ROOMS[2], ROOM_SILL + 2, 4, 0.2), floor(ROOMS[1] - WIDTH[1] / 2 - 6, 140, 0.4, 6),
                                floor(ROOMS[1] + WIDTH[1] / 2 + 6, 140, 0.4, 6), floor(240, 340, 30, 1),
                                floor(240, ROOM_TOP - 12, 16, 0.3)]),
               layer("people", [use("miss20MC1_942", "animMan1MC", x=ROOMS[1], y=FLOOR),
                                use("miss20MC2_943", "animMan2MC", x=ROOMS[2], y=FLOOR),
                                use("miss20MC2_943", "animMan3MC", x=ROOMS[3], y=FLOOR,
                                    color={"tint": BYSTANDER[1], "amount": 0.2})]),
               layer("glass", glass + [use("l20Dark", "hRoomDarkImg", x=ROOMS[1])]),
               layer("broken", [use("l20Broken3", "brokWind1", x=ROOMS[3], y=ROOM_TOP),
                                use("l20Broken2", "brokWind2", x=ROOMS[2], y=ROOM_TOP),
                                use("l20Broken1", "brokWind3", x=ROOMS[1], y=ROOM_TOP)]),
               layer("fall", [use("l20PhoneFall", "phoneFallL20MC", x=ROOMS[1] + 5, y=FLOOR - 64, stopped=True)]),
               layer("facade", facade),
               layer("room", room),
               layer("dark", [use("l20RoomDark", "roomDarkImg")]),
               layer("switch", [use("shootButton", "switchBut", x=SWITCH[0], y=SWITCH[1], scaleX=0.45, scaleY=1.1,
                                    stopped=True)]),
               layer("arrows", [use("l20Arrow", "arrowAnimMC", x=SWITCH[0], y=SWITCH[1] - 27),
                                use("l20Arrow", "arrow3AnimMC", x=30, y=256)]),
               layer("frame", frame),
               layer("aim", [scope("aimL20", 260, 120)]),
               # over the curtain, which the level lays under the scope; the peg beneath it takes the drag
               layer("guide", [use("l20DragHint", "arrow2AnimMC", x=wx + ww - 10, y=wy + 32,
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL20", x=ROOMS[1], y=FLOOR + HEAD[1],
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls20 + [use("l20RifleBut", "aimBut", x=240, y=286)]),
               layer("note", [use("l20NoteSlide", "papPhoneNumbMCAnim", stopped=True)]),
               layer("phones", [use("l20CellSlide", "cellphoneAnimMC", stopped=True),
                                use("l20HomeSlide", "homephoneAnimMC", stopped=True),
                                use("hubPhoneButton", "phoneBut2", x=30, y=232, stopped=True),
                                use("l20HomeButton", "phoneBut", x=30, y=286, stopped=True)]),
               layer("talk", [use("homephoneTalking", "phoneTalkingMC", x=250, y=294, stopped=True,
                                  mouseEnabled=False, mouseChildren=False)])]}
write("levels/level20.json", {"//": "Mission 16: the phone mission.", "symbols": S})
