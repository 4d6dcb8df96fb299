import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

ROAD = 248                 # the top of the road
DROP = (200, 100)          # the container hanging over the road
CAR = (392, ROAD - 26)     # the boss's car, parked facing left
ESCAPE = -200              # the zone past the left edge where he gets away
DOCKER = (34, 170)         # the docker on the stack of containers
DOCKER_C, SCALE = "#e0a030", 1.3
HOOK = (DROP[0], 30)       # the hook, over the middle of the container
S = {}
S["dockerL34"] = {"//": "The docker in his hi-vis vest, lamp in hand.",
                  "items": person(DOCKER_C, arm1=20, arm2=-150)
                  + [shape(rrect(-3, -4, 6, 8, 2, "snWindow"), circle(0, 0, 8, glow("snWindow", 0.5)), x=14, y=-78)]}
DOCKER_UP = use("dockerL34")
S["animManL34Art"] = acts("The docker on the stack of containers; shoot: he falls.", 30, {"shoot": 10}, [
    layer("docker", keys=[hold(1, [DOCKER_UP])]
          + act(10, 22, [DOCKER_UP], [{"rotation": -84, "y": -2}], ease="in"))])

SLINGS = [path("M 0 12 L -84 34", stroke=stroke("ink", 1.5)), path("M 0 12 L 84 34", stroke=stroke("ink", 1.5))]
JAW = "M -2.5 0 L 2.5 0 L 2.5 5 C 2.5 10 9 10 9 5 L 13 6 C 13 14 -2.5 14 -2.5 5 Z"
S["hookTopL34"] = {"items": [shape(rrect(-6, -10, 12, 7, 2, "haze"), rect(-2.5, -3, 5, 4, "mist"))]}
S["hookJawL34"] = {"items": [shape(path(JAW, "mist"))]}
S["slingsL34"] = {"items": [shape(*SLINGS)]}
S["hookDestrL34Art"] = {
    "//": "The hook holding the container's slings; from frame 2 it is shot apart and the slings fall away.",
    "frames": 24, "actions": {"1": "stop", "24": "stop"},
    "layers": [layer("slings", keys=[{"frame": 1, "tween": True, "items": [use("slingsL34")]},
                                     {"frame": 8, "duration": 1, "same": True, "items": [{"y": 36, "alpha": 0}]},
                                     {"frame": 9, "duration": 16}]),
               layer("top", keys=[{"frame": 1, "tween": True, "ease": "out", "items": [use("hookTopL34")]},
                                  {"frame": 12, "tween": True, "ease": "inOut", "same": True, "items": [{"rotation": 24}]},
                                  {"frame": 24, "same": True, "items": [{"rotation": 0}]}]),
               layer("jaw", keys=[{"frame": 1, "duration": 1, "items": [use("hookJawL34")]},
                                  {"frame": 2, "tween": True, "ease": "in", "items": [use("hookJawL34")]},
                                  {"frame": 24, "same": True, "items": [{"x": 30, "y": 160, "rotation": 200, "alpha": 0}]}])]}
S["hookAreaL34"] = {"//": "The hook's hit shape; never drawn visibly.",
                    "items": [shape(rect(-10, -12, 24, 28), fill="signal", fillAlpha=0.0)]}
S["sparkL34Art"] = spark_burst()
# What the player waits for: the car drives off under the container some seconds in, and a shot at the
# hook as it starts to roll brings the container down on it; a drop before that lands on the road.
S["waitHintL34"] = hint_card("His car drives off soon:\nshoot the hook as it rolls.", 170, size=10)
S["routeL34"] = {"//": "Arrows painted on the road: the car's way out, under the container.",
                 "items": [shape(*[poly([(x, ROAD + 9), (x + 12, ROAD + 3), (x + 12, ROAD + 15)]) for x in range(120, 330, 42)],
                                 fill="amber", fillAlpha=0.55)]}

