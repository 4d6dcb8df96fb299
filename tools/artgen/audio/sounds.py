import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib import *

S = {}
DECAY = env(0.0005, 0.01, 1, 0.15)  # the glint of a spark or a shard


def arpeggio(freqs, step, wave="triangle", dur=0.12, gain=0.5, e=None):
    return [tone(wave, dur, gain, round(i * step, 6), e, f) for i, f in enumerate(freqs)]


# ---- the interface -------------------------------------------------------------------------------
S["snd_ach"] = sound(arpeggio([1046.5, 1318.5, 1568.0, 2093.0], 0.09, e=env(0.003, 0.15, 0.4, 0.35))
                     + [tone("sine", 0.4, 0.25, 0.27, env(0.003, 0.3, 0.3, 0.5), 2093.0, vibratoRate=6.0, vibratoDepth=0.1)],
                     0.647, echo={"delay": 0.11, "feedback": 0.3, "mix": 0.35})
S["shoot8BITSound"] = sound([tone("square", 0.18, 0.5, 0, env(0.0005, 0.2, 0, 0.03), 900, 70, 0.18),
                             noise(0.15, 0.45, 0, env(0.0005, 0.2, 0, 0.03), freq=4000)], 0.498)
S["reload8BITSound"] = sound([tone("square", d, 0.4, s, env(0.001, d, 0, 0.01), f)
                              for s, d, f in [(0, 0.05, 520), (0.12, 0.05, 780), (0.24, 0.07, 1040)]], 0.942)
S["triangExplosSound"] = sound([noise(0.6, 0.8, 0, env(0.001, 0.7, 0, 0.1), freq=1500, freqEnd=120, sweepTime=0.6),
                                tone("triangle", 0.5, 0.6, 0, env(0.001, 0.6, 0, 0.1), 220, 40, 0.5)], 0.514)
# Bolt back, bolt forward, the round seated.
S["reloadSound"] = sound(clicks([0, 0.02], 0.8, 0.012, highpass=1800) + ping(0, [1850, 2740], 0.15, 0.12)
                         + clicks([0.28, 0.3], 0.9, 0.012, highpass=1200) + ping(0.28, [1320, 2210], 0.15, 0.1)
                         + [click(0.55, 0.9, highpass=2200)] + thud(300, 150, 0.05, 0.35, 0.55), 0.717)
S["shootSound"] = sound(gunshot(), 0.475, echo={"delay": 0.09, "feedback": 0.35, "mix": 0.3})
S["shootMetallSound"] = sound(gunshot(0.8) + ping(0.03, [2400, 3170, 4410], 0.3, 0.9)
                              + [tone("sine", 0.3, 0.2, 0.03, env(0.001, 0.3, 0, 0.2), 1200, 900, 0.3)], 0.455)
S["headExplosSound"] = sound([noise(0.1, 1, 0, env(0.001, 0.3, 0, 0.15), lowpass=900),
                              tone("sine", 0.2, 0.8, 0, env(0.001, 0.25, 0, 0.05), 320, 70, 0.2),
                              noise(0.25, 0.4, 0.05, env(0.01, 0.3, 0, 0.1), lowpass=2500, highpass=400)]
                             + [noise(0.02, 0.3, s, env(0.001, 0.04, 0, 0.02), lowpass=1500) for s in (0.12, 0.17, 0.22, 0.27)],
                             0.59)
S["branchSound"] = sound([noise(0.01, g, s, env(0.0005, 0.02, 0, 0.01), highpass=1500, lowpass=7000)
                          for s, g in [(0, 0.9), (0.03, 0.8), (0.05, 0.7), (0.11, 0.6), (0.14, 0.5), (0.22, 0.4)]]
                         + [tone("triangle", 0.08, 0.5, 0, env(0.001, 0.1, 0, 0.05), 240, 120),
                            noise(0.3, 0.35, 0.25, env(0.02, 0.3, 0, 0.2), lowpass=3000, highpass=500)], 0.792)


def debris(starts, gain, dur, d, **filters):
    return [noise(dur, gain, s, env(0.001, d, 0, 0.02), **filters) for s in starts]


S["carHitSound"] = sound([noise(0.15, 1, 0, env(0.001, 0.4, 0, 0.2), lowpass=1500)] + thud(110, 35, 0.3)
                         + ping(0.01, [620, 1130, 1780], 0.25, 0.6)
                         + debris([0.1, 0.16, 0.22, 0.28], 0.3, 0.02, 0.03, highpass=3000), 0.491)
