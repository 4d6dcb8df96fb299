#!/usr/bin/env python3
"""Pictures of where things stand on the screen a first-time player holds: the failure hints beside the
failed panel, the wind signs, the controls and panels beside the action they serve, at the three screen
sizes a player is likely to have. Nothing here is a test: the pictures are looked at, not compared.

    python3 tools/shots/layout.py OUT_DIR [CASE ...]    # every case, or the ones named (patterns too)
    python3 tools/shots/layout.py --list

Each case is a level started with --level, a few play-script lines and the frames to picture. A frame
may be "over+N" (N frames after the mission-failed overlay was asked for) or "done+N" (after the
complete overlay): such a case is run once without pictures to find that frame. The pictures land in
OUT_DIR as CASE-WxH-FRAME.png.
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BINARY = os.environ.get("MARKSMAN", os.path.join(ROOT, "build", "src", "marksman"))
SIZES = ["960x640", "1136x640", "1920x1080"]
EVENTS = {"over": "event endGame", "done": "event levelCompleteScreen"}


def aim(scope, node, offset=""):
    return "align @%s @gameSprite/%s/aimAnim @gameSprite/%s 8 %s" % (scope, scope, node, offset)


# name: (level, [(frame, command)], [frames to picture])
CASES = {}


def case(name, level, steps, frames):
    CASES[name] = (level, steps, frames)


# ---- the failure hints: each mission lost the way that shows its hint ----------------------------
case("fail-m2", 2, [(15, "tap @killBut")], ["over+1", "over+30"])
case("fail-m4", 17, [(20, "tap @killBut")], ["over+1", "over+30"])
case("fail-m5", 4, [(40, "tap @phoneBut"), (80, "tap @gameSprite/phoneL4/butStar"), (82, "tap @gameSprite/phoneL4/but7"),
                    (84, "tap @gameSprite/phoneL4/but2"), (86, "tap @gameSprite/phoneL4/but4"),
                    (88, "tap @gameSprite/phoneL4/butSharp"), (90, "tap @gameSprite/phoneL4/butCall")],
     [60, "over+1", "over+30"])
case("fail-m6", 13, [(20, "tap @killBut")], ["over+1", "over+30"])
case("fail-m7", 9, [(80, "tap @cutOn")], ["over+1", "over+30"])
case("fail-m8", 15, [(20, "tap @killBut")], ["over+1", "over+30"])
case("fail-m11-head", 16, [(10, aim("aimL16", "animMan1/headArea", "22.5 -14.7")), (20, "tap @killBut")],
     ["over+1", "over+30"])
case("fail-m12", 3, [(20, "tap @shootBut2")], ["over+1", "over+30"])
case("fail-m15", 11, [(1, aim("aimL11", "headArea1Lev11", "-8 -15")), (10, "tap @killBut")], ["over+1", "over+30"])
case("fail-m20", 19, [(20, "tap @killBut")], ["over+1", "over+30"])
case("fail-c30", 30, [(20, "tap @killBut")], ["over+1", "over+30"])
case("fail-c31", 31, [(10, aim("aimL1", "headArea1", "-30 -3")), (24, "tap @killBut")], ["over+1", "over+30"])
case("fail-c33", 33, [(10, aim("aimL1", "headArea1", "-45 -30")), (24, "tap @killBut")], ["over+1", "over+30"])


# ---- the scenes as they open, and the moments the controls and panels matter ---------------------
for lvl, pos in [(1, 1), (2, 2), (6, 3), (17, 4), (4, 5), (13, 6), (9, 7), (15, 8), (5, 9), (18, 10), (16, 11), (3, 12),
                 (12, 13), (7, 14), (11, 15), (20, 16), (14, 17), (10, 18), (8, 19), (19, 20), (30, 30), (31, 31),
                 (32, 32), (33, 33), (34, 34), (21, 21), (22, 22), (23, 23), (24, 24), (27, 27)]:
    case("open-m%d" % pos, lvl, [], [30])
# The scope held on the target, so its panel opens.
case("panel-m4", 17, [(10, aim("aimL17", "autovosWallMC"))], [150])
case("panel-m8", 15, [(150, aim("aimL15", "animManL15/headArea"))], [290])
case("panel-m11", 16, [(10, aim("aimL16", "billboardLeg"))], [150])
case("panel-m11-seated", 16, [(10, aim("aimL16", "animMan2/mainAnim/headArea"))], [150])
case("panel-m11-smoker", 16, [(10, aim("aimL16", "animMan1/headArea"))], [150])
case("panel-m13", 12, [(30, aim("aimL12", "animMan1/headArea"))], [170])
case("after-shot-m20", 19, [(415, aim("aimL19", "animMan/mainAnim/headArea", "0 -15")), (430, "tap @killBut")],
     [425, 440, 470])
case("miss-m20", 19, [(20, "tap @killBut")], [40, 300, 430])
case("rocks-m17", 14, [(236, aim("aimL14", "plankBrokeAnimMC", "-76.5 -30")), (243, "tap @killBut")],
     [250, 262, 275, 300])
case("car-m11", 16, [(10, aim("aimL16", "billboardLeg", "22.5 -14.7")), (20, "tap @killBut")], [80, 140, 200, 240])
# The crane: one finger on each joystick, the arm over the car, then swung to the river.
crane = [(1, "press 300 292 1"), (2, "move 350 292 1"), (3, "press 440 117 2"), (4, "move 440 167 2"),
         (157, "release 350 292 1"), (158, "release 440 167 2"), (268, "tap @magnetOn"), (290, "press 300 292 1"),
         (291, "move 250 292 1"), (561, "release 250 292 1")]
case("crane-m19", 8, [(f + 182, c) for f, c in crane], [20, 300, 500, 700, 760])
# The car lifted as in the win, then swung the other way while the guard looks over: he sees it. Like the
# crane's winning play, it presses where the joysticks lie at 3:2.
case("fail-m19", 8, [(f + 182, c) for f, c in crane[:7]] + [(472, "press 300 292 1"), (473, "move 350 292 1"),
                                                          (600, "release 350 292 1"), (610, "press 440 117 2"),
                                                          (611, "move 440 167 2"), (700, "release 440 167 2")],
     [650, "over+1", "over+30"])
saw = [(20, "tap @sawBut")] + [(60 + 50 * i, "drag 20 %d 70 %d 12" % (172 + 19 * i, 172 + 19 * i)) for i in range(4)] + \
      [(300, "press 61 290 1"), (362, "release 61 290 1"), (800, "tap @sawBut"), (1250, "press 61 290 1"),
       (1280, "release 61 290 1")]
case("saw-early-m18", 10, [(20, "tap @sawBut"), (60, "press @gameSprite/rightBut"), (164, "release @gameSprite/rightBut"),
                           (200, "press @gameSprite/rightBut"), (300, "release @gameSprite/rightBut")], [150, 190, 230, "over+30"])
case("saw-m18", 10, [(f + 48, c) for f, c in saw], [10, 60, 400, 900, 1300])
case("car-c34", 34, [(20, "tap @killBut")], [30, 200, 300])
case("rocks-early-m17", 14, [(80, aim("aimL14", "plankBrokeAnimMC", "-76.5 -30")), (100, "tap @killBut")],
     [120, 140, 170, 220, 300])
case("truck-m14", 7, [(648, "press @gasBut"), (724, "release @gasBut")], [300, 660, 700, 724])
case("exit-m15", 11, [], [30, 80, 150])
case("keypad-m5", 4, [(40, "tap @phoneBut"), (80, "tap @gameSprite/phoneL4/butStar"), (82, "tap @gameSprite/phoneL4/but7"),
                      (84, "tap @gameSprite/phoneL4/but2")], [70, 90])
case("curtain-m16", 20, [(5, "tap @switchBut")], [10, 40])
case("mobile-m16", 20, [(5, "tap @switchBut"), (10, "drag 406 22 150 22 12"), (30, "tap @phoneBut2")], [70])
case("tutor-m8", 15, [], [40, 80, 120, 160, 200])
case("race-driven", 22, [], [5, 30, 60, 120])
case("race-bet", 21, [], [5, 30, 60, 120])


def script(steps, frames, last):
    lines = ["at %d %s" % (f, c) for f, c in steps]
    lines += ["at %d shot f%d.png" % (f, f) for f in frames]
    lines.append("at %d quit" % last)
    return "\n".join(lines) + "\n"


def run(level, size, text, folder):
    with open(os.path.join(folder, "run.play"), "w") as f:
        f.write(text)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([BINARY, "--headless", "--level", str(level), "--screen", size, "--seed", "1", "--data-dir",
                    "data", "--play", "run.play", "--log", "log.txt"], cwd=folder, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(os.path.join(folder, "log.txt")) as f:
        return f.read()


def frame_of(log, event):
    m = re.search(r"^(\d+) %s" % re.escape(event), log, re.M)
    return int(m.group(1)) if m else None


def take(name, size, out):
    level, steps, frames = CASES[name]
    with tempfile.TemporaryDirectory() as folder:
        marks = {}
        if any(isinstance(f, str) for f in frames):
            last = max([f for f, _ in steps] + [f for f in frames if isinstance(f, int)] + [0]) + 24 * 30
            log = run(level, size, script(steps, [], last), folder)
            marks = {k: frame_of(log, e) for k, e in EVENTS.items()}
        wanted = []
        for f in frames:
            if isinstance(f, str):
                k, n = f.split("+")
                if marks.get(k) is None:
                    return "%s %s: no '%s' in the run" % (name, size, k)
                f = marks[k] + int(n)
            wanted.append(f)
        log = run(level, size, script(steps, wanted, max(wanted) + 1), folder)
        for f in wanted:
            src = os.path.join(folder, "f%d.png" % f)
            if os.path.exists(src):
                os.replace(src, os.path.join(out, "%s-%s-%d.png" % (name, size, f)))
        return "%s %s: %s" % (name, size, " ".join(str(f) for f in wanted))


def main(argv):
    if argv[1:2] == ["--list"]:
        print("\n".join(CASES))
        return 0
    if len(argv) < 2:
        print(__doc__)
        return 2
    out = os.path.abspath(argv[1])
    os.makedirs(out, exist_ok=True)
    names = argv[2:] or list(CASES)
    pattern = [n for n in names if n not in CASES]
    if pattern:
        names = [n for n in CASES if any(re.fullmatch(p, n) for p in names)]
    jobs = [(n, s) for n in names for s in SIZES]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for line in pool.map(lambda j: take(j[0], j[1], out), jobs):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
