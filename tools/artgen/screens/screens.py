import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *
from lib.medals import MEDALS

S = {}

# ---- black fade --------------------------------------------------------------------------
S["introBlackScreenIn"] = {
    "frames": 10, "actions": {"10": "stop"},
    "keys": [{"tween": True, "items": [shape([rect(-100, -100, 680, 520, "ink")], alpha=0)]},
             {"frame": 10, "same": True, "items": [{"alpha": 1}]}]}

# ---- a three-state button (available, greyed, pressed) -----------------------------------
def three_state(label, w=150):
    return {"frames": 3, "actions": {"1": "stop", "2": "stop", "3": "stop"},
            "layers": [{"name": "face", "keys": [
                {"items": [btn_face(w)]},
                {"items": [btn_face(w, top="slate", bottom="navy", edge="haze", sw=1)]},
                {"items": [btn_face(w, top="slate", bottom="steel", sw=2)]}]},
                {"name": "text", "keys": [
                    {"items": [text(label, -w / 2, -10, w, 14, "paper", bold=True)]},
                    {"items": [text(label, -w / 2, -10, w, 14, "haze", bold=True)]},
                    {"items": [text(label, -w / 2, -9, w, 14, "amber", bold=True)]}]}]}

S["ContinueButtonArt"] = three_state("CONTINUE", 150)

def wide_btn(label, w, fg="paper"):
    return {"frames": 2, "labels": {"up": 1, "down": 2}, "actions": {"up": "stop", "down": "stop"},
            "layers": [{"name": "face", "keys": [{"items": [btn_face(w)]},
                                                 {"items": [btn_face(w, top="slate", bottom="steel", sw=2)]}]},
                       {"name": "text", "items": [text(label, -w / 2, -10, w, 14, fg, bold=True)]}]}

S["StartNewGameButton"] = wide_btn("NEW GAME", 150)
S["StartChapterButton"] = wide_btn("EXTRA CHAPTER", 150)
S["StartCreditsButton"] = wide_btn("CREDITS", 150)

# ---- start menu --------------------------------------------------------------------------
start_items = [sky("night", "navy"), stars(3, 60, 170), moon(96, 70, 26)]
start_items += skyline(11, 250, 40, 110, "slate", lit=0.12)
start_items += skyline(12, 285, 20, 70, "navy", lit=0.2, wmin=30, wmax=70)
start_items += [shape([wide(282, 40, "ink")]),
                shape([rect(20, 222, 150, 62, "ink")]),          # the rooftop he kneels on
                use("figKneelRifle", x=84, y=222, scale=1.15, color={"tint": "ink", "amount": 0.45}),
                # a little life: clouds over the moon, a beacon on a tower, stars
                use("CloudDrift"), use("BeaconBlink", x=178, y=148), use("StarTwinkle", x=250, y=120),
                use("StarTwinkle", x=30, y=24, startFrame=18),
                shape([circle(330, 58, 30, stroke={"color": "amber", "width": 2}),
                       rect(298, 57, 64, 1.5, "amber"), rect(329, 26, 1.5, 64, "amber")], alpha=0.25),
                text("MARKSMAN", 190, 22, 280, 40, "amber", bold=True),
                text("a hired gun's story", 190, 70, 280, 14, "mist", italic=True),
                use("StartNewGameButton", name="startButton", x=330, y=118),
                use("ContinueButtonArt", name="continueButton", x=330, y=160),
                use("StartChapterButton", name="dlcButton", x=330, y=202),
                use("StartCreditsButton", name="creditsButton", x=330, y=244),
                use("StdButton", name="faceButton", x=250, y=297, scale=0.8, label="FOLLOW US"),
                use("StdButton", name="publisherButton", x=410, y=297, scale=0.8, label="MORE GAMES")]
S["StartScreenArt"] = {"items": start_items}

# ---- new-game warning ----------------------------------------------------------------------
S["NewGameWarningScreenArt"] = {
    "items": [shape([wide(0, H, "ink", fillAlpha=0.7)]),
              use("StdPanel", x=240, y=160, title="START A NEW GAME?"),
              text("Your saved story will be erased:\nprogress, money and weapons.", 100, 118, 280, 14, "paper"),
              shape([poly([[240, 160], [256, 188], [224, 188]], "signal"), rect(239, 168, 2, 11, "ink"),
                     rect(239, 181, 2, 3, "ink")]),
              use("StdButton", name="resumeButton", x=170, y=226, label="YES, ERASE"),
              use("StdButton", name="playAgainButton", x=310, y=226, label="NO, GO BACK")]}

