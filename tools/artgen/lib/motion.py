"""Little loops that give a still picture some life: drifting, blinking, swaying, pulsing. Each returns
a symbol; place it where the thing should be. They loop by themselves and need no code."""


def _xy(item):
    return item.get("x", 0), item.get("y", 0)


def drift(item, dx, frames, dy=0, fade=0.1):
    """The item moves by (dx, dy) over `frames` and starts again, fading in and out at the ends."""
    x, y = _xy(item)
    f1, f2 = max(2, int(frames * fade)), int(frames * (1 - fade))
    first = dict(item, alpha=0)
    return {"frames": frames, "keys": [
        {"frame": 1, "tween": True, "items": [first]},
        {"frame": f1, "tween": True, "same": True,
         "items": [{"alpha": 1, "x": x + dx * f1 / frames, "y": y + dy * f1 / frames}]},
        {"frame": f2, "tween": True, "same": True,
         "items": [{"alpha": 1, "x": x + dx * f2 / frames, "y": y + dy * f2 / frames}]},
        {"frame": frames, "same": True, "items": [{"alpha": 0, "x": x + dx, "y": y + dy}]}]}


def blink(item, period, on):
    """Shown for `on` frames out of every `period`."""
    return {"frames": period, "keys": [{"frame": 1, "duration": on, "items": [item]},
                                      {"frame": on + 1, "duration": period - on}]}


def sway(item, angle, frames):
    """Rocks by +-angle degrees about its origin, there and back over `frames`."""
    half = frames // 2
    return {"frames": frames, "keys": [
        {"frame": 1, "tween": True, "ease": "inOut", "items": [dict(item, rotation=-angle)]},
        {"frame": half, "tween": True, "ease": "inOut", "same": True, "items": [{"rotation": angle}]},
        {"frame": frames, "same": True, "items": [{"rotation": -angle}]}]}


def pulse(item, low, high, frames):
    """Its alpha breathes between low and high."""
    half = frames // 2
    return {"frames": frames, "keys": [
        {"frame": 1, "tween": True, "ease": "inOut", "items": [dict(item, alpha=low)]},
        {"frame": half, "tween": True, "ease": "inOut", "same": True, "items": [{"alpha": high}]},
        {"frame": frames, "same": True, "items": [{"alpha": low}]}]}


def bob(item, dy, frames):
    """Moves up by dy and back: breathing, floating."""
    x, y = _xy(item)
    half = frames // 2
    return {"frames": frames, "keys": [
        {"frame": 1, "tween": True, "ease": "inOut", "items": [dict(item, y=y)]},
        {"frame": half, "tween": True, "ease": "inOut", "same": True, "items": [{"y": y - dy}]},
        {"frame": frames, "same": True, "items": [{"y": y}]}]}
