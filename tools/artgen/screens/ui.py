import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

PALETTE = {"night": "#0b1026", "navy": "#141c3a", "slate": "#1f2b52", "steel": "#33416e", "haze": "#5a6a9a",
           "mist": "#9aa7cc", "paper": "#e8ecf5", "ink": "#05070f", "amber": "#ffb03a", "ember": "#ff7a2f",
           "signal": "#e0424b", "neon": "#3ad1c8", "lime": "#7bd36b"}

S = {}
swatches = [shape(rect(0, 0, 480, 320), fill="#2a2e38")]
for i, name in enumerate(PALETTE):
    x, y = 20 + 90 * (i % 5), 20 + 96 * (i // 5)
    swatches += [use("PaletteSwatch", x=x, y=y, color={"tint": name}),
                 text(name, x, y + 60, 80, 11, "paper", "center")]
S["Palette"] = {"items": swatches}
S["PaletteSwatch"] = {"items": [shape(rrect(0, 0, 80, 56, 6), fill="#ffffff")]}


def pressable(face, label):
    """Two frames, up and down: the face gets darker and sinks one pixel when pressed."""
    return {"frames": 2, "labels": {"up": 1, "down": 2}, "actions": {"up": "stop", "down": "stop"},
            "requires": {"children": ["label"]},
            "layers": [layer("face", keys=[
                {"items": [shape(face(grad("steel", "slate"), stroke("amber", 1.5)), y=0)]},
                {"items": [shape(face(grad("slate", "steel"), stroke("amber", 2)), y=1)]}]),
                layer("text", [label])]}


S["StdButton"] = pressable(lambda f, s: rrect(-60, -18, 120, 36, 8, f, stroke=s),
                           text("Button", -60, -10, 120, 14, "paper", "center", bold=True, name="label"))
S["IconButton"] = pressable(lambda f, s: circle(0, 0, 18, f, stroke=s),
                            text("?", -18, -11, 36, 16, "paper", "center", bold=True, name="label"))
S["StdPanel"] = {"requires": {"children": ["title"]},
                 "items": [shape(rrect(-150, -100, 300, 200, 12, "navy", fillAlpha=0.94, stroke=stroke("steel", 2)),
                                 rect(-138, -66, 276, 2, "amber")),
                           text("Title", -150, -94, 300, 16, "amber", "center", bold=True, name="title")]}
S["StdText"] = {"requires": {"children": ["label"]},
                "items": [text("Text", 0, 0, 200, 14, "paper", None, name="label")]}

write("ui.json", {"//": "The studio's shared look: palette, buttons, panel and text style. See docs/art-format.md.",
                  "palette": PALETTE, "symbols": S})