# ---- story map -----------------------------------------------------------------------------
S["MapPin"] = {
    "frames": 9, "actions": {"1": "stop", "9": "stop"},
    "requires": {"children": ["label"]},
    "layers": [
        {"name": "glow", "keys": [
            {"tween": True, "items": [shape([circle(0, 0, 15, "amber", fillAlpha=0.25)])]},
            {"frame": 4, "tween": True, "same": True, "items": [{"scale": 1.6, "alpha": 0.9}]},
            {"frame": 9, "same": True, "items": [{"scale": 1, "alpha": 1}]}]},
        {"name": "pin", "items": [shape([circle(0, 0, 10, "navy", stroke={"color": "amber", "width": 2}),
                                         circle(0, 0, 3.5, "amber")])]},
        {"name": "label", "items": [shape([rrect(-70, 13, 140, 17, 5, "ink", fillAlpha=0.8)]),
                                    {"text": "Mission", "name": "label", "x": -70, "y": 14, "width": 140,
                                     "size": 10, "bold": True, "color": "paper", "align": "center"}]}]}

S["MapPlace"] = {  # a shop or betting place: a square marker
    "frames": 9, "actions": {"1": "stop", "9": "stop"},
    "requires": {"children": ["label"]},
    "layers": [
        {"name": "glow", "keys": [
            {"tween": True, "items": [shape([rrect(-15, -15, 30, 30, 6, "neon", fillAlpha=0.25)])]},
            {"frame": 4, "tween": True, "same": True, "items": [{"scale": 1.5, "alpha": 0.9}]},
            {"frame": 9, "same": True, "items": [{"scale": 1, "alpha": 1}]}]},
        {"name": "pin", "items": [shape([rrect(-10, -10, 20, 20, 4, "navy", stroke={"color": "neon", "width": 2}),
                                         rect(-4, -4, 8, 8, "neon")])]},
        {"name": "label", "items": [shape([rrect(-50, 13, 100, 17, 5, "ink", fillAlpha=0.8)]),
                                    {"text": "Place", "name": "label", "x": -50, "y": 14, "width": 100,
                                     "size": 10, "bold": True, "color": "neon", "align": "center"}]}]}

S["MapBackButton"] = {
    "frames": 9, "actions": {"1": "stop", "9": "stop"},
    "layers": [{"name": "face", "keys": [
        {"tween": True, "items": [btn_face(96, 30)]},
        {"frame": 4, "tween": True, "same": True, "items": [{"scale": 0.92}]},
        {"frame": 9, "same": True, "items": [{"scale": 1}]}]},
        {"name": "text", "items": [text("HOME", -48, -9, 96, 13, "paper", bold=True)]}]}

MISSIONS = {  # level number: (story position, name, x, y); the names say what the scene shows
    1: (1, "The Smoker", 92, 208), 2: (2, "Falling Branch", 150, 92), 6: (3, "Two Painters", 262, 206),
    17: (4, "Carrier Gate", 332, 120), 4: (5, "Call Under Wheels", 200, 150), 13: (6, "The Courier", 408, 86),
    9: (7, "Bent Birches", 64, 120), 15: (8, "The Stop", 300, 214), 5: (9, "Rooftop Leap", 410, 190),
    18: (10, "Dragged", 120, 210), 16: (11, "Billboard", 228, 96), 3: (12, "One Bullet", 366, 170),
    12: (13, "Called Riders", 186, 184), 7: (14, "Tow Rope", 70, 170), 11: (15, "Two Riders", 406, 132),
    20: (16, "The Phone", 276, 150), 14: (17, "Rockfall", 372, 204), 10: (18, "The Saw", 92, 64),
    8: (19, "The Magnet", 228, 212), 19: (20, "Final Rider", 330, 62)}
