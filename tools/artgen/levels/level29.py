import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

NAMES = ["HUMAN SHIELD", "OFF THE HOOK", "LONG RANGE", "THIRTEEN SECONDS", "HEAVY CARGO"]
S = {}
items = [shape(rect(WIDE_X0, 0, WIDE_W, H, grad("night", "navy"))),
         text("CHAPTER MISSIONS", 0, 40, W, 18, "amber", bold=True),
         text("Each button starts its mission at once.", 0, 66, W, 11, "mist")]
for i, name in enumerate(NAMES):
    y = 104 + 40 * i
    items += [use("shootButton", "lev%d" % (30 + i), x=150, y=y, scaleX=1.2),
              text(str(i + 1), 114, y - 8, 72, 14, "paper", bold=True, mouseEnabled=False),
              text(name, 200, y - 7, 200, 13, "paper", None, bold=True)]
S["Level29"] = {"//": "The chapter's five missions as buttons; no request loads this level.", "class": "Level29",
                "requires": {"children": ["lev%d" % n for n in range(30, 35)]}, "items": items}
write("levels/level29.json", {"//": "The chapter missions as a list of buttons.", "symbols": S})
