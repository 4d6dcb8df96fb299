// Each interrogation won once by the built game from the command line: a play script answers the talk,
// applies the pressure its waits ask for with fingers or keys, and ends the man after he has told; the log
// and the saved progress show the win. Every failure path and timing is tested in process.
#include "support/MissionPlay.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace hosttest;

namespace {

// On the small screen: the runs are long, and only the log and the store are looked at.
MissionRun play(int level, const std::string& script) {
    return playMission(level, script, {"--screen", "480x320"});
}

// The first answer of every answer point the talk reaches: a tap on button 1 every `every` frames, which
// only hides the buttons where none is asked; frames when the primary point holds something else are left
// out.
std::string answerAll(int from, int to, const std::vector<std::pair<int, int>>& busy = {}, int every = 40) {
    std::string s;
    for (int f = from; f < to; f += every) {
        bool free = true;
        for (const auto& [a, b] : busy)
            free = free && (f < a || f > b);
        if (free) s += at(f, "tap @speech1");
    }
    return s;
}

} // namespace

TEST(InterrogationPlay, Mission7BirchesTearTheManOnceHeHasTold) {
    // Two fingers take the rope ends to the yellow stakes, later to the red ones; the cut comes at the end.
    std::string s = at(5, "press 101 296 1") + at(5, "press 391 296 2");
    for (int i = 1; i <= 6; ++i)
        s += at(6 + i, "move " + std::to_string(101 + 69 * i / 6) + " 296 1") +
             at(6 + i, "move " + std::to_string(391 - 69 * i / 6) + " 296 2");
    s += answerAll(20, 1500);
    for (int i = 1; i <= 6; ++i)
        s += at(600 + i, "move " + std::to_string(170 + 48 * i / 6) + " 296 1") +
             at(600 + i, "move " + std::to_string(322 - 48 * i / 6) + " 296 2");
    s += at(1500, "tap @cutOn") + at(1500 + 4 * 24 + 10, "quit");
    const MissionRun o = play(9, s);
    EXPECT_TRUE(o.has("level loaded Level9\n")) << o.log.substr(0, 2000);
    EXPECT_EQ(o.count("sound birchBend\n"), 2) << "both stages";
    EXPECT_TRUE(o.has("sound carBodyExpl"));
    EXPECT_TRUE(o.has("ach earned interrog"));
    EXPECT_TRUE(o.won(7)) << o.log.substr(o.log.size() > 3000 ? o.log.size() - 3000 : 0);
}

TEST(InterrogationPlay, Mission10TheCarDragsTheManToDeathAfterHeHasTold) {
    // Erratic driving from the keys, one seeded sequence of steering and pedals, knocks the man about; the
    // talk is answered as it asks. He dies on the rope well after the win flag.
    const char* names[] = {"W", "A", "D", "S"};
    const int combos[][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0},
                             {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::mt19937 rng(1);
    bool held[4] = {};
    std::string s;
    int frame = 3;
    while (frame < 4800) {
        const int c = static_cast<int>(rng() % 6), len = 10 + static_cast<int>(rng() % 20);
        for (int k = 0; k < 4; ++k)
            if (held[k] != static_cast<bool>(combos[c][k])) {
                held[k] = combos[c][k];
                s += at(frame, std::string("key ") + (held[k] ? "down " : "up ") + names[k]);
            }
        frame += len;
    }
    s += answerAll(5, 4800) + at(4900, "quit"); // he dies near frame 4740
    const MissionRun o = play(18, s);
    EXPECT_TRUE(o.has("sound bodyHitTD")) << o.log.substr(0, 2000);
    EXPECT_EQ(o.count("sound ropeCut\n"), 1) << "one break";
    EXPECT_TRUE(o.won(10)) << o.log.substr(o.log.size() > 3000 ? o.log.size() - 3000 : 0);
}

TEST(InterrogationPlay, Mission14TheTruckStretchesTheManAndTearsHimOnceHeHasTold) {
    // At each of the three waits: gas for about 3 s until he is pulled tight, a moment of reverse, and the
    // rope goes slack. Last, gas held until he tears.
    std::string s;
    std::vector<std::pair<int, int>> busy;
    for (int pull : {600, 1220, 1620}) {
        s += at(pull, "press @gasBut") + at(pull + 76, "release @gasBut") + at(pull + 76, "press @breakBut") +
             at(pull + 101, "release @breakBut");
        busy.push_back({pull - 2, pull + 103});
    }
    s += at(1900, "press @gasBut") + at(2060, "release @gasBut") + at(2150, "quit");
    busy.push_back({1898, 2062});
    s += answerAll(5, 1900, busy);
    const MissionRun o = play(7, s);
    EXPECT_TRUE(o.has("sound carGas")) << o.log.substr(0, 2000);
    EXPECT_TRUE(o.has("sound carBodyExpl")) << "torn";
    EXPECT_TRUE(o.won(14)) << o.log.substr(o.log.size() > 3000 ? o.log.size() - 3000 : 0);
}

TEST(InterrogationPlay, Mission18TheSawHalvesTheManOnceHeHasTold) {
    // The saw on; the four top logs of the pile pushed into it one by one; the saw run to his foot (a second
    // finger holds the arrow); switched off, run on to the second mark; after his last answer, to the last.
    const std::string holdRight = "112 290 1";
    std::string s = at(20, "tap @sawBut");
    std::vector<std::pair<int, int>> busy{{18, 22}};
    for (int i = 0; i < 4; ++i) {
        const int t = 60 + 50 * i, y = 172 + 19 * i;
        s += at(t, "drag 20 " + std::to_string(y) + " 70 " + std::to_string(y) + " 12");
        busy.push_back({t - 2, t + 16});
    }
    s += at(300, "press " + holdRight) + at(362, "release " + holdRight);
    s += at(800, "tap @sawBut") + at(1250, "press " + holdRight) + at(1280, "release " + holdRight);
    s += at(1600, "press " + holdRight) + at(1640, "release " + holdRight) + at(1750, "quit");
    busy.push_back({798, 802});
    s += answerAll(5, 1600, busy);
    const MissionRun o = play(10, s);
    EXPECT_EQ(o.count("sound sawCutFast\n"), 4)
        << "four logs, and he never died early" << o.log.substr(0, 2000);
    EXPECT_TRUE(o.has("sound bodyHalfFall"));
    EXPECT_TRUE(o.won(18)) << o.log.substr(o.log.size() > 3000 ? o.log.size() - 3000 : 0);
}
