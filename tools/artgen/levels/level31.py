import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

SHIRT = "#d8d2b8"
SCALE = 1.3
HOOK = (300, 98)          # where his tied hands hang on the hook
FEET_BELOW = 78 * SCALE   # his feet below his hands
DECK = 246                # the police boat's deck under him
S = {}


S["l31ManBody"] = {"//": "The witness, hands tied over his head, origin between his feet.",
                   "items": person(SHIRT, arm1=-170, arm2=170, leg1=6, leg2=-8)
                   + [shape(rrect(-3, -80, 6, 4, 1.5), fill="#8a6a44")]}   # the rope round his wrists
S["l31ManLimp"] = {"//": "The witness dead on the hook: head fallen forward, legs loose.",
                   "items": person(SHIRT, arm1=-172, arm2=172, leg1=2, leg2=-2, head={"rotation": 35})
                   + [shape(rrect(-3, -80, 6, 4, 1.5), fill="#8a6a44")]}
S["l31ManSat"] = {"//": "The witness safe on the deck, crouched, his hands still tied.",
                  "items": [use("figLeg", x=-3, y=-20, rotation=-80), use("figLeg", x=3, y=-20, rotation=-70),
                            use("figTorso", y=7, color=tint(SHIRT)),
                            use("figArm", x=-8, y=-47, rotation=-30, color=tint(SHIRT)),
                            use("figArm", x=8, y=-47, rotation=30, color=tint(SHIRT)), use("figHead", x=0, y=-55)]}
HANG = use("l31ManBody", y=round(FEET_BELOW, 2), scale=SCALE)
DROP = round(DECK - (HOOK[1] + FEET_BELOW), 2)
LABELS = {"hook": 10, "shoot": 60, "miss": 100}
swing = [{"rotation": r} for r in (14, -11, 8, -5, 3, 0)]
S["animManL31Art"] = acts(
    "The witness on the hook. hook: he drops onto the boat; shoot: he hangs dead; miss: he struggles in panic.",
    140, LABELS, [
        layer("man", keys=[hold(1, [HANG])]
              + act(10, 17, [HANG], [{"y": round(FEET_BELOW + DROP, 2)}], ease="in")
              + [hold(18, [use("l31ManSat", y=round(FEET_BELOW + DROP, 2), scale=SCALE)])]
              + act(60, 70, [use("l31ManLimp", y=round(FEET_BELOW, 2), scale=SCALE, rotation=0)],
                    [{"rotation": 6}], ease="out")
              + act(71, 84, [use("l31ManLimp", y=round(FEET_BELOW, 2), scale=SCALE, rotation=6)],
                    [{"rotation": 0}], ease="inOut")
              + [{"frame": 100, "tween": True, "ease": "inOut", "items": [dict(HANG, rotation=0)]}]
              + [{"frame": 100 + 6 * (i + 1), "tween": i < len(swing) - 1, "ease": "inOut", "same": True,
                  "items": [s]} for i, s in enumerate(swing)])])

S["hookStatL31"] = {"//": "The crane hook, whole.",
                    "items": [shape(rrect(-5, -22, 10, 10, 2, "haze"), rect(-2, -12, 4, 10, "mist"),
                                    path("M -2 -2 L 2 -2 L 2 8 C 2 14 10 14 10 8 L 10 4 L 14 6 L 14 9 "
                                         "C 14 19 -2 19 -2 8 Z", "mist"))]}
S["hookHalfAL31"] = {"items": [shape(rrect(-5, -22, 10, 10, 2, "haze"), rect(-2, -12, 4, 10, "mist"))]}
S["hookHalfBL31"] = {"items": [shape(path("M -2 -2 L 2 -2 L 2 8 C 2 14 10 14 10 8 L 10 4 L 14 6 L 14 9 "
                                          "C 14 19 -2 19 -2 8 Z", "mist"))]}
S["hookDestrL31Art"] = {
    "//": "The hook shot apart: empty on frame 1, then its jaw falls away and the shackle swings.",
    "frames": 24, "actions": {"24": "stop"},
    "layers": [layer("top", keys=[{"frame": 1, "duration": 1},
                                  {"frame": 2, "tween": True, "ease": "out", "items": [use("hookHalfAL31")]},
                                  {"frame": 12, "tween": True, "ease": "inOut", "same": True, "items": [{"rotation": 14}]},
                                  {"frame": 24, "same": True, "items": [{"rotation": 0}]}]),
               layer("jaw", keys=[{"frame": 1, "duration": 1},
                                  {"frame": 2, "tween": True, "ease": "in", "items": [use("hookHalfBL31")]},
                                  {"frame": 24, "same": True, "items": [{"x": 16, "y": 150, "rotation": 260, "alpha": 0}]}])]}
