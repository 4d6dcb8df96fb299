#!/usr/bin/env python3
"""Pictures of what the game tells the player: the missions' instructions at the moments they matter, the
map's gear warnings beside the shops' names, the money on every screen, the dossiers, the bank's note, the
dice and the cutscenes that tell the story. Each scene is played headless at the three screen sizes a
first-time player is likely to have, and the pictures land in one folder per size, for looking at by hand.

    python3 tools/shots/instructions.py [--out DIR] [--binary PATH] [--sizes 960x640,...] [SCENE ...]

Scenes that need a saved game get a fresh data folder holding it; they start from the start menu's
Continue, as a returning player does. Nothing here is a test: the pictures are looked at, not compared.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZES = ["960x640", "1136x640", "1920x1080"]

# The opening cutscene shows its skip button from frame 96 once it has been seen, and the hub asks for a
# rating until it is answered: every run here has seen the one and declined the other.
SEEN = {"cookie": {"key_cutscene0": 1, "key_rateAppNo": 1}}
# Weapons as the weapon shop leaves them after its tutorial: the first tier of each fitted and owned.
FIRST_TIER = {"_scope1Buy": True, "_scope1Equip": True, "_recoil1Buy": True, "_recoil1Equip": True,
              "_damage1Buy": True, "_damage1Equip": True}


def save(progress, dossiers, money=400, **extra):
    """A story save; the hub's once-only cutscenes up to this progress are marked as shown."""
    shown = {"intro%d_isShown" % n: True for n, at in ((4, 13), (5, 16), (6, 20)) if at <= progress}
    return dict(FIRST_TIER, _levelPassed=progress, _personBuy=dossiers, _money=money, **shown, **extra)


# From the start menu (its skip at 100, the menu's Continue at 130) to the hub's second view (arrow 1),
# then to the map (arrow 2).
TO_MENU = ["at 100 tap @skipButton"]
TO_HUB = TO_MENU + ["at 130 tap @continueButton"]
TO_MAP = TO_HUB + ["at 200 tap @arrowBut1MC", "at 240 tap @arrowBut2MC"]


def shots(frames, prefix="f"):
    return ["at %d shot %s%d.png" % (f, prefix, f) for f in frames]


def dial(first, keys, node="@gameSprite/phoneL4/"):
    """Taps on the keypad phone's keys, two frames apart from `first`; returns the lines and the last frame."""
    lines, f = [], first
    for k in keys:
        lines.append("at %d tap %s%s" % (f, node, k))
        f += 2
    return lines, f - 2


SCENES = {}


def scene(name, play, level=None, store=None, frames=None, more=None):
    SCENES[name] = {"play": play, "level": level, "store": store, "frames": frames, "more": more or []}


# ---- mission 5: when to call. The code dialled, the call key as the red car comes into view ----------------
keys5, call5 = dial(392, ["butStar", "but7", "but2", "but4", "butSharp", "butCall"])
scene("m5-call", ["at 340 tap @phoneBut"] + keys5 + shots([60, 300, 372, 395, 408, 420, 430, 470, 520]), level=4)
# A call when the car is already over the manhole: the bomb goes off behind it, and the hint says why.
late5, _ = dial(440, ["butStar", "but7", "but2", "but4", "butSharp", "butCall"])
scene("m5-late", ["at 340 tap @phoneBut"] + late5 + shots([540, 600, 640]), level=4)
# The map, the title card of mission 5.
scene("m5-card", TO_MAP + ["at 300 tap @level_4"] + shots([300, 330, 360]), store=save(4, 3))

# ---- mission 11: which leg; mission 7: what the birches want; mission 10, 14: the bars -------------------
scene("m11-card", TO_MAP + ["at 300 tap @level_16"] + shots([300, 330, 360]), store=save(10, 7, _damage3Buy=True,
                                                                                         _damage3Equip=True))