# What the title card says about the target, by story position: the briefing, the card and the scene agree.
TARGETS = {
    1: "The man smoking on his balcony. A head shot once he smokes.",
    2: "Don't shoot him: shoot the branch above him, so it falls on his head.",
    3: "The painter with the brush and the red cap. Spare the other.",
    4: "Shoot the gate of the car carrier: the car rolls onto him.",
    5: "The bomb goes off 2 s after you call: call as the red Audi appears.",
    6: "The man with the case. You see the bridge only in the canal.",
    7: "Bend the birches to the stakes. When he has told it all, CUT the ropes.",
    8: "The man who walks in: shoot him once he has stopped.",
    9: "The jumper in the red jacket, in the air. Spare the man on the phone.",
    10: "Knock him on posts until he has told it all. Keep him alive till then.",
    11: "Shoot the billboard's right-hand leg: the board falls on the smoker.",
    12: "The couple under the lamp: one bullet through both heads, in the kiss.",
    13: "Call the number: the biker who answers is the target.",
    14: "Pull to TALK on the bar, then let go, till he has told it all. Then tear him.",
    15: "The second rider. The first one is a decoy.",
    16: "Ring him, then shoot him through the window. Spare the guests.",
    17: "Shoot the plank: the stones must fall on the car.",
    18: "Saw the logs, then the man, once he has talked.",
    19: "Drop the car in the river while the guard looks away.",
    20: "The rider on the motorbike. Mind the pigeon.",
    21: "Hit the three targets. Mind the drop and the wind.",
    22: "The killer behind the woman on the pier. Only him.",
    23: "Shoot the hook, not the man: he drops onto the police boat.",
    24: "The rifle on the old tower, 1510 m out. Hit him first.",
    25: "Shoot the rifle out of Bob's hands before he fires.",
    26: "Wait for the boss's car to roll, then shoot the hook: the container falls on it.",
}

RIVER = "M 380 0 C 400 80 360 140 420 210 C 460 260 440 300 470 320 L 530 320 L 530 0 Z"
city = [shape([wide(0, H, "ink")]), shape([path(RIVER)], fill="#0d2a3a")]
rnd = random.Random(5)
blocks, roofs, lights = [], [], []
for bx in range(-60, 540, 60):
    for by in range(0, 320, 56):
        for (ox, oy, w, h) in [(6, 6, 22, 18), (32, 6, 20, 20), (6, 28, 46, 18)]:
            if rnd.random() < 0.85:
                blocks.append(rect(bx + ox, by + oy, w, h))
                if rnd.random() < 0.5: roofs.append(rect(bx + ox + 3, by + oy + 3, w - 6, h - 6))
                if rnd.random() < 0.3: lights.append(rect(bx + ox + rnd.randint(2, w - 4), by + oy + rnd.randint(2, h - 4), 2, 2))
roads = [rect(x, 0, 4, 320) for x in range(-60, 540, 60)] + [wide(y, 4, None) for y in range(0, 320, 56)]
city += [shape(roads, fill="#10183a"),
         shape([rect(x + 1.5, 0, 1, 320) for x in range(-60, 540, 60)] + [wide(y + 1.5, 1, None) for y in range(0, 320, 56)],
               fill="amber", fillAlpha=0.18),
         shape(blocks, fill="slate"), shape(roofs, fill="steel", fillAlpha=0.6), shape(lights, fill="amber"),
         shape([rect(124, 120, 56, 40, "#173a2a")]),                 # a park
         shape([circle(140 + rnd.randint(0, 30), 130 + rnd.randint(0, 20), 5, "#1f5236") for _ in range(6)]),
         shape([path(RIVER)], fill="#0d2a3a", fillAlpha=0.85)]
# A boat drifts down the river and a beacon blinks by the docks.
S["MapBoat"] = drift(shape([rrect(-6, -3, 12, 6, 2, "mist"), rect(-2, -6, 4, 3, "amber")], x=398, y=-10), 90, 1400,
                     dy=330)
city += [use("MapBoat"), use("BeaconBlink", x=452, y=246)]
pins = []
for n, (pos, name, x, y) in sorted(MISSIONS.items(), key=lambda kv: kv[1][0]):
    pins.append(use("MapPin", name="level_%d" % n, x=x, y=y, label="%d  %s" % (pos, name.upper())))