# ---- the container terminal at night -----------------------------------------------------------------------
back = [scene_sky("night", "#2a2f55", x=WIDE_X0, w=WIDE_W), stars(34, 40, 100)]
back += skyline(334, 190, 30, 80, "#151b35", x0=WIDE_X0, x1=WIDE_X1, lit=0.12)
back += [shape(rect(WIDE_X0, 180, WIDE_W, ROAD - 180), fill="#0d2a3a"),               # the basin behind
         shape([rect(WIDE_X0 + 30 * i, 192 + 11 * (i % 4), 14, 1.5) for i in range(20)], fill="neon", fillAlpha=0.15),
         shape(rect(WIDE_X0, ROAD, WIDE_W, H - ROAD), fill="#2c2c34"),
         shape([rect(WIDE_X0 + 40 * i, ROAD + 18, 22, 3) for i in range(15)], fill="paper", fillAlpha=0.5),
         # the stack the docker stands on
         shape(rect(WIDE_X0, DOCKER[1], 140, ROAD - DOCKER[1]), fill="#2a5a7a"),
         shape([rect(WIDE_X0 + 6 + 10 * i, DOCKER[1] + 4, 3, ROAD - DOCKER[1] - 8) for i in range(13)], fill="#1e4460"),
         shape(rect(WIDE_X0, DOCKER[1] + 40, 140, 2), fill="ink", fillAlpha=0.5),
         # the gantry crane over the road
         shape(rect(96, 8, 12, ROAD - 8), rect(300, 8, 12, ROAD - 8), fill="#c48a2a"),
         shape(rect(80, 0, 250, 12), fill="#c48a2a"),
         shape([poly([(96, 40 + 40 * i), (108, 60 + 40 * i), (108, 64 + 40 * i), (96, 44 + 40 * i)]) for i in range(5)] +
               [poly([(300, 40 + 40 * i), (312, 60 + 40 * i), (312, 64 + 40 * i), (300, 44 + 40 * i)]) for i in range(5)],
               fill="#7a5416"),
         shape(rect(HOOK[0] - 12, 12, 24, 6), fill="haze"),                             # the trolley
         shape(rect(HOOK[0] - 0.8, 18, 1.6, HOOK[1] - 28), fill="ink")]                 # the cable to the hook
dev = [use("shootButton", n, x=200 + 46 * i, y=300, visible=False) for i, n in enumerate(["shootBut1", "shootBut2"])]
DOCKER_HEAD = (DOCKER[0], round(DOCKER[1] - 62 * SCALE, 2))
S["Level34"] = {
    "//": "Chapter mission 5: the boss's car, the container over the road and the docker.", "class": "Level34",
    "requires": {"children": ["aimL1", "aimL1.aimAnim", "killBut", "reloadBut", "ammIc", "animManL34", "headArea1",
                              "headArea2", "bloodL34MC", "sparkL34", "hookDestrL34", "contPort", "carBMWSideSC",
                              "aimInfoAnimL34", "aimInfoAnimL34.aimInfo", "shootBut1", "shootBut2"]},
    "layers": [layer("back", back + [use("routeL34")]),
               layer("ground", [floor(240, ROAD + 10, 60, 1, friction=0.9, hidden=True),
                                use("boxSens1", x=ESCAPE, y=ROAD - 40, scaleX=2, scaleY=4,
                                    body={"type": "static", "sensor": True})]),
               layer("docker", [use("animManL34Art", "animManL34", x=DOCKER[0], y=DOCKER[1], scale=SCALE)]),
               layer("car", [use("carBMWSideScrollChild", "carBMWSideSC", x=CAR[0], y=CAR[1])]),
               layer("cargo", [use("containerPort", "contPort", x=DROP[0], y=DROP[1],
                                   body={"awake": False}),
                               use("hookDestrL34Art", "hookDestrL34", x=HOOK[0], y=HOOK[1], stopped=True)]),
               layer("areas", [use("hookAreaL34", "headArea1", x=HOOK[0], y=HOOK[1]),
                               use("sniperHeadArea", "headArea2", x=DOCKER_HEAD[0], y=DOCKER_HEAD[1],
                                   scale=round(6 * SCALE / 7, 3))]),
               layer("fx", [blood("bloodL34MC", DOCKER_HEAD[0], DOCKER_HEAD[1]),
                            use("sparkL34Art", "sparkL34", x=HOOK[0] + 2, y=HOOK[1] - 2, stopped=True)]),
               # under the wind sign in the corner above it
               layer("hint", [use("waitHintL34", x=392, y=84)]),
               layer("dev", dev),
               layer("aim", [scope("aimL1")]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL34", x=HOOK[0], y=HOOK[1],
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls(wind=-10, row=True))]}
write("levels/level34.json", {"//": "Chapter mission 5: the container drop.", "symbols": S})
