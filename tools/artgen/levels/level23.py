import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The coin toss: a hand over the casino table holds the coin on its curled finger; the player drags the
# thumb up to flick it onto the table. The side bet on stands at the top right.
S = {}
SKIN, SLEEVE = "kitSkin", "#2b3350"
LEDGE = (135, 159, 30, 18)    # the curled finger the coin rests on: centre, size
THUMB = (81, 160.5, 72, 15)   # the thumb under the coin's edge, hinged at its root
HINGE = (51, 160.5)
COIN = (126, 146)

S["fingerCasinoBody"] = {
    "//": "The thumb that flicks the coin: a draggable dynamic body, its collision part a boxDyn.",
    "base": "PhysicsBody",
    "items": [use("boxDyn", x=0, y=0, scaleX=THUMB[2] / 20, scaleY=THUMB[3] / 20),
              use("fingerCasinoArt")]}
S["fingerCasinoArt"] = {"items": [shape(rrect(-38, -8.5, 76, 17, 8, SKIN, stroke=stroke("#b98a66", 1.2)),
                                        rrect(20, -7, 13, 8, 3.5, "#f2d2bc"), rect(-12, -1, 15, 1.5, "#b98a66"))]}
# Drawn at two thirds of its size about (0, 150) and placed at one and a half times.
hand = [shape(rrect(-60, 140, 110, 40, 14, SLEEVE), rect(-60, 146, 110, 3, "steel")),
        shape(rrect(40, 140, 26, 36, 10, "paper"),                                   # the cuff
              rrect(56, 149, 44, 33, 12, SKIN, stroke=stroke("#b98a66", 1)),         # the fist
              rrect(76, 150, 24, 12, 6, SKIN, stroke=stroke("#b98a66", 1)),          # the curled finger
              rect(64, 166, 30, 1.2, "#b98a66"), rect(64, 173, 30, 1.2, "#b98a66"))]
S["coinHandArt"] = {"items": hand}
S["coinTutorial"] = hint("Drag the thumb up fast to flick\nthe coin flat onto the table.", w=280,
                         arrow=((-96, 28), (-96, 72)))
S["coinBetIcon"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"},
                    "keys": [{"items": [use("coinFace%d" % k, scale=0.8)]} for k in (1, 2)]}
S["coinRestartButton"] = restart_button()
board = [shape(rrect(384, 8, 92, 70, 8, "ink", fillAlpha=0.85, stroke=stroke("amber", 1.5))),
         text("YOUR BET", 384, 12, 92, 10, "mist", bold=True)]
RAILS = (-30, 510)
S["Level23"] = {
    "//": "The coin toss.", "class": "Level23",
    "requires": {"children": ["coinCasino", "coinCasino.coinSide1MC", "coinCasino.coinSide2MC", "fingerCasino",
                              "handStat", "tableCasino", "coinCasIconMC", "restBut", "tutorCoinMC"]},
    "layers": [layer("room", casino_room() + rail_pictures(RAILS) +
                     [text("COIN TOSS", 140, 12, 200, 18, "amber", bold=True)]),
               layer("bodies", table_bodies(RAILS) + [
                   use("boxStatic", x=240, y=-30, scaleX=32, scaleY=1, body={"type": "static"}),
                   use("boxStatic", "handStat", x=LEDGE[0], y=LEDGE[1], scaleX=LEDGE[2] / 20, scaleY=LEDGE[3] / 20,
                       body={"type": "static", "friction": 0.6})]),
               layer("hand", [use("coinHandArt", y=-75, scale=1.5)]),
               layer("thumb", [use("fingerCasinoBody", "fingerCasino", x=THUMB[0], y=THUMB[1],
                                   body={"density": 2, "friction": 0.6, "angularDamping": 1}),
                               use("Joint1", x=HINGE[0], y=HINGE[1], visible=False,
                                   joint={"type": "revolute", "bodyA": "handStat", "bodyB": "fingerCasino",
                                          "enableLimit": True, "lowerAngle": -55, "upperAngle": 0})]),
               layer("coin", [use("coinBody", "coinCasino", x=COIN[0], y=COIN[1],
                                  body={"density": 1.5, "friction": 0.5, "restitution": 0.25, "bullet": True})]),
               layer("ui", board + [use("coinBetIcon", "coinCasIconMC", x=430, y=48, stopped=True),
                                    use("coinRestartButton", "restBut", x=240, y=120),
                                    use("coinTutorial", "tutorCoinMC", x=180, y=76)])]}
write("levels/level23.json", {"//": "The coin toss.", "symbols": S})
