import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

# The race and casino select screens and the bank's credit note. Each screen shows three panels: the
# choice of game in the middle, each game's panel waiting off to the side until it slides in.
S = {}


def toggle(art_items, label, w=58, h=64):
    """A pick toggle: "_up" plain, "_selected" lit with a tick."""
    face_up = shape(rrect(-w / 2, -h / 2, w, h, 8, "slate", stroke=stroke("steel", 1.5)))
    face_on = shape(rrect(-w / 2, -h / 2, w, h, 8, "steel", stroke=stroke("amber", 3)))
    tick = [shape(circle(w / 2 - 8, -h / 2 + 8, 8, "amber", stroke=stroke("ink", 1))),
            text("\u2713", w / 2 - 16, -h / 2 + 1, 16, 11, "ink", bold=True)]
    caption = text(label, -w / 2, h / 2 - 16, w, 10, "paper", bold=True)
    return {"frames": 2, "labels": {"_up": 1, "_selected": 2}, "actions": {"_up": "stop", "_selected": "stop"},
            "requires": {"labels": ["_up", "_selected"]},
            "layers": [{"name": "face", "keys": [{"items": [face_up]}, {"items": [face_on]}]},
                       {"name": "art", "items": art_items + [caption]},
                       {"name": "tick", "keys": [{"items": []}, {"items": tick}]}]}


for k, (colour, mark) in enumerate(LIVERIES):
    S["raceCarToggle%d" % (k + 1)] = toggle([shape(rrect(-24, -22, 48, 40, 6, "raceAsphalt")),
                                             use("carJaguarImg", x=0, y=-4, scale=0.72, rotation=-90,
                                                 startFrame=k + 1, stopped=True)], "CAR %d" % (k + 1))
COIN_FACES = {1: ("HEADS", "\u265a"), 2: ("TAILS", "$")}  # side: caption, emblem


def coin_face(side, r=14):
    label, glyph = COIN_FACES[side]
    return [shape(circle(0, 0, r + 2, "ember"), circle(0, 0, r, "amber"), circle(0, 0, r - 3, stroke=stroke("ember", 1.2))),
            text(glyph, -r, -r * 0.62, 2 * r, r * 1.1, "ink", bold=True)]


for side in (1, 2):
    S["casinoCoinToggle%d" % side] = toggle([use("coinFaceArt%d" % side, y=-6)], COIN_FACES[side][0])
    S["coinFaceArt%d" % side] = {"items": coin_face(side)}


def bet_row(y, lo, hi, step):
    """The bet with its arrows and its range. The code writes the bet as a bare number: it stands flush
    against its "$"."""
    return [shape(rrect(86, y - 17, 90, 34, 8, "ink", stroke=stroke("lime", 1.5))),
            {"text": "100", "name": "betTxt", "x": 86, "y": y - 11, "width": 62, "size": 18, "bold": True,
             "color": "lime", "align": "right"},
            text("$", 148, y - 11, 20, 18, "lime", "left", bold=True),
            use("IconButton", "downButton", x=62, y=y, label="\u25c0"),
            use("IconButton", "upButton", x=200, y=y, label="\u25b6"),
            text("BET %d$ TO %d$, IN STEPS OF %d$" % (lo, hi, step), 0, y + 20, 262, 9, "mist", bold=True)]


def panel(w, title, items, back="BACK"):
    return {"items": [shape(rrect(0, 0, w, 236, 14, "navy", fillAlpha=0.95, stroke=stroke("steel", 2)),
                            rect(14, 32, w - 28, 2, "amber")),
                      text(title, 0, 8, w, 16, "amber", bold=True)] + items +
                     [use("StdButton", "backButton", x=56, y=212, scale=0.7, label=back)]}


def game_button(w, title, sub, art):
    return {"frames": 2, "labels": {"up": 1, "down": 2}, "actions": {"up": "stop", "down": "stop"},
            "layers": [{"name": "face", "keys": [
                {"items": [shape(rrect(-w / 2, -36, w, 72, 10, grad("steel", "slate"), stroke=stroke("amber", 1.5)))]},
                {"items": [shape(rrect(-w / 2, -35, w, 72, 10, grad("slate", "steel"), stroke=stroke("amber", 2)))]}]},
                       {"name": "art", "items": art + [text(title, -w / 2 + 70, -24, w - 80, 15, "paper", "left", bold=True),
                                                     text(sub, -w / 2 + 70, -2, w - 80, 10, "mist", "left",
                                                          multiline=True, height=30)]}]}


