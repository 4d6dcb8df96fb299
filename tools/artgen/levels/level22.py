import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The driven race: the player's white car against three computer cars on the track of the bet race, with
# two steering buttons at the left edge and the pedals at the right edge; the hints go once the race is on.
S = {}
HERO = ("paper", "signal")
PLAYER_SLOT = 3  # the player starts at the back of the grid


def hero_picture():
    return top_car_picture(*HERO, roof=[shape(circle(-3, 0, 6.5, "signal", stroke=stroke("ink", 1))),
                                        shape(star(-3, 0, 5, "paper"))])


S["wheelTopL22"] = {"items": [shape(rrect(-5.5, -2, 11, 4, 1.5, "ink"))]}
S["carHeroJaguarTopImg"] = {
    "//": "The player's car from above, nose to +x: white with a red stripe and a star; the front wheels are "
          "the steering store, hidden in play.",
    "requires": {"children": ["left", "right"]},
    "items": hero_picture() + [use("wheelTopL22", "left", x=17.5, y=-10.5), use("wheelTopL22", "right", x=17.5, y=10.5)]}
# A little lighter than the computer's cars: a clean line wins, a sloppy one does not.
S["carPlayerTop"] = race_car(
    "The player's race car: its body (outline carJaguarTopBody) and its picture with the front wheels.",
    "carPlayerTop", "carHeroJaguarTopImg", 1.5)
S["carPoseL22"] = {"//": "The skid sound's marker of the player's car's pose; hidden.", "items": hero_picture()}
S["carSelectYouL22"] = car_marker_clip("YOU")

drive_buttons(S, "L22", hints={"steer": "hintSteerL22", "pedal": "hintPedalL22"})
S["hintSteerCardL22"] = hint_card("HOLD TO STEER", 118, arrow_x=0)
S["hintPedalCardL22"] = hint_card("GAS AND BRAKE", 118, arrow_x=0)
S["hintRaceCardL22"] = hint_card("One lap: finish first to win.\nKeys: the arrows; space skids.", 206, size=10)
S["hintSteerL22"] = race_hint("hintSteerCardL22")
S["hintPedalL22"] = race_hint("hintPedalCardL22")
S["hintRaceL22"] = race_hint("hintRaceCardL22")

BUTTONS = ["buttonGroupOneMC", "buttonGroupOneMC.leftBut", "buttonGroupOneMC.rightBut", "buttonGroupOneMC.leftButImg",
           "buttonGroupOneMC.rightButImg", "buttonGroupTwoMC", "buttonGroupTwoMC.gasBut", "buttonGroupTwoMC.breakBut",
           "buttonGroupTwoMC.gasButImg", "buttonGroupTwoMC.breakButImg"]
S["raceHudDriven"] = {
    "//": "The driven race's HUD: lights, place and lap, the steering buttons and the pedals, the first hints.",
    "requires": {"children": ["svetofor", "pos", "lap"] + BUTTONS},
    "items": hud_items() + [use("hintRaceL22", "hint", x=240, y=268),
                            use("buttonsSteerL22", "buttonGroupOneMC", x=0, y=320),
                            use("buttonsPedalL22", "buttonGroupTwoMC", x=480, y=320)]}

slots = list(GRID)
player_at = slots.pop(PLAYER_SLOT)
cars = [use("carPlayerTop", "carPlayer", x=player_at[0], y=player_at[1])]
cars += [use("carJaguarTop", "car%d" % (k + 2), x=x, y=y) for k, (x, y) in enumerate(slots)]
S["Level22"] = {
    "//": "The driven race: the player's car and three computer cars on the grid, the player's marked until the start.",
    "class": "Level22",
    "requires": {"children": ["carPlayer", "car2", "car3", "car4", "carImg", "carSelectAnim", "hudSprite",
                              "hudSprite.svetofor", "hudSprite.pos", "hudSprite.lap"] +
                             ["hudSprite." + b for b in BUTTONS] +
                             ["wp%d" % n for n in range(1, 11)] + ["wpp%d" % n for n in range(1, 12)]},
    "layers": [layer("track", track_items()),
               layer("pose", [use("carPoseL22", "carImg", x=player_at[0], y=player_at[1])]),
               layer("cars", cars),
               layer("marker", [use("carSelectYouL22", "carSelectAnim", x=player_at[0], y=player_at[1])]),
               layer("hud", [use("raceHudDriven", "hudSprite")])]}
write("levels/level22.json", {"//": "The driven race: the player's car, its buttons and hints.", "symbols": S})
