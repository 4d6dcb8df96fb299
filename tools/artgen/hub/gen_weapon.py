import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *
S = {}

def scope(i):
    L = [34, 40, 46, 52][i]; r = [5, 6, 7, 8][i]
    ring = ["haze", "neon", "amber", "signal"][i]
    return [shape(rrect(-L/2, -r, L, 2*r, r, "ink"), rect(-L/2 + 4, -r + 2, L - 8, 2, "steel")),
            shape(rect(-L/2 - 3, -r - 2, 5, 2*r + 4, ring), rect(L/2 - 2, -r - 2, 5, 2*r + 4, ring)),
            shape(rect(-6, r, 4, 4, "ink"), rect(4, r, 4, 4, "ink"), circle(0, -r - 2, 2.5, ring))]
def stock(i):
    col = ["#6b4a2e", "#3a3a46", "#5a6a4a", "#2a2a2a"][i]
    return [shape(poly([(-22, -6), (18, -6), (22, 2), (-20, 10), (-24, 6)], col)),
            shape(rect(-24, -6, 4, 16, "ink"), rect(10, -6, 2, 8, "mist" if i else "amber"))]
def ammo(i):
    tip = ["#b87333", "#c0c0c0", "signal", "neon"][i]
    return [shape(rect(-5, -4, 10, 14, "amber"), rect(-6, 9, 12, 3, "#c8941a")),
            shape(poly([(-5, -4), (5, -4), (3, -10), (0, -13), (-3, -10)], tip)),
            shape(rect(-2, 2, 4, 2, "ink"))] + ([shape(circle(0, -14, 2, "paper"))] if i == 3 else [])

art_names = ["scope1", "scope2", "scope3", "scope4", "recoil1", "recoil2", "recoil3", "recoil4",
             "damage1", "damage2", "damage3", "damage4"]
for i, n in enumerate(art_names):
    g, k = divmod(i, 4)
    S["weap_" + n] = {"class": "Scope", "items": (scope if g == 0 else stock if g == 1 else ammo)(k)}
S["weapIcon"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "keys": [
    {"items": [shape(circle(0, 0, 7, "navy", stroke={"color": "haze", "width": 1.5}))]},
    {"items": [shape(circle(0, 0, 7, "lime")), shape(path("M -4 0 L -1 3 L 4 -3", stroke={"color": "ink", "width": 2}))]}]}

tier_names = [SCOPES, STOCKS, AMMO]
for g, (panel, title) in enumerate([("scopesPanel", "SCOPES"), ("recoilPanel", "RECOIL STOCKS"),
                                    ("damagePanel", "AMMUNITION")]):
    items = [shape(rrect(24, 150, 432, 140, 12, "navy", stroke={"color": "amber", "width": 2})),
             text(title, 24, 156, 432, 13, "amber", "center", bold=True)]
    for k in range(4):
        x = 84 + k * 104
        items.append(shape(rrect(x - 44, 180, 88, 94, 8, "slate")))
        items.append(text(tier_names[g][k], x - 44, 250, 70, 10, "mist", "center", bold=True))
        items.append(use("weapIcon", art_names[g * 4 + k] + "Icon", x=x + 32, y=256, stopped=True))
    # The items last, so they lie above their shelves.
    for k in range(4):
        x = 84 + k * 104
        items.append(use("weap_" + art_names[g * 4 + k], art_names[g * 4 + k], x=x, y=215))
    S["weap" + panel] = {"items": items}

S["weapDrawerButton"] = button("", 120, 34)
S["weapButtonScopes"] = button("SCOPES", 120, 34)
S["weapButtonRecoil"] = button("STOCKS", 120, 34)
S["weapButtonDamage"] = button("AMMO", 120, 34)
S["weapButtonsPanel"] = {"items": [
    use("weapButtonScopes", "buttonHor", x=96, y=245), use("weapButtonRecoil", "buttonRec", x=240, y=245),
    use("weapButtonDamage", "buttonDam", x=384, y=245)]}
S["weapBuyButton"] = button("BUY", 80, 30, face=("#5da650", "#3c7a34"))
S["weapTestButton"] = button("TEST", 80, 30)
S["weapHomeButton"] = button("MAP", 80, 30)
S["weapBackButton"] = button("BACK", 80, 28)

warn_lines = ["Fit one scope and one ammunition before you leave.", "Buy what you have fitted before you leave.",
              "", "Fit one scope and one ammunition to test the rifle."]