pins += [use("MapPlace", name="level_25", x=56, y=272, label="INFORMATION"),
         use("MapPlace", name="level_26", x=166, y=272, label="WEAPONS"),
         use("MapPlace", name="raceButton", x=306, y=272, label="RACE"),
         use("MapPlace", name="casinoButton", x=420, y=272, label="CASINO")]
top = [shape([wide(0, 30, "navy", fillAlpha=0.92), wide(30, 1.5, "amber", fillAlpha=0.7)]),
       text("CITY MAP", 0, 6, W, 15, "amber", bold=True),
       use("StdButton", name="MenuBut", x=40, y=15, scale=0.6, label="MENU"),
       use("MapBackButton", name="backButton", x=120, y=15, scale=0.8),
       # Wide enough for the most money there can be, 2147483647$.
       shape([rrect(304, 4, 112, 22, 6, "ink", stroke={"color": "lime", "width": 1})]),
       {"text": "400$", "name": "moneyTxt", "x": 304, "y": 7, "width": 112, "size": 13, "bold": True,
        "color": "lime", "align": "center"},
       use("StdButton", name="freeCashB", x=450, y=15, scale=0.45, label="+ CASH"),
       shape([circle(470, 6, 6, "signal")], name="freeCashExclamImg")]
# By refusal frame: scope tier 3 or 4, ammunition tier 2 up, tier 3 up, tier 4, and none at all; named as
# the weapon shop's shelves name them.
warn_texts = ["This job needs the %s scope." % any_of(SCOPES[2:]),
              "This job needs %s ammo." % any_of(AMMO[1:]),
              "This job needs %s ammo." % any_of(AMMO[2:]),
              "This job needs %s ammo." % any_of(AMMO[3:]),
              "Fit a scope and ammo in the weapon shop first."]
S["ComponentWarningArt"] = {
    "frames": 5, "actions": {str(i): "stop" for i in range(1, 6)},
    "layers": [{"name": "strip", "items": [shape([rrect(-215, -16, 430, 32, 8, "signal", fillAlpha=0.95,
                                                       stroke={"color": "paper", "width": 1})])]},
               {"name": "text", "keys": [{"items": [text(t, -211, -9, 422, 13, "paper", bold=True)]}
                                         for t in warn_texts]}]}
S["LevelScreenArt"] = {
    "layers": [{"name": "city", "items": city}, {"name": "pins", "items": pins}, {"name": "top", "items": top},
               {"name": "warning", "items": [use("ComponentWarningArt", name="componentWarning", x=240, y=-30)]}]}

# ---- title card ------------------------------------------------------------------------------
TITLES = [""] * 26
for n, (pos, name, x, y) in MISSIONS.items():
    TITLES[pos - 1] = ("MISSION %d" % pos, name)
TITLES[20] = ("TRAINING", "The Range")
for i, nm in enumerate(["Human Shield", "Off the Hook", "Long Range", "Thirteen Seconds", "Heavy Cargo"]):
    TITLES[21 + i] = ("CHAPTER MISSION %d" % (i + 1), nm)
S["TitleTextArt"] = {
    "frames": 26, "actions": {str(i): "stop" for i in range(1, 27)},
    "layers": [{"name": "kicker", "keys": [{"items": [text(a, -200, -40, 400, 16, "amber", bold=True)]}
                                           for a, b in TITLES]},
               {"name": "title", "keys": [{"items": [text(b.upper(), -220, -16, 440, 30, "paper", bold=True)]}
                                          for a, b in TITLES]},
               # A rule too long for one line takes two, above the loading bar.
               {"name": "target", "keys": [{"items": [text(wrap(TARGETS.get(i + 1, ""), 13, 440), -220, 28, 440, 13,
                                                           "mist")]}
                                           for i in range(len(TITLES))]}]}
S["LoadBarArt"] = {
    "frames": 100, "actions": {"1": "stop"},
    "layers": [{"name": "track", "items": [shape([rrect(-150, -5, 300, 10, 5, "navy", stroke={"color": "steel", "width": 1})])]},
               {"name": "fill", "keys": [
                   {"tween": True, "items": [shape([rrect(0, -4, 298, 8, 4, "amber")], x=-149, scaleX=0.01)]},
                   {"frame": 100, "same": True, "items": [{"scaleX": 1}]}]}]}
