"""Phones that slide into a corner of a scene, the paper note that comes with them, the phone button."""
from .core import rect, poly, shape, text, use


def slide_keys(items_at, away, shown, rest_in=28, out_from=29, rest_out=55):
    """Keys that bring items in from `away` to `shown` over 1..rest_in (resting there) and take them out
    again from out_from to rest_out; `items_at(point)` gives the items at a point."""
    return [{"frame": 1, "duration": rest_in - 1, "tween": True, "ease": "out", "items": items_at(away)},
            {"frame": rest_in, "duration": out_from - rest_in, "items": items_at(shown)},
            {"frame": out_from, "duration": rest_out - out_from, "tween": True, "ease": "in", "items": items_at(shown)},
            {"frame": rest_out, "duration": 1, "items": items_at(away)}]


def slide_clip(doc, items_at, away, shown, rest_in=28, out_from=29, rest_out=55, children=()):
    """A slide clip that stops by itself on its two resting frames."""
    return {"//": doc, "frames": rest_out, "actions": {str(rest_in): "stop", str(rest_out): "stop"},
            "requires": {"children": list(children)},
            "layers": [{"name": "slide", "keys": slide_keys(items_at, away, shown, rest_in, out_from, rest_out)}]}


def note_face(lines, paper="#efe6c4", color="ink"):
    """A torn paper note with up to three lines of handwriting."""
    return [shape(poly([(-60, -34), (60, -38), (62, 36), (-58, 38)], paper), rect(-52, -20, 100, 1, "haze"),
                  rect(-52, 0, 100, 1, "haze"), rect(-52, 20, 100, 1, "haze"))] + \
           [text(t, -56, -30 + i * 20, 112, 12, color, "center", bold=(i == 1)) for i, t in enumerate(lines)]


def note_clip(faces):
    """A note with one face per frame, stopped on each; faces are lists of lines."""
    return {"frames": len(faces), "actions": {str(i + 1): "stop" for i in range(len(faces))},
            "keys": [{"frame": i + 1, "items": note_face(f)} for i, f in enumerate(faces)]}


def dialled(number):
    """A ten-digit number as people write it: 555 017 4823."""
    return "%s %s %s" % (number[:3], number[3:6], number[6:])
