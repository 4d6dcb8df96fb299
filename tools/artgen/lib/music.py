"""Music: songs written as a chord chart, parts that play the chart in a style, a tune, and drums.

A chart is one chord a bar, "Am@C4": root, quality, and the lowest note of the voicing the chord
instruments play (the other chord tones stack above it)."""
import re

PITCH = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "7": (0, 4, 7, 10), "5": (0, 7)}


def pc(name):
    return (_PC[name[0]] + {"#": 1, "b": -1}.get(name[1:2], 0)) % 12


def midi(note):
    m = re.match(r"([A-G][#b]?)(-?\d)$", note)
    return 12 * (int(m.group(2)) + 1) + pc(m.group(1))


def name(m):
    return PITCH[m % 12] + str(m // 12 - 1)


class Chord:
    def __init__(self, token):
        sym, low = token.split("@")
        m = re.match(r"([A-G][#b]?)(.*)$", sym)
        self.root = pc(m.group(1))
        self.tones = QUALITY[m.group(2)]
        low = midi(low)
        pcs = [(self.root + t) % 12 for t in self.tones]
        self.voicing = [low]
        while len(self.voicing) < len(pcs):
            n = self.voicing[-1] + 1
            while n % 12 not in pcs:
                n += 1
            self.voicing.append(n)

    def at(self, low):
        """The root at or above the note `low` (a part's register starts there)."""
        low = midi(low)
        return low + (self.root - low) % 12

    def triad(self, low):
        """Root position from the root at or above `low`, and the root an octave up."""
        r = self.at(low)
        return [r + t for t in self.tones[:3]] + [r + 12]


def chart(text):
    return [Chord(t) for t in text.split()]


def _chord(notes):
    return "+".join(name(n) for n in notes)


def _fmt(beats):
    return "%g" % beats


def notes(seq):
    return " ".join("%s:%s" % (p, _fmt(b)) for p, b in seq)


# ---- how a part plays one bar of the chart -----------------------------------------------------
def dropped(v):
    """The voicing an octave down with its lowest note kept: a wider chord under the main one."""
    return sorted([n - 12 for n in v[1:]] + [v[0]])


COMP = {  # chord rhythms: durations, None is a rest
    "hold": [4], "halves": [2, 2], "charleston": [1.5, 1, 1.5], "swing": [1.5, 1, 1, 0.5],
    "stabs": [None, 1, 0.5, None, 1.5, 0.5, None, 0.5], "strum": [0.5] * 8}


def comp(style, drop=False):
    rhythm = COMP[style]

    def play(c, _next):
        v = _chord(dropped(c.voicing) if drop else c.voicing)
        out, i = [], 0
        while i < len(rhythm):
            if rhythm[i] is None:
                out.append(("r", rhythm[i + 1]))
                i += 2
            else:
                out.append((v, rhythm[i]))
                i += 1
        return out
    return play


# Bass lines over the root R in the bass octave: (interval above R or "next" for the approach to the
# next chord's root, beats); None is a rest.
BASS = {
    "eighths": [(0, 0.5)] * 8, "roots": [(0, 2), (7, 2)], "whole": [(0, 4)],
    "sync": [(0, 1.5), (0, 0.5), (None, 0.5), (7, 1), (12, 0.5)],
    "pump": [(0, 0.5), (0, 0.5), (12, 0.5), (0, 0.5)] * 2,
    "drive": [(0, 0.5)] * 6 + [(12, 0.5), (0, 0.5)],
    "funk": [(0, 0.75), (None, 0.25), (12, 0.5), (None, 0.5), (0, 0.5), ("blue", 0.5), (7, 0.5), (0, 0.5)],
    "bounce": [(0, 1.5), (7, 0.5), (7, 1.5), (0, 0.5)],
    "walk": [(0, 1), ("third", 1), (7, 1), ("walk", 1)]}


def bass(style, low="C2", walk=None):
    """A bass line in a style. "blue" is the minor seventh over a minor chord, else the fifth; a walking
    line's last beat leads into the next chord, by `walk` (one letter a bar): "-" a semitone below its
    root, "+" a semitone above, "7" this chord's seventh."""
    line = BASS[style]
    bar = [0]

    def play(c, nxt):
        r = c.at(low)
        out = []
        for iv, beats in line:
            if iv is None:
                out.append(("r", beats))
            elif iv == "walk":
                how = walk[bar[0] % len(walk)]
                out.append((name(r + c.tones[3] if how == "7" else nxt.at(low) + (1 if how == "+" else -1)), beats))
            elif iv == "third":
                out.append((name(r + c.tones[1]), beats))
            elif iv == "blue":
                out.append((name(r + (10 if c.tones[1] == 3 else 7)), beats))
            else:
                out.append((name(r + iv), beats))
        bar[0] += 1
        return out
    return play


def arp(pattern, low, step):
    """Broken chords: indices into the root-position chord (3 is the root an octave up), one per step."""
    def play(c, _next):
        t = c.triad(low)
        return [(name(t[int(i)]), step) for i in pattern] * int(round(4 / (step * len(pattern))))
    return play


def part(chords, play):
    out = []
    for i, c in enumerate(chords):
        out += play(c, chords[(i + 1) % len(chords)])
    return notes(out)


def song(title, key, tempo, bars, instruments, tracks, gain):
    """One looping track: `tracks` are (instrument, notes, gain, legato[, pan]) or drum tracks."""
    out = []
    for t in tracks:
        if isinstance(t, dict):
            out.append(t)
            continue
        d = {"instrument": t[0], "notes": t[1], "gain": t[2], "legato": t[3]}
        if len(t) > 4:
            d["pan"] = t[4]
        out.append(d)
    seconds = bars * 4 * 60 / tempo
    return {"//": "%s: %s, %d bpm, %d bars (%.1f s)" % (title, key, tempo, bars, seconds), "tempo": tempo,
            "beatsPerBar": 4, "bars": bars,
            "instruments": {t["instrument"]: instruments[t["instrument"]] for t in out if "instrument" in t},
            "tracks": out, "gain": gain}


# ---- drums -------------------------------------------------------------------------------------
FILL = "....X...X.X.XXXX"  # the snare roll that closes every eighth bar
CLAP = {"wave": "triangle", "freq": 820, "gain": 0.35, "env": {"a": 0.0005, "d": 0.03, "s": 0, "r": 0.01}}
SHAKER = {"wave": "noise", "highpass": 5500, "gain": 0.14, "env": {"a": 0.003, "d": 0.05, "s": 0, "r": 0.02}}
# How loud each drum sits under the band at full energy.
DRUM_LEVEL = {"kick": 0.9, "snare": 0.45, "hat": 0.28, "clap": 0.6, "shaker": 0.6}
DRUM_VOICE = {"kick": "kick", "snare": "snare", "hat": "hat", "clap": CLAP, "shaker": SHAKER}


def drums(bars, energy, kick=None, snare=None, hat=None, clap=None, shaker=None, fills=False):
    """A song's drum tracks, kick first, then the snare or the clap, then the hat or the shaker: one bar
    each, repeated; `fills` closes every eighth bar with the snare roll."""
    out = []
    for kind, bar in (("kick", kick), ("snare", snare), ("clap", clap), ("hat", hat), ("shaker", shaker)):
        if bar:
            out.append(drum(kind, bar, bars, energy, fills and kind == "snare"))
    return out


def drum(kind, bar, bars, energy, fills=False):
    pattern = "|".join(FILL if fills and i % 8 == 7 else bar for i in range(bars))
    d = {"pattern": pattern, "step": 0.25, "gain": round(DRUM_LEVEL[kind] * energy, 3), "drum": DRUM_VOICE[kind]}
    if kind in ("hat", "shaker"):
        d["pan"] = 0.2
    return d


def voice_layer(wave, gain, e, **kw):
    """One layer of an instrument; `ratio` sets its pitch against the note's."""
    d = {"wave": wave, "gain": gain, "env": e}
    d.update(kw)
    return d
