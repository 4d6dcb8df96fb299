import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}
S["mobileKeyFace"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "keys": [
    {"frame": 1, "items": [shape(rrect(-15, -10, 30, 20, 6, "steel"), rrect(-15, -10, 30, 8, 4, "haze", fillAlpha=0.35))]},
    {"frame": 2, "items": [shape(rrect(-15, -10, 30, 20, 6, "amber"))]}]}


def key_press(up, down):
    """A key: frame 1 at rest; a press plays 2-6, where it shrinks and springs back."""
    return {"frames": 6, "actions": {"1": "stop"}, "keys": [
        {"frame": 1, "items": up},
        {"frame": 2, "tween": True, "items": down},
        {"frame": 6, "same": True, "items": [{"scale": 1}]}]}


def digit_key(glyph):
    label = text(glyph, -15, -8, 30, 12, "paper", "center", bold=True)
    return key_press([use("mobileKeyFace", stopped=True), label],
                     [use("mobileKeyFace", startFrame=2, stopped=True, scale=0.9), label])


KEYS = [("0", "mobile0But")] + [(str(d), "mobile%dBut" % d) for d in range(1, 10)] + \
       [("*", "mobileStarBut"), ("#", "mobileSharpBut")]
for glyph, sym in KEYS:
    S[sym] = digit_key(glyph)
call_label = text("call", -22, -8, 44, 11, "ink", "center", bold=True)
S["mobileCallBut"] = key_press([shape(rrect(-22, -10, 44, 20, 8, "lime")), call_label],
                               [shape(rrect(-22, -10, 44, 20, 8, "paper"), scale=0.9), call_label])
arrow = [(-8, 0), (-2, -5), (9, -5), (9, 5), (-2, 5)]
S["mobileBackspaceBut"] = key_press([shape(rrect(-22, -10, 44, 20, 8, "signal"), poly(arrow, "paper"))],
                                    [shape(rrect(-22, -10, 44, 20, 8, "paper"), poly(arrow, "signal"), scale=0.9)])


def screen(*lines):
    return [shape(rrect(-50, -34, 100, 68, 4, "night"))] + [text(t, -50, y, 100, size, colour, "center")
                                                           for t, y, size, colour in lines]


# The screen's frame is the call state: 1 idle, 2 calling, 3 connected, 4 blank, 5 ended.
S["mobileScreen"] = {"frames": 5, "actions": {str(f): "stop" for f in range(1, 6)},
                     "keys": [{"frame": 1, "items": screen(("dial a number", -28, 9, "mist"))},
                              {"frame": 2, "items": screen(("calling...", -12, 13, "neon"),
                                                           ("( ( (  o  ) ) )", 6, 10, "neon"))},
                              {"frame": 3, "items": screen(("connected", -12, 13, "lime"), ("on the line", 6, 9, "mist"))},
                              {"frame": 4, "items": screen()},
                              {"frame": 5, "items": screen(("call ended", -8, 13, "signal"))}]}
PAD = [("1", "but1"), ("2", "but2"), ("3", "but3"), ("4", "but4"), ("5", "but5"), ("6", "but6"), ("7", "but7"),
       ("8", "but8"), ("9", "but9"), ("Star", "butStar"), ("0", "but0"), ("Sharp", "butSharp")]


def keypad_phone(top, screen_scale, call_y, pad_y, pad_dy):
    """The keypad phone with its keys at their full size (30 x 20): its body from `top` down, the screen
    (`menu`) under the earpiece, the call and backspace keys at `call_y`, the pad's rows from `pad_y`."""
    bottom = pad_y + 3 * pad_dy + 31
    screen_y = top + 56 * screen_scale
    pad = [use("mobile%sBut" % k, n, x=-36 + 36 * (i % 3), y=pad_y + pad_dy * (i // 3)) for i, (k, n) in enumerate(PAD)]
    return {
        "requires": {"children": ["contentMask"]},
        "items": [shape(rrect(-62, top, 124, bottom - top, 18, "ink"), rrect(-58, top + 4, 116, bottom - top - 8, 15, "slate"),
                        rrect(-16, top + 10, 32, 4, 2, "ink")),
                  use("mobileScreen", "menu", y=round(screen_y, 2), stopped=True,
                      **({"scale": screen_scale} if screen_scale != 1 else {})),
                  shape(rect(-46 * screen_scale, round(screen_y, 2), 92 * screen_scale, 22), name="contentMask",
                        fill="paper"),
                  # 13 px: all ten digits of a number fit the screen, none scrolls half out of it.
                  text("", -46 * screen_scale, round(screen_y + 4, 2), 92 * screen_scale, 13, "paper", "left", bold=True,
                       name="phoneString", maxChars=7, mask="contentMask"),
                  text("00:00", -50 * screen_scale, round(screen_y + 22 * screen_scale, 2), 100 * screen_scale, 10, "mist",
                       "center", name="timeString", visible=False),
                  use("mobileCallBut", "butCall", x=-28, y=call_y), use("mobileBackspaceBut", "butBackspace", x=28, y=call_y)]
        + pad}


S["cellphone"] = keypad_phone(-118, 1, -10, 18, 23)
# The same keys in a shorter phone, for a scene that must keep its street in view: a smaller screen, the
# keys as large as ever.
S["cellphoneShort"] = dict(keypad_phone(-92, 0.8, -16, 8, 22), **{"class": "cellphone"})
write("kit-phone.json", {"//": "The keypad phone: twelve keys, call and backspace, a screen whose frame is the call state.",
                         "symbols": S})
