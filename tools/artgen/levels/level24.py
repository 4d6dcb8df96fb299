import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The dice: the dealer's cup lies tilted over the table with three dice in it, its mouth closed by a lid.
# THROW takes the lid off and the dice tumble out. The dealer's score stands at the top right.
S = {}
CUP_AT, CUP_TILT = (110, 130), 32      # the cup's centre and its tilt (mouth down to the right)
IN_W, IN_H, WALL = 104, 74, 8          # its inside and its wall
CUP_BODY = {"type": "static", "friction": 0.3}
half_w, half_h = IN_W / 2, IN_H / 2
cup_kinds = [use("boxDyn", x=0, y=-half_h - WALL / 2, scaleX=(IN_W + 2 * WALL) / 20, scaleY=WALL / 20),
             use("boxDyn", x=0, y=half_h + WALL / 2, scaleX=(IN_W + 2 * WALL) / 20, scaleY=WALL / 20),
             use("boxDyn", x=-half_w - WALL / 2, y=0, scaleX=WALL / 20, scaleY=IN_H / 20),
             use("boxDyn", "topGlass", x=half_w + WALL / 2, y=0, scaleX=WALL / 20, scaleY=IN_H / 20)]
cup_art = [shape(rrect(-half_w - WALL, -half_h - WALL, IN_W + 2 * WALL, IN_H + 2 * WALL, 10, "#6b3a1e",
                       stroke=stroke("#c8a35a", 2)),
                 rect(-half_w, -half_h, IN_W, IN_H, "#2a140a", fillAlpha=0.75),
                 *[rect(-half_w + 10 + 22 * k, -half_h - WALL + 1, 3, IN_H + 2 * WALL - 2, "#c8a35a", fillAlpha=0.35)
                   for k in range(4)])]
# The dealer's hand holds the lid on the cup's mouth: still until the throw, then it lifts the lid away.
LID_X = half_w + WALL / 2
hand = [shape(rrect(LID_X - WALL / 2, -half_h - 2, WALL, IN_H + 4, 3, "#c8a35a", stroke=stroke("#5a2f16", 1))),
        shape(rrect(LID_X - 4, -half_h - 20, 30, 26, 10, "kitSkin", stroke=stroke("#b98a66", 1)),
              rect(LID_X + 2, -half_h - 12, 20, 1.2, "#b98a66"), rrect(LID_X + 8, -half_h - 70, 34, 52, 10, "ink"),
              rect(LID_X + 8, -half_h - 26, 34, 6, "paper"))]
S["armCasinoArt"] = {"items": hand}
S["armCasinoAnim"] = {"frames": 16, "actions": {"1": "stop", "16": "stop"},
                      "keys": [{"tween": True, "ease": "out", "items": [use("armCasinoArt")]},
                               {"frame": 16, "same": True, "items": [{"x": 30, "y": -36, "rotation": -20}]}]}
S["glassBody"] = {"//": "The dice cup: its walls and its lid topGlass, the hand that holds the lid.", "base": "PhysicsBody",
                  "requires": {"children": ["topGlass", "armCasino"]},
                  "items": cup_kinds + [use("glassCupArt"), use("armCasinoAnim", "armCasino", stopped=True)]}
S["glassCupArt"] = {"items": cup_art}


def inside(x, y):
    """A point inside the cup (cup coordinates) in the level's."""
    a = math.radians(CUP_TILT)
    return (round(CUP_AT[0] + x * math.cos(a) - y * math.sin(a), 2), round(CUP_AT[1] + x * math.sin(a) + y * math.cos(a), 2))


DIE = {"density": 1.2, "friction": 0.5, "restitution": 0.3, "angularDamping": 0.2}
dice = [use("dice1Body", "dice1Casino", *inside(-28, 18), body=dict(DIE)),
        use("dice2Body", "dice2Casino", *inside(10, 18), body=dict(DIE)),
        use("dice2Body", "dice3Casino", *inside(-10, -16), body=dict(DIE))]
# A die in the side view counts the pips in the triangle by its top edge (see the dice in kit/bodies.py).
S["diceTutorial"] = hint("Tap THROW to roll the dice.\nEach die counts its top-edge pips.\nBeat the dealer's score to win.",
                         w=300)
S["diceThrowButton"] = button("THROW", 110, 36, 15, face=("lime", "#3d8a3a"), edge="paper", textcolor="ink")
S["diceRestartButton"] = restart_button()
RAILS = (-30, 510)
S["Level24"] = {
    "//": "The dice game.", "class": "Level24",
    "requires": {"children": ["glBody", "glBody.topGlass", "glBody.armCasino", "dice1Casino", "dice2Casino",
                              "dice3Casino", "tableCasino", "opponentScore", "playerCasinoScore", "shootBut", "restBut",
                              "tutorDiceMC"]},
    "layers": [layer("room", casino_room() + rail_pictures(RAILS) + [text("DICE", 190, 12, 100, 18, "amber", bold=True)]),
               layer("bodies", table_bodies(RAILS)),
               layer("cup", [use("glassBody", "glBody", x=CUP_AT[0], y=CUP_AT[1], rotation=CUP_TILT, body=dict(CUP_BODY))]),
               layer("dice", dice),
               layer("ui", score_board("YOU", "playerCasinoScore", 424, 104, "lime") +
                     score_board("DEALER", "opponentScore", 424, 42, "amber") +
                     [use("diceThrowButton", "shootBut", x=420, y=290),
                      use("diceRestartButton", "restBut", x=240, y=120),
                      use("diceTutorial", "tutorDiceMC", x=286, y=166)])]}
write("levels/level24.json", {"//": "The dice game.", "symbols": S})
