// Each betting game played once by the built game from a saved story: the start menu's continue, the
// hub, the map's race or casino entry, the select screen, the game to its result, and the shell's
// settlement in "savegame". The other outcomes are played in process.
#include "support/MissionPlay.h"

#include "levels/betting/RaceTrack.h"

#include <sstream>

using namespace hosttest;

namespace {
constexpr int kMoney = 400;

// From the opening (skipped) through continue and the hub to the map, at progress 13, where the map
// offers the races and the casino; then a tap on the map's entry.
Script fromTheMap(const char* entry) {
    Script s;
    s.at(100, "tap @skipButton").at(40, "tap @continueButton").at(60, "tap @arrowBut1MC");
    s.at(10, "tap @arrowBut2MC").at(30, std::string("tap @") + entry);
    return s;
}

GameRun play(const std::string& script) {
    // The opening was seen before, so it can be skipped.
    return playGame({.script = script,
                     .stores = {{"savegame",
                                 {{"_levelPassed", 13},
                                  {"_money", kMoney},
                                  {"_personBuy", 10},
                                  {"intro4_isShown", true},
                                  {"intro5_isShown", true},
                                  {"intro6_isShown", true}}},
                                {"countForAch", {{"cookie", {{"key_cutscene0", 1}}}}, "/"}},
                     .seed = 3});
}

// The bet settled once, by the result the game sent, and in the order of a start from the select screen.
void expectSettled(const GameRun& o, const std::string& win, const std::string& lose, int bet,
                   std::initializer_list<const char*> order) {
    const bool won = o.has("event " + win + "\n"), lost = o.has("event " + lose + "\n");
    ASSERT_NE(won, lost) << "exactly one result\n" << o.log;
    EXPECT_EQ(o.money(), kMoney + (won ? bet : -bet)) << o.log;
    size_t from = 0;
    for (const char* step : order) {
        const size_t next = o.log.find(step, from);
        ASSERT_NE(next, std::string::npos) << "missing after " << from << ": " << step << "\n" << o.log;
        from = next;
    }
    EXPECT_GT(o.log.find("event " + (won ? win : lose)), from);
}
} // namespace

TEST(BettingPlay, ABetOnCarThreeFromTheMap) {
    Script s = fromTheMap("raceButton");
    s.at(30, "tap @raceSelect2").at(25, "tap @car3Bet").at(5, "tap @RaceSelectScreen/view/raceScr3/upButton");
    s.at(5, "tap @RaceSelectScreen/view/raceScr3/startButton").at(720, "quit");
    const GameRun o = play(s.text());
    expectSettled(o, "showRace2ScreenWin", "showRace2ScreenLose", 150,
                  {"event showRaceScreen", "screen shown RaceSelectScreen", "event checkRaceBet",
                   "event checkRace", "event startLevel21", "level loaded Level21", "event closeRaceScreen"});
    const size_t result = o.log.find("event showRace2Screen");
    ASSERT_NE(result, std::string::npos);
    EXPECT_NE(o.log.find("screen shown RaceSelectScreen", result), std::string::npos)
        << "a fresh race screen after the result";
}

TEST(BettingPlay, ACoinFlickedFromTheMap) {
    Script s = fromTheMap("casinoButton");
    s.at(30, "tap @casinoSelect1")
        .at(25, "tap @coin2Bet")
        .at(5, "tap @CasinoSelectScreen/view/casinoScr2/upButton");
    s.at(5, "tap @CasinoSelectScreen/view/casinoScr2/startButton").at(30, "drag 105 160 110 80 1");
    s.at(200, "quit");
    const GameRun o = play(s.text());
    expectSettled(o, "showCasinoScreen2Win", "showCasinoScreen2Lose", 20,
                  {"event showCasinoScreen", "event checkCasinoBet", "event checkCasino",
                   "event startLevel23", "level loaded Level23", "event closeCasinoScreen"});
}

TEST(BettingPlay, DiceThrownFromTheMap) {
    Script s = fromTheMap("casinoButton");
    s.at(30, "tap @casinoSelect2").at(25, "tap @CasinoSelectScreen/view/casinoScr3/startButton");
    s.at(30, "tap @shootBut").at(250, "quit");
    const GameRun o = play(s.text());
    expectSettled(o, "showCasinoScreenWin", "showCasinoScreenLose", 10,
                  {"event showCasinoScreen", "event checkCasino", "event startLevel24",
                   "level loaded Level24", "event closeCasinoScreen"});
}

namespace {
// One lap on the keys, by the race frame (0: the lights turn green), the gas held from the countdown on:
// what the pilot of the in-process lap pressed, written down.
constexpr const char* kLap[] = {
    "0 down LEFT",    "7 up LEFT",     "13 down RIGHT",  "17 up RIGHT",  "20 down RIGHT",  "23 up RIGHT",
    "40 down LEFT",   "41 up LEFT",    "56 down LEFT",   "57 up LEFT",   "63 down LEFT",   "65 up LEFT",
    "69 down RIGHT",  "83 up RIGHT",   "85 down LEFT",   "92 up LEFT",   "93 down RIGHT",  "96 up RIGHT",
    "105 down RIGHT", "113 up RIGHT",  "115 down LEFT",  "119 up LEFT",  "119 down RIGHT", "129 up RIGHT",
    "144 down RIGHT", "159 up RIGHT",  "160 down LEFT",  "192 up LEFT",  "194 down RIGHT", "218 up RIGHT",
    "219 down LEFT",  "243 up LEFT",   "244 down RIGHT", "274 up RIGHT", "275 down LEFT",  "301 up LEFT",
    "302 down RIGHT", "334 down LEFT", "334 up RIGHT",   "365 up LEFT",  "366 down RIGHT", "395 up RIGHT",
    "396 down LEFT",  "415 up LEFT",   "417 down RIGHT", "428 up RIGHT", "431 down LEFT",  "437 up LEFT",
};
} // namespace

TEST(BettingPlay, ADrivenRaceFinishedFromTheMap) {
    Script s = fromTheMap("raceButton");
    s.at(30, "tap @raceSelect1").at(25, "tap @RaceSelectScreen/view/raceScr2/upButton");
    s.at(5, "tap @RaceSelectScreen/view/raceScr2/startButton");
    // The press loads the level; its lights turn green in its 100th frame, the keys count from the next.
    const int green = s.frame() + RaceTrack::kLightFrames * (RaceTrack::kGoFrame - 1) + 1;
    s.at(5, "key down UP");
    std::string script = s.text();
    for (const char* k : kLap) {
        std::istringstream in(k);
        int f = 0;
        std::string rest;
        in >> f;
        std::getline(in, rest);
        script += at(green + f, "key" + rest);
    }
    script += at(green + 600, "quit");
    const GameRun o = play(script);
    EXPECT_FALSE(o.has("settled by places")) << "driven over the line, not timed out\n" << o.log;
    expectSettled(o, "showRaceScreenWin", "showRaceScreenLose", 150,
                  {"event showRaceScreen", "screen shown RaceSelectScreen", "event checkRace",
                   "event startLevel22", "level loaded Level22", "event closeRaceScreen"});
    EXPECT_FALSE(o.has("event checkRaceBet")) << "the driven race needs no car chosen";
    const size_t result = o.log.find("event showRaceScreen", o.log.find("level loaded Level22"));
    ASSERT_NE(result, std::string::npos);
    EXPECT_NE(o.log.find("screen shown RaceSelectScreen", result), std::string::npos)
        << "a fresh race screen after the result";
}