def warning(lines):
    """The warning strip: one frame a refusal; a refusal of two lines (the second says what to do instead)
    is set smaller."""
    n = len(lines)

    def say(t):
        return text(t, -186, -13, 372, 10.5, "paper", bold=True) if "\n" in t else \
            text(t, -186, -9, 372, 13, "paper", bold=True)
    return {"frames": n, "actions": {str(i): "stop" for i in range(1, n + 1)},
            "layers": [{"name": "strip", "items": [shape(rrect(-190, -16, 380, 32, 8, "signal", fillAlpha=0.95,
                                                               stroke=stroke("paper", 1)))]},
                       {"name": "text", "keys": [{"items": [say(t)]} for t in lines]}]}


def money_box():
    # Wide enough for the most money there can be, 2147483647, and its "$".
    return [shape(rrect(326, 8, 146, 40, 8, "ink", fillAlpha=0.85, stroke=stroke("lime", 1.2))),
            text("MONEY", 326, 11, 146, 9, "mist", bold=True),
            {"text": "0", "name": "moneyVal", "x": 328, "y": 22, "width": 124, "size": 17, "bold": True,
             "color": "lime", "align": "right"},
            text("$", 452, 22, 18, 17, "lime", "left", bold=True)]


def select_screen(about, back, kind, xs):
    """A select screen: its backdrop with the money, its three panels (the choice of game in the middle,
    the games' panels to either side) and its warning strip above the top edge."""
    return {"//": about,
            "layers": [layer("back", back + money_box()),
                       layer("panels", [use("%sScreenPanel%d" % (kind, k + 1), "%sScr%d" % (kind, k + 1), x=x, y=62)
                                        for k, x in enumerate(xs)]),
                       layer("warning", [use("%sMoneyWarning" % kind, "moneyWarning", x=240, y=-30)])]}


# ---- race screen -------------------------------------------------------------------------------------
RW = 262
wheel = [shape(circle(0, 0, 20, stroke=stroke("paper", 4)), rect(-18, -2, 36, 4, "paper"), rect(-2, 0, 4, 18, "paper"),
               circle(0, 0, 5, "paper"))]
S["raceSelectDrive"] = game_button(236, "DRIVE THE RACE", "You at the wheel against three\ncars. Finish first to win.",
                                   [use("raceWheelIcon", x=-82, y=0)])
S["raceWheelIcon"] = {"items": wheel}
S["raceSelectBet"] = game_button(236, "BET ON A CAR", "Pick one of four cars and\nwatch it race. First wins.",
                                 [use("carJaguarImg", x=-82, y=-8, scale=0.75, startFrame=1, stopped=True),
                                  use("carJaguarImg", x=-82, y=10, scale=0.75, startFrame=3, stopped=True)])
S["raceScreenPanel1"] = panel(RW, "CHOOSE A RACE", [use("raceSelectDrive", "raceSelect1", x=RW / 2, y=76),
                                                  use("raceSelectBet", "raceSelect2", x=RW / 2, y=154)], back="MAP")
S["raceScreenPanel2"] = panel(RW, "DRIVE THE RACE", [
    text("Steer with the left buttons, gas and brake\nwith the right ones (or the arrow keys).", 10, 42, RW - 20, 10,
         "paper"),
    *bet_row(110, 100, 300, 50),
    use("StdButton", "startButton", x=196, y=212, scale=0.8, label="START")])
S["raceScreenPanel3"] = panel(RW, "BET ON A CAR", [
    *[use("raceCarToggle%d" % (k + 1), "car%dBet" % (k + 1), x=38 + 62 * k, y=76) for k in range(4)],
    *bet_row(140, 100, 300, 50),
    use("StdButton", "startButton", x=196, y=212, scale=0.8, label="START")])
# The last frame of each: less money than the lowest bet, so lowering it cannot help.
S["raceMoneyWarning"] = warning(["Not enough money for this bet: lower it.", "Pick the car you bet on first.",
                                 "You have no money left to bet.",
                                 "Less money than the lowest bet.\nGet some with + CASH on the map, or win it at the casino."])
