// The road through the extra chapter, played by a script through the real binary, from a save whose
// story is finished ("mistake" earned) and whose player has never rated the game: the chapter button
// asks for the rating, the rating link opens it, cutscene 7 starts it, the five missions are won from
// the map in order with cutscenes 8 and 9 watched on the way, the home button leads to the menu, and
// the chapter button then offers the saved chapter, which opens on its finished map.
#include "support/Roads.h"

using namespace hosttest;

namespace {

std::string chapterRoad() {
    Script s;
    // The opening can be skipped on a later start.
    s.at(110, "tap @skipButton");
    chapterFromTheMenu(s);
    s.at(40, "quit");
    return s.text();
}

} // namespace

TEST(ChapterRoad, FromAFinishedStoryThroughTheWholeChapter) {
    // About 4400 frames: half a minute, more in a sanitizer build.
    const GameRun run =
        playGame({.script = chapterRoad(),
                  .stores = {{"savegame", {{"_levelPassed", 20}, {"_money", 777}}},
                             {"myAch", {{"cookie", {{"key_mistake_active", true}}}}, "/"},
                             {"countForAch", {{"cookie", {{"key_cutscene0", 1}}}}, "/"}},
                  .timeout = std::chrono::seconds(900),
                  .readBack = {{"savegame", ""}, {"savegameDLC", ""}, {"countForDLC", "/"}, {"myAch", "/"}}});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> log = logLines(run.log);
    size_t at = 0;
    for (const char* step : {"event showScreenDLC2",
                             "app open url https://example.org/marksman-game/rate (headless: not opened)",
                             "event closeScreenDLC2",
                             "event startNewGameDLC",
                             "event checkAchDLC",
                             "event startDLCAfterIntro",
                             "event showLevelScreenDLC",
                             "event startLevel30",
                             "event level1PassedDLC",
                             "event showLevelScreenDLC",
                             "event startLevel31",
                             "event level2PassedDLC",
                             "event startLevel32",
                             "event level3PassedDLC",
                             "event showLevelScreenDLC",
                             "screens music level34 0.7",
                             "screens music mapDLC 0.7",
                             "event startLevel33",
                             "event titleFinished",
                             "event level4PassedDLC",
                             "event startLevel34",
                             "event titleFinished",
                             "ach earned cop3",
                             "event level5PassedDLC",
                             "event showLevelScreenDLC",
                             "screens music finalDLC 0.8",
                             "ach earned cop1",
                             "event showStartScreen",
                             "event showScreenDLC1",
                             "event continueGameDLC",
                             "music fadeTo finalDLC 0.8"}) {
        const size_t next = findLine(log, step, at);
        ASSERT_NE(next, std::string::npos) << "missing after line " << at << ": " << step;
        at = next + 1;
    }
    EXPECT_EQ(findLine(log, "event endGame"), std::string::npos) << "no mission was lost";
    EXPECT_EQ(findLine(log, "screens music finalDLC 0.8", at), std::string::npos) << "cutscene 9 only once";

    const auto chapter = run.stores.at("savegameDLC");
    EXPECT_EQ(chapter.value("_levelPassedDLC", -1), 5) << chapter.dump();
    EXPECT_EQ(chapter.value("intro8_isShown", false), true);
    EXPECT_EQ(chapter.value("intro9_isShown", false), true);
    const auto story = run.stores.at("savegame");
    EXPECT_EQ(story, nlohmann::json({{"_levelPassed", 20}, {"_money", 777}}))
        << "the story save is left alone";
    const auto marks = run.stores.at("countForDLC")["cookie"];
    for (const char* k : {"key_rateAppDLC", "key_cutscene7", "key_cutscene8", "key_cutscene9"})
        EXPECT_TRUE(marks.contains(k)) << k << " " << marks.dump();
    const auto achs = run.stores.at("myAch")["cookie"];
    EXPECT_EQ(achs.value("key_cop1_active", false), true) << achs.dump();
    EXPECT_EQ(achs.value("key_cop3_active", false), true);
    EXPECT_EQ(achs.value("key_mistake_active", false), true);
    EXPECT_FALSE(achs.contains("key_cop2_active")) << "Tommy lived";
}
