// The main road from an empty data folder, played by a script through the real binary: new game, the
// training tutorial to its end, the daughter's phone scene, mission 1 won, back in the hub at progress 1.
#include "support/Roads.h"

using namespace hosttest;

namespace {
std::string mainRoad() {
    Script s;
    // The opening cutscene plays in full on a first start; cutscene 1 can be skipped.
    s.at(960, "tap @startButton").at(50, "tap @skipButton");
    trainingAndPhoneScene(s);
    // Mission 1 from the map, won, and back to the hub, whose map now offers mission 2.
    hubToMap(s);
    missionFromTheMap(s, 1, 32);
    hubToMap(s);
    s.at(10, "quit");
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
