"""Sound recipes (docs/audio-recipes.md): layers, and the small motifs the effects are built from."""


def env(a, d, s, r):
    return {"a": a, "d": d, "s": s, "r": r}


def tone(wave, duration, gain=1, start=0, e=None, freq=None, to=None, sweep=None, **kw):
    """One layer; a start of 0 and a gain of 1 are the defaults and left out."""
    d = {"wave": wave, "duration": duration}
    if start:
        d["start"] = start
    if gain != 1:
        d["gain"] = gain
    if e is not None:
        d["env"] = e
    if freq is not None:
        d["freq"] = freq
    if to is not None:
        d["freqEnd"] = to
    if sweep is not None:
        d["sweepTime"] = sweep
    d.update(kw)
    return d


def noise(duration, gain=1, start=0, e=None, **kw):
    return tone("noise", duration, gain, start, e, **kw)


def click(start=0, gain=0.8, dur=0.012, **filters):
    """A short tick of noise: mechanisms, switches, dial pulses."""
    return noise(dur, gain, start, env(0.0005, dur, 0, 0.01), **filters)


def clicks(starts, gain, dur, **filters):
    return [click(s, gain, dur, **filters) for s in starts]


def thud(f0, f1, dur, gain=1, start=0, knock=None):
    """A falling body: a low sine that drops in pitch, and a dull knock (half as loud) under it."""
    return [tone("sine", dur, gain, start, env(0.001, dur, 0, 0.05), f0, f1, dur),
            noise(0.04, round(gain * 0.5, 4) if knock is None else knock, start, env(0.001, 0.12, 0, 0.05), lowpass=500)]


def ping(start, freqs, gain, ring):
    """A struck piece of metal: its partials, each quieter and shorter than the one before."""
    return [tone("sine", 0.01, round(gain / (1 + 0.4 * i), 4), round(start + 0.002 * i, 6) if start or i else 0,
                 env(0.0005, 0.01, 1, ring * (1 - 0.12 * i)), f) for i, f in enumerate(freqs)]


def gunshot(gain=1):
    """The crack, the blast and the boom of the rifle."""
    return [noise(0.02, gain, 0, env(0.0005, 0.18, 0, 0.12), lowpass=9000),
            noise(0.05, round(gain * 0.6, 4), 0, env(0.001, 0.35, 0, 0.2), lowpass=1800),
            tone("sine", 0.12, round(gain * 0.9, 4), 0, env(0.0005, 0.15, 0, 0.05), 150, 40, 0.12)]


def sustained(wave, duration, gain, freq, a=0.004, r=0.02, start=0, **kw):
    """A held note: no decay, full sustain."""
    return tone(wave, duration, gain, start, env(a, 0, 1, r), freq, **kw)


def sound(layers, gain, **kw):
    """An effect: its layers and its overall level (set so that it peaks near -2 dBFS)."""
    d = {"layers": layers}
    d.update(kw)
    d["gain"] = gain
    return d
