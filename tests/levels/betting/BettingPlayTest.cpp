// Each betting game played once by the built game from a saved story: the start menu's continue, the
// hub, the map's race or casino entry, the select screen, the game to its result, and the shell's
// settlement in "savegame". The other outcomes are played in process.
#include "support/MissionPlay.h"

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

GameRun play(const Script& script) {
    // The opening was seen before, so it can be skipped.
    return playGame({.script = script.text(),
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
    const GameRun o = play(s);
    expectSettled(o, "showRace2ScreenWin", "showRace2ScreenLose", 150,
                  {"event showRaceScreen", "screen shown RaceSelectScreen", "event checkRaceBet",
                   "event checkRace", "event startLevel21", "level loaded Level21", "event closeRaceScreen"});
    EXPECT_GT(o.log.find("screen shown RaceSelectScreen", o.log.find("event showRace2Screen")),
              o.log.find("event showRace2Screen"))
        << "a fresh race screen after the result";
}

TEST(BettingPlay, ACoinFlickedFromTheMap) {
    Script s = fromTheMap("casinoButton");
    s.at(30, "tap @casinoSelect1")
        .at(25, "tap @coin2Bet")
        .at(5, "tap @CasinoSelectScreen/view/casinoScr2/upButton");
    s.at(5, "tap @CasinoSelectScreen/view/casinoScr2/startButton").at(30, "drag 105 160 110 80 1");
    s.at(200, "quit");
    const GameRun o = play(s);
    expectSettled(o, "showCasinoScreen2Win", "showCasinoScreen2Lose", 20,
                  {"event showCasinoScreen", "event checkCasinoBet", "event checkCasino",
                   "event startLevel23", "level loaded Level23", "event closeCasinoScreen"});
}

TEST(BettingPlay, DiceThrownFromTheMap) {
    Script s = fromTheMap("casinoButton");
    s.at(30, "tap @casinoSelect2").at(25, "tap @CasinoSelectScreen/view/casinoScr3/startButton");
    s.at(30, "tap @shootBut").at(250, "quit");
    const GameRun o = play(s);
    expectSettled(o, "showCasinoScreenWin", "showCasinoScreenLose", 10,
                  {"event showCasinoScreen", "event checkCasino", "event startLevel24",
                   "level loaded Level24", "event closeCasinoScreen"});
}
