"""The hero's question panels of the interrogations: a talk on one timeline, the hero's lines in a balloon at
the top left and the bound man's at the top right, and three answer buttons under them whose wording shows
at each answer point. The code gives the frame scripts; the art gives the labels and what is said."""
from .core import rrect, shape, text, use, poly

# Clear of the HUD's pause button at the top left.
YOU_BOX = (50, 6, 208, 54)
HIM_BOX = (266, 6, 208, 54)
BUTTONS = [(122, 86), (262, 86), (402, 86)]  # centres of speech1 to speech3
BUTTON_W, BUTTON_H = 136, 34


def _balloon(box, who, line, edge):
    x, y, w, h = box
    tail_x = x + 40 if who == "you" else x + w - 40
    return [shape([rrect(x, y, w, h, 9, "paper", fillAlpha=0.96, stroke={"color": edge, "width": 1.5}),
                   poly([(tail_x - 7, y + h - 1), (tail_x + 7, y + h - 1), (tail_x, y + h + 9)], "paper")]),
            text("YOU" if who == "you" else "HIM", x + 8, y + 4, 60, 9, edge, "left", bold=True),
            text(line, x + 8, y + 15, w - 16, 11, "ink", "left", multiline=True, height=38)]


def _note(line):
    """What the player has to do now, on a strip under the answer buttons; a line too long for the strip
    would lose its end."""
    assert len(line) * 6.3 <= 368, "the note does not fit its strip: %r" % line
    return [shape(rrect(70, 110, 380, 22, 6, "navy", fillAlpha=0.9, stroke={"color": "amber", "width": 1})),
            text(line, 76, 114, 368, 11, "amber", "center", bold=True)]


def _keys(lines, who, frames, edge):
    """One keyframe per line of one speaker, empty between lines."""
    keys, at = [], 1
    for start, end, w, line in sorted(l for l in lines if l[2] == who):
        if start > at:
            keys.append({"frame": at, "duration": start - at, "items": []})
        items = _note(line) if who == "note" else _balloon(YOU_BOX if who == "you" else HIM_BOX, who, line, edge)
        keys.append({"frame": start, "duration": end - start + 1, "items": items})
        at = end + 1
    if at <= frames:
        keys.append({"frame": at, "items": []})
    return keys


def _choice_keys(choices, frames):
    keys, at = [], 1
    for f in sorted(choices):
        if f > at:
            keys.append({"frame": at, "duration": f - at, "items": []})
        items = []
        for (cx, cy), t in zip(BUTTONS, choices[f]):
            if t:
                items.append(text(t, cx - BUTTON_W / 2 + 6, cy - 13, BUTTON_W - 12, 10, "paper", "center",
                                  bold=True, multiline=True, height=28, mouseEnabled=False))
        keys.append({"frame": f, "duration": 1, "items": items})
        at = f + 1
    if at <= frames:
        keys.append({"frame": at, "items": []})
    return keys


def talk_panel(doc, cls, frames, labels, lines, choices):
    """The panel symbol. `lines` are (first frame, last frame, "you", "him" or "note", text); `choices` give the
    answer buttons' wording by answer-point frame (None where a button stays hidden). The frames the class
    scripts and the labels it reads are its own table's, checked at load."""
    for lab, f in labels.items():
        assert 1 <= f <= frames, (cls, lab, f)
    return {"//": doc, "class": cls, "frames": frames, "labels": labels,
            "requires": {"children": ["speech1", "speech2", "speech3"]},
            "layers": [{"name": "you", "keys": _keys(lines, "you", frames, "amber")},
                       {"name": "him", "keys": _keys(lines, "him", frames, "signal")},
                       {"name": "note", "keys": _keys(lines, "note", frames, "amber")},
                       {"name": "buttons", "items": [use("heroAnswerButton", "speech%d" % (i + 1), x=x, y=y)
                                                     for i, (x, y) in enumerate(BUTTONS)]},
                       {"name": "choices", "keys": _choice_keys(choices, frames)}]}


def answer_button():
    """The answer button: its face only; the panel writes the wording over it at each answer point."""
    return {"items": [shape([rrect(-BUTTON_W / 2, -BUTTON_H / 2, BUTTON_W, BUTTON_H, 8,
                                   {"linear": {"stops": [[0, "steel"], [1, "slate"]]}},
                                   stroke={"color": "amber", "width": 1.5})])]}
