"""Figure clips that act: still on frame 1, then labelled acts, each stopping at its last frame; and the
effects the acts share (a muzzle flash, sparks off metal, a splash)."""
from .core import circle, poly, rect, shape


def acts(doc, length, labels, layers, children=()):
    """A clip that stands on frame 1 until the code sends it to a label or plays it on; an act runs from
    its label to the frame before the next one (the last to `length`) and stops there."""
    starts = sorted(set(labels.values()))
    ends = [s - 1 for s in starts] + [length]  # an unlabelled act from frame 2 ends before the first label
    actions = {"1": "stop"}
    actions.update({str(e): "stop" for e in ends if e > 1})
    d = {"//": doc, "frames": length, "labels": dict(labels), "actions": actions, "layers": layers}
    if children:
        d["requires"] = {"children": list(children)}
    return d


def act(start, end, first, last, ease=None):
    """Two keys: the items `first` at `start`, tweened into the changes `last` (a `same` key) at `end`."""
    k = {"frame": start, "tween": True, "items": first}
    if ease:
        k["ease"] = ease
    return [k, {"frame": end, "same": True, "items": last}]


def hold(frame, items):
    """Items standing still from `frame` on."""
    return {"frame": frame, "items": items}


def flash_burst(frames=6, colour="amber"):
    """A muzzle flash: empty on frame 1, a star that fades out, stopped at its end."""
    star = poly([(0, -9), (3, -3), (12, 0), (3, 3), (0, 9), (-3, 3), (-12, 0), (-3, -3)], colour)
    return {"frames": frames + 1, "actions": {str(frames + 1): "stop"},
            "keys": [{"frame": 1, "duration": 1},
                     {"frame": 2, "tween": True, "items": [shape(star, circle(0, 0, 3, "paper"), scale=1.2)]},
                     {"frame": frames + 1, "same": True, "items": [{"scale": 0.4, "alpha": 0}]}]}


def spark_burst(frames=12):
    """Sparks off struck metal: empty on frame 1, a spray that flies out and fades, stopped at its end."""
    bits = [rect(-1, -1, 2, 2, "amber")]
    spray = [poly([(0, 0), (dx, dy), (dx * 1.15, dy * 1.15 + 1)], "amber") for dx, dy in
             [(10, -6), (-9, -8), (6, 9), (-11, 3), (2, -12), (12, 2), (-4, 11)]]
    return {"frames": frames, "actions": {str(frames): "stop"},
            "keys": [{"frame": 1, "duration": 1},
                     {"frame": 2, "tween": True, "ease": "out",
                      "items": [shape(*spray, *bits, circle(0, 0, 4, "paper"), scale=0.4)]},
                     {"frame": frames, "same": True, "items": [{"scale": 1.8, "alpha": 0}]}]}
