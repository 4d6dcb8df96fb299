import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The game's icon for the desktop's menus: the scope over the night city, in the shared palette, drawn on a
# 256 x 256 square (the build renders it at that size: marksman --write-icon GameIcon FILE.png). The city
# stands on the lower edge, clear of the rounded corners.
cross = [rect(124, 36, 8, 56, "paper"), rect(124, 144, 8, 56, "paper"),
         rect(44, 114, 56, 8, "paper"), rect(156, 114, 56, 8, "paper")]
S = {"GameIcon": {"items": [
    shape(rrect(0, 0, 256, 256, 56, grad("slate", "night"))),
    *skyline(7, 232, 30, 84, "steel", x0=28, x1=228, wmin=18, wmax=34, deep=0),
    shape(circle(128, 118, 84, glow("neon", 0.18))),
    shape(circle(128, 118, 76, "none", stroke=stroke("paper", 12)),
          circle(128, 118, 56, "none", stroke=stroke("amber", 5)),
          *cross,
          circle(128, 118, 10, "signal"))]}}

write("icon.json", {"//": "The game's icon for the desktop.", "symbols": S})
