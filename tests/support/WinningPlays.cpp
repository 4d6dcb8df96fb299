#include "support/WinningPlays.h"

#include "game/StoryTable.h"

#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace hosttest {

namespace {

// The interrogations' runs are long, and only their log and store are looked at: the small screen.
const std::vector<std::string> kSmallScreen{"--screen", "480x320"};

// The first answer of every answer point a talk reaches: a tap on button 1 every `every` frames, which
// only hides the buttons where none is asked; frames when the primary point holds something else are left
// out.
void answerAll(Steps& s, int from, int to, const std::vector<std::pair<int, int>>& busy = {},
               int every = 40) {
    for (int f = from; f < to; f += every) {
        bool free = true;
        for (const auto& [a, b] : busy)
            free = free && (f < a || f > b);
        if (free) s.at(f, "tap @speech1");
    }
}

WinningPlay play(int level, int done, const std::vector<std::string>& options = {}) {
    WinningPlay p;
    p.level = level;
    p.done = done;
    p.options = options;
    return p;
}

// A play of a level that runs under its title card, kept until the card has gone (or `frames` later).
WinningPlay afterCard(WinningPlay p, int frames = kCardFrames + 1) {
    p.steps = p.steps.later(frames);
    p.done += frames;
    return p;
}

std::string point(double x, double y) {
    std::ostringstream s;
    s.precision(6);
    s << x << " " << y;
    return s.str();
}

WinningPlay manhole() {
    // The code dialled as the red car passes the manhole.
    WinningPlay p = play(4, 0);
    p.steps.at(350, "tap @phoneBut");
    int f = 390;
    for (const char* key : {"butStar", "but7", "but2", "but4", "butSharp", "butCall"})
        p.steps.at(f += 2, std::string("tap @gameSprite/phoneL4/") + key);
    p.done = f + 24 * 6;
    return p;
}

WinningPlay birches() {
    // Two fingers take the rope ends to the yellow stakes, later to the red ones; the cut comes at the end.
    WinningPlay p = play(9, 1500 + 4 * 24 + 10, kSmallScreen);
    Steps& s = p.steps;
    s.at(5, "press 101 296 1").at(5, "press 391 296 2");
    for (int i = 1; i <= 6; ++i)
        s.at(6 + i, "move " + std::to_string(101 + 69 * i / 6) + " 296 1")
            .at(6 + i, "move " + std::to_string(391 - 69 * i / 6) + " 296 2");
    answerAll(s, 20, 1500);
    for (int i = 1; i <= 6; ++i)
        s.at(600 + i, "move " + std::to_string(170 + 48 * i / 6) + " 296 1")
            .at(600 + i, "move " + std::to_string(322 - 48 * i / 6) + " 296 2");
    s.at(1500, "tap @cutOn");
    return afterCard(p);
}

WinningPlay ropeDrag() {
    // Circles at full lock knock the man against the obstacles until his health is below the talk's
    // second stage; the car stands while he tells, then circles again until he dies on the rope.
    WinningPlay p = play(18, 2560, kSmallScreen);
    p.steps.at(3, "key down W").at(3, "key down A");
    p.steps.at(450, "key up W").at(450, "key up A").at(450, "key down S").at(480, "key up S");
    p.steps.at(2000, "key down W").at(2000, "key down A");
    answerAll(p.steps, 5, 2560);
    return afterCard(p);
}

WinningPlay bikers() {
    // Biker two answers the phone; the bullet lands 39 px left of and 3 px below the crosshair.
    WinningPlay p = play(12, 245 + 150);
    p.steps.at(10, "tap @phoneBut");
    p.steps.at(p.steps.dial(45, "5550174823") + 5, "tap @phoneBut");
    p.steps.aim(230, 12, "animMan2/headArea", "39 -3").at(245, "tap @killBut");
    return afterCard(p);
}

WinningPlay truck() {
    // At each of the three waits: gas for about 3 s until he is pulled tight, a moment of reverse, and the
    // rope goes slack. Last, gas held until he tears.
    WinningPlay p = play(7, 2150, kSmallScreen);
    Steps& s = p.steps;
    std::vector<std::pair<int, int>> busy;
    for (int pull : {600, 1220, 1620}) {
        s.at(pull, "press @gasBut")
            .at(pull + 76, "release @gasBut")
            .at(pull + 76, "press @breakBut")
            .at(pull + 101, "release @breakBut");
        busy.push_back({pull - 2, pull + 103});
    }
    s.at(1900, "press @gasBut").at(2060, "release @gasBut");
    busy.push_back({1898, 2062});
    answerAll(s, 5, 1900, busy);
    return afterCard(p);
}

WinningPlay rotaryDial() {
    WinningPlay p = play(20, 0);
    Steps& s = p.steps;
    s.at(5, "tap @switchBut").at(10, "drag 406 22 150 22 12"); // the light, then the curtain's right peg
    s.at(30, "tap @phoneBut2");
    s.dial(62, "5550139276");
    s.at(200, "tap @phoneBut2").at(400, "tap @phoneBut");
    // The dial as the home phone rests in view: centre, the holes' radius, the stop at 15 degrees.
    const double cx = 160, cy = 150 + 14 * 0.85, r = 42 * 0.85;
    auto around = [&](double deg) {
        return point(cx + r * std::cos(deg * M_PI / 180), cy - r * std::sin(deg * M_PI / 180));
    };
    int f = 430;
    for (char d : std::string("5550139276")) {
        const int k = d == '0' ? 10 : d - '0';
        const double from = 55 + 30 * (k - 1);
        s.at(f++, "press " + around(from));
        for (int i = 1; i <= 10; ++i)
            s.at(f++, "move " + around(from + (15 - from) * i / 10));
        f += 3;
        s.at(f, "release " + around(15));
        f += 28; // the dial runs back for a second
    }
    s.at(f, "tap @gameSprite/homephoneAnimMC/homephoneMC/butCall").at(f + 5, "tap @phoneBut");
    const int rifle = f + 10, walk = rifle + 6 * 24;
    s.at(rifle, "tap @aimBut");
    // On the phone behind his window; the bullet lands (73.5, 18.36) px off the crosshair.
    s.aim(walk + 80, 20, "animMan1MC/mainAnim/headArea", "-73.5 -18.36").at(walk + 95, "tap @killBut");
    p.done = walk + 190;
    return afterCard(p);
}

WinningPlay saw() {
    // The saw on; the four top logs of the pile pushed into it one by one; the saw run to his foot (a second
    // finger holds the arrow); switched off, run on to the second mark; after his last answer, to the last.
    WinningPlay p = play(10, 1750, kSmallScreen);
    Steps& s = p.steps;
    const std::string holdRight = "61 290 1";
    s.at(20, "tap @sawBut");
    std::vector<std::pair<int, int>> busy{{18, 22}};
    for (int i = 0; i < 4; ++i) {
        const int t = 60 + 50 * i, y = 172 + 19 * i;
        s.at(t, "drag 20 " + std::to_string(y) + " 70 " + std::to_string(y) + " 12");
        busy.push_back({t - 2, t + 16});
    }
    s.at(300, "press " + holdRight).at(362, "release " + holdRight);
    s.at(800, "tap @sawBut").at(1250, "press " + holdRight).at(1280, "release " + holdRight);
    s.at(1600, "press " + holdRight).at(1640, "release " + holdRight);
    busy.push_back({798, 802});
    answerAll(s, 5, 1600, busy);
    return afterCard(p);
}

WinningPlay crane() {
    // One loop of the guard after the load, when the card has long gone, his looks come at the same frames.
    constexpr int kGuardLoop = 182;
    // Finger 1 on the horizontal knob (300, 292), finger 2 on the vertical one (440, 117).
    WinningPlay p = play(8, 640);
    Steps& s = p.steps;
    s.at(1, "press 300 292 1").at(2, "move 350 292 1").at(3, "press 440 117 2").at(4, "move 440 167 2");
    // The arm over the car, clear of it; the guard looks over and sees nothing moving.
    s.at(157, "release 350 292 1").at(158, "release 440 167 2");
    // Once he has looked away: the magnet on, the car pulled up and welded, the arm swung to the river.
    s.at(268, "tap @magnetOn").at(290, "press 300 292 1").at(291, "move 250 292 1");
    s.at(561, "release 250 292 1");
    return afterCard(p, kGuardLoop);
}

// The missions won by one aimed shot: the level, its scope, the node the crosshair is aligned on and the
// bullet's offset taken back, the frames of the aim and of the fire button's tap, and the frame by which
// the overlay is up.
struct Shot {
    int level, scope;
    const char* node;
    const char* offset;
    int aim, fire, done;
    const char* button = "killBut";
};
const Shot kShots[] = {
    // The tap on frame 55 fires on his frame 56, the first that kills.
    {1, 1, "animMan/headArea", "", 20, 55, 130},
    {2, 2, "animMan/headArea", "40 -70", 5, 15, 125},
    {6, 6, "animMan1/headArea", "", 10, 20, 95},
    // The bullet drops 15.6 px at 520.
    {17, 17, "autovosWallMC", "0 -15.6", 10, 20, 20 + 24 * 7 + 12},
    // In the mirror the bullet lands 15 px above the crosshair.
    {13, 13, "animMan2/headArea", "0 15", 20, 40, 130},
    // He stops 2 s + 85 frames in; the bullet lands 45 px right of and 30 px below the crosshair.
    {15, 15, "animManL15/headArea", "-45 -30", 150, 175, 175 + 110},
    // The bullet lands 15 px right of and 1.5 px below the crosshair.
    {5, 5, "animMan1/headArea", "-15 -1.5", 5, 15, 15 + 110},
    // At 490 and wind -15 the bullet lands 22.5 px left of and 14.7 px below the crosshair.
    {16, 16, "billboardLeg", "22.5 -14.7", 10, 20, 20 + 24 * 10},
    // Bullets land (45, 45.78) px off the crosshair; aimed in the kiss, where the heads meet at (240, 168).
    {3, 3, "animMan1/headArea", "-41.77 -45.74", 105, 120, 120 + 110, "shootBut2"},
    // The second rider, in the slow stretch.
    {11, 11, "headArea2Lev11", "0 -15", 70, 80, 80 + 150},
    // At 1000 and wind 51 the bullet lands 76.5 px right of and 30 px below the crosshair.
    {14, 14, "plankBrokeAnimMC", "-76.5 -30", 236, 243, 243 + 24 * 7},
    // He rides in 11 s after his level's start from the command line (13 s after his title card on a
    // fresh start) and stops at the corner on his frame 111, where a shot within 3 s wins: the shot on
    // frame 430 finds him there either way.
    {19, 19, "animMan/mainAnim/headArea", "0 -15", 415, 430, 430 + 130},
    // Every chapter mission aims with the first scope, "aimL1".
    {30, 1, "animManL30/headArea1", "", 10, 24, 24 + 80},
    {31, 1, "headArea2", "-30 -3", 10, 24, 24 + 95},
    {32, 1, "headArea1", "90 -45.3", 10, 24, 24 + 110},
    {33, 1, "rifleArea", "-45 -30", 10, 24, 24 + 110},
    // The car leaves at frame 240; a shot at 250 brings the container down on it.
    {34, 1, "headArea1", "15 -15", 200, 250, 250 + 130},
};

WinningPlay shot(const Shot& k) {
    WinningPlay p = play(k.level, k.done);
    p.steps.aim(k.aim, k.scope, k.node, k.offset).at(k.fire, std::string("tap @") + k.button);
    return StoryTable::switchesFor(k.level) & StoryTable::TitleWhenStart ? p : afterCard(p);
}

const std::map<int, WinningPlay>& table() {
    static const std::map<int, WinningPlay> plays = [] {
        std::map<int, WinningPlay> m;
        for (WinningPlay (*make)() : {manhole, birches, ropeDrag, bikers, truck, rotaryDial, saw, crane}) {
            WinningPlay p = make();
            m.emplace(p.level, std::move(p));
        }
        for (const Shot& k : kShots)
            m.emplace(k.level, shot(k));
        return m;
    }();
    return plays;
}

} // namespace

std::vector<int> winningLevels() {
    std::vector<int> out;
    for (const auto& [level, play] : table())
        out.push_back(level);
    return out;
}

const WinningPlay& winningPlay(int level) {
    static const WinningPlay none;
    const auto it = table().find(level);
    EXPECT_NE(it, table().end()) << "no winning play for level " << level;
    return it == table().end() ? none : it->second;
}

} // namespace hosttest