scene("m11-scene", shots([10, 60]), level=16)
scene("m7-card", TO_MAP + ["at 300 tap @level_9"] + shots([300, 330, 360]), store=save(6, 5))
# The winning play of the birches (see WinningPlays.cpp), pictured at the talk's turns.
birch = ["at 5 press 101 296 1", "at 5 press 391 296 2"]
birch += ["at %d move %d 296 1" % (6 + i, 101 + 69 * i // 6) for i in range(1, 7)]
birch += ["at %d move %d 296 2" % (6 + i, 391 - 69 * i // 6) for i in range(1, 7)]
birch += ["at %d move %d 296 1" % (600 + i, 170 + 48 * i // 6) for i in range(1, 7)]
birch += ["at %d move %d 296 2" % (600 + i, 322 - 48 * i // 6) for i in range(1, 7)]
birch += ["at %d tap @speech1" % f for f in range(20, 1500, 40)]
scene("m7-scene", birch + shots([300, 520, 640, 800, 1000, 1200, 1300, 1420, 1500]), level=9)
drag = ["at 3 key down W", "at 3 key down A", "at 450 key up W", "at 450 key up A", "at 450 key down S",
        "at 480 key up S"] + ["at %d tap @speech1" % f for f in range(5, 1400, 40)]
scene("m10-scene", drag + shots([2, 120, 200, 300, 420, 600, 900, 1300]), level=18)
scene("m10-card", TO_MAP + ["at 300 tap @level_18"] + shots([300, 330, 360]), store=save(9, 7))
truck = []
busy = []
for pull in (600, 1220, 1620):
    truck += ["at %d press @gasBut" % pull, "at %d release @gasBut" % (pull + 76),
              "at %d press @breakBut" % (pull + 76), "at %d release @breakBut" % (pull + 101)]
    busy.append((pull - 2, pull + 103))
truck += ["at %d tap @speech1" % f for f in range(5, 1900, 40) if all(f < a or f > b for a, b in busy)]
scene("m14-card", TO_MAP + ["at 300 tap @level_7"] + shots([330]), store=save(13, 10))
scene("m14-scene", truck + shots([300, 560, 620, 660, 676, 700, 760, 860, 900, 1240, 1300, 1700]), level=7)

# ---- mission 34: the car that leaves ------------------------------------------------------------------
scene("m34-scene", shots([2, 120, 200, 230, 240, 260, 300]), level=34)

# ---- gear names: the map's warnings and the shops' shelves -----------------------------------------------
# Mission 11 asks for ammunition of tier 3; with the first tier only the map refuses it.
scene("gear-warning", TO_MAP + ["at 300 tap @level_16"] + shots([300, 318]), store=save(10, 7))
scene("gear-scope", TO_MAP + ["at 300 tap @level_15"] + shots([318]), store=save(7, 5))
scene("gear-shop", TO_MAP + ["at 300 tap @level_26", "at 360 tap @buttonDam", "at 400 tap @backButtonMC",
                             "at 420 tap @buttonHor"] + shots([340, 390, 460]), store=save(10, 7))

# ---- money on every screen, the bank's note, the dice ---------------------------------------------------
scene("money-hub", TO_HUB + shots([190, 230]), store=save(6, 5, money=1270))
scene("money-map", TO_MAP + shots([290]), store=save(6, 5, money=1270))
scene("money-info", TO_MAP + ["at 300 tap @level_25"] + shots([360]), store=save(6, 5, money=1270))
scene("money-casino", TO_MAP + ["at 300 tap @casinoButton", "at 340 tap @casinoSelect2"] + shots([330, 380]),
      store=save(6, 5, money=1270))
scene("money-race", TO_MAP + ["at 300 tap @raceButton", "at 340 tap @raceSelect2"] + shots([330, 380]),
      store=save(12, 9, money=1270))
# Broke at the casino's door: the bank's note.
scene("bank-note", TO_MAP + ["at 300 tap @casinoButton"] + shots([320, 340]), store=save(6, 5, money=0))
scene("dice", shots([10, 60, 200]), level=24)

# ---- dossiers: missions 4, 10, 13, 14 and 16 --------------------------------------------------------------
for n, (progress, taken) in {4: (3, 1), 5: (4, 2), 7: (6, 4), 10: (9, 6), 13: (12, 8), 14: (13, 9), 16: (15, 10)}.items():
    scene("dossier-m%d" % n, TO_MAP + ["at 300 tap @level_25", "at 340 tap @persBut1MC", "at 370 tap @buyButton"] + shots([360, 420]),
          store=save(progress, taken, _scope2Buy=True))
scene("m4-scene", shots([10, 60]), level=17)
scene("m6-scene", shots([10, 120]), level=13)
scene("m13-scene", shots([10, 60]), level=12)
# The winning play of the phone mission (see WinningPlays.cpp): he comes to the phone in his window.
ring = ["at 5 tap @switchBut", "at 10 drag 406 22 150 22 12", "at 30 tap @phoneBut2"]
ring += ["at %d tap @but%s" % (62 + 3 * i, d) for i, d in enumerate("5550139276")] + ["at 92 tap @butCall"]
ring += ["at 200 tap @phoneBut2", "at 400 tap @phoneBut"]
f16 = 430
for d in "5550139276":
    k = 10 if d == "0" else int(d)
    a0 = 55 + 30 * (k - 1)
    at = lambda deg: "%g %g" % (160 + 35.7 * math.cos(math.radians(deg)), 161.9 - 35.7 * math.sin(math.radians(deg)))
    ring.append("at %d press %s" % (f16, at(a0)))
    ring += ["at %d move %s" % (f16 + i, at(a0 + (15 - a0) * i / 10)) for i in range(1, 11)]
    ring.append("at %d release %s" % (f16 + 14, at(15)))
    f16 += 14 + 28
ring += ["at %d tap @gameSprite/homephoneAnimMC/homephoneMC/butCall" % f16, "at %d tap @phoneBut" % (f16 + 5),
         "at %d tap @aimBut" % (f16 + 10)]
scene("m16-scene", ring + shots([60, 300, f16 + 10 + 144 + 60, f16 + 10 + 144 + 100]), level=20)
scene("brief-m13", TO_HUB + ["at 200 tap @arrowBut1MC"] + shots([260]), store=save(12, 9))

# ---- the story: the overlays, cutscene 2 and the ending ---------------------------------------------------
scene("complete-chapter", shots([24 + 80 + 30]), level=30,
      more=["at 10 align @aimL1 @gameSprite/aimL1/aimAnim @gameSprite/animManL30/headArea1 8", "at 24 tap @killBut"])
# Cutscene 2 runs at 12 frames a second before mission 6: a picture every 10 s of it.
scene("cutscene2", TO_MAP + ["at 300 tap @level_13"] + shots(range(320, 2300, 120)), store=save(5, 4))
# The end: the hub at progress 20 plays cutscene 6, then the credits; its second view shows the blood.
scene("cutscene6", TO_HUB + shots(range(150, 1800, 100)) + ["at 1820 tap @skipButton", "at 1900 tap @arrowBut1MC"]
      + shots([1860, 1960]), store=dict(save(20, 14), intro6_isShown=False))


def run(binary, out, size, name, sc):
    folder = os.path.join(out, size, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    lines = sorted(sc["play"] + sc["more"], key=lambda l: int(l.split()[1]))
    last = max(int(l.split()[1]) for l in lines)
    with open(os.path.join(folder, "play"), "w") as f:
        f.write("\n".join(lines + ["at %d quit" % (last + 1)]) + "\n")
    data = os.path.join(folder, "data")
    os.makedirs(data)
    with open(os.path.join(data, "%2F@countForAch.json"), "w") as f:
        json.dump(SEEN, f)
    if sc["store"] is not None:
        with open(os.path.join(data, "savegame.json"), "w") as f:
            json.dump(sc["store"], f)
    args = [binary, "--headless", "--screen", size, "--data-dir", data, "--play", os.path.join(folder, "play"),
            "--log", os.path.join(folder, "log")]
    if sc["level"] is not None:
        args += ["--level", str(sc["level"])]
    r = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode:
        print("%s at %s: exit %d\n%s" % (name, size, r.returncode, r.stderr.strip()), file=sys.stderr)
    return r.returncode


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--out", default="/tmp/marksman-shots")
    p.add_argument("--binary", default=os.path.join(ROOT, "build", "src", "marksman"))
    p.add_argument("--sizes", default=",".join(SIZES))
    p.add_argument("scenes", nargs="*", help="scene names (prefixes) to take; all when none")
    a = p.parse_args()
    names = [n for n in SCENES if not a.scenes or any(n.startswith(s) for s in a.scenes)]
    failed = 0
    for size in a.sizes.split(","):
        for n in names:
            failed += run(a.binary, a.out, size, n, SCENES[n]) != 0
    print("%d scenes at %s into %s" % (len(names), a.sizes, a.out))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
