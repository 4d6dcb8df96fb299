"""Skies, skylines and the other backdrops of the city."""
import random

from .core import W, H, SCENE_X0, SCENE_W, rect, circle, shape, grad, glow


def sky(top="night", bottom="slate"):
    return shape([rect(SCENE_X0, -20, SCENE_W, H + 40, grad(top, bottom))])


def skyline(seed, base, hmin, hmax, color, windows=True, x0=SCENE_X0, x1=SCENE_X0 + SCENE_W, wmin=24, wmax=60, lit=0.18,
            deep=200):
    """A row of random blocks from x0 to x1 standing on `base`, some with aerials and lit windows."""
    rnd = random.Random(seed)
    ops, wins = [], []
    x = x0
    while x < x1:
        w = rnd.randint(wmin, wmax)
        h = rnd.randint(hmin, hmax)
        ops.append(rect(x, base - h, min(w, x1 - x), h + deep))
        if rnd.random() < 0.25:
            ops.append(rect(x + w // 2 - 1, base - h - rnd.randint(8, 20), 2, 20))
        if windows:
            for wy in range(base - h + 8, base - 6, 10):
                for wx in range(x + 5, x + w - 6, 9):
                    if rnd.random() < lit:
                        wins.append(rect(wx, wy, 4, 5))
        x += w + rnd.randint(0, 6)
    items = [shape(ops, fill=color)]
    if wins:
        items.append(shape(wins, fill="amber", fillAlpha=0.85))
    return items


def moon(cx, cy, r):
    return shape([circle(cx, cy, r * 2.2, glow("paper", 0.25)),
                  circle(cx, cy, r, "paper"), circle(cx - r * 0.3, cy - r * 0.2, r * 0.22, "mist", fillAlpha=0.5),
                  circle(cx + r * 0.35, cy + r * 0.3, r * 0.15, "mist", fillAlpha=0.5)])


def stars(seed, n=40, ymax=150):
    rnd = random.Random(seed)
    return shape([circle(rnd.randint(SCENE_X0, SCENE_X0 + SCENE_W), rnd.randint(0, ymax), rnd.choice([0.6, 0.8, 1.1]))
                  for _ in range(n)],
                 fill="paper", fillAlpha=0.7)
