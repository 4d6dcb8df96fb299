// Each betting game played once by the built game from a saved story: the start menu's continue, the
// hub, the map's race or casino entry, the select screen, the game to its result, and the shell's
// settlement in "savegame". The other outcomes are played in process.
#include "support/PlayScript.h"
#include "support/Spawn.h"

#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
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

struct Outcome {
    std::string log;
    std::optional<int> money; // "savegame" _money after the run
    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
    size_t at(const std::string& text, size_t from = 0) const { return log.find(text, from); }
};

Outcome play(const Script& script) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    std::ofstream(rt::LocalStore::fileFor(data, "savegame"))
        << R"({"_levelPassed": 13, "_money": 400, "_personBuy": 10, "intro4_isShown": true,
              "intro5_isShown": true, "intro6_isShown": true})";
    // The opening was seen before, so it can be skipped.
    std::ofstream(rt::LocalStore::fileFor(data, "countForAch", "/")) << R"({"cookie": {"key_cutscene0": 1}})";
    std::ofstream(dir / "run.play") << script.text();
    auto r = run({MARKSMAN_BINARY, "--headless", "--seed", "3", "--data-dir", data.string(), "--play",
                  "run.play", "--log", "log.txt"},
                 dir.path(), {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {}});
    Outcome o;
    o.log = readFile(dir / "log.txt");
    EXPECT_EQ(r.status, 0) << r.err << o.log; // 3 would mean a node the script names was missing
    const auto doc =
        nlohmann::json::parse(readFile(rt::LocalStore::fileFor(data, "savegame")), nullptr, false);
    if (doc.is_object() && doc.contains("_money") && doc["_money"].is_number())
        o.money = doc["_money"].get<int>();
    return o;
}

// The bet settled once, by the result the game sent, and in the order of a start from the select screen.
void expectSettled(const Outcome& o, const std::string& win, const std::string& lose, int bet,
                   std::initializer_list<const char*> order) {
    const bool won = o.has("event " + win + "\n"), lost = o.has("event " + lose + "\n");
    ASSERT_NE(won, lost) << "exactly one result\n" << o.log;
    EXPECT_EQ(o.money, kMoney + (won ? bet : -bet)) << o.log;
    size_t from = 0;
    for (const char* step : order) {
        const size_t next = o.log.find(step, from);
        ASSERT_NE(next, std::string::npos) << "missing after " << from << ": " << step << "\n" << o.log;
        from = next;
    }
    EXPECT_GT(o.at("event " + (won ? win : lose)), from);
}
} // namespace

TEST(BettingPlay, ABetOnCarThreeFromTheMap) {
    Script s = fromTheMap("raceButton");
    s.at(30, "tap @raceSelect2").at(25, "tap @car3Bet").at(5, "tap @RaceSelectScreen/view/raceScr3/upButton");
    s.at(5, "tap @RaceSelectScreen/view/raceScr3/startButton").at(720, "quit");
    const Outcome o = play(s);
    expectSettled(o, "showRace2ScreenWin", "showRace2ScreenLose", 150,
                  {"event showRaceScreen", "screen shown RaceSelectScreen", "event checkRaceBet",
                   "event checkRace", "event startLevel21", "level loaded Level21", "event closeRaceScreen"});
    EXPECT_GT(o.at("screen shown RaceSelectScreen", o.at("event showRace2Screen")),
              o.at("event showRace2Screen"))
        << "a fresh race screen after the result";
}

TEST(BettingPlay, ACoinFlickedFromTheMap) {
    Script s = fromTheMap("casinoButton");
    s.at(30, "tap @casinoSelect1")
        .at(25, "tap @coin2Bet")
        .at(5, "tap @CasinoSelectScreen/view/casinoScr2/upButton");
    s.at(5, "tap @CasinoSelectScreen/view/casinoScr2/startButton").at(30, "drag 105 160 110 80 1");
    s.at(200, "quit");
    const Outcome o = play(s);
    expectSettled(o, "showCasinoScreen2Win", "showCasinoScreen2Lose", 20,
                  {"event showCasinoScreen", "event checkCasinoBet", "event checkCasino",
                   "event startLevel23", "level loaded Level23", "event closeCasinoScreen"});
}

TEST(BettingPlay, DiceThrownFromTheMap) {
    Script s = fromTheMap("casinoButton");
    s.at(30, "tap @casinoSelect2").at(25, "tap @CasinoSelectScreen/view/casinoScr3/startButton");
    s.at(30, "tap @shootBut").at(250, "quit");
    const Outcome o = play(s);
    expectSettled(o, "showCasinoScreenWin", "showCasinoScreenLose", 10,
                  {"event showCasinoScreen", "event checkCasino", "event startLevel24",
                   "level loaded Level24", "event closeCasinoScreen"});
}
