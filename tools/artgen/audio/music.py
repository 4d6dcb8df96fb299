import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from lib.audio import env
from lib.core import write
from lib.music import chart, part, comp, bass, arp, drums, song, voice_layer

# The band every track draws from.
INSTRUMENTS = {
    'chip25': {"layers": [voice_layer('square', 0.12, env(0.002, 0.08, 0.5, 0.03), duty=0.25)]},
    'chipBass': {"layers": [voice_layer('triangle', 0.9, env(0.002, 0.1, 0.7, 0.03))]},
    'chip': {"layers": [voice_layer('square', 0.16, env(0.002, 0.1, 0.6, 0.04), duty=0.5)]},
    'epiano': {"layers": [voice_layer('sine', 0.35, env(0.003, 1.0, 0.3, 0.45)),
                          voice_layer('sine', 0.1, env(0.002, 0.25, 0, 0.2), ratio=2),
                          voice_layer('triangle', 0.1, env(0.003, 0.6, 0.2, 0.4))]},
    'bass': {"layers": [voice_layer('saw', 0.55, env(0.004, 0.3, 0.55, 0.07), lowpass=420),
                        voice_layer('sine', 0.6, env(0.004, 0, 1, 0.07))]},
    'flute': {"layers": [voice_layer('sine', 0.35, env(0.06, 0.2, 0.8, 0.2), vibratoRate=5, vibratoDepth=0.15),
                         voice_layer('triangle', 0.05, env(0.06, 0.2, 0.8, 0.2), ratio=2),
                         voice_layer('noise', 0.02, env(0.03, 0.1, 0.3, 0.1), highpass=6000)]},
    'strings': {"layers": [voice_layer('saw', 0.11, env(0.25, 0.3, 0.85, 0.6), lowpass=2200, vibratoRate=5.2, vibratoDepth=0.07),
                           voice_layer('saw', 0.11, env(0.3, 0.3, 0.85, 0.6), ratio=0.997, lowpass=2000, vibratoRate=4.7, vibratoDepth=0.07)]},
    'pluck': {"layers": [voice_layer('triangle', 0.4, env(0.002, 0.28, 0, 0.1)),
                         voice_layer('square', 0.06, env(0.002, 0.12, 0, 0.05), ratio=2, duty=0.3, lowpass=2500)]},
    'lead': {"layers": [voice_layer('square', 0.2, env(0.02, 0.25, 0.7, 0.15), duty=0.3, lowpass=2600, vibratoRate=5.5, vibratoDepth=0.12),
                        voice_layer('sine', 0.2, env(0.02, 0, 1, 0.15))]},
    'pad': {"layers": [voice_layer('saw', 0.12, env(0.5, 0.6, 0.75, 0.9), lowpass=1300),
                       voice_layer('saw', 0.12, env(0.5, 0.6, 0.75, 0.9), ratio=1.005, lowpass=1300),
                       voice_layer('triangle', 0.12, env(0.5, 0, 1, 0.9), ratio=0.5)]},
    'bell': {"layers": [voice_layer('sine', 0.3, env(0.002, 1.2, 0, 0.6)),
                        voice_layer('sine', 0.08, env(0.002, 0.5, 0, 0.3), ratio=2.76),
                        voice_layer('sine', 0.04, env(0.002, 0.25, 0, 0.2), ratio=5.4)]},
    'organ': {"layers": [voice_layer('sine', 0.2, env(0.01, 0, 1, 0.08)),
                         voice_layer('sine', 0.12, env(0.01, 0, 1, 0.08), ratio=2),
                         voice_layer('sine', 0.07, env(0.01, 0, 1, 0.08), ratio=3)]},
    'piano': {"layers": [voice_layer('triangle', 0.35, env(0.002, 1.4, 0.15, 0.5), lowpass=3500),
                         voice_layer('sine', 0.12, env(0.002, 0.5, 0, 0.3), ratio=2),
                         voice_layer('sine', 0.05, env(0.002, 0.3, 0, 0.2), ratio=3)]},
    'guitar': {"layers": [voice_layer('square', 0.13, env(0.003, 0.4, 0.6, 0.08), lowpass=1800),
                          voice_layer('saw', 0.11, env(0.003, 0.4, 0.6, 0.08), ratio=1.003, lowpass=2200)]},
    'brass': {"layers": [voice_layer('saw', 0.18, env(0.05, 0.2, 0.8, 0.15), lowpass=1700, vibratoRate=5, vibratoDepth=0.08),
                         voice_layer('square', 0.07, env(0.05, 0.2, 0.8, 0.15), duty=0.45, lowpass=1200)]},
}

M = {}

CHART = chart(('C@E4 G@D4 Am@E4 F@F4 C@E4 G@D4 F@C4 G@D4 F@C4 G@D4 Em@E4 Am@E4 Dm@F4 G@G4 C@G4 C@G4 Am@A4 F@A4 '
               'C@G4 G@G4 Am@A4 F@A4 G@G4 G@G4'))