S["bodyCarHitSound"] = sound(thud(100, 50, 0.2) + ping(0, [450, 780], 0.15, 0.25), 0.433)
S["sewerExplosSound"] = sound([noise(0.3, 1, 0, env(0.002, 1.6, 0, 0.5), lowpass=600),
                               noise(0.1, 0.6, 0, env(0.001, 0.3, 0, 0.1), lowpass=4000),
                               tone("sine", 1.2, 1, 0, env(0.002, 1.3, 0, 0.3), 70, 28, 1.2)]
                              + [noise(0.05, 0.25, round(0.4 + 0.13 * i, 6), env(0.001, 0.08, 0, 0.05), lowpass=2000,
                                       highpass=300) for i in range(6)],
                              0.528, echo={"delay": 0.18, "feedback": 0.3, "mix": 0.25})


def dtmf(low, high, dur, gain=0.45, start=0):
    """A keypad tone: its two frequencies together."""
    return [sustained("sine", dur, gain, low, start=start), sustained("sine", dur, gain, high, start=start)]


S["dynBut1Sound"] = sound(dtmf(697, 1209, 0.13), 0.263)
S["dynBut2Sound"] = sound(dtmf(770, 1336, 0.13), 0.263)
S["dynCallButSound"] = sound(dtmf(852, 1633, 0.1, 0.4) + dtmf(941, 1477, 0.18, 0.4, 0.14), 0.304)
S["weapGrabSound"] = sound([noise(0.12, 0.5, 0, env(0.01, 0.15, 0, 0.05), lowpass=3000, highpass=600)]
                           + clicks([0.1, 0.16], 0.8, 0.012, highpass=1500) + ping(0.16, [1400, 2100], 0.12, 0.15), 1.036)
S["weapBuySound"] = sound([click(0, 0.8, highpass=1000), noise(0.06, 0.4, 0.02, env(0.001, 0.08, 0, 0.04), lowpass=2500)]
                          + ping(0.1, [2637, 3951, 5274], 0.35, 0.9) + ping(0.18, [3136, 4698], 0.3, 0.8), 0.712)
S["weapOnSound"] = sound(clicks([0, 0.05], 0.9, 0.012, highpass=2000) + thud(220, 110, 0.05, 0.5, 0.05)
                         + [tone("sine", 0.15, 0.3, 0.1, env(0.005, 0.15, 0, 0.08), 600, 1200, 0.15)], 0.704)
S["buyErrorSound"] = sound([sustained("square", 0.14, 0.3, 110, a=0.002, lowpass=1500),
                            sustained("square", 0.22, 0.3, 104, a=0.002, r=0.04, start=0.19, lowpass=1500)], 0.476)
S["clickSound"] = sound([tone("triangle", 0.015, 0.6, 0, env(0.0005, 0.02, 0, 0.01), 1600),
                         noise(0.005, 0.3, 0, env(0.0005, 0.005, 0, 0.005), highpass=4000)], 0.519)
S["clickBetSound"] = sound([tone("triangle", 0.03, 0.7, 0, env(0.0005, 0.04, 0, 0.015), 700, 500),
                            noise(0.008, 0.3, 0, env(0.0005, 0.01, 0, 0.005), lowpass=2500)], 0.434)
S["phoneClickSound"] = sound([click(0, 0.7, 0.006, highpass=3500), click(0.045, 0.5, 0.006, highpass=2500),
                              tone("triangle", 0.01, 0.2, 0, env(0.0005, 0.015, 0, 0.005), 2300)], 0.838)
S["controlPanClickSound"] = sound([tone("square", 0.03, 0.35, 0, env(0.0005, 0.04, 0, 0.01), 380, lowpass=2500),
                                   click(0, 0.6, 0.01, highpass=1200),
                                   tone("sine", 0.06, 0.2, 0.04, env(0.002, 0.05, 0, 0.02), 1000)], 0.599)
# ---- engines and machines (loops are cut to their length) ------------------------------------------
HOLD = env(0.0, 0, 1, 0.01)
S["Zanos"] = sound([tone("saw", 2.0, 0.45, 0, HOLD, 55, lowpass=700, vibratoRate=9.0, vibratoDepth=0.3),
                    tone("square", 2.0, 0.2, 0, HOLD, 110, lowpass=500, vibratoRate=9.0, vibratoDepth=0.3),
                    noise(2.0, 0.12, 0, HOLD, lowpass=900)], 0.665, length=2.0)
