"""Roads and what stands by them, and the short effect clips of the accident scenes."""
import math

from .core import WIDE_X0, WIDE_X1, rect, rrect, circle, ellipse, poly, shape, text, grad, stroke, layer


def road(y, x0=WIDE_X0, x1=WIDE_X1, depth=60, lane=None, tar="#3b404c", kerb="#6c7388"):
    """A road seen from the side: its top edge at `y`, a kerb stone line and dashed lane marks."""
    lane = y + 14 if lane is None else lane
    w = x1 - x0
    return [shape(rect(x0, y, w, depth, grad(tar, "#262a33")), rect(x0, y, w, 3, kerb),
                  *[rect(x, lane, 22, 2.5, "paper", fillAlpha=0.55) for x in range(int(x0) + 6, int(x1), 56)])]


def pavement(y, x0=WIDE_X0, x1=WIDE_X1, h=8, colour="#7a8196"):
    """The footway behind a road: a lighter band with joints every 30 px."""
    w = x1 - x0
    return [shape(rect(x0, y - h, w, h, colour), *[rect(x, y - h, 1, h, "#5d6478") for x in range(int(x0), int(x1), 30)])]


def street_lamp(x, y, h=110, lit=True):
    """A lamp post standing on `y`, its head bent towards the road."""
    ops = [rect(x - 2, y - h, 4, h, "#2c3346"), rect(x - 2, y - h, 22, 4, "#2c3346"), rrect(x + 14, y - h + 2, 12, 6, 2, "#2c3346")]
    if lit:
        ops.append(ellipse(x + 20, y - h + 10, 8, 3, "amber", fillAlpha=0.9))
    return [shape(*ops)]


def _burst(pieces, frames, spread, colours, size=2.5, rise=0.0):
    """An effect clip that is empty on frame 1 and throws `pieces` bits outwards over `frames` frames."""
    start, end = [], []
    for i in range(pieces):
        a = 2 * math.pi * i / pieces + 0.3 * (i % 3)
        c = colours[i % len(colours)]
        r = spread * (0.6 + 0.4 * ((i * 7) % 5) / 4)
        start.append(shape(rect(-size / 2, -size / 2, size, size, c), rotation=30 * i))
        end.append({"x": round(r * math.cos(a), 1), "y": round(r * math.sin(a) + rise, 1), "rotation": 200 + 40 * i,
                    "alpha": 0})
    return {"frames": frames, "actions": {str(frames): "stop"},
            "layers": [layer("bits", keys=[{"frame": 1, "duration": 1},
                                            {"frame": 2, "tween": True, "ease": "out", "items": start},
                                            {"frame": frames, "same": True, "items": end}])]}


def sparks(spread=26, frames=14):
    """Sparks off struck metal."""
    clip = _burst(10, frames, spread, ["amber", "paper", "ember"], 2.2, 8)
    clip["layers"].insert(0, layer("flash", keys=[{"frame": 1, "duration": 1},
                                                 {"frame": 2, "tween": True, "items": [shape(circle(0, 0, 9, "paper", fillAlpha=0.9))]},
                                                 {"frame": 6, "same": True, "items": [{"scale": 2, "alpha": 0}]},
                                                 {"frame": 7}]))
    return clip


def glass_shards(spread=40, frames=18):
    """A window bursting into glittering bits."""
    return _burst(12, frames, spread, ["kitGlass", "paper", "mist"], 3.2, 14)


def splinters(spread=30, frames=16):
    """Wood or paint chips off a shot post."""
    return _burst(9, frames, spread, ["kitWood", "amber", "kitBark"], 3.0, 10)


def dust(frames=30, w=50):
    """A cloud of dust that swells and thins away."""
    puffs = [circle(-w * 0.3, 0, w * 0.28, "#b8ab8f"), circle(0, -w * 0.12, w * 0.34, "#cbbfa4"),
             circle(w * 0.32, 2, w * 0.26, "#b8ab8f")]
    return {"frames": frames, "actions": {str(frames): "stop"},
            "layers": [layer("cloud", keys=[{"frame": 1, "duration": 1},
                                             {"frame": 2, "tween": True, "ease": "out",
                                              "items": [shape(*puffs, scale=0.3, alpha=0.9)]},
                                             {"frame": frames, "same": True, "items": [{"scale": 1.6, "alpha": 0, "y": -14}]}])]}


def passage_talk(passages, who, x=112, w=300):
    """A speaker's talk: the speaker and one speech bubble a passage, each passage holding its text to its
    last frame, where the talk stops. `passages` are (first frame, last frame, label or None, text)."""
    keys = []
    for a, b, _, line in passages:
        keys.append({"frame": a, "duration": b - a + 1, "items": [
            shape(rrect(x, 4, w, 44, 8, "paper"), poly([(x, 22), (x - 8, 28), (x, 32)], "paper")),
            text(line, x + 8, 9, w - 14, 11, "ink", "left", multiline=True, height=38)]})
    return {"frames": max(b for _, b, _, _ in passages), "actions": {str(b): "stop" for _, b, _, _ in passages},
            "labels": {lab: a for a, _, lab, _ in passages if lab},
            "layers": [layer("who", who), layer("talk", keys=keys)]}
