import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The race track and what both races share on it: the markers, the track pictures, the computer's car,
# the start lights and the HUD. The bet race places four computer cars on the grid.
S = {}
S["wayPoint"] = {"//": "A waypoint of the computer's cars; scaled to size, hidden in play.",
                 "items": [shape(rect(-10, -10, 20, 20, "amber", fillAlpha=0.35))]}
S["wayPoint_place"] = {"//": "A checkpoint across the road; scaled to size, hidden in play.",
                       "items": [shape(rect(-10, -10, 20, 20, "neon", fillAlpha=0.35))]}
S["mapRace"] = track_picture()
S["mapRaceLowRes"] = track_picture(lowres=True)
S["carJaguarImg"] = car_picture_clip()
S["carJaguarTop"] = race_car(
    "The computer's race car: its body (outline carJaguarTopBody) and its picture, the livery by frame.",
    "carJaguarTop", "carJaguarImg", 2, stopped=True)
S["raceLights"] = lights_clip()
S["raceHud"] = {"//": "The race HUD: lights, place and lap.", "requires": {"children": ["svetofor", "pos", "lap"]},
                "items": hud_items()}
S["carSelectRing"] = car_marker_clip("YOUR BET")

cars = [use("carJaguarTop", "car%d" % (k + 1), x=x, y=y) for k, (x, y) in enumerate(GRID)]
S["Level21"] = {
    "//": "The bet race: four cars on the grid, the one bet on marked until the start.", "class": "Level21",
    "requires": {"children": ["car1", "car2", "car3", "car4", "carSelectAnim", "hudSprite", "hudSprite.svetofor",
                              "hudSprite.pos", "hudSprite.lap"] + ["wp%d" % n for n in range(1, 11)] +
                             ["wpp%d" % n for n in range(1, 12)]},
    "layers": [layer("track", track_items()),
               layer("cars", cars),
               layer("marker", [use("carSelectRing", "carSelectAnim", x=GRID[0][0], y=GRID[0][1])]),
               layer("hud", [use("raceHud", "hudSprite")])]}
write("levels/level21.json", {"//": "The race track, its cars and lights, and the bet race.",
                              "palette": RACE_PALETTE, "symbols": S})
