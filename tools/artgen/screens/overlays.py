import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *
from lib.medals import MEDALS

# ---- the border art ------------------------------------------------------------------------------
# It covers only what lies beyond the widest stage (568 x 320): inside it every scene draws its own
# background, and the controls that wide screens push outwards stay in view.
write("border.json", {
    "//": "The border art: dark wings beyond the widest stage, 568 x 320 design pixels, over everything but the pop-up.",
    "symbols": {"BorderScreenArt": {"items": [
        shape(rect(WIDE_X0 - 300, -200, 300, 720), rect(WIDE_X1, -200, 300, 720), rect(WIDE_X0, -200, WIDE_W, 200),
              rect(WIDE_X0, H, WIDE_W, 200), fill="ink")]}}})

# ---- the mission HUD -----------------------------------------------------------------------------
H = {}
H["HUDButtonFace"] = {"items": [shape(circle(0, 0, 17, "ink", fillAlpha=0.35), y=2),
                                shape(circle(0, 0, 16, grad("steel", "slate"), stroke=stroke("amber", 2)))]}


def hud_button(glyph, label=None):
    items = [use("HUDButtonFace")] + glyph
    if label:
        items.append(text(label, 22, -8, 70, 12, "paper", None, bold=True))
    return {"items": items}


H["HUDPauseButton"] = hud_button([shape(rrect(-7, -8, 5, 16, 1), rrect(2, -8, 5, 16, 1), fill="paper")])
H["HUDResetButton"] = hud_button([
    shape(path("M 7 -2 Q 6 -9 -1 -9 Q -8 -8 -8 0 Q -8 8 0 8 Q 6 8 8 3", stroke=stroke("paper", 2.5))),
    shape(poly([(3, -3), (10, -3), (8, -10)]), fill="paper")], "Restart")
H["HUDHomeButton"] = hud_button([shape(poly([(-9, 0), (0, -9), (9, 0)]), rect(-6, -1, 12, 9), fill="paper"),
                                 shape(rect(-2, 3, 4, 5), fill="slate")], "Home")
H["HUDMenuButton"] = hud_button([shape(rrect(-8, -7, 16, 3, 1), rrect(-8, -1.5, 16, 3, 1), rrect(-8, 4, 16, 3, 1),
                                       fill="paper")], "Menu")
# Folds out over frames 2-6 and back over 7-10; the actions drop in below the pause button.
ACTIONS = [("HUDResetButton", "resetButton"), ("HUDHomeButton", "mainMenuButton"), ("HUDMenuButton", "levelButton")]
H["HUDPauseList"] = {
    "//": "Rests folded on frame 1 and unfolded on frame 6; each play moves it to the other state.",
    "frames": 10, "labels": {"folded": 1, "unfolded": 6}, "actions": {"1": "stop", "6": "stop"},
    "layers": [
        layer("panel", keys=[
            {"frame": 1, "duration": 1, "items": [shape(rrect(-22, 0, 110, 40, 12), fill="navy", fillAlpha=0.85,
                                                        name="listPanel", y=-22, visible=False, scaleY=0.2)]},
            {"frame": 2, "duration": 4, "tween": True, "ease": "out", "same": True,
             "items": [{"visible": True, "alpha": 0}]},
            {"frame": 6, "duration": 1, "same": True, "items": [{"alpha": 1, "scaleY": 4.3}]},
            {"frame": 7, "duration": 3, "tween": True, "ease": "in", "same": True},
            {"frame": 10, "duration": 1, "same": True, "items": [{"alpha": 0, "scaleY": 0.2}]}]),
        layer("actions", keys=[
            {"frame": 1, "duration": 1, "items": [use(s, n, visible=False) for s, n in ACTIONS]},
            {"frame": 2, "duration": 4, "tween": True, "ease": "out", "same": True,
             "items": [{"visible": True, "alpha": 0} for _ in ACTIONS]},
            {"frame": 6, "duration": 1, "same": True, "items": [{"alpha": 1, "y": 42 * (i + 1)} for i in range(3)]},
            {"frame": 7, "duration": 3, "tween": True, "ease": "in", "same": True},
            {"frame": 10, "duration": 1, "same": True, "items": [{"alpha": 0, "y": 0} for _ in ACTIONS]}]),
        layer("pause", [use("HUDPauseButton", "pauseButton")])]}
H["HUDArt"] = {"items": [use("HUDPauseList", "pauseButtonListMC", x=24, y=24)]}
write("hud.json", {"//": "The mission HUD: a pause button at the top left that folds out restart, home and menu.",
                   "symbols": H})

# ---- the achievement pop-up ----------------------------------------------------------------------
ACH = MEDALS


def ach_icon(glyph, colour):
    small = len(glyph) > 1  # two digits need a smaller size to fit the ring
    return [shape(circle(18, 18, 17, "slate", stroke=stroke(colour, 2))),
            text(glyph, 0, 8 if small else 6, 36, 16 if small else 20, colour, "center", bold=True, name="glyph")]


A = {}
A["achPicture"] = {"frames": len(ACH), "labels": {l: i + 1 for i, (l, _, _) in enumerate(ACH)}, "actions": {"1": "stop"},
                   "requires": {"labels": [l for l, _, _ in ACH]},
                   "layers": [layer("icon", keys=[{"frame": i + 1, "duration": 1, "items": ach_icon(g, c)}
                                                  for i, (_, g, c) in enumerate(ACH)])]}
# Wide enough for the longest title, "The Mistake of a Lifetime".
A["achPanel"] = {"items": [shape(rrect(0, 0, 226, 46, 8, "navy", fillAlpha=0.94, stroke=stroke("amber", 1.5))),
                           use("achPicture", "achPic", x=5, y=5, stopped=True),
                           text("", 46, 4, 176, 12, "amber", None, bold=True, name="titleTxt"),
                           text("", 46, 21, 176, 9, "paper", None, name="descTxt", height=24, multiline=True)],
                 "requires": {"children": ["achPic", "titleTxt", "descTxt"]}}
A["achInfo"] = {"items": [use("achPanel", "achObj")],
                "requires": {"children": ["achObj"] + ["achObj." + n for n in ["achPic", "titleTxt", "descTxt"]]}}
write("ach.json", {"//": "The achievement pop-up: the achievement's picture (one labelled frame per achievement), "
                         "title and description.", "symbols": A})