S["HitSound"] = sound([noise(0.08, 0.9, 0, env(0.001, 0.2, 0, 0.08), lowpass=2500)] + thud(140, 60, 0.12, 0.7)[:1]
                      + [noise(0.04, 0.35, 0, env(0.001, 0.12, 0, 0.05), lowpass=500)] + ping(0.005, [880, 1390], 0.18, 0.3),
                      0.642)
S["EngineRev"] = sound([tone("saw", 0.5, 0.5, 0, env(0.02, 0, 1, 0.1), 70, 210, 0.5, lowpass=1200),
                        tone("saw", 0.6, 0.5, 0.5, env(0.005, 0, 1, 0.2), 210, 80, 0.6, lowpass=1200),
                        noise(1.1, 0.12, 0, env(0.02, 0, 1, 0.2), lowpass=800)], 0.607)
S["carGasDopros"] = sound([tone("saw", 1.3, 0.5, 0, env(0.05, 0, 1, 0.25), 65, 170, 1.3, lowpass=900, vibratoRate=14.0,
                                vibratoDepth=0.2),
                           tone("square", 1.3, 0.15, 0, env(0.05, 0, 1, 0.25), 130, 340, 1.3, lowpass=700),
                           noise(1.3, 0.15, 0, env(0.05, 0, 1, 0.25), lowpass=1000)], 0.684)
S["carGasReverseDopros"] = sound([tone("saw", 1.1, 0.45, 0, env(0.05, 0, 1, 0.2), 90, 140, 1.1, lowpass=900),
                                  tone("sine", 1.1, 0.18, 0, env(0.1, 0, 1, 0.2), 650, 950, 1.1)], 0.627)
S["carBodyExplosion"] = sound([noise(0.25, 1, 0, env(0.002, 1.1, 0, 0.4), lowpass=900),
                               noise(0.05, 0.6, 0, env(0.001, 0.2, 0, 0.1), lowpass=6000),
                               tone("sine", 0.9, 0.9, 0, env(0.002, 1.0, 0, 0.2), 85, 30, 0.9)]
                              + ping(0.25, [520, 910], 0.12, 0.5) + ping(0.55, [740, 1260], 0.1, 0.4), 0.439)
S["magnetCarContactS"] = sound(thud(70, 40, 0.25) + ping(0, [180, 423, 771, 1210], 0.35, 1.2), 0.477)
S["magnetMoveS"] = sound([tone("saw", 2.0, 0.35, 0, HOLD, 100, lowpass=500),
                          tone("square", 2.0, 0.12, 0, HOLD, 200, lowpass=800, vibratoRate=4.0, vibratoDepth=0.08),
                          tone("sine", 2.0, 0.35, 0, HOLD, 50)], 0.527, length=2.0)
# The interrogations' loops: the engine of the driven cars, the ropes under strain, the saw.
S["carLoop"] = sound([tone("saw", 2.0, 0.4, 0, HOLD, 62, lowpass=650, vibratoRate=11.0, vibratoDepth=0.25),
                      tone("square", 2.0, 0.16, 0, HOLD, 124, lowpass=450, vibratoRate=11.0, vibratoDepth=0.25),
                      noise(2.0, 0.1, 0, HOLD, lowpass=700)], 0.7, length=2.0)
S["ropeStretchBirchS"] = sound([tone("triangle", 2.0, 0.35, 0, HOLD, 140, vibratoRate=5.0, vibratoDepth=0.9, lowpass=1200),
                                noise(2.0, 0.22, 0, HOLD, freq=520, lowpass=1400, highpass=200)], 0.7, length=2.0)
S["ropeStretchLoop"] = sound([tone("saw", 2.0, 0.22, 0, HOLD, 95, vibratoRate=3.0, vibratoDepth=1.2, lowpass=900),
                              noise(2.0, 0.25, 0, HOLD, freq=320, lowpass=900, highpass=120)], 0.7, length=2.0)
S["sawLoopS"] = sound([tone("saw", 2.0, 0.3, 0, HOLD, 415, lowpass=4000, vibratoRate=30.0, vibratoDepth=0.15),
                       tone("sine", 2.0, 0.2, 0, HOLD, 830),
                       noise(2.0, 0.15, 0, HOLD, highpass=2500, lowpass=7000)], 0.6, length=2.0)