race_back = [shape(rect(-60, 0, 600, 320, grad("#26331f", "#121a10"))),
             *[shape(rect(-60, y, 600, 2, "raceGrassDark", fillAlpha=0.5)) for y in range(10, 320, 26)],
             shape(poly([(-60, 250), (540, 200), (540, 320), (-60, 320)], "raceAsphalt")),
             shape(*[rect(x, 0, 14, 14, "paper" if (x // 14) % 2 else "ink", fillAlpha=0.5) for x in range(-56, 540, 14)],
                   *[rect(x, 14, 14, 14, "ink" if (x // 14) % 2 else "paper", fillAlpha=0.5) for x in range(-56, 540, 14)]),
             text("RACES", 20, 10, 200, 20, "amber", "left", bold=True)]
S["RaceSelectScreenArt"] = select_screen(
    "The race screen: the choice of race, the driven race's bet, the bet race's car and bet.", race_back, "race",
    (109, -320, 530))

# ---- casino screen -----------------------------------------------------------------------------------
CW = 284
S["casinoSelectCoin"] = game_button(256, "COIN TOSS", "Pick heads or tails, then flick\nthe coin onto the table.",
                                    [use("coinFaceArt1", x=-90, y=0)])
S["casinoDiceIcon"] = {"items": [use("dice1BodyArt", x=-10, y=-6, rotation=-12), use("dice2BodyArt", x=12, y=8, rotation=20)]}
S["casinoSelectDice"] = game_button(256, "DICE", "Throw three dice. Beat the\ndealer's score to win.",
                                    [use("casinoDiceIcon", x=-92, y=0)])
S["casinoScreenPanel1"] = panel(CW, "CHOOSE A GAME", [use("casinoSelectCoin", "casinoSelect1", x=CW / 2, y=76),
                                                    use("casinoSelectDice", "casinoSelect2", x=CW / 2, y=154)], back="MAP")
S["casinoScreenPanel2"] = panel(CW, "COIN TOSS", [
    use("casinoCoinToggle1", "coin1Bet", x=CW / 2 - 40, y=76), use("casinoCoinToggle2", "coin2Bet", x=CW / 2 + 40, y=76),
    *[dict(i, x=i.get("x", 0) + 11) for i in bet_row(140, 10, 100, 10)],
    use("StdButton", "startButton", x=218, y=212, scale=0.8, label="START")])
S["casinoScreenPanel3"] = panel(CW, "DICE", [
    text("The dealer draws a score from 3 to 18.\nThrow three dice: a higher sum wins,\na lower one loses, "
         "the same throws again.\nA die counts the pips by its top edge.", 10, 44, CW - 20, 10, "paper"),
    *[dict(i, x=i.get("x", 0) + 11) for i in bet_row(140, 10, 100, 10)],
    use("StdButton", "startButton", x=218, y=212, scale=0.8, label="START")])
S["casinoMoneyWarning"] = warning(["Not enough money for this bet: lower it.", "Pick heads or tails first.",
                                   "Less money than the lowest bet.\nGet some with + CASH on the map."])
felt = [shape(rect(-60, 0, 600, 320, grad("#1d4a33", "#0d2419"))),
        shape(*[circle(x, y, 40, stroke=stroke("amber", 1, alpha=0.15)) for x in range(-40, 560, 120) for y in (60, 260)]),
        text("CASINO", 20, 10, 200, 20, "amber", "left", bold=True)]
S["CasinoSelectScreenArt"] = select_screen(
    "The casino screen: the choice of game, the coin toss's side and bet, the dice game's bet.", felt, "casino",
    (98, -360, 540))

# ---- the bank's credit note: in, held, out over 72 frames -------------------------------------------------
note = [shape(rrect(-120, -70, 240, 140, 6, "#f1ead2", stroke=stroke("#8a7a4a", 2)),
              rrect(-110, -60, 220, 120, 4, stroke=stroke("#b9a66a", 1)), circle(86, 36, 18, stroke=stroke("signal", 2))),
        text("CITY BANK", -110, -54, 220, 16, "#5b4a1f", bold=True),
        text("CREDIT NOTE", -110, -34, 220, 11, "#8a7a4a", bold=True),
        # BettingMoney's two credits: after a lost bet, and at the casino's door with no money.
        text("You ran out of money. The bank\nlends you 100$ after a lost bet,\n30$ at the casino door.", -100, -14,
             180, 11, "#3b2f12", "left"),
        text("PAID", 62, 29, 48, 12, "signal", bold=True)]
S["paperBankCreditOnceMC"] = {
    "//": "The bank's credit note: its code stops it on frame 72 and removes it.",
    "frames": 72,
    "layers": [{"name": "shade", "keys": [{"tween": True, "items": [shape(rect(-60, 0, 600, 320, "ink"), alpha=0)]},
                                          {"frame": 10, "duration": 50, "tween": True, "same": True, "items": [{"alpha": 0.5}]},
                                          {"frame": 60, "tween": True, "same": True, "items": [{"alpha": 0.5}]},
                                          {"frame": 72, "same": True, "items": [{"alpha": 0}]}]},
               {"name": "note", "keys": [
                   {"tween": True, "ease": "out", "items": [{"use": "bankNoteArt", "x": 240, "y": -90, "rotation": -14}]},
                   {"frame": 12, "duration": 48, "tween": True, "same": True, "items": [{"y": 160, "rotation": -4}]},
                   {"frame": 60, "tween": True, "ease": "in", "same": True, "items": [{"y": 160, "rotation": -4}]},
                   {"frame": 72, "same": True, "items": [{"y": 420, "rotation": 8, "alpha": 0}]}]}]}
S["bankNoteArt"] = {"items": note}

write("betting.json", {"//": "The race and casino select screens and the bank's credit note.", "symbols": S})