S["weaponWarningStrip"] = {"frames": 4, "actions": {"1": "stop"}, "layers": [
    {"name": "strip", "items": [shape(rrect(-170, -18, 340, 36, 8, "signal", stroke={"color": "paper", "width": 1.5}))]},
    {"name": "text", "keys": [{"items": [text(t, -165, -9, 330, 12, "paper", "center", bold=True)]} for t in warn_lines]},
]}
tut = ["Welcome! Open the SCOPES drawer and pick a better scope.",
       "Drag the second scope onto the rifle.",
       "Good choice. Press BUY to make it yours: it's on the house.",
       "It's yours. Back to the MAP: the informant has a new dossier for you."]
# The dealer: grey hair, a moustache and a brown work coat.
S["weapDealerFace"] = {"items": face("#d8a27a", "#9a9a9a", 1, coat="#7a5a3a", collar="#d9c9a8", moustache=True)}
S["weapTalking"] = {"frames": 4, "labels": {"tutStep2": 2, "tutStep3": 3, "tutStep4": 4},
    "actions": {"1": "stop", "2": "stop", "3": "stop", "4": "stop"}, "layers": [
    {"name": "dealer", "items": portrait("weapDealerFace", 22, 24, 18)},
    {"name": "bubble", "items": [shape(rrect(46, 4, 320, 40, 8, "paper"), poly([(46, 20), (38, 26), (46, 30)], "paper"))]},
    {"name": "text", "keys": [{"items": [text(t, 54, 10, 306, 12, "ink", "left", multiline=True, height=32)]}
                              for t in tut]},
]}
S["weapSlot"] = {"items": [shape(rect(-40, -14, 80, 28, "neon", fillAlpha=0.3))]}
S["weapSlotSmall"] = {"items": [shape(rect(-24, -16, 48, 32, "neon", fillAlpha=0.3))]}
S["weapRifle"] = {"items": [
    shape(poly([(30, 96), (120, 88), (140, 100), (120, 112), (40, 124), (26, 118)], "#8a5a36"),
          poly([(36, 100), (116, 93), (128, 100), (40, 108)], "#a8703f")),
    shape(rect(120, 88, 230, 16, "#5a6076"), rect(122, 90, 226, 3, "#7d86a3"), rect(350, 92, 60, 8, "#5a6076"),
          rect(408, 90, 8, 12, "#7d86a3")),
    shape(poly([(170, 104), (200, 104), (196, 126), (178, 126)], "#4a4f63"), rect(228, 104, 24, 26, "#4a4f63")),
    shape(path("M 150 104 Q 150 122 166 122", stroke={"color": "#7d86a3", "width": 3})),
]}
# The prices and the money: the code writes bare numbers, each flush against its "$".
PRICES = [("SCOPE", 60), ("AMMO", 118), ("TOTAL", 172)]
PRICE_COLOURS = ["paper", "paper", "lime"]
S["weapRoom"] = {"items": [
    shape(rect(-44, 0, 568, 320, {"linear": {"stops": [[0, "#2b2a33"], [1, "#17161c"]]}})),
    shape(*[circle(x, y, 1.6, "#3a3944") for x in range(-30, 520, 20) for y in range(50, 250, 20)]),
    shape(rect(-44, 240, 568, 80, "#1e1a18")),
    *[text(label, right - 48, 4, 48, 9, "mist", "right", bold=True) for label, right in PRICES],
]}

write("hubWeapon.json", {"symbols": S})
write("levels/level26.json", {"symbols": {"Level26": {
    "items": [
        use("weapRoom"),
        use("weapRifle", x=10, y=-18),
        use("weapSlot", "scopeTarget", x=196, y=56),
        use("weapSlotSmall", "recoilTarget", x=76, y=92),
        use("weapSlotSmall", "damageTarget", x=250, y=104),
        *[text("0", right - 57, 15, 48, 14, colour, "right", name=name, bold=True)
          for name, (_, right), colour in zip(["horBuy", "damBuy", "cost"], PRICES, PRICE_COLOURS)],
        *[text("$", right - 9, 15, 12, 14, colour, "left", bold=True) for (_, right), colour in zip(PRICES, PRICE_COLOURS)],
        text("0", 338, 8, 120, 16, "amber", "right", name="money", bold=True),
        text("$", 458, 8, 16, 16, "amber", "left", bold=True),
        use("weapBuyButton", "buyButton", x=430, y=46),
        use("weapTestButton", "testButton", x=430, y=80),
        use("weapHomeButton", "homeButMC", x=430, y=114),
        use("weapButtonsPanel", "buttonsPanel", y=25.85),
        use("weapscopesPanel", "scopesPanel", y=320),
        use("weapTalking", "weapTalkingMC", x=20, y=114, stopped=True),
        use("weaprecoilPanel", "recoilPanel", y=320),
        use("weapdamagePanel", "damagePanel", y=320),
        use("weapBackButton", "backButtonMC", x=430, y=150),
        use("weaponWarningStrip", "weaponWarning", x=240, y=-30, stopped=True),
    ]}}})