S["sawMoveLoopS"] = sound([tone("sine", 2.0, 0.4, 0, HOLD, 72, vibratoRate=7.0, vibratoDepth=0.4),
                           noise(2.0, 0.2, 0, HOLD, lowpass=400)], 0.7, length=2.0)
S["sawInBodyS"] = sound([tone("saw", 2.0, 0.3, 0, HOLD, 260, lowpass=2200, vibratoRate=18.0, vibratoDepth=1.5),
                         noise(2.0, 0.3, 0, HOLD, highpass=800, lowpass=3000)], 0.6, length=2.0)
S["sawCutFastS"] = sound([tone("saw", 1.4, 0.45, 0, env(0.02, 0, 1, 0.15), 180, 240, 1.4, lowpass=3000, vibratoRate=28.0,
                               vibratoDepth=0.8),
                          noise(1.4, 0.35, 0, env(0.02, 0, 1, 0.15), highpass=1500, lowpass=6000)], 0.612)
S["bodyHalfFallS"] = sound(thud(85, 38, 0.25) + [noise(0.12, 0.45, 0.02, env(0.005, 0.2, 0, 0.1), lowpass=700)]
                           + thud(70, 35, 0.15, 0.5, 0.32), 0.524)
S["birchBendS"] = sound([tone("triangle", 0.9, 0.4, 0, env(0.05, 0, 1, 0.2), 170, 95, 0.9, vibratoRate=17.0, vibratoDepth=0.6,
                              lowpass=1500),
                         noise(0.9, 0.25, 0, env(0.05, 0, 1, 0.2), freq=600, freqEnd=250, sweepTime=0.9, lowpass=2000)], 0.637)
# The rotary dial running back: eight pulses over a hum.
S["phoneDialRealeseS"] = sound([click(round(0.085 * i, 6), 0.7, 0.008, highpass=1500) for i in range(8)]
                               + [noise(0.68, 0.08, 0, env(0.01, 0, 1, 0.05), lowpass=1200)], 1.116)
# The dial turned by the finger: a slow ratchet over the spring's friction; and its run back, a quicker whir.
S["phoneDialDirectS"] = sound([click(round(0.07 * i, 6), 0.35, 0.006, highpass=2000) for i in range(12)]
                              + [noise(0.85, 0.05, 0, env(0.05, 0, 1, 0.1), lowpass=900)], 0.9)
S["phoneDialReverseS"] = sound([click(round(0.045 * i, 6), 0.45, 0.005, highpass=1800) for i in range(8)]
                               + [noise(0.36, 0.06, 0, env(0.01, 0, 1, 0.03), lowpass=1400)], 0.9)
S["switchOffS"] = sound([click(0, 0.9, 0.01, highpass=1500)] + thud(180, 90, 0.04, 0.4, 0.005)
                        + [tone("sine", 0.25, 0.3, 0.01, env(0.001, 0.25, 0, 0.05), 60, 40)], 0.894)
S["phoneRingBackS"] = sound([sustained("sine", 1.6, 0.35, f, a=0.01, r=0.03) for f in (440, 480)], 0.322, length=2.2)
S["curtainsOpeningS"] = sound([noise(1.2, 0.5, 0, env(0.35, 0.4, 0.5, 0.4), freq=900, freqEnd=3000, sweepTime=1.2,
                                     lowpass=5000, highpass=300),
                               noise(1.0, 0.25, 0.3, env(0.3, 0.3, 0.4, 0.4), lowpass=1200)]
                              + [click(round(0.05 + 0.18 * i, 6), 0.15, 0.005, highpass=3000) for i in range(6)], 1.115)