S["TitleScreenArt"] = {
    "items": [shape([wide(0, H, grad("ink", "navy"))]),
              *skyline(21, 320, 20, 80, "night", lit=0.08),
              shape([circle(240, 150, 110, stroke={"color": "steel", "width": 1.5}),
                     circle(240, 150, 70, stroke={"color": "steel", "width": 1}),
                     rect(60, 149.5, 360, 1, "steel"), rect(239.5, 30, 1, 240, "steel")], alpha=0.5),
              use("TitleTextArt", name="tText", x=240, y=150),
              text("LOADING", 90, 222, 300, 11, "mist", bold=True),
              use("LoadBarArt", name="loadBar", x=240, y=246)]}

# preload clips: the cards cover them; each runs a second of drawing at the preload rate
for i in range(1, 22):
    S["cacheContainer%dMC" % i] = {
        "frames": 48,
        "keys": [{"tween": True, "items": [shape([rect(0, 0, 40, 40, "slate"), circle(20, 20, 10, "amber")], x=10 + i * 10, y=140)]},
                 {"frame": 48, "same": True, "items": [{"rotation": 90}]}]}

# ---- cutscene container -------------------------------------------------------------------------
S["IntroContainerArt"] = {"items": [use("StdButton", name="skipButton", x=428, y=22, scale=0.65, label="SKIP  \u25b6\u25b6")]}

# ---- result overlays ------------------------------------------------------------------------------
def result_anim(title, color, buttons_item, sub, y=0):
    return {"frames": 24, "actions": {"24": "stop"},
            "layers": [
                {"name": "panel", "keys": [
                    {"tween": True, "ease": "out", "items": [use("StdPanel", x=240, y=160, scale=0.3, alpha=0, title="")]},
                    {"frame": 10, "same": True, "items": [{"scale": 1, "alpha": 1}]}]},
                {"name": "title", "keys": [
                    {"tween": True, "ease": "out", "items": [text(title, 90, 67, 300, 22, color, bold=True, alpha=0)]},
                    {"frame": 12, "same": True, "items": [{"alpha": 1}]}]},
                {"name": "sub", "keys": [
                    {"tween": True, "items": [text(sub, 100, 134, 280, 13, "mist", alpha=0)]},
                    {"frame": 14, "same": True, "items": [{"alpha": 1}]}]},
                # The buttons take taps from the frame they show, and stand still, so that a tap on what is
                # drawn is never lost under the finger.
                {"name": "buttons", "keys": [
                    {"items": [dict(buttons_item, visible=False, y=y)]},
                    {"frame": 12, "tween": True, "ease": "out", "same": True, "items": [{"visible": True, "alpha": 0.4}]},
                    {"frame": 20, "same": True, "items": [{"alpha": 1}]}]}]}

S["FailedButtonsArt"] = {"items": [use("StdButton", name="playAgainButton", x=170, y=216, label="RETRY"),
                                   use("StdButton", name="playAgainNoButton", x=310, y=216, label="GO BACK")]}
S["FailedAnimArt"] = result_anim("MISSION FAILED", "signal", use("FailedButtonsArt", name="buttons"),
                                 "The target is gone, or you are.\nTry again, or go back.")
S["GameOverScreenArt"] = {"items": [shape([wide(0, H, "ink", fillAlpha=0.55)]),
                                    use("FailedAnimArt", name="mFailedAnim")]}
S["CompleteAnimArt"] = result_anim("MISSION COMPLETE", "lime", use("StdButton", name="resumeButton", x=240, label="CONTINUE"),
                                   # One overlay for the story and the chapter, where the police hire him.
                                   "Clean work. The job is done.", y=216)
S["LevelCompleteArt"] = {"items": [shape([wide(0, H, "ink", fillAlpha=0.45)]),
                                   use("CompleteAnimArt", name="mCompleteAnim")]}

# ---- free cash ------------------------------------------------------------------------------------
def cash_button(label, used, w=220):
    return {"frames": 2, "actions": {"1": "stop", "2": "stop"},
            "layers": [{"name": "face", "keys": [{"items": [btn_face(w, 34)]},
                                                 {"items": [btn_face(w, 34, top="slate", bottom="navy", edge="haze", sw=1)]}]},
                       {"name": "text", "keys": [{"items": [text(label, -w / 2, -9, w, 13, "paper", bold=True)]},
                                                 {"items": [text(used, -w / 2, -9, w, 13, "haze", bold=True)]}]}]}
