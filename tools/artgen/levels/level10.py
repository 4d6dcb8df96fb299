import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# Mission 18: the rival marksman strapped to a sawmill bench; a circular saw runs along it on its rail.
S = {}
PAL = {"l10Wall": "#4a3a2e", "l10Plank": "#6a5038", "l10Bench": "#8a6a48", "l10Steel": "#7a8494", "l10Chalk": "#e8e4d8"}
RIG = (246, 222)          # the man's rig, on the bench: feet at x 192, hips at 246, head at 290
SAW_Y = 214
SAW_START = 100
MARKS = {"hitArea1": (196, 10), "hitArea2": (224, 8), "hitArea3": (262, 8)}  # x, half width
SAW = {"density": 3, "allowSleep": False}  # a sleeping saw would not feel its guard open
LOG = {"linearDamping": 0.5, "angularDamping": 1}
FLOOR = {"type": "static", "categoryBits": 8}


def two_frames(face_up, face_down, ops, label, w=54, h=40):
    return hold_button(lambda fill, edge: rrect(-w / 2, -h / 2, w, h, 8, fill, stroke=edge), ops, label, h / 2 - 13,
                       face_up, face_down, w=w)


# At the early death the saw's switch slides along the bottom to x 120 (its panel then spans x 86 to 154):
# the arrows keep to the corner left of that, so a finger can still find them at every screen width.
ARROWS_X = (22, 61)
S["arrowLeftL10"] = two_frames(("steel", "slate"), ("amber", "ember"), [poly([(-12, -6), (4, -15), (4, 3)])], "LEFT", 34, 46)
S["arrowRightL10"] = two_frames(("steel", "slate"), ("amber", "ember"), [poly([(12, -6), (-4, -15), (-4, 3)])], "RIGHT", 34, 46)
S["sawSwitchL10"] = two_frames(("#6a2020", "#3a1010"), ("lime", "#3a8a30"), [circle(0, -4, 9, stroke={"color": "paper", "width": 2}),
                                                                           rect(-1.5, -16, 3, 11, "paper")], "SAW", 60, 46)
S["sawPanelL10"] = {"requires": {"children": ["sawBut"]}, "items": [
    shape(rrect(-34, -32, 68, 64, 10, "#3a2a2a", fillAlpha=0.92, stroke={"color": "signal", "width": 1.5})),
    use("sawSwitchL10", "sawBut", x=0, y=-2)]}
S["arrowPanelL10"] = {"items": [shape(rrect(-40, -30, 80, 60, 10, "#2a3a2a", fillAlpha=0.92, stroke={"color": "lime", "width": 1.5}))]}
S["markL10"] = {"frames": 1, "items": [shape(rect(-8, -26, 16, 52, "lime", fillAlpha=0.25))]}
S["footSawL10"] = {
    "//": "The foot being sawn: a spray while the saw is at it; from \"dead\" the man dies.",
    "frames": 30, "labels": {"dead": 13}, "actions": {"30": "stop"},
    "layers": [{"name": "spray", "keys": [
        {"frame": 1, "duration": 1, "items": []},
        {"frame": 2, "duration": 5, "items": [shape(circle(0, 0, 3, "signal"), circle(-6, -5, 2, "signal"), circle(4, -8, 1.5, "#c9a46a"))]},
        {"frame": 7, "duration": 6, "items": [shape(circle(0, -2, 4, "signal"), circle(-8, -8, 2.5, "signal"), circle(6, -10, 2, "#c9a46a"))]},
        {"frame": 13, "tween": True, "ease": "out", "items": [shape(circle(0, 0, 6, "signal"), circle(-10, -6, 4, "signal"),
                                                                    circle(8, -8, 3, "signal"), scale=0.4)]},
        {"frame": 30, "same": True, "items": [{"scale": 1.6, "alpha": 0.7}]}]}]}
S["sawBloodL10"] = {"frames": 8, "keys": [
    {"frame": 1, "duration": 4, "items": [shape(circle(0, -6, 4, "signal"), circle(-5, -12, 2.5, "signal"), circle(5, -14, 2, "signal"))]},
    {"frame": 5, "items": [shape(circle(0, -8, 3, "signal"), circle(-6, -16, 2, "signal"), circle(6, -11, 2.5, "signal"))]}]}
S["gutsL10"] = {"frames": 20, "actions": {"20": "stop"}, "keys": [
    {"frame": 1, "tween": True, "ease": "out", "items": [shape(ellipse(0, 0, 10, 5, "signal"), ellipse(8, 4, 6, 3, "ember"), scale=0.3)]},
    {"frame": 20, "same": True, "items": [{"scale": 1.4, "y": 12}]}]}