# Shards of a window: (start, gain, ring, pitch), scattered once by hand and kept.
SHARDS = [(0.0954, 0.1581, 0.09593598306685941, 3957.2474), (0.2028, 0.087, 0.19163586130167243, 4911.469),
          (0.2368, 0.0884, 0.09995686293565031, 2668.7305), (0.4334, 0.0949, 0.1291125722135432, 4410.3364),
          (0.4939, 0.1493, 0.16726970442317163, 5323.4495), (0.0433, 0.183, 0.14371404299296878, 6893.148),
          (0.0789, 0.117, 0.2595477990064069, 3149.1479), (0.3108, 0.1567, 0.16192745939966086, 3313.2687),
          (0.0514, 0.0872, 0.12531091682025183, 4964.8501), (0.2338, 0.1177, 0.20882360997168048, 5561.7999),
          (0.1699, 0.1753, 0.23377877542050568, 4539.3297), (0.3072, 0.143, 0.27253024902615436, 3598.4343),
          (0.164, 0.1976, 0.10597447121609166, 5782.5038), (0.3986, 0.0982, 0.18757188210467723, 4381.5527),
          (0.3541, 0.1717, 0.20606570686102443, 2676.4327), (0.1769, 0.1634, 0.21076137296310404, 6439.6502),
          (0.2481, 0.1808, 0.2878298409237462, 5109.5284), (0.3521, 0.0873, 0.23432824468697322, 4633.4425),
          (0.5165, 0.1786, 0.14261101706071283, 5412.0798), (0.3543, 0.0827, 0.1815729629859485, 4236.0615),
          (0.0785, 0.0871, 0.24901125746395453, 3256.2177), (0.1438, 0.1269, 0.27171283430778587, 3082.031)]
S["shootWindowS"] = sound(gunshot(0.6) + [noise(0.05, 0.7, 0.01, env(0.0005, 0.25, 0, 0.1), highpass=3500)]
                          + [tone("sine", 0.01, g, s, env(0.0005, 0.01, 1, r), f) for s, g, r, f in SHARDS]
                          + debris([0.35, 0.42, 0.49, 0.56, 0.63], 0.2, 0.02, 0.03, highpass=4000), 0.564)
S["phoneDialButtonOnS"] = sound([sustained("sine", 1.0, 0.4, f, a=0.01, r=0.05) for f in (350, 440)], 0.245)
S["magnetBodyHitS"] = sound(thud(140, 60, 0.12, 0.9)[:1] + [noise(0.04, 0.45, 0, env(0.001, 0.12, 0, 0.05), lowpass=500)]
                            + ping(0, [310, 690], 0.2, 0.35), 0.678)
# Drops after the splash: (start, pitch rising from, to).
DROPS = [(0.3, 456.4069, 1649.1874), (0.38, 784.6079, 2083.3838), (0.46, 973.4959, 2063.9845), (0.54, 594.8947, 1615.2965),
         (0.62, 651.1398, 2084.1928), (0.7, 1070.4118, 1350.9209)]
S["splashWaterLargeS"] = sound([noise(0.2, 0.9, 0, env(0.003, 0.6, 0, 0.3), lowpass=2200),
                                noise(0.4, 0.4, 0.05, env(0.02, 0.5, 0, 0.3), highpass=2000, lowpass=8000),
                                tone("sine", 0.15, 0.6, 0, env(0.002, 0.15, 0, 0.05), 120, 60)]
                               + [tone("sine", 0.03, 0.15, s, env(0.002, 0.03, 0, 0.02), a, b) for s, a, b in DROPS], 0.768)
S["bodyFallMotoS"] = sound(thud(95, 45, 0.18) + [noise(0.6, 0.35, 0.12, env(0.02, 0.6, 0, 0.2), lowpass=2500, highpass=600)]
                           + thud(80, 40, 0.12, 0.5, 0.45), 0.753)
S["motoLeavesS"] = sound([tone("square", 2.2, 0.35, 0, env(0.02, 2.2, 0, 0.1), 120, 82, 2.2, lowpass=1100, vibratoRate=22.0,
                               vibratoDepth=0.25),
                          tone("saw", 2.2, 0.35, 0, env(0.02, 2.2, 0, 0.1), 60, 41, 2.2, lowpass=600),
                          noise(2.2, 0.12, 0, env(0.02, 2.2, 0, 0.1), lowpass=900)], 0.894)
S["shotWoodPlankS"] = sound([noise(0.01, 0.5, 0, env(0.0005, 0.06, 0, 0.03), lowpass=5000),
                             tone("triangle", 0.08, 1, 0.005, env(0.001, 0.12, 0, 0.06), 330, 180),
                             tone("sine", 0.12, 0.6, 0.005, env(0.001, 0.14, 0, 0.05), 160, 90)]
                            + [noise(0.012, 0.7, s, env(0.0005, 0.025, 0, 0.01), highpass=1800, lowpass=8000)
                               for s in (0.02, 0.055, 0.08, 0.12, 0.18)]
                            + [noise(0.2, 0.2, 0.05, env(0.01, 0.2, 0, 0.1), lowpass=2500, highpass=700)], 0.478)