S["hookAreaL31"] = {"//": "The hook's hit shape; never drawn visibly.",
                    "items": [shape(rect(-9, -22, 24, 42), fill="signal", fillAlpha=0.0)]}
S["sparkL31Art"] = spark_burst()

# ---- the harbour at night -------------------------------------------------------------------------------
back = [scene_sky("night", "#26325c", x=WIDE_X0, w=WIDE_W), stars(31, 50, 110), moon(440, 58, 14)]
back += skyline(131, 200, 30, 90, "#151c36", x0=WIDE_X0, x1=WIDE_X1, lit=0.14)
back += [shape(rect(WIDE_X0, 212, WIDE_W, 108), fill="#0d2a3a"),                     # the water
         shape([rect(WIDE_X0 + 20 * i, 222 + 9 * (i % 5), 12, 1.5) for i in range(29)], fill="neon", fillAlpha=0.15),
         shape(rect(WIDE_X0, 200, 150, 120), fill="#34394e"), shape(rect(WIDE_X0, 198, 150, 4), fill="haze"),  # quay
         # the crane: its tower on the quay and its jib over the water
         shape(rect(50, 30, 16, 172), fill="#c48a2a"),
         shape([poly([(50, 30 + 20 * i), (66, 40 + 20 * i), (66, 44 + 20 * i), (50, 34 + 20 * i)]) for i in range(8)],
               fill="#7a5416"),
         shape(poly([(40, 14), (340, 18), (340, 30), (40, 32)]), fill="#c48a2a"),
         shape([poly([(60 + 28 * i, 30), (74 + 28 * i, 17), (78 + 28 * i, 17), (64 + 28 * i, 30)]) for i in range(10)],
               fill="#7a5416"),
         shape(rect(HOOK[0] - 8, 30, 16, 8), fill="haze"),                              # the trolley
         shape(rect(HOOK[0] - 0.8, 38, 1.6, HOOK[1] - 60), fill="ink")]                 # the cable
boat = [shape(poly([(220, DECK), (384, DECK), (370, DECK + 22), (232, DECK + 22)]), fill="paper"),
        shape(rect(226, DECK + 6, 152, 5), fill="#1c2a66"),
        shape(rrect(250, DECK - 24, 44, 24, 4), fill="paper"), shape(rect(256, DECK - 20, 32, 10), fill="kitGlass"),
        shape(rect(268, DECK - 34, 8, 8), fill="#3a6cff"), shape(circle(272, DECK - 30, 22, glow("#3a6cff", 0.35))),
        text("POLICE", 300, DECK + 7, 70, 7, "paper", bold=True)]
dev = [use("shootButton", n, x=60 + 46 * i, y=300, visible=False) for i, n in enumerate(["shootBut1", "shootBut2", "shootBut3"])]
S["hintL31"] = hint_panel("He is our witness: shoot the hook, not him.", 360)
S["Level31"] = {
    "//": "Chapter mission 2: the witness on the crane hook.", "class": "Level31",
    "requires": {"children": ["aimL1", "aimL1.aimAnim", "killBut", "reloadBut", "ammIc", "animManL31", "headArea1",
                              "headArea2", "hookStat", "hookDestrL31", "sparkL31", "bloodL31MC", "txtL31", "windIc",
                              "aimInfoAnimL31", "aimInfoAnimL31.aimInfo", "shootBut1", "shootBut2", "shootBut3"]},
    "layers": [layer("back", back), layer("boat", boat),
               layer("man", [use("animManL31Art", "animManL31", x=HOOK[0], y=HOOK[1])]),
               layer("hook", [use("hookStatL31", "hookStat", x=HOOK[0], y=HOOK[1]),
                              use("hookDestrL31Art", "hookDestrL31", x=HOOK[0], y=HOOK[1], stopped=True)]),
               layer("areas", [use("sniperHeadArea", "headArea1", x=HOOK[0], y=round(HOOK[1] + 16 * SCALE, 2),
                                   scale=round(6 * SCALE / 7, 3)),
                               use("hookAreaL31", "headArea2", x=HOOK[0], y=HOOK[1])]),
               layer("fx", [blood("bloodL31MC", HOOK[0], round(HOOK[1] + 16 * SCALE, 2)),
                            use("sparkL31Art", "sparkL31", x=HOOK[0] + 4, y=HOOK[1] - 4, stopped=True)]),
               layer("dev", dev),
               layer("aim", [scope("aimL1")]),
               # over the scope, whose ring would hide the numbers; the scope beneath still takes the drag
               layer("panel", [use("aimInfoAnimMC", "aimInfoAnimL31", x=HOOK[0], y=HOOK[1],
                                   mouseEnabled=False, mouseChildren=False)]),
               layer("ui", controls(wind=20)),
               fail_hint(("hintL31", "txtL31"))]}
write("levels/level31.json", {"//": "Chapter mission 2: the hook.", "symbols": S})