S["FaceButArt"] = cash_button("FOLLOW OUR PAGE   +50$", "FOLLOWED  \u2713")
S["TwitButArt"] = cash_button("FOLLOW OUR FEED   +50$", "FOLLOWED  \u2713")
S["AdsButArt"] = cash_button("WATCH A VIDEO   +120$", "NO VIDEO RIGHT NOW")
S["FreeCashScreenArt"] = {
    "items": [shape([wide(0, H, "ink", fillAlpha=0.6)]),
              use("StdPanel", x=240, y=160, scaleY=1.2, title=""),
              text("FREE CASH", 90, 48, 300, 18, "amber", bold=True),
              text("Earn money for weapons and bets.", 90, 84, 300, 12, "mist"),
              use("FaceButArt", name="faceBut", x=240, y=124),
              use("TwitButArt", name="twitBut", x=240, y=168),
              use("AdsButArt", name="adsBut", x=240, y=212),
              use("StdButton", name="closeButton", x=240, y=256, scale=0.8, label="CLOSE")]}

# ---- achievements -------------------------------------------------------------------------------
# The medals are the pop-up's pictures; the panel's code writes their titles and descriptions from the
# achievement table, as the pop-up does.
for k, (label, glyph, colour) in enumerate(MEDALS[:14], 1):
    small = len(glyph) > 1
    S["AchIcon%d" % k] = {
        "frames": 2, "actions": {"1": "stop", "2": "stop"},
        "layers": [{"name": "medal", "keys": [
            {"items": [shape([circle(0, 0, 19, "slate", stroke={"color": colour, "width": 2.5})])]},
            {"items": [shape([circle(0, 0, 19, grad("slate", "navy"), stroke={"color": "haze", "width": 1})])]}]},
            {"name": "glyph", "keys": [
                {"items": [text(glyph, -19, -9 if small else -12, 38, 14 if small else 18, colour, bold=True)]},
                {"items": [text(glyph, -19, -9 if small else -12, 38, 14 if small else 18, "haze", bold=True)]}]}]}
S["AchDescrArt"] = {
    "frames": 15, "actions": {str(i): "stop" for i in range(1, 16)},
    "layers": [{"name": "title", "keys": [{"items": [text("", -180, -20, 360, 15, "amber", bold=True, name="titleTxt")]}
                                          for _ in range(14)] +
                                         [{"items": [text("YOUR RECORD", -180, -20, 360, 15, "amber", bold=True)]}]},
               {"name": "desc", "keys": [{"items": [text("", -180, 2, 360, 13, "paper", name="descTxt")]}
                                         for _ in range(14)] +
                                        [{"items": [text("Tap a medal to read what it takes.", -180, 2, 360, 13, "mist")]}]}]}
icons = []
for k in range(1, 15):
    col, row = (k - 1) % 7, (k - 1) // 7
    icons.append(use("AchIcon%d" % k, name="ach%d" % k, x=75 + col * 55, y=100 + row * 56))
S["achScreen"] = {
    "items": [shape([wide(0, H, "ink", fillAlpha=0.7)]),
              shape([rrect(30, 30, 420, 262, 12, "navy", fillAlpha=0.96, stroke={"color": "steel", "width": 2}),
                     rect(44, 62, 392, 2, "amber")]),
              text("ACHIEVEMENTS", 30, 38, 420, 17, "amber", bold=True),
              *icons,
              shape([rrect(50, 196, 380, 52, 8, "ink", fillAlpha=0.6)]),
              use("AchDescrArt", name="achDescr", x=240, y=220),
              use("StdButton", name="backButton", x=240, y=270, scale=0.7, label="BACK")]}

doc = {"//": "Front-end screens: start menu, warning, city map, title cards, overlays, free cash, achievements.",
       "symbols": S,
       "settings": {"socialPageUrl": "https://example.org/marksman-game",
                    "secondSocialPageUrl": "https://example.org/marksman-game/feed",
                    "otherGamesUrl": "https://example.org/games"}}
write("screens.json", doc)
