// The five sniper missions played by the built game from the command line: a play script aims the scope
// and taps the fire button; the log and the saved progress tell the outcome.
#include "support/Spawn.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace hosttest;

namespace {

struct Outcome {
    std::string log;
    std::optional<int> levelPassed; // "savegame" _levelPassed after the run
    bool won(int passed) const {
        return log.find("event levelCompleteScreen") != std::string::npos &&
               log.find("event level" + std::to_string(passed) + "Passed") != std::string::npos &&
               levelPassed == passed;
    }
    bool lost() const {
        return log.find("event endGame") != std::string::npos &&
               log.find("event levelCompleteScreen") == std::string::npos &&
               log.find("Passed") == std::string::npos && levelPassed.value_or(0) == 0;
    }
    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
};

// Runs mission `level` with `script` (its last line quits) in a fresh data folder.
Outcome play(int level, const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "run.play") << script;
    auto r = run({MARKSMAN_BINARY, "--headless", "--level", std::to_string(level), "--seed", "1",
                  "--data-dir", (dir / "data").string(), "--play", "run.play", "--log", "log.txt"},
                 dir.path());
    Outcome o;
    o.log = readFile(dir / "log.txt");
    EXPECT_EQ(r.status, 0) << r.err << o.log;
    std::ifstream save(dir / "data" / "savegame.json");
    if (save) {
        const auto doc = nlohmann::json::parse(save, nullptr, false);
        if (doc.is_object() && doc.contains("_levelPassed") && doc["_levelPassed"].is_number())
            o.levelPassed = doc["_levelPassed"].get<int>();
    }
    return o;
}

std::string at(int frame, const std::string& command) {
    return "at " + std::to_string(frame) + " " + command + "\n";
}

} // namespace

TEST(SniperPlay, LevelOptionStartsTheMissionAtOnce) {
    const Outcome o = play(1, at(3, "quit"));
    EXPECT_TRUE(o.has("level loaded Level1\n")) << "a fresh game on the level, no title wait\n" << o.log;
    EXPECT_FALSE(o.has("StartScreen")) << o.log;
}

TEST(SniperPlay, SmokerDiesFromFrame56AndFleesBefore) {
    const std::string aim = at(20, "align @aimL1 @gameSprite/aimL1/aimAnim @gameSprite/animMan/headArea 10");
    // The tap at 54 fires on his frame 55, the tap at 55 on frame 56.
    const Outcome early = play(1, aim + at(54, "tap @killBut") + at(54 + 40, "quit"));
    EXPECT_TRUE(early.lost()) << early.log;
    EXPECT_FALSE(early.has("headExplos"));
    const Outcome first = play(1, aim + at(55, "tap @killBut") + at(55 + 75, "quit"));
    EXPECT_TRUE(first.won(1)) << first.log;
    EXPECT_TRUE(first.has("ach earned lev1"));
    const Outcome miss = play(1, at(80, "tap @killBut") + at(80 + 40, "quit"));
    EXPECT_TRUE(miss.lost()) << miss.log;
}

TEST(SniperPlay, PaintersTargetWinsBystanderAndMissFail) {
    auto on = [](const char* figure) {
        return at(10, std::string("align @aimL6 @gameSprite/aimL6/aimAnim @gameSprite/") + figure +
                          "/headArea 8") +
               at(20, "tap @killBut") + at(20 + 75, "quit");
    };
    EXPECT_TRUE(play(6, on("animMan1")).won(3));
    const Outcome bystander = play(6, on("animMan2"));
    EXPECT_TRUE(bystander.lost()) << bystander.log;
    EXPECT_TRUE(bystander.has("headExplos"));
    EXPECT_TRUE(play(6, at(20, "tap @killBut") + at(20 + 75, "quit")).lost());
}

TEST(SniperPlay, BranchOnHisHeadWinsEveryOtherShotFails) {
    const Outcome cut =
        play(2, at(5, "drag 140 160 290 117 6") + at(15, "tap @killBut") + at(15 + 110, "quit"));
    EXPECT_TRUE(cut.has("sound branch")) << cut.log;
    EXPECT_TRUE(cut.won(2)) << cut.log;
    const Outcome head =
        play(2, at(5, "align @aimL2 @gameSprite/aimL2/aimAnim @gameSprite/animMan/headArea 6") +
                    at(15, "tap @killBut") + at(15 + 75, "quit"));
    EXPECT_TRUE(head.lost()) << head.log;
    EXPECT_TRUE(head.has("headExplos"));
    EXPECT_TRUE(play(2, at(15, "tap @killBut") + at(15 + 75, "quit")).lost());
    // Cut just short of his head: the piece strikes his left arm first and he runs.
    const Outcome arm =
        play(2, at(5, "drag 140 160 242 119 6") + at(15, "tap @killBut") + at(15 + 110, "quit"));
    EXPECT_TRUE(arm.has("sound branch")) << arm.log;
    EXPECT_TRUE(arm.lost()) << arm.log;
    EXPECT_FALSE(arm.has("headExplos"));
}

TEST(SniperPlay, JumperHeadShotWinsBystanderAndTheLandingFail) {
    // The bullet lands 15 px right of and 1.5 px below the crosshair.
    const Outcome win =
        play(5, at(5, "drag 140 260 185 135.5 6") + at(15, "tap @killBut") + at(15 + 110, "quit"));
    EXPECT_TRUE(win.won(9)) << win.log;
    const Outcome bystander =
        play(5, at(5, "drag 140 260 105 135.5 6") + at(15, "tap @killBut") + at(15 + 75, "quit"));
    EXPECT_TRUE(bystander.lost()) << bystander.log;
    // Unshot, he leaps 8 s in, lands on his frame 91 and the mission is lost 2.5 s later.
    const Outcome landed = play(5, at(20, "tap @killBut") + at(192 + 91 + 60 + 10, "quit"));
    EXPECT_TRUE(landed.lost()) << landed.log;
    EXPECT_FALSE(landed.has("headExplos"));
}

TEST(SniperPlay, CoupleOneBulletThroughBothHeadsWins) {
    // Bullets land (45, 45.78) px off the crosshair; in the kiss the heads meet at (240, 168).
    const Outcome both =
        play(3, at(5, "drag 140 160 195 122.2 6") + at(120, "tap @shootBut2") + at(120 + 110, "quit"));
    EXPECT_TRUE(both.won(12)) << both.log;
    const Outcome miss = play(3, at(120, "tap @shootBut2") + at(120 + 110, "quit"));
    EXPECT_TRUE(miss.lost()) << miss.log;
}

TEST(SniperPlay, CoupleSingleHeadWindowsOpenOnTheirFirstFrame) {
    // The outcome runs a second after the shot: a tap at T is judged on the scene's frame T + 25.
    auto man = [](int t) {
        return play(3, at(5, "drag 140 160 177 121.2 6") + at(t, "tap @shootBut2") + at(t + 110, "quit"));
    };
    const Outcome m65 = man(40), m66 = man(41);
    EXPECT_TRUE(m65.lost() && !m65.has("headExplos")) << m65.log;
    EXPECT_TRUE(m66.lost() && m66.has("headExplos")) << m66.log;
    auto woman = [](int t) {
        return play(3, at(5, "drag 140 160 213 121.2 6") + at(t, "tap @shootBut2") + at(t + 110, "quit"));
    };
    const Outcome w54 = woman(29), w55 = woman(30);
    EXPECT_TRUE(w54.lost() && !w54.has("misog")) << w54.log;
    EXPECT_TRUE(w55.lost() && w55.has("ach earned misog")) << w55.log;
}
