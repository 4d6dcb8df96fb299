"""Buttons and captions."""
from .core import W, rect, rrect, circle, poly, shape, text, use, grad, stroke, wide


def btn_face(w=120, h=36, top="steel", bottom="slate", edge="amber", sw=1.5):
    return shape([rrect(-w / 2, -h / 2, w, h, 8, grad(top, bottom), stroke=stroke(edge, sw))])


def button(label, w=96, h=30, size=13, face=("steel", "slate"), edge="amber", textcolor="paper"):
    """A two-frame push button centred on its origin with its wording baked in."""
    return {
        "frames": 2, "actions": {"1": "stop", "2": "stop"},
        "layers": [
            {"name": "face", "keys": [
                {"items": [shape(rrect(-w / 2, -h / 2, w, h, 7, grad(face[0], face[1]), stroke=stroke(edge, 1.5)))]},
                {"items": [shape(rrect(-w / 2, -h / 2 + 1, w, h, 7, grad(face[1], face[0]), stroke=stroke(edge, 2)))]}]},
            {"name": "text", "items": [text(label, -w / 2, -size * 0.65, w, size, textcolor, "center", bold=True,
                                            mouseEnabled=False)]},
        ]}


def drive_buttons(S, suffix, hints=None):
    """The on-screen buttons of a car seen from above, as symbols named with `suffix`: the steering group
    `buttonsSteer<suffix>` (left, right) for the bottom-left corner and the pedal group `buttonsPedal<suffix>`
    (brake, gas) for the bottom-right corner, each button a picture held by a finger under an unseen touch
    area. `hints`, a symbol name per group ("steer", "pedal"), adds that clip to the group as `hint`."""
    def pad(label, glyph_ops):
        return hold_button(lambda fill, edge: circle(0, 0, 27, fill, stroke=edge), glyph_ops, label, 29)

    S["padLeft" + suffix] = pad("LEFT", [poly([(-12, 0), (6, -12), (6, 12)])])
    S["padRight" + suffix] = pad("RIGHT", [poly([(12, 0), (-6, -12), (-6, 12)])])
    S["padGas" + suffix] = pad("GAS", [poly([(0, -13), (12, 8), (-12, 8)])])
    S["padBrake" + suffix] = pad("BRAKE", [poly([(0, 13), (12, -8), (-12, -8)])])
    S["padArea" + suffix] = {"items": [shape(circle(0, 0, 30, "amber"))]}
    hints = hints or {}
    steer = [use("padLeft" + suffix, "leftButImg", x=38, y=-50), use("padRight" + suffix, "rightButImg", x=102, y=-50),
             use("padArea" + suffix, "leftBut", x=38, y=-50), use("padArea" + suffix, "rightBut", x=102, y=-50)]
    pedal = [use("padBrake" + suffix, "breakButImg", x=-102, y=-50), use("padGas" + suffix, "gasButImg", x=-38, y=-50),
             use("padArea" + suffix, "breakBut", x=-102, y=-50), use("padArea" + suffix, "gasBut", x=-38, y=-50)]
    if "steer" in hints:
        steer.append(use(hints["steer"], "hint", x=70, y=-92, mouseEnabled=False, mouseChildren=False))
    if "pedal" in hints:
        pedal.append(use(hints["pedal"], "hint", x=-70, y=-92, mouseEnabled=False, mouseChildren=False))
    S["buttonsSteer" + suffix] = {"requires": {"children": ["leftBut", "rightBut", "leftButImg", "rightButImg"]},
                                  "items": steer}
    S["buttonsPedal" + suffix] = {"requires": {"children": ["gasBut", "breakBut", "gasButImg", "breakButImg"]},
                                  "items": pedal}


def wrap(t, size, width):
    """Breaks a line in two at the space nearest its middle when it would not fit in `width`."""
    if "\n" in t or len(t) * size * 0.56 <= width:
        return t
    mid = len(t) // 2
    spaces = [i for i, c in enumerate(t) if c == " "]
    if not spaces:
        return t
    at = min(spaces, key=lambda i: abs(i - mid))
    return t[:at] + "\n" + t[at + 1:]


def band_caption(t, size=15):
    """A dark band across the bottom of the picture with one or two lines on it, never cut."""
    t = wrap(t, size, 440)
    return [shape([wide(258, 46, "ink", fillAlpha=0.72)]),
            text(t, 20, 270 if "\n" not in t else 261, 440, size=size, color="paper", height=44 if "\n" in t else None)]


def hold_button(face, glyph, label, label_y, up=("steel", "slate"), down=("amber", "ember"), w=60):
    """A button held by a finger, frame 1 up and frame 2 pressed: `face(fill, stroke)` gives its outline op,
    `glyph` the ops drawn on it in paper, `label` the word under the glyph at `label_y`, in a box `w` wide
    (the button's width: a wider box would take presses beside it)."""
    return {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "layers": [
        {"name": "face", "keys": [{"items": [shape(face(grad(*up), stroke("amber", 2)))]},
                                  {"items": [shape(face(grad(*down), stroke("paper", 2)))]}]},
        {"name": "glyph", "items": [shape(glyph, fill="paper"),
                                    text(label, -w / 2, label_y, w, 9, "paper", "center", bold=True)]}]}