S["bodyHalfL10"] = {"//": "The cut through his waist.", "items": [shape(rect(-2, -9, 5, 18, "signal"), ellipse(0, 9, 9, 3, "signal"))]}
S["headHalfL10"] = {"//": "His face gone grey.", "items": [shape(circle(0, 0, 10, "#b8b0a0"), rect(-6, -3, 4, 1.5, "ink"),
                                                                 rect(2, -3, 4, 1.5, "ink"))]}
S["strapL10"] = {"items": [shape(rect(-3, -9, 6, 18, "#3a2a1a"), rect(-3, -2, 6, 3, "#8a7a5a"))]}
S["frontL10"] = {"items": [shape(rect(150, 230, 180, 12, "l10Bench"), rect(150, 242, 12, 40, "l10Plank"),
                                 rect(318, 242, 12, 40, "l10Plank"), rect(150, 232, 180, 2, "#5a4028"))]}
S["sawArmL10"] = {"items": [shape(rect(96, 183, 270, 6, "l10Steel"), rect(96, 189, 270, 2, "#4a5260"),
                                  rect(92, 176, 6, 70, "#4a5260"), rect(362, 176, 6, 70, "#4a5260"))]}

# ---- the talk ----
TALK_LABELS = {
    "quest1": 1, "answer1_1": 2, "answer1_2": 322, "quest2": 593, "answer2_1": 594, "answer2_2": 781, "answer2_3": 923,
    "answer2_end": 990, "InterrogQuest3": 1010, "quest3_Intro": 1088, "quest3": 1261, "answer3_1": 1262,
    "answer3_2": 1360, "answer3_3": 1431, "InterrogQuest4": 1460, "quest4_Intro": 1520, "quest4": 1604,
    "answer4_1": 1605, "quest5_Intro": 1708, "quest5": 1970, "answer5_1": 1971, "comment_end": 2222,
    "comment_fail_dead": 2253}
TALK = [
    (1, 1, "you", "The other marksman in town. We meet at last."),
    (2, 120, "you", "Who told you where I live?"), (100, 321, "him", "Go to hell. I'm not scared of you."),
    (322, 420, "you", "You should be. This is a sawmill."), (400, 522, "him", "You wouldn't dare."),
    (593, 593, "you", "Who are you working for?"),
    (594, 680, "you", "Who hired you to take my clients?"), (660, 780, "him", "Nobody hires me. I hire myself."),
    (781, 850, "you", "Nice shoes. Shame about the feet."), (840, 922, "him", "Keep that thing away from me!"),
    (923, 989, "you", "We have all night."), (960, 989, "him", "So do I."),
    (990, 1087, "you", "Let's start small."),
    (1010, 1087, "note", "Switch the saw on and run it to his feet"),
    (1088, 1260, "him", "Aaaaah! My foot! Stop it! What do you want?!"),
    (1261, 1261, "you", "Who sent you after me?"),
    (1262, 1359, "you", "Who sent you?"), (1290, 1359, "him", "A man... a man on a motorbike."),
    (1360, 1430, "you", "How much did he pay?"), (1380, 1430, "him", "Ten thousand. Cash."),
    (1431, 1459, "you", "Faster."), (1440, 1459, "him", "The rider!"),
    (1460, 1519, "you", "The rider has a name. Watch the logs."),
    (1470, 1519, "note", "Drag two logs into the running saw"),
    (1520, 1603, "him", "Stop! Stop! His name is Kessler!"),
    (1604, 1604, "you", "And where is Kessler now?"),
    (1605, 1707, "him", "I don't know! I swear!"),
    (1620, 1707, "note", "Cut two more logs, then stop the saw at the second mark"),
    (1708, 1969, "him", "All right! At the old bridge, every night at ten!"),
    (1970, 1970, "you", "Thank you. You've been useful."),
    (1971, 2100, "him", "Now let me go. You promised!"),
    (2100, 2221, "you", "I never make promises."), (2120, 2221, "note", "He's told you everything: run the saw to the last mark"),
    (2222, 2252, "you", "Done. He won't take my clients now."),
    (2253, 2287, "you", "He took his secrets with him."),
]
CHOICES = {1: ["Who told you where I live?", "This is a sawmill.", None],
           593: ["Who hired you?", "Nice shoes.", "We have all night."],
           1261: ["Who sent you?", "How much did he pay?", "Faster."],
           1604: ["Where is Kessler now?", None, None],
           1970: ["You've been useful.", None, None]}
S["heroSpeechPanelLev10"] = talk_panel("The hero's talk with the rival marksman at the saw.", "heroSpeechPanelLev10", 2287,
                                       TALK_LABELS, TALK, CHOICES)

