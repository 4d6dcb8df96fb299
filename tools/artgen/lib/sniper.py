"""The pieces every sniper scene places: the scope, the fire and reload buttons, the ammo, the
blood, the hint panel, invisible floors and walls, and the city behind."""
from .core import rect, rrect, shape, text, use, grad, stroke, layer
from .ui import wrap


def scene_sky(top, bottom="#1f2b52", x=-60, w=600):
    return shape(rect(x, 0, w, 320), fill=grad(top, bottom))


def windows(x0, y0, cols, rows, lit=None, w=6, h=9, dx=16, dy=22, fill="snWindow", alpha=0.7, by_column=False):
    """A grid of window panes, one shape each, row by row (or column by column); `lit(row, col)` picks the lit ones."""
    cells = [(r, c) for c in range(cols) for r in range(rows)] if by_column else \
        [(r, c) for r in range(rows) for c in range(cols)]
    return [shape(rect(x0 + dx * c, y0 + dy * r, w, h), fill=fill, fillAlpha=alpha)
            for r, c in cells if lit is None or lit(r, c)]


def scattered(r, c):
    """Two lit windows in five, in a pattern that does not look repeated across neighbouring towers."""
    return (2 * c + r + 2) % 5 < 2


def tower(x, y, w, h, fill="slate", lit=scattered, **grid):
    """A block of flats with its small windows, 8 px in from the left and 12 px down from the top."""
    cols = grid.pop("cols", (w - 8) // 16)
    rows = grid.pop("rows", (h - 12) // 22)
    return [shape(rect(x, y, w, h), fill=fill)] + windows(x + 8, y + 12, cols, rows, lit, **grid)


def floor(x, y, sx, sy, friction=None, hidden=None, **body):
    """An invisible static box the ragdolls and props land on (boxStatic hides itself)."""
    b = {"type": "static"}
    if friction is not None:
        b["friction"] = friction
    b.update(body)
    d = use("boxStatic", x=x, y=y, scaleX=sx, scaleY=sy, body=b)
    if hidden is not None:
        d["visible"] = not hidden
    return d


def controls(fire="killBut", wind=0, row=False, at=(440, 282)):
    """The fire and reload buttons and the cartridge at the bottom right, and the shot's wind at the top
    right (`wind_sign`). Reload stands above fire; `row` puts it left of fire instead, all of them below
    y 264, where a scene's action comes to rest in the corner above."""
    if row:
        out = [use("sniperFireBut", fire, x=446, y=290), use("sniperReloadBut", "reloadBut", x=370, y=296),
               use("sniperAmmo", "ammIc", x=410, y=300)]
    else:
        out = [use("sniperFireBut", fire, x=at[0], y=at[1]), use("sniperReloadBut", "reloadBut", x=at[0], y=at[1] - 44),
               use("sniperAmmo", "ammIc", x=at[0] - 36, y=at[1] + 10)]
    return out + wind_sign(wind)


def wind_sign(wind, name="windIc", x=440, y=24):
    """The wind as the range shows it: the sign, its arrow the way the wind blows, and the figure the range
    teaches ("+50 moves it 75 pixels right"), signed; a mission whose shot no wind moves shows none."""
    if not wind:
        return []
    sign = use("sniperWindIc", name, x=x, y=y, mouseEnabled=False, mouseChildren=False)
    if wind < 0:
        sign["scaleX"] = -1
    return [sign, text("%+d" % wind, x - 28, y + 14, 56, 13, "neon", "center", bold=True, name="windTxt",
                       mouseEnabled=False)]


def scope(name, x=140, y=160):
    return use("aimMCAnim", name, x=x, y=y)


def blood(name, x, y):
    return use("sniperBlood", name, x=x, y=y, stopped=True)


# The failed panel stands at x 89-391, y 59-261. A failure hint shows whole above it (or below it, where the
# scene's own talk holds the top), clear of the pause button at the top left and of the corner signs.
HINT_W = 330
HINT_AT = {"above": 30, "below": 291}
GLYPH_W = 7.6  # a bold 12 px character, about


def hint_panel(line, w):
    """The rule of the mission on a small panel, at most w (and HINT_W) wide, a margin on both sides of the
    words; a rule too long for one line takes two, broken at the space nearest its middle."""
    w = min(w, HINT_W)
    lines = wrap(line, GLYPH_W / 0.56, w - 24).split("\n")
    assert all(len(l) * GLYPH_W <= w - 24 for l in lines), "the rule does not fit its panel: %r" % line
    h = 16 + 16 * len(lines)
    return {"items": [shape(rrect(-w / 2, -h / 2, w, h, 8), fill="navy", fillAlpha=0.9, stroke=stroke("amber", 1.5)),
                      text("\n".join(lines), -w / 2 + 12, -h / 2 + 8, w - 24, 12, "paper", "center", bold=True,
                           height=16 * len(lines))]}


def fail_hint(*hints, where="above"):
    """The layer of a mission's failure hints, (symbol, name) each: on top of the scene, the scope and the
    controls, taking no presses."""
    return layer("hint", [use(symbol, name, x=240, y=HINT_AT[where], mouseEnabled=False, mouseChildren=False)
                          for symbol, name in hints])