# Rocks bouncing down: (start, loudness, knock, pitch), scattered once by hand and kept.
ROCKS = [(0.0316, 0.5167, 0.2583, 74.0974), (0.1595, 0.5314, 0.2657, 98.797), (0.2609, 0.5846, 0.2923, 60.3275),
         (0.3977, 0.7452, 0.3726, 105.3073), (0.4909, 0.7381, 0.3691, 101.2393), (0.615, 0.79, 0.395, 64.3194),
         (0.7199, 0.5962, 0.2981, 129.9611), (0.7952, 0.7171, 0.3586, 91.9183), (0.9034, 0.5044, 0.2522, 64.9798)]
S["rockFallS"] = sound([layer for s, g, k, f in ROCKS for layer in thud(f, 40, 0.1, g, s, k)]
                       + [noise(1.1, 0.25, 0, env(0.05, 1.0, 0, 0.3), lowpass=900)], 0.745)
SPARKS = [(0.236, 3568.0612), (0.1001, 3184.0146), (0.1406, 3529.4273), (0.1102, 4272.6347), (0.3456, 6060.1633),
          (0.2009, 3519.9267), (0.2457, 4215.8634), (0.4396, 3429.9478), (0.2864, 6475.8595), (0.1344, 4693.4213)]
S["carTestarossaCrashS"] = sound([noise(0.2, 1, 0, env(0.001, 0.7, 0, 0.3), lowpass=2500)] + thud(90, 30, 0.35)
                                 + ping(0.02, [700, 1180, 1650, 2380], 0.22, 0.8)
                                 + [tone("sine", 0.01, 0.08, s, DECAY, f) for s, f in SPARKS], 0.468)
S["carDeloreanCrashS"] = sound([noise(0.3, 1, 0, env(0.001, 0.9, 0, 0.3), lowpass=1200)] + thud(65, 25, 0.45)
                               + ping(0.03, [330, 560, 940], 0.28, 1.1) + thud(75, 35, 0.2, 0.6, 0.5)
                               + [noise(0.03, 0.25, round(0.6 + 0.09 * i, 6), env(0.001, 0.05, 0, 0.02), highpass=2500)
                                  for i in range(5)], 0.49)
S["shotBillboardS"] = sound(gunshot(0.7) + [tone("sine", 0.4, 0.35, 0.02, env(0.001, 0.45, 0, 0.2), 1400, 700, 0.4),
                                            tone("sine", 0.3, 0.15, 0.02, env(0.001, 0.3, 0, 0.15), 2100, 1050, 0.3)], 0.606)
S["billboardFallS"] = sound([tone("triangle", 0.8, 0.35, 0, env(0.1, 0, 1, 0.1), 140, 90, 0.8, vibratoRate=11.0,
                                  vibratoDepth=0.5, lowpass=1200),
                             noise(0.6, 0.3, 0.2, env(0.1, 0, 1, 0.1), freq=1200, freqEnd=200, sweepTime=0.6, lowpass=3000)]
                            + thud(60, 25, 0.5, 1, 0.95)
                            + [noise(0.3, 0.9, 0.95, env(0.002, 0.9, 0, 0.3), lowpass=1500)]
                            + ping(0.96, [260, 470, 830], 0.2, 0.9), 0.493)
S["bodyHitTDS"] = sound(thud(120, 55, 0.1) + [noise(0.03, 0.5, 0, env(0.001, 0.06, 0, 0.03), lowpass=1800)], 0.469)
S["ropeCutS"] = sound([noise(0.015, 1, 0, env(0.0005, 0.04, 0, 0.02), highpass=2500),
                       tone("sine", 0.25, 0.45, 0.005, env(0.001, 0.3, 0, 0.1), 320, 150, 0.25, vibratoRate=25.0, vibratoDepth=0.4),
                       noise(0.25, 0.2, 0.02, env(0.005, 0.25, 0, 0.1), lowpass=1500, highpass=300)], 0.617)
write("sounds.json", {"//": "Sound effects: synthesis recipes by export name (docs/audio-recipes.md). Gains are set so "
                            "each peaks near -2 dBFS.", "sounds": S})
