"""The casino table both table games are played on: the room behind, the green felt table, its bodies
(the top and its rails count as table, the walls keep things on the stage), the restart button and the
hint panel."""
from .core import WIDE_X0, WIDE_X1, rect, rrect, circle, poly, shape, text, use, stroke, grad, glow
from .ui import button

TABLE_Y = 250  # the table top


def casino_room():
    """Dark panelled walls, hanging lamps and the felt table's front: one opaque drawing and the lamps."""
    w = WIDE_X1 - WIDE_X0
    room = [rect(WIDE_X0, 0, w, TABLE_Y, grad("#3a1018", "#1a070b"))] + \
        [rect(x, 0, 3, TABLE_Y, "#4c1a22") for x in range(-40, 530, 64)] + \
        [rect(WIDE_X0, TABLE_Y - 6, w, 12, "#5a2f16"), rect(WIDE_X0, TABLE_Y + 6, w, 320 - TABLE_Y - 6, grad("#1f6b45", "#0f3a25")),
         rect(WIDE_X0, TABLE_Y + 4, w, 3, "#c8a35a")]
    lamps = []
    for x in (90, 240, 390):
        lamps += [rect(x - 1, 0, 2, 34, "ink"), poly([(x - 28, 58), (x - 12, 34), (x + 12, 34), (x + 28, 58)], "#2b2f3a"),
                  circle(x, 60, 70, glow("amber", 0.18)), rect(x - 26, 56, 52, 3, "amber")]
    return [shape(room), shape(lamps)]


def table_bodies(rails):
    """The table top (named tableCasino), rails at both ends that count as table too, and the walls."""
    sens = {"type": "static", "friction": 0.7, "restitution": 0.15}
    wall = {"type": "static", "friction": 0.4}
    width = WIDE_X1 - WIDE_X0 + 40
    items = [use("boxSens1", "tableCasino", x=240, y=TABLE_Y + 5, scaleX=width / 20, scaleY=0.5, body=dict(sens))]
    for x in rails:
        items.append(use("boxSens1", x=x, y=TABLE_Y - 8, scaleX=0.6, scaleY=1.0, body=dict(sens)))
    items += [use("boxStatic", x=WIDE_X0 - 10, y=120, scaleX=1, scaleY=14, body=dict(wall)),
              use("boxStatic", x=WIDE_X1 + 10, y=120, scaleX=1, scaleY=14, body=dict(wall))]
    return items


def rail_pictures(rails):
    return [shape(*[rrect(x - 6, TABLE_Y - 18, 12, 20, 3, "#5a2f16", stroke=stroke("#c8a35a", 1)) for x in rails])]


def restart_button():
    return button("THROW AGAIN", 130, 32, 13, face=("ember", "signal"), edge="paper")


def hint(lines, w=250, arrow=None):
    """A hint panel that the level fades after a while; `arrow` points from its edge at the thing to use."""
    items = [shape(rrect(-w / 2, -28, w, 56, 10, "paper", fillAlpha=0.95, stroke=stroke("amber", 2))),
             text(lines, -w / 2 + 8, -22, w - 16, 12, "ink", bold=True, multiline=True, height=46)]
    if arrow:
        (x0, y0), (x1, y1) = arrow
        items.append(shape(rect(min(x0, x1) - 2, min(y0, y1), 4, abs(y1 - y0), "amber") if x0 == x1 else
                           rect(min(x0, x1), y0 - 2, abs(x1 - x0), 4, "amber"),
                           poly([(x1 - 8, y1 - 10), (x1 + 8, y1 - 10), (x1, y1)] if y1 > y0 else
                                [(x1 - 8, y1 + 10), (x1 + 8, y1 + 10), (x1, y1)], "amber")))
    return {"items": items}


def score_board(label, name, x, y, colour):
    return [shape(rrect(x - 50, y - 22, 100, 44, 8, "ink", fillAlpha=0.85, stroke=stroke(colour, 1.5))),
            text(label, x - 50, y - 19, 100, 10, "mist", bold=True),
            {"text": "-", "name": name, "x": x - 50, "y": y - 6, "width": 100, "size": 20, "bold": True,
             "color": colour, "align": "center"}]