# ---- the scene ----
back = [shape(rect(WIDE_X0 - 20, 0, WIDE_W + 40, 320, "l10Wall")),
        *[shape(rect(x, 0, 3, 320, "#3a2c22")) for x in range(WIDE_X0, WIDE_X1, 42)],
        shape(rect(WIDE_X0 - 20, 282, WIDE_W + 40, 40, "#3a2c22"), rect(WIDE_X0 - 20, 282, WIDE_W + 40, 3, "#5a4838")),
        shape(rect(380, 40, 80, 50, "#c8d8e8", fillAlpha=0.25), rect(418, 40, 4, 50, "l10Wall")),
        text("LOGS", -20, 150, 90, 10, "l10Chalk", "center", bold=True)]
# The marks are chalked on the rail, where the saw runs.
chalk = [shape(rect(x - 1, 176, 2, 16, "l10Chalk")) for x in (MARKS["hitArea1"][0], MARKS["hitArea2"][0], MARKS["hitArea3"][0])] + \
        [text(t, x - 10, 160, 20, 12, "l10Chalk", "center", bold=True)
         for t, x in (("1", MARKS["hitArea1"][0]), ("2", MARKS["hitArea2"][0]), ("3", MARKS["hitArea3"][0]))]
floors = [box_at("boxStatic", None, 240, 302, 900, 40, body=FLOOR),
          box_at("boxStatic", None, -60, 150, 30, 300, body=FLOOR),
          box_at("boxStatic", None, 520, 150, 30, 300, body=FLOOR),
          box_at("boxStatic", None, 5, 262, 120, 8, body=FLOOR),
          box_at("boxStatic", None, 155, 268, 10, 28, body=FLOOR),
          box_at("boxStatic", None, 325, 268, 10, 28, body=FLOOR)]
logs = [use("brevno", "brevno%dB" % (i + 1), x=5, y=248 - 19 * i, body=LOG) for i in range(5)]
saw = [use("sawBody", "sawBodyMC", x=SAW_START, y=SAW_Y, scale=1.2, body=SAW),
       joint("jSaw", SAW_START, SAW_Y, "prismatic", "", "sawBodyMC", axis=[1, 0], enableLimit=True,
             lowerTranslation=0, upperTranslation=260, enableMotor=True, motorSpeed=0, maxMotorForce=4000),
       box_at("boxSens1", "sensPass", 150, SAW_Y, 6, 60, body={"type": "static", "categoryBits": 32, "sensor": False})]
S["Level10"] = {
    "//": "Mission 18: the saw bench; the saw runs on its rail to the marks, logs are dragged into it.", "class": "Level10",
    "layers": [layer("back", back),
               layer("armBack", [use("sawArmL10", "armSawBackAnim")]),
               layer("floors", floors + [box_at("boxStatic", "tableBody", 240, 236, 180, 12, body=dict(FLOOR, categoryBits=1 | 4 | 8, maskBits=2))]),
               layer("man", [use("Symbol1_818", "animMan", x=RIG[0], y=RIG[1])]),
               layer("straps", [use("strapL10", x=RIG[0] + 22, y=RIG[1]), use("strapL10", x=RIG[0] - 30, y=RIG[1])]),
               layer("marks", [use("markL10", n, x=x, y=SAW_Y, scaleX=w / 8) for n, (x, w) in MARKS.items()]),
               layer("foot", [use("footSawL10", "footSawAnim", x=RIG[0] - 54, y=RIG[1] - 4, stopped=True)]),
               layer("halves", [use("bodyHalfL10", "bodyHalf", x=RIG[0] + 2, y=RIG[1]), use("headHalfL10", "headHalf", x=RIG[0] + 44, y=RIG[1])]),
               layer("logs", logs),
               layer("saw", saw),
               layer("blood", [use("sawBloodL10", "bloodL10MC", x=SAW_START, y=SAW_Y, stopped=True),
                               use("bloodPoolL7", "bloodL10GroundMC", x=240, y=282, stopped=True),
                               use("gutsL10", "gutsAnim", x=RIG[0], y=RIG[1] + 4, stopped=True)]),
               layer("front", [use("frontL10", "frontLev10MC")]),
               layer("chalk", chalk),
               layer("controls", [use("arrowPanelL10", "butPanelGreenImg", x=42, y=290),
                                  use("arrowLeftL10", "leftBut", x=ARROWS_X[0], y=290),
                                  use("arrowRightL10", "rightBut", x=ARROWS_X[1], y=290),
                                  use("sawPanelL10", "butPanelRed", x=430, y=286),
                                  use("shootButton", "leftButOld", x=-200, visible=False),
                                  use("shootButton", "rightButOld", x=-200, visible=False),
                                  use("shootButton", "sawButOld", x=-200, visible=False)]),
               layer("panel", [use("heroSpeechPanelLev10", "heroSpeechPanelMCL7")])]}
write("levels/level10.json", {"//": "Mission 18: the saw.", "palette": PAL, "symbols": S})
