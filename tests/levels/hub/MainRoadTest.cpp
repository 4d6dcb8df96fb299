// The main road from an empty data folder, played by a script through the real binary: new game, the
// training tutorial to its end, the daughter's phone scene, mission 1 won, back in the hub at progress 1.
#include "support/MissionPlay.h"

using namespace hosttest;

namespace {
std::string mainRoad() {
    Script s;
    // The opening cutscene plays in full on a first start; cutscene 1 can be skipped.
    s.at(960, "tap @startButton").at(50, "tap @skipButton");
    // The tutorial: an exact aim, then 45 px above pyramid 2 (after its panel has opened), then 75 px
    // against the wind and 45 px above pyramid 3. The crosshair starts at (240, 250).
    s.at(70, "drag 240 250 150 197 12").at(20, "tap @killBut").at(24, "tap @reloadBut");
    s.at(24, "drag 150 197 300 148 12").at(125, "drag 300 148 300 103 8").at(12, "tap @killBut");
    s.at(30, "tap @reloadBut").at(24, "drag 300 103 325 84 8").at(12, "tap @killBut");
    // The hub's phone scene: open the phone once the talk waits, dial the note's number, answer twice.
    s.at(500, "tap @phoneBut");
    s.at(40, "tap @but5").at(3, "tap @but5").at(3, "tap @but5").at(3, "tap @but0").at(3, "tap @but1");
    s.at(3, "tap @but4").at(3, "tap @but8").at(3, "tap @but2").at(3, "tap @but6").at(3, "tap @but3");
    s.at(3, "tap @butCall").at(352, "tap @speech1").at(462, "tap @speech1");
    s.at(442, "tap @phoneBut").at(40, "tap @arrowBut1MC").at(10, "tap @arrowBut2MC");
    // Mission 1 from the map, won, and back to the hub, whose map now offers mission 2.
    s.at(32, "tap @level_1").at(210, "align @aimL1 @aimAnim @headArea 12").at(16, "tap @killBut");
    s.at(110, "tap @resumeButton").at(40, "tap @arrowBut1MC").at(10, "tap @arrowBut2MC").at(10, "quit");
    return s.text();
}

} // namespace

TEST(MainRoad, NewGameTrainingPhoneSceneAndMissionOne) {
    // About 3700 frames: a minute or more in a sanitizer build.
    const GameRun run = playGame({.script = mainRoad(),
                                  .timeout = std::chrono::seconds(900),
                                  .readBack = {{"savegame", ""}, {"countForAch", "/"}}});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> log = logLines(run.log);
    // In this order: the range, the hub after it, the map with mission 1, the win, the hub again.
    size_t at = 0;
    for (const char* step :
         {"level loaded Level27 start", "event intro1Finished", "event startLevel28",
          "level loaded Level28 start", "event hideAllLevels", "event showLevel1", "event showLevelScreen",
          "event startLevel1", "event levelCompleteScreen", "event level1Passed",
          "level loaded Level28 start", "event showLevel2", "event showLevelScreen"}) {
        const size_t next = findLine(log, step, at);
        ASSERT_NE(next, std::string::npos) << "missing after line " << at << ": " << step;
        at = next + 1;
    }
    EXPECT_EQ(findLine(log, "event endGame"), std::string::npos) << "no mission was lost";
    // The talk was heard to its end, so a later game may skip it.
    const nlohmann::json& marks = run.stores.at("countForAch");
    EXPECT_TRUE(marks["cookie"].contains("key_cutsceneDaughter")) << marks.dump();
    // The win is saved: a later run continues from mission 1 passed.
    EXPECT_EQ(run.levelPassed(), 1) << run.stores.at("savegame").dump();
}