M['trainingMusic'] = song('training', 'C major', 116, 24, INSTRUMENTS, [
        ('chip25', part(CHART, comp('stabs')), 0.8, 0.8),
        ('chipBass', part(CHART, bass('eighths', 'C2')), 0.9, 0.85),
        ('chip', ('G5:1.5 C6:1.5 A5:1 B5:1 A5:1 B5:1 C6:1 A5:1 G5:0.5 r:0.5 A5:2 C6:1 A5:0.5 C6:0.5 A5:2 G5:1.5 '
         'E5:1.5 F5:1 G5:1 A5:1 B5:1 r:1 A5:1 r:0.5 r:0.5 C6:2 B5:1 C6:1 B5:2 C6:2 A5:1 G5:1 D5:0.5 r:0.5 '
         'C5:1 B4:2 G4:1 A4:0.5 B4:0.5 E5:2 C5:1 r:1 E5:1 F5:1 A5:2 F5:1 G5:1 D5:0.5 C5:0.5 B4:1 G4:2 C5:1 '
         'D5:0.5 E5:0.5 r:2 C5:4 E5:1.5 C5:1.5 D5:1 C5:1 D5:1 C5:1 A4:1 G4:1 A4:0.5 C5:0.5 E5:2 D5:1 '
         'C5:0.5 D5:0.5 r:2 E5:1.5 A5:1.5 G5:1 F5:1 D5:1 C5:1 A4:1 B4:1 C5:0.5 D5:0.5 B4:2 D5:2 G5:2'), 0.8, 0.9, 0.15),
        *drums(24, 0.8, kick='X...X...X...X...', snare='....X.......X..x', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.311)

CHART = chart(('Dmaj7@C#4 Bm7@B3 Gmaj7@B3 A7@A3 Dmaj7@A3 F#m7@A3 Gmaj7@G3 A@A3 Em7@G3 A7@G3 F#m7@A3 Bm7@A3 '
               'Gmaj7@G3 Em7@G3 A7@G3 A7@G3'))
M['mapMusic'] = song('map', 'D major', 84, 16, INSTRUMENTS, [
        ('epiano', part(CHART, comp('charleston')), 0.9, 0.8),
        ('bass', part(CHART, bass('roots', 'C2')), 0.8, 0.85),
        ('flute', ('r:4 F#5:0.5 G5:0.5 A5:1 r:2 G5:0.5 A5:0.5 G5:0.5 r:0.5 F#5:1 G5:1 A5:0.75 r:0.25 B5:1 A5:1 B5:1 '
         'A5:1 G5:1 F#5:2 E5:0.5 D5:0.5 C#5:1 E5:2 D5:0.5 B4:0.5 A4:0.5 G4:0.5 B4:1 r:1 C#5:1 B4:1 A4:2 '
         'B4:1 D5:1 E5:1 D5:1 C#5:1 B4:1 C#5:2 E5:1.5 D5:0.5 C#5:1 r:1 B4:1.5 A4:1.5 G4:1 B4:1 D5:1 F#5:1 '
         'G5:1 B5:1 A5:1 G5:2 A5:1.5 B5:0.5 A5:1 B5:1 C#6:1 A5:3'), 0.8, 0.9, 0.15),
        *drums(16, 0.7, kick='X.........X.....', clap='....x.......x...', shaker='x.x.x.x.x.x.x.x.')], 0.295)

CHART = chart('Am@C4 Am@C4 F@C4 F@C4 Dm@D4 Dm@D4 E@B3 E@B3 F@C4 G@D4 Am@E4 Am@E4 Dm@F4 F@F4 E@E4 E@E4')
M['level1Music'] = song('level1', 'A minor', 92, 16, INSTRUMENTS, [
        ('strings', part(CHART, comp('hold')), 0.9, 0.95),
        ('bass', part(CHART, bass('eighths', 'C2')), 0.7, 0.85),
        ('pluck', part(CHART, arp('0121', 'C4', 0.5)), 0.6, 0.7, -0.3),
        ('lead', ('r:4 r:4 C5:1 r:1 A4:1 C5:1 A4:1 G4:1 F4:2 A4:0.5 r:0.5 B4:1 D5:2 F5:2 D5:1 C5:1 E5:1 F5:1 E5:1 '
         'D5:1 E5:2 E5:2 F5:1 D5:0.5 C5:0.5 A4:1 G4:1 B4:1.5 A4:0.5 B4:1 A4:1 E4:0.5 F4:0.5 r:0.5 G4:0.5 '
         'A4:1 C5:1 A4:1 C5:0.5 D5:0.5 E5:2 F5:1 D5:0.5 C5:0.5 A4:1 G4:1 A4:1.5 C5:0.5 A4:1 G4:1 Ab4:0.5 '
         'A4:0.5 B4:0.5 A4:0.5 Ab4:1 F4:1 Ab4:1 Ab4:3'), 0.6, 0.9, 0.15),
        *drums(16, 0.9, kick='X..x............', hat='........x.......')], 0.459)

CHART = chart('Em@B3 C@C4 G@B3 D@A3 Em@B3 C@C4 Am@C4 B7@B3 C@C4 D@A3 Em@B3 Em@B3 Am@C4 B7@B3 Em@B3 Em@B3')
M['level2Music'] = song('level2', 'E minor', 100, 16, INSTRUMENTS, [
        ('pad', part(CHART, comp('halves')), 0.8, 0.8),
        ('bass', part(CHART, bass('sync', 'C2')), 0.8, 0.85),
        ('bell', ('G5:1 A5:1 B5:2 C6:1.5 G5:1.5 r:1 B5:0.5 C6:0.5 B5:0.5 A5:0.5 G5:1 A5:1 F#5:1 E5:1 D5:1 E5:1 G5:1 '
         'A5:1 r:2 G5:1.5 r:1.5 E5:1 C5:0.5 A4:0.5 C5:0.5 r:0.5 A4:1 C5:1 B4:4 C5:0.75 A4:0.25 C5:1 E5:1 '
         'D5:1 F#5:2 A5:1 B5:1 G5:2 r:1 E5:1 G5:1 E5:1 B4:2 A4:0.75 r:0.25 C5:1 r:1 A4:1 B4:2 r:1 A4:1 '
         'B4:2 G4:1 A4:1 E5:4'), 0.8, 0.9, 0.15),
        *drums(16, 0.8, kick='X.....x.X.......', clap='....x.......x..x', hat='..x...x...x...x.')], 0.411)

CHART = chart('Dm@D4 Bb@D4 C@E4 Am@E4 Dm@F4 Bb@F4 Gm@G4 A@E4 Bb@F4 C@E4 Dm@F4 Dm@F4 Gm@G4 Bb@F4 A@E4 A@E4')
M['level3Music'] = song('level3', 'D minor', 88, 16, INSTRUMENTS, [
        ('strings', part(CHART, comp('hold')), 0.9, 0.95),
        ('bass', part(CHART, bass('roots', 'C2')), 0.8, 0.85),
        ('pluck', part(CHART, arp('02123212', 'C#4', 0.25)), 0.45, 0.7, -0.3),
        ('flute', ('r:4 F5:2 D5:1 C5:1 E5:1 D5:0.5 C5:0.5 E5:2 A5:0.5 Bb5:0.5 r:1 A5:2 F5:0.5 D5:0.5 r:0.5 C5:0.5 '
         'r:1 Bb4:1 D5:2 F5:1 G5:1 D5:1 C5:0.5 Bb4:0.5 G4:2 A4:4 Bb4:1 C5:0.5 D5:0.5 F5:2 E5:1 D5:0.5 '
         'C5:0.5 E5:2 F5:2 r:1 G5:1 A5:1 G5:0.5 A5:0.5 D6:2 Bb5:1 G5:0.5 F5:0.5 G5:2 F5:1 G5:0.5 Bb5:0.5 '
         'D6:2 C#6:2 E6:1 D6:1 A5:4'), 0.7, 0.9, 0.15),
        *drums(16, 0.7, kick='X.........x.....', snare='........X.......', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.41)

CHART = chart(('Gm@Bb3 Eb@Bb3 F@A3 Dm@A3 Gm@Bb3 Eb@Bb3 Cm@C4 D@A3 Eb@Bb3 F@A3 Gm@Bb3 Gm@Bb3 Cm@C4 Eb@Bb3 D@A3 '
               'D@A3'))
M['level4Music'] = song('level4', 'G minor', 104, 16, INSTRUMENTS, [
        ('organ', part(CHART, comp('halves')), 0.6, 0.8),
        ('bass', part(CHART, bass('sync', 'C2')), 0.8, 0.85),
        ('lead', ('G4:1.5 D4:1.5 Eb4:1 G4:0.75 Bb4:0.25 G4:1 Eb4:1 F4:1 A4:1 G4:0.5 F4:0.5 r:2 D4:0.5 Eb4:0.5 '
         'F4:0.5 r:0.5 D4:1 r:1 Bb3:1.5 D4:1.5 r:1 Eb4:0.75 F4:0.25 G4:1 Bb4:1 G4:1 Eb4:1 F4:0.5 r:0.5 '
         'G4:2 F#4:2 F#4:2 G4:0.5 Bb4:0.5 C5:0.5 Eb5:0.5 G5:1 F5:1 A5:1.5 F5:1.5 Eb5:1 D5:1 r:0.5 C5:0.5 '
         'D5:1 Eb5:1 G5:0.5 F5:0.5 Eb5:0.5 F5:0.5 r:1 Eb5:1 G5:0.5 F5:0.5 Eb5:0.5 C5:0.5 r:1 Eb5:1 Bb4:1.5 '
         'G4:1.5 F4:1 D4:1 Eb4:0.5 F#4:0.5 r:1 G4:1 A4:1 D5:3'), 0.6, 0.9, 0.15),
        *drums(16, 0.8, kick='X.......X.x.....', snare='....X.......X...', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.376)

CHART = chart('Cm@C4 Ab@C4 Eb@Bb3 Bb@Bb3 Cm@C4 Ab@C4 Fm@C4 G@B3 Ab@C4 Bb@Bb3 Cm@C4 Cm@C4 Fm@C4 Ab@C4 G@B3 G@B3')
M['level5Music'] = song('level5', 'C minor', 96, 16, INSTRUMENTS, [
        ('pad', part(CHART, comp('hold')), 0.8, 0.95),
        ('bass', part(CHART, bass('eighths', 'C2')), 0.7, 0.85),
        ('bell', part(CHART, arp('0123', 'F#4', 0.5)), 0.5, 0.7, -0.3),
        ('strings', ('r:4 r:4 r:4 r:4 G4:0.5 r:0.5 Ab4:0.5 Bb4:0.5 C5:1 Eb5:1 Ab5:0.5 F5:0.5 Ab5:1 Eb5:2 C5:0.5 '
         'Bb4:0.5 Ab4:0.5 r:0.5 C5:1 D5:1 B4:4 C5:0.75 Eb5:0.25 r:1 Ab5:1 F5:1 D5:0.5 Eb5:0.5 F5:0.5 r:0.5 '
         'Bb5:1 Ab5:1 G5:1 F5:0.5 Eb5:0.5 C5:1 Bb4:1 G4:0.5 F4:0.5 G4:0.5 Ab4:0.5 G4:1 F4:1 Ab4:0.75 '
         'F4:0.25 Ab4:1 C5:1 r:1 Ab4:0.5 F4:0.5 Ab4:0.5 Bb4:0.5 C5:1 Eb5:1 G5:1 Ab5:0.5 G5:0.5 D5:1 C5:1 '
         'B4:4'), 1.0, 0.9, 0.15),
        *drums(16, 0.8, kick='X.....x.X.......', clap='....x.......x..x', hat='..x...x...x...x.')], 0.444)

CHART = chart(('F#m@C#4 D@D4 A@C#4 E@B3 F#m@C#4 D@D4 Bm@D4 C#@C#4 D@D4 E@E4 F#m@F#4 F#m@F#4 Bm@F#4 D@F#4 C#@F4 '
               'C#@F4'))
M['level6Music'] = song('level6', 'F# minor', 90, 16, INSTRUMENTS, [
        ('strings', part(CHART, comp('hold')), 0.9, 0.95),
        ('bass', part(CHART, bass('roots', 'C2')), 0.8, 0.85),
        ('piano', ('F#5:0.75 E5:0.25 D5:1 C#5:1 D5:1 F#5:0.5 r:0.5 A5:1 F#5:2 E5:0.5 D5:0.5 r:0.5 E5:0.5 C#5:1 D5:1 '
         'E5:1 r:1 Ab5:1 A5:1 F#5:0.75 E5:0.25 D5:1 C#5:1 B4:1 A4:0.5 F#4:0.5 A4:1 F#4:2 D4:0.5 E4:0.5 '
         'F#4:0.5 r:0.5 B4:1 A4:1 Ab4:1 F#4:1 C#5:2 D5:1 B4:1 A4:2 Ab4:1 F#4:0.5 Ab4:0.5 B4:2 C#5:1 D5:1 '
         'r:1 E5:1 C#5:1.5 B4:0.5 C#5:1 r:1 B4:1 A4:1 r:2 D5:1 E5:0.5 F#5:0.5 D5:2 C#5:1 D5:1 C#5:1 r:1 '
         'F5:1 F5:3'), 0.8, 0.9, 0.15),
        *drums(16, 0.8, kick='X.........x.....', snare='........X.......', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.416)

CHART = chart(('Bm@F#3 G@G3 D@F#3 A@E3 Bm@F#3 G@G3 Em@G3 F#@F#3 G@G3 A@E3 Bm@F#3 Bm@F#3 Em@G3 G@G3 F#@F#3 F#@F#3 '
               'Bm@F#3 G@G3 Em@G3 F#@F#3'))
M['level7Music'] = song('level7', 'B minor', 108, 20, INSTRUMENTS, [
        ('guitar', part(CHART, comp('strum')), 0.55, 0.8),
        ('bass', part(CHART, bass('pump', 'Bb1')), 0.8, 0.85),
        ('brass', ('F#4:1.5 E4:0.5 F#4:1 G4:1 D4:1 E4:1 D4:2 F#4:1 G4:1 r:2 A4:1 B4:1 A4:1 G4:1 F#4:1.5 G4:0.5 F#4:1 '
         'r:1 G4:1 E4:1 G4:2 E4:1 G4:1 B4:2 Bb4:1 G4:1 F#4:2 G4:1 A4:0.5 B4:0.5 G4:1 A4:1 C#5:0.5 D5:0.5 '
         'C#5:0.5 D5:0.5 E5:1 D5:1 B4:1 A4:0.5 G4:0.5 r:1 F#4:1 B4:0.75 D5:0.25 E5:1 D5:1 B4:1 G4:1 E4:0.5 '
         'r:0.5 G4:1 A4:1 G4:0.5 E4:0.5 G4:0.5 A4:0.5 r:1 r:1 Bb4:1 B4:0.5 C#5:0.5 Bb4:1 G4:1 F#4:4 D4:1.5 '
         'E4:0.5 F#4:1 E4:1 G4:1 A4:1 G4:2 E4:1 r:1 G4:2 F#4:1 G4:1 Bb4:1 G4:1'), 0.7, 0.9, 0.15),
        *drums(20, 0.8, kick='X.x.....X.x.x...', snare='....X.......X...', hat='X.x.X.x.X.x.X.x.', fills=True)], 0.465)

CHART = chart(('Am@C4 G@B3 F@A3 E@Ab3 Am@A3 G@G3 F@A3 E@Ab3 Dm@A3 Am@A3 E@Ab3 Am@A3 Dm@A3 Am@A3 Bb@Bb3 E@Ab3 '
               'F@A3 G@G3 Am@A3 Am@A3 F@A3 G@G3 E@Ab3 E@Ab3'))
M['level9Music'] = song('level9', 'A minor', 120, 24, INSTRUMENTS, [
        ('pad', part(CHART, comp('halves')), 0.7, 0.8),
        ('bass', part(CHART, bass('pump', 'C2')), 0.8, 0.85),
        ('pluck', part(CHART, arp('01232121', 'Ab3', 0.25)), 0.4, 0.7, -0.3),
        ('lead', ('A4:1 C5:0.5 D5:0.5 E5:1 D5:1 G5:2 r:1 A5:1 C6:1 A5:0.5 r:0.5 F5:1 G5:1 E5:1 D5:0.5 C5:0.5 B4:1 '
         'A4:1 E4:1 F4:0.5 G4:0.5 A4:1 C5:1 B4:2 D5:1 C5:1 A4:1 G4:0.5 A4:0.5 r:1 C5:1 B4:1 A4:1 Ab4:2 '
         'F4:1 r:1 A4:1 B4:1 A4:2 C5:1 A4:1 B4:1.5 Ab4:1.5 A4:1 C5:0.5 D5:0.5 E5:1 A5:2 F5:1 D5:1 F5:1 '
         'G5:1 E5:2 C5:1 A4:1 F4:1.5 D4:1.5 F4:1 Ab4:4 F4:1 r:0.5 G4:0.5 r:1 A4:1 B4:2 D5:1 E5:1 A5:1 '
         'r:0.5 G5:0.5 r:1 r:1 E5:1 D5:0.5 C5:0.5 A4:1 G4:1 A4:1 r:0.5 G4:0.5 F4:1 G4:1 B4:2 r:1 C5:1 E5:1 '
         'F5:0.5 Ab5:0.5 B5:1 A5:1 Ab5:2 E5:2'), 0.6, 0.9, 0.15),
        *drums(24, 0.8, kick='X...X...X...X...', snare='....X.......X...', hat='xxXxxxXxxxXxxxXx', fills=True)], 0.374)

CHART = chart('Em@G3 Em@G3 C@G3 B@F#3 Am@A3 Em@G3 B@F#3 B@F#3 C@G3 Am@A3 Em@G3 Em@G3 Am@A3 C@G3 B7@F#3 B7@F#3')
M['level10Music'] = song('level10', 'E minor', 80, 16, INSTRUMENTS, [
        ('strings', part(CHART, comp('hold')), 0.9, 0.95),
        ('bass', part(CHART, bass('whole', 'C#1')), 0.9, 0.85),
        ('piano', ('r:4 r:4 C5:2 G4:1 E4:1 F#4:2 B4:1 C5:1 A4:2 C5:1 A4:1 G4:1.5 E4:0.5 r:1 G4:1 F#4:2 Eb4:1 E4:1 '
         'F#4:1 B4:3 C5:2 E5:1 D5:1 C5:1 D5:1 E5:1 D5:1 E5:0.75 D5:0.25 C5:1 B4:1 A4:1 B4:1 C5:0.5 B4:0.5 '
         'E5:1 G5:1 E5:2 C5:1 D5:1 C5:1 A4:1 r:1 G4:1 F#4:0.75 G4:0.25 A4:1 B4:1 A4:1 F#4:1 B4:3'), 0.8, 0.9, 0.15),
        *drums(16, 0.7, kick='X..x............', hat='........x.......')], 0.395)

CHART = chart(('Dm@F3 C@E3 Bb@D3 A@E3 Dm@F3 C@E3 Bb@D3 A@E3 Gm@G3 Dm@F3 A@E3 Dm@F3 Gm@G3 Bb@F3 C@E3 A@E3 Bb@F3 '
               'C@E3 Dm@F3 Dm@F3 Bb@F3 C@E3 A@E3 A@E3'))
M['level11Music'] = song('level11', 'D minor', 126, 24, INSTRUMENTS, [
        ('guitar', part(CHART, comp('strum')), 0.5, 0.8),
        ('bass', part(CHART, bass('pump', 'C#2')), 0.8, 0.85),
        ('lead', ('A4:1.5 G4:0.5 F4:1 G4:1 C5:1 r:1 E5:2 D5:1 r:1 F5:2 E5:0.75 D5:0.25 C#5:1 A4:1 Bb4:1 D5:1.5 '
         'F5:0.5 D5:1 F5:1 G5:1 r:1 E5:2 F5:1 G5:1 F5:2 A5:1 Bb5:1 A5:2 Bb5:0.75 G5:0.25 r:1 Bb5:1 G5:1 '
         'A5:0.5 Bb5:0.5 A5:1 D6:2 C#6:0.75 r:0.25 Bb5:1 A5:1 r:1 D6:1 C6:0.5 Bb5:0.5 A5:1 G5:1 D5:0.75 '
         'C5:0.25 r:1 D5:1 E5:1 D5:0.5 r:0.5 r:1 F5:2 G5:0.75 A5:0.25 Bb5:1 C6:1 Bb5:1 A5:4 F5:1.5 D5:0.5 '
         'Bb4:1 r:1 C5:1 Bb4:1 r:2 A4:1 Bb4:1 r:2 A4:0.75 r:0.25 G4:1 A4:1 Bb4:1 D5:1.5 C5:0.5 D5:1 C5:1 '
         'E5:1 F5:1 r:2 E5:1 F5:1 E5:2 A5:1 A5:3'), 0.65, 0.9, 0.15),
        *drums(24, 0.85, kick='X...X...X...X...', snare='....X.......X...', hat='xxXxxxXxxxXxxxXx', fills=True)], 0.394)

CHART = chart(('Gm@Bb3 Cm@C4 D@A3 Gm@Bb3 Eb@Bb3 Cm@C4 D@A3 D@A3 Gm@Bb3 Bb@Bb3 F@A3 Gm@Bb3 Eb@Bb3 Cm@C4 D7@C4 '
               'D7@C4'))
M['level12Music'] = song('level12', 'G minor', 86, 16, INSTRUMENTS, [
        ('epiano', part(CHART, comp('charleston')), 0.8, 0.8),
        ('bass', part(CHART, bass('walk', 'C2', walk='-+---+-+--+++---')), 0.8, 0.85),
        ('flute', ('G4:2 Bb4:1 G4:1 Eb4:1.5 F4:0.5 Eb4:1 F4:1 F#4:1 Eb4:1 r:2 G4:0.5 Bb4:0.5 G4:1 Bb4:2 G4:2 r:1 '
         'F4:1 Eb4:1.5 F4:0.5 G4:1 A4:1 D5:1 C5:1 D5:2 F#5:1 D5:3 G5:1 F5:1 G5:1 F5:1 Bb5:1 G5:1 F5:2 A5:1 '
         'G5:0.5 r:0.5 A5:2 G5:0.5 r:0.5 F5:1 D5:2 Bb4:1 G4:1 Bb4:1 G4:1 Eb4:1 F4:1 Eb4:2 F#4:1 G4:0.5 '
         'A4:0.5 C5:2 D5:4'), 0.75, 0.9, 0.15),
        *drums(16, 0.7, kick='X.........x.....', snare='........X.......', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.331)

CHART = chart(('C#m@C#4 A@C#4 E@B3 B@B3 C#m@C#4 A@C#4 F#m@C#4 Ab@C4 A@C#4 B@Eb4 C#m@E4 C#m@E4 F#m@F#4 A@E4 '
               'Ab@Eb4 Ab@Eb4'))
M['level13Music'] = song('level13', 'C# minor', 98, 16, INSTRUMENTS, [
        ('pad', part(CHART, comp('hold')), 0.8, 0.95),
        ('bass', part(CHART, bass('sync', 'C2')), 0.8, 0.85),
        ('bell', part(CHART, arp('0213', 'C4', 0.5)), 0.45, 0.7, -0.3),
        ('lead', ('r:4 A4:0.75 F#4:0.25 r:1 A4:1 B4:1 E5:0.5 C#5:0.5 E5:1 Ab5:2 B5:1 A5:0.5 Ab5:0.5 B5:1 A5:1 Ab5:1 '
         'A5:0.5 Ab5:0.5 E5:2 C#5:0.75 E5:0.25 F#5:1 E5:1 F#5:1 A5:0.5 r:0.5 r:1 F#5:2 C5:4 C#5:1 r:1 E5:2 '
         'Eb5:1 E5:0.5 F#5:0.5 B5:2 Ab5:0.75 F#5:0.25 E5:1 r:1 F#5:1 Ab5:1 A5:0.5 Ab5:0.5 r:2 A5:1 F#5:1 '
         'C#5:2 E5:1 F#5:0.5 A5:0.5 E5:2 Eb5:0.75 C#5:0.25 Eb5:1 C5:1 A4:1 Ab4:2 Ab4:2'), 0.55, 0.9, 0.15),
        *drums(16, 0.8, kick='X.......X.x.....', snare='....X.......X...', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.394)

CHART = chart(('Fm@C4 C#@C#4 Eb@Eb4 C@E4 Fm@F4 C#@F4 Eb@Eb4 C7@C4 C#@C#4 Eb@Eb4 Fm@F4 Fm@F4 C#@F4 Eb@Eb4 C@E4 '
               'C@E4 Fm@F4 C#@F4 Eb@Eb4 C@E4'))
M['level14Music'] = song('level14', 'F minor', 112, 20, INSTRUMENTS, [
        ('organ', part(CHART, comp('stabs')), 0.8, 0.8),
        ('bass', part(CHART, bass('funk', 'C2')), 0.8, 0.85),
        ('brass', ('Ab4:1 r:1 r:2 C#5:1 Bb4:1 C#5:2 Eb5:1 F5:0.5 G5:0.5 Bb5:2 G5:1 r:0.5 F5:0.5 E5:1 F5:1 Ab5:1 F5:1 '
         'C5:2 C#5:1 r:1 F5:2 G5:1 Ab5:0.5 G5:0.5 Eb5:2 E5:1 C5:3 Ab4:1.5 F4:0.5 Ab4:1 F4:1 Eb4:0.75 '
         'F4:0.25 G4:1 Bb4:1 C5:1 F5:1 Ab5:0.5 F5:0.5 C5:2 Ab4:1 F4:1 Ab4:1 Bb4:1 Ab4:1.5 F4:0.5 Ab4:1 '
         'Bb4:1 G4:0.75 r:0.25 Ab4:1 Bb4:1 Ab4:1 C5:1 C#5:0.5 r:0.5 C5:2 E5:1 E5:3 F5:1 Ab5:1 F5:2 Ab5:1 '
         'F5:1 C#5:2 Eb5:1 F5:0.5 Eb5:0.5 G5:2 E5:1 C#5:0.5 E5:0.5 C5:1 Bb4:1'), 0.7, 0.9, 0.15),
        *drums(20, 0.8, kick='X..x..X...X..x..', snare='....X..x.x..X...', hat='xXxxxXxxxXxxxXxx', fills=True)], 0.45)

CHART = chart('Am@C4 Dm@D4 G@D4 C@E4 F@F4 Dm@F4 E@E4 E@E4 Am@E4 Dm@F4 G@G4 C@G4 F@A4 E@Ab4 Am@A4 Am@A4')
M['level15Music'] = song('level15', 'A minor', 102, 16, INSTRUMENTS, [
        ('piano', part(CHART, comp('halves')), 0.8, 0.8),
        ('bass', part(CHART, bass('roots', 'C2')), 0.8, 0.85),
        ('strings', ('C5:0.75 A4:0.25 C5:1 r:1 D5:1 F5:1 G5:0.5 A5:0.5 F5:1 r:1 D5:1.5 G5:1.5 A5:1 G5:1 A5:0.5 C6:0.5 '
         'G5:2 A5:0.75 G5:0.25 F5:1 C5:1 r:1 D5:1 F5:0.5 D5:0.5 r:1 C5:1 E5:1.5 Ab5:1.5 A5:1 Ab5:4 A5:1.5 '
         'r:1.5 G5:1 A5:1.5 B5:0.5 A5:1 G5:1 B5:1 A5:1 G5:1 A5:1 G5:1.5 F5:0.5 G5:1 A5:1 F5:1.5 A5:1.5 '
         'C6:1 B5:1.5 C6:0.5 B5:1 A5:1 E5:1 r:1 A5:1 r:1 E5:1 C5:3'), 1.0, 0.9, 0.15),
        *drums(16, 0.7, kick='X...X...X...X...', snare='..x.X.x...x.X.xx', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.371)

CHART = chart('Em@B3 C@C4 G@B3 D@A3 Am@A3 C@G3 D@A3 D@A3 Em@B3 C@C4 G@B3 D@A3 C@G3 Am@A3 B@B3 B@B3')
M['level16Music'] = song('level16', 'E minor', 76, 16, INSTRUMENTS, [
        ('piano', part(CHART, comp('halves')), 0.9, 0.8),
        ('strings', part(CHART, comp('hold', drop=True)), 0.6, 0.95),
        ('bass', part(CHART, bass('whole', 'Eb1')), 0.8, 0.85),
        ('flute', ('r:4 G5:0.75 A5:0.25 G5:1 E5:1 D5:1 B4:1 A4:0.5 B4:0.5 D5:1 E5:1 D5:1 r:0.5 C5:0.5 A4:1 B4:1 C5:1 '
         'D5:0.5 E5:0.5 r:1 F#5:1 G5:0.75 r:0.25 E5:1 r:1 G5:1 F#5:1 G5:0.5 A5:0.5 F#5:1 G5:1 F#5:2 F#5:2 '
         'G5:1 A5:0.5 G5:0.5 E5:2 G5:2 E5:1 D5:1 G5:1 E5:1 r:2 F#5:1 G5:1 F#5:1 E5:1 C5:1 r:0.5 A4:0.5 r:2 '
         'C5:2 r:1 D5:1 Eb5:1 r:1 F#5:2 Eb5:1 Eb5:3'), 0.75, 0.9, 0.15)], 0.364)

CHART = chart(('Bm@B3 A@A3 G@G3 F#@Bb3 Bm@B3 A@A3 G@G3 F#@Bb3 Em@B3 Bm@B3 F#@Bb3 Bm@B3 Em@B3 G@B3 A@A3 F#@Bb3 '
               'G@B3 A@A3 Bm@B3 Bm@B3 G@B3 A@A3 F#@Bb3 F#@Bb3'))
M['level17Music'] = song('level17', 'B minor', 118, 24, INSTRUMENTS, [
        ('pad', part(CHART, comp('halves')), 0.75, 0.8),
        ('bass', part(CHART, bass('eighths', 'Bb1')), 0.8, 0.85),
        ('pluck', part(CHART, arp('01213121', 'Bb3', 0.25)), 0.45, 0.7, -0.3),
        ('bell', ('D5:1 E5:0.5 r:0.5 F#5:1 E5:1 C#5:0.5 D5:0.5 E5:0.5 F#5:0.5 E5:1 r:1 D5:2 B4:1 D5:1 C#5:1 B4:1 '
         'Bb4:2 B4:1 A4:0.5 B4:0.5 D5:1 E5:1 A5:0.5 G5:0.5 F#5:0.5 G5:0.5 E5:1 D5:1 B4:2 G4:1 E4:1 F#4:2 '
         'Bb4:2 G4:1 E4:1 G4:2 B4:1 A4:1 B4:1 D5:1 C#5:1 D5:0.5 E5:0.5 F#5:2 D5:1 B4:1 F#4:1 G4:1 B4:1 r:1 '
         'E5:2 G5:1 E5:1 D5:1 B4:1 A4:1 B4:0.5 A4:0.5 E4:2 F#4:4 G4:1 r:0.5 E4:0.5 G4:1 A4:1 C#5:0.5 '
         'D5:0.5 r:0.5 r:0.5 E5:1 F#5:1 D5:2 r:1 B4:1 F#4:1 E4:1 F#4:2 G4:1 A4:0.5 r:0.5 B4:1 D5:1 C#5:0.5 '
         'D5:0.5 C#5:0.5 B4:0.5 r:1 A4:1 Bb4:2 C#5:1 D5:1 F#5:2 Bb4:2'), 0.7, 0.9, 0.15),
        *drums(24, 0.8, kick='X.x.....X.x.x...', snare='....X.......X...', hat='X.x.X.x.X.x.X.x.', fills=True)], 0.406)

CHART = chart('Dm@F3 Dm@F3 Gm@G3 A@E3 Dm@F3 Bb@F3 Gm@G3 A@E3 Bb@F3 Gm@G3 Dm@F3 Dm@F3 Gm@G3 Bb@F3 A@E3 A@E3')
M['level18Music'] = song('level18', 'D minor', 84, 16, INSTRUMENTS, [
        ('organ', part(CHART, comp('hold')), 0.55, 0.95),
        ('bass', part(CHART, bass('whole', 'C1')), 0.9, 0.85),
        ('piano', ('r:4 r:4 Bb4:0.75 G4:0.25 r:1 Bb4:1 r:1 C#5:1 D5:0.5 E5:0.5 A5:2 F5:0.75 D5:0.25 F5:1 r:1 D5:1 '
         'F5:1 r:1 D5:2 Bb4:0.75 C5:0.25 Bb4:1 G4:1 r:1 E4:1 D4:1 A4:2 F4:0.75 D4:0.25 r:1 F4:1 G4:1 D4:1 '
         'E4:0.5 F4:0.5 r:1 r:1 D4:1.5 F4:0.5 D4:1 F4:1 A4:1 Bb4:0.5 C5:0.5 D5:2 G5:0.75 r:0.25 F5:1 D5:1 '
         'C5:1 Bb4:1 C5:0.5 D5:0.5 F5:1 D5:1 E5:1.5 F5:0.5 E5:1 F5:1 E5:1 C#5:3'), 0.7, 0.9, 0.15),
        *drums(16, 0.6, kick='X.....x.X.......', clap='....x.......x..x', hat='..x...x...x...x.')], 0.379)

CHART = chart(('Gm@Bb3 F@A3 Eb@G3 D@A3 Gm@Bb3 F@A3 Eb@G3 D@A3 Cm@C4 Gm@Bb3 D@A3 Gm@Bb3 Cm@C4 Eb@Bb3 F@A3 D@A3 '
               'Eb@Bb3 F@A3 Gm@Bb3 Gm@Bb3 Eb@Bb3 F@A3 D@A3 D@A3'))
M['level19Music'] = song('level19', 'G minor', 132, 24, INSTRUMENTS, [
        ('strings', part(CHART, comp('halves')), 0.8, 0.8),
        ('guitar', part(chart(('Gm@D3 F@F3 Eb@Eb3 D@D3 Gm@D3 F@F3 Eb@Eb3 D@D3 Cm@Eb3 Gm@D3 D@D3 Gm@D3 Cm@Eb3 Eb@Eb3 F@F3 D@F#3 '
                           'Eb@G3 F@F3 Gm@G3 Gm@G3 Eb@G3 F@F3 D@F#3 D@F#3')), comp('strum')), 0.35, 0.8),
        ('bass', part(CHART, bass('pump', 'C2')), 0.8, 0.85),
        ('brass', ('Bb4:1.5 C5:0.5 D5:1 C5:1 A4:2 F4:1 G4:1 Bb4:0.75 C5:0.25 Bb4:1 Eb5:1 C5:1 D5:1 Eb5:1 D5:1 r:1 '
         'Bb4:1.5 C5:0.5 D5:1 Eb5:1 C5:2 A4:1 Bb4:1 Eb5:0.75 F5:0.25 G5:1 Bb5:1 G5:1 A5:1 F#5:3 G5:1 r:0.5 '
         'F5:0.5 Eb5:2 D5:1.5 r:0.5 Bb4:1 C5:1 D5:1 C5:0.5 r:0.5 A4:2 Bb4:0.75 G4:0.25 r:1 Bb4:1 C5:1 '
         'Eb5:1 C5:0.5 Bb4:0.5 G4:2 Bb4:1.5 r:0.5 Eb5:1 F5:1 A5:1 Bb5:0.5 A5:0.5 C6:2 A5:2 F#5:2 Eb5:1.5 '
         'r:0.5 r:1 C5:1 A4:2 C5:1 r:1 D5:0.75 Eb5:0.25 r:1 G5:1 r:1 D5:1 Eb5:1 G5:1 F5:1 G5:1.5 F5:0.5 '
         'Eb5:1 C5:1 F5:2 C5:1 Bb4:1 A4:0.75 G4:0.25 A4:1 F#4:1 G4:1 D5:4'), 0.7, 0.9, 0.15),
        *drums(24, 0.85, kick='X...X...X...X...', snare='....X.......X...', hat='xxXxxxXxxxXxxxXx', fills=True)], 0.415)

CHART = chart(('Am@C4 F@C4 C@C4 G@B3 Am@C4 F@C4 G@D4 E@E4 Am@E4 F@F4 C@E4 G@D4 Dm@D4 F@C4 E@B3 E@B3 F@C4 G@D4 '
               'Em@E4 Am@E4 Dm@F4 F@F4 E@E4 E@E4'))
M['level20Music'] = song('level20', 'A minor', 96, 24, INSTRUMENTS, [
        ('strings', part(CHART, comp('hold')), 0.8, 0.95),
        ('piano', part(CHART, comp('charleston')), 0.5, 0.8),
        ('bass', part(CHART, bass('roots', 'C2')), 0.8, 0.85),
        ('lead', ('r:4 r:4 E5:1 F5:0.5 G5:0.5 E5:1 F5:1 G5:0.5 A5:0.5 G5:1 B5:2 A5:2 r:1 G5:1 F5:2 C5:1 A4:1 G4:1 '
         'F4:0.5 G4:0.5 B4:1 A4:1 Ab4:4 A4:2 E4:1 F4:1 A4:1.5 C5:1.5 D5:1 C5:1 A4:0.5 G4:0.5 E4:2 G4:0.5 '
         'A4:0.5 B4:1 G4:2 A4:2 D5:1 F5:1 C5:1.5 A4:1.5 G4:1 Ab4:1 A4:0.5 B4:0.5 Ab4:2 E4:1 F4:1 Ab4:2 '
         'F4:2 A4:1 G4:1 B4:2 r:1 C5:1 B4:1 C5:0.5 r:0.5 B4:1 C5:1 E5:0.5 F5:0.5 E5:1 C5:2 D5:2 F5:1 G5:1 '
         'A5:2 r:1 G5:1 E5:1 D5:0.5 E5:0.5 Ab5:1 F5:1 E5:4'), 0.6, 0.9, 0.15),
        *drums(24, 0.75, kick='X.......X.x.....', snare='....X.......X...', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.379)

CHART = chart(('Gm7@Bb3 C7@Bb3 Fmaj7@A3 Dm7@A3 Gm7@G3 C7@G3 Am7@G3 D7@A3 Bbmaj7@A3 C7@G3 Am7@G3 Dm7@A3 Gm7@G3 '
               'C7@G3 Fmaj7@A3 Fmaj7@A3'))
M['informationMusic'] = song('information', 'F major', 92, 16, INSTRUMENTS, [
        ('epiano', part(CHART, comp('charleston')), 0.7, 0.8),
        ('bass', part(CHART, bass('walk', 'C2', walk='---+-+--+-++---+')), 0.7, 0.85),
        ('bell', ('G5:1.5 F5:0.5 D5:1 C5:1 Bb4:1 C5:0.5 Bb4:0.5 C5:2 A4:1 Bb4:1 A4:1 r:1 C5:1 D5:0.5 F5:0.5 A5:1 '
         'Bb5:1 D6:1.5 C6:0.5 D6:1 C6:1 E6:1 D6:0.5 r:0.5 C6:2 A5:1 Bb5:1 A5:1 Bb5:1 C6:1 Bb5:1 F#5:2 F5:1 '
         'D5:1 F5:2 E5:0.75 D5:0.25 C5:1 Bb4:1 C5:1 E5:2 r:1 F5:1 D5:0.75 r:0.25 C5:1 D5:1 C5:1 Bb4:1 C5:1 '
         'D5:2 C5:0.75 Bb4:0.25 C5:1 Bb4:1 C5:1 A4:2 C5:1 D5:1 C5:2 F5:2'), 0.65, 0.9, 0.15),
        *drums(16, 0.6, kick='X.........X.....', clap='....x.......x...', shaker='x.x.x.x.x.x.x.x.')], 0.361)

CHART = chart(('E5@B2 G5@G2 A5@A2 C5@G2 E5@E2 G5@G2 D5@A2 B5@F#2 C5@G2 D5@A2 E5@B2 E5@B2 C5@C3 D5@D3 B5@B2 B5@B2 '
               'E5@B2 G5@G2 A5@A2 B5@B2'))
M['weaponMusic'] = song('weapon', 'E minor', 124, 20, INSTRUMENTS, [
        ('guitar', part(CHART, comp('strum')), 0.6, 0.8),
        ('bass', part(CHART, bass('drive', 'Eb1')), 0.8, 0.85),
        ('lead', ('E5:1 D5:1 B4:1 A4:1 D5:1 E5:0.5 D5:0.5 G5:2 E5:1 D5:1 E5:1 D5:1 C5:1 A4:1 r:2 B4:1 r:1 E5:1 '
         'F#5:1 G5:1 E5:0.5 D5:0.5 G4:2 D4:1 E4:1 D4:1 E4:1 F#4:2 F#4:2 C4:1 D4:1 G4:2 A4:0.5 G4:0.5 '
         'F#4:0.5 r:0.5 A4:1 B4:1 E5:0.5 F#5:0.5 E5:1 B4:2 E5:1 r:0.5 F#5:0.5 E5:1 F#5:1 G5:1 E5:1 C5:2 '
         'A4:0.5 r:0.5 r:0.5 B4:0.5 r:1 C5:1 F#5:0.5 G5:0.5 F#5:1 B5:2 F#5:1 E5:1 F#5:2 E5:1 r:1 B4:1 A4:1 '
         'D5:1 E5:0.5 r:0.5 G5:2 E5:1 r:1 A4:1 B4:1 F#4:1 E4:1 F#4:2'), 0.55, 0.9, 0.15),
        *drums(20, 0.9, kick='X.x.....X.x.x...', snare='....X.......X...', hat='X.x.X.x.X.x.X.x.', fills=True)], 0.415)

CHART = chart(('Cmaj7@B3 Am7@A3 Dm7@A3 G7@G3 Em7@G3 A7@G3 Dm7@A3 G7@G3 Fmaj7@A3 Em7@G3 Dm7@A3 G7@G3 Cmaj7@G3 '
               'A7@G3 Dm7@A3 G7@G3'))
M['casinoMusic'] = song('casino', 'C major', 110, 16, INSTRUMENTS, [
        ('epiano', part(CHART, comp('swing')), 0.7, 0.8),
        ('bass', part(CHART, bass('bounce', 'C2')), 0.75, 0.85),
        ('flute', ('G5:0.75 A5:0.25 G5:1 B5:1 C6:1 A5:0.75 G5:0.25 A5:1 C6:1 A5:1 C6:1 A5:0.5 C6:0.5 A5:1 G5:1 B5:1 '
         'C6:0.5 B5:0.5 D6:2 B5:0.75 A5:0.25 G5:1 E5:1 D5:1 E5:0.75 D5:0.25 E5:1 G5:1 F5:1 D5:1 F5:0.5 '
         'G5:0.5 A5:1 C6:1 B5:1 B5:3 A5:1 G5:0.5 F5:0.5 A5:2 B5:1.5 C6:0.5 B5:1 A5:1 F5:0.5 G5:0.5 r:0.5 '
         'A5:0.5 F5:1 G5:1 F5:1.5 D5:0.5 F5:1 G5:1 B5:1 C6:0.5 B5:0.5 r:2 A5:1.5 G5:0.5 A5:1 B5:1 C6:0.5 '
         'A5:0.5 G5:0.5 r:0.5 F5:1 D5:1 B4:1 B4:3'), 0.7, 0.9, 0.15),
        *drums(16, 0.7, kick='X..xX..xX..xX..x', clap='x..x..x...x..x..', shaker='xxXxxxXxxxXxxxXx')], 0.298)

CHART = chart(('Em@E3 D@D3 C@C3 B@B2 Em@B2 D@D3 C@C3 B@B2 Am@C3 Em@B2 B@B2 Em@B2 Am@C3 C@C3 D@D3 B@Eb3 Em@E3 '
               'D@D3 C@C3 B@B2 Em@B2 D@D3 C@C3 B@B2 Am@C3 Em@B2 B@B2 Em@B2 Am@C3 C@C3 D@D3 B@Eb3'))
M['racingMusic'] = song('race', 'E minor', 144, 32, INSTRUMENTS, [
        ('guitar', part(CHART, comp('strum')), 0.5, 0.8),
        ('bass', part(CHART, bass('pump', 'C2')), 0.8, 0.85),
        ('chip25', part(CHART, arp('0123', 'Eb4', 0.25)), 0.5, 0.7, -0.3),
        ('lead', ('G5:1.5 E5:1.5 D5:1 A4:1 B4:0.5 C5:0.5 D5:2 C5:0.5 D5:0.5 C5:1 G4:2 B4:1 C5:1 Eb5:1 r:1 E5:1.5 '
         'B4:1.5 A4:1 D5:1 E5:0.5 F#5:0.5 D5:2 E5:0.5 D5:0.5 C5:1 G4:2 B4:1 C5:1 Eb5:2 E5:1 F#5:1 A5:1 '
         'C6:1 B5:0.5 C6:0.5 B5:0.5 C6:0.5 B5:1 C6:1 B5:1.5 F#5:1.5 E5:1 B4:1 r:0.5 A4:0.5 B4:2 C5:1 D5:1 '
         'E5:1 D5:1 C5:0.5 D5:0.5 r:0.5 C5:0.5 G4:1 A4:1 F#4:1.5 A4:1.5 B4:1 Eb5:1 Eb5:3 B4:1.5 E5:1.5 '
         'G5:1 F#5:1 E5:0.5 F#5:0.5 A5:2 G5:0.5 E5:0.5 D5:1 C5:2 B4:1 C5:1 B4:1 C5:1 B4:1.5 G4:1.5 A4:1 '
         'D5:1 E5:0.5 F#5:0.5 A5:2 G5:0.5 E5:0.5 G5:1 E5:2 Eb5:4 E5:1 D5:1 C5:1 r:1 E5:0.5 G5:0.5 E5:0.5 '
         'G5:0.5 E5:1 r:1 F#5:1.5 Eb5:1.5 r:1 B4:1 A4:0.5 B4:0.5 E5:2 C5:1 A4:1 r:1 C5:1 E5:0.5 r:0.5 '
         'D5:0.5 r:0.5 C5:1 A4:1 D5:1.5 r:1.5 E5:1 Eb5:1 B4:3'), 0.6, 0.9, 0.15),
        *drums(32, 0.9, kick='X...X...X...X...', snare='....X.......X...', hat='xxXxxxXxxxXxxxXx', fills=True)], 0.368)

CHART = chart('C@C4 G@B3 Am@C4 Em@B3 F@C4 C@C4 F@C4 G@D4 C@E4 G@D4 Am@E4 Em@E4 F@F4 G@D4 C@E4 C@E4')
M['finalMusic'] = song('final', 'C major', 74, 16, INSTRUMENTS, [
        ('piano', part(CHART, comp('halves')), 0.8, 0.8),
        ('strings', part(chart('C@E3 G@D3 Am@E3 Em@E3 F@F3 C@E3 F@F3 G@D3 C@E3 G@D3 Am@E3 Em@E3 F@F3 G@D3 C@E3 C@E3'), comp('hold')), 0.55, 0.95),
        ('bass', part(CHART, bass('roots', 'C2')), 0.7, 0.85),
        ('flute', ('r:4 D5:1 C5:1 D5:2 E5:1.5 F5:0.5 r:1 G5:1 E5:1.5 G5:1.5 F5:1 C5:1 A4:1 C5:1 A4:1 C5:1 D5:1 E5:2 '
         'F5:1.5 D5:0.5 C5:1 D5:1 G5:1 B5:3 C6:1 A5:0.5 G5:0.5 E5:2 G5:1 A5:1 B5:2 A5:1 G5:0.5 F5:0.5 E5:2 '
         'G5:1 A5:0.5 G5:0.5 r:2 A5:1 G5:0.5 F5:0.5 A5:2 G5:1 A5:1 G5:2 E5:1 F5:0.5 E5:0.5 G5:2 E5:4'), 0.8, 0.9, 0.15),
        *drums(16, 0.5, kick='X.........x.....', snare='........X.......', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.4)

CHART = chart(('Am7@A3 D7@A3 Am7@A3 D7@A3 Fmaj7@A3 E7@Ab3 Am7@G3 E7@Ab3 Dm7@A3 G7@G3 Cmaj7@G3 Fmaj7@A3 Dm7@A3 '
               'E7@Ab3 Am7@G3 E7@Ab3'))
M['mapDLCMusic'] = song('mapDLC', 'A minor', 98, 16, INSTRUMENTS, [
        ('epiano', part(CHART, comp('stabs')), 0.9, 0.8),
        ('bass', part(CHART, bass('funk', 'C2')), 0.8, 0.85),
        ('brass', ('r:4 D5:1.5 r:1.5 E5:1 G5:1 r:1 E5:2 D5:1.5 E5:0.5 r:1 r:1 C5:1 A4:0.5 C5:0.5 E5:1 D5:1 E5:1.5 '
         'Ab5:1.5 r:1 A5:1 G5:1 E5:2 D5:1 C5:1 Ab4:2 F4:2 A4:1 r:1 B4:1 A4:0.5 r:0.5 G4:2 E4:0.5 G4:0.5 '
         'A4:1 B4:2 A4:1 G4:1 F4:2 A4:2 C5:1 A4:1 B4:1 C5:0.5 D5:0.5 E5:2 G5:0.5 A5:0.5 G5:1 E5:2 Ab5:1 '
         'E5:3'), 0.6, 0.9, 0.15),
        *drums(16, 0.75, kick='X..x..X...X..x..', snare='....X..x.x..X...', hat='xXxxxXxxxXxxxXxx', fills=True)], 0.368)

CHART = chart(('Cm@C4 Bb@Bb3 Ab@Ab3 G@G3 Cm@G3 Bb@Bb3 Ab@Ab3 G@G3 Fm@Ab3 Cm@G3 G@G3 Cm@G3 Fm@Ab3 Ab@Ab3 Bb@Bb3 '
               'G@B3 Ab@C4 Bb@Bb3 Cm@C4 Cm@C4 Ab@C4 Bb@Bb3 G@B3 G@B3'))
M['level34Music'] = song('level34', 'C minor', 136, 24, INSTRUMENTS, [
        ('strings', part(CHART, comp('halves')), 0.7, 0.8),
        ('bass', part(CHART, bass('pump', 'C2')), 0.8, 0.85),
        ('pluck', part(CHART, arp('0212', 'C4', 0.25)), 0.45, 0.7, -0.3),
        ('brass', ('Eb5:1 r:1 G5:1 r:1 F5:0.5 Eb5:0.5 D5:1 F5:2 Eb5:0.5 C5:0.5 Bb4:0.5 Ab4:0.5 r:1 r:1 B4:1 C5:1 '
         'D5:2 C5:1 Eb5:1 C5:1 Bb4:1 D5:0.5 C5:0.5 D5:1 F5:2 Eb5:0.5 r:0.5 F5:0.5 Ab5:0.5 r:1 F5:1 G5:1 '
         'G5:3 Ab5:1.5 r:0.5 F5:1 Eb5:1 C5:1 Bb4:1 G4:2 B4:2 G4:1 Ab4:1 G4:1.5 F4:0.5 G4:1 r:1 Ab4:1.5 '
         'Bb4:0.5 C5:1 D5:1 Eb5:1 C5:1 Eb5:2 D5:2 Bb4:1 Ab4:1 B4:1 C5:1 B4:2 C5:1 Eb5:1 Ab5:1 F5:1 Bb5:0.5 '
         'Ab5:0.5 G5:1 F5:2 Eb5:0.5 F5:0.5 G5:0.5 Ab5:0.5 G5:1 r:1 Eb5:1 C5:1 G4:2 Eb4:1 F4:1 Ab4:1 r:1 '
         'Bb4:0.5 Ab4:0.5 G4:1 F4:2 G4:0.5 Ab4:0.5 r:0.5 B4:0.5 D5:1 Eb5:1 G5:4'), 0.7, 0.9, 0.15),
        *drums(24, 0.85, kick='X...X...X...X...', snare='..x.X.x...x.X.xx', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.399)

CHART = chart(('Bb@Bb3 F@A3 Gm@Bb3 Eb@Bb3 Bb@Bb3 F@A3 Eb@G3 F@A3 Gm@Bb3 Eb@Bb3 Bb@Bb3 F@A3 Eb@G3 F@A3 Bb@Bb3 '
               'Bb@Bb3'))
M['finalDLCMusic'] = song('finalDLC', 'Bb major', 84, 16, INSTRUMENTS, [
        ('strings', part(CHART, comp('hold')), 0.8, 0.95),
        ('piano', part(CHART, comp('halves')), 0.55, 0.8),
        ('bass', part(CHART, bass('roots', 'C2')), 0.8, 0.85),
        ('brass', ('Bb4:1.5 D5:1.5 Eb5:1 F5:0.5 Eb5:0.5 D5:1 C5:2 D5:1 Eb5:1 G5:1 F5:1 G5:0.5 Bb5:0.5 G5:1 Eb5:2 '
         'D5:1.5 r:1.5 Eb5:1 F5:0.5 G5:0.5 A5:1 F5:2 Eb5:1 C5:1 Bb4:1 G4:1 F4:2 A4:2 Bb4:1 C5:1 r:1 Bb4:1 '
         'Eb5:1 C5:1 Eb5:1 F5:1 D5:0.75 r:0.25 Eb5:1 D5:1 Eb5:1 F5:1 G5:1 F5:2 G5:1 Bb5:1 G5:1 Bb5:1 A5:1 '
         'r:1 F5:1 Eb5:1 D5:0.75 Eb5:0.25 r:1 F5:1 Eb5:1 D5:1 D5:3'), 0.7, 0.9, 0.15),
        *drums(16, 0.7, kick='X.......X.x.....', snare='....X.......X...', hat='x.x.x.x.x.x.x.x.', fills=True)], 0.412)

write("music.json", {"//": "Music: one loop per track as synthesis recipes by export name (docs/audio-recipes.md).",
                    "music": M})
