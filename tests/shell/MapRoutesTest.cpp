/*
 * Checks what the two level maps are told as they open. The story map replays the last batch of
 * level offers, while the chapter map takes its music, entry, talk and cutscene from
 * _levelPassedDLC. Both are opened twice in a row, which tells what is kept between openings from
 * what happens once. Opening either map also unloads the level that was held.
 */
#include "Shell2Fixture.h"

TEST_F(Shell2Test, TheStoryMapShowsTheEntriesOfTheLastBatchInOrder) {
    startWithHost();
    send(GameEvent::START_LEVEL_2);
    // No map is open while these arrive, so the batch has to be remembered until
    // SHOW_LEVEL_SCREEN.
    for (const char* t : {GameEvent::HIDE_ALL_LEVELS, GameEvent::SHOW_LEVEL_13, GameEvent::SHOW_LEVEL_CASINO,
                          GameEvent::SHOW_LEVEL_25, GameEvent::SHOW_LEVEL_RACE, GameEvent::SHOW_LEVEL_3})
        send(t);
    // The offers came as 13, casino, 25, race, 3 but are shown as race, casino, 3, 13, 25: the
    // order of arrival does not count.
    const std::vector<std::string> expected = {
        "LevelScreen.hideAllLevels(0)",   "LevelScreen.showLevelRace(0)", "LevelScreen.showLevelCasino(0)",
        "LevelScreen.showLevel3(0)",      "LevelScreen.showLevel13(0)",   "LevelScreen.showLevel25(0)",
        "LevelScreen.clearBlackScreen(0)"};
    for (int opening = 0; opening < 2; ++opening) {
        const auto from = journal().lines.size();
        send(GameEvent::SHOW_LEVEL_SCREEN);
        EXPECT_EQ(linesFrom(from, "LevelScreen."), expected) << "opening " << opening;
        EXPECT_EQ(held(), nullptr) << "the level under the map is unloaded";
        send(GameEvent::CLOSE_LEVEL_SCREEN);
        EXPECT_EQ(st().levelScreen, nullptr);
    }
    // A batch naming nothing offers nothing.
    send(GameEvent::HIDE_ALL_LEVELS);
    const auto from = journal().lines.size();
    send(GameEvent::SHOW_LEVEL_SCREEN);
    EXPECT_EQ(linesFrom(from, "LevelScreen."),
              (std::vector<std::string>{"LevelScreen.hideAllLevels(0)", "LevelScreen.clearBlackScreen(0)"}));
}

TEST_F(Shell2Test, TheChapterMapFollowsTheChapterProgress) {
    // A null entry means that no level is offered, and cutscene 0 that none belongs to this
    // progress.
    const struct {
        int p;
        const char* music;
        const char* entry;
        int cutscene;
    } table[] = {
        {0, "mapDLC 0.7", "showLevel30", 0}, {1, "mapDLC 0.7", "showLevel31", 0},
        {2, "mapDLC 0.7", "showLevel32", 0}, {3, "mapDLC 0.7", "showLevel33", 8},
        {4, "mapDLC 0.7", "showLevel34", 0}, {5, "finalDLC 0.8", nullptr, 9},
    };
    for (const auto& row : table) {
        // The test framework has already run SetUp once; each row sets up and tears down again to
        // start from fresh stores, and the call after the loop leaves a fixture for the
        // framework's own TearDown.
        SetUp();
        auto& g = startWithHost();
        g._levelPassedDLC = row.p;
        send(GameEvent::START_LEVEL_31);
        for (int opening = 0; opening < 2; ++opening) {
            st().introScreen->setVisible(false);
            journal().clear();
            send(GameEvent::SHOW_LEVEL_SCREEN_DLC);
            const auto& map = st().levelScreenDLC;
            ASSERT_NE(map, nullptr);
            EXPECT_TRUE(journal().has(std::string("log music fadeTo ") + row.music)) << row.p;
            if (row.entry) {
                EXPECT_TRUE(journal().has(std::string("LevelScreenDLC.") + row.entry + "(0)")) << row.p;
            }
            EXPECT_EQ(linesFrom(0, "LevelScreenDLC.showLevel").size(), row.entry ? 1u : 0u) << row.p;
            EXPECT_TRUE(journal().has("LevelScreenDLC.showTalk(" + std::to_string(row.p + 1) + ")")) << row.p;
            EXPECT_EQ(journal().has("LevelScreenDLC.showHomeButton(0)"), row.p == 5) << row.p;
            // The first opening stores the cutscene as shown, so progress 3 plays cutscene 8 once
            // and the second opening goes straight to the map.
            const bool cutscene = row.cutscene && opening == 0;
            const std::string shown = "IntroScreen.showIntro(" + std::to_string(row.cutscene) + ")";
            EXPECT_EQ(journal().has(shown), cutscene) << row.p << " opening " << opening;
            EXPECT_EQ(st().introScreen->visible(), cutscene);
            if (cutscene) {
                // The cutscene has to start before the map is filled; at progress 5 there is no
                // entry, so clearBlackScreen marks that point.
                EXPECT_LT(journal().at(shown),
                          journal().at(std::string("LevelScreenDLC.") +
                                       (row.entry ? row.entry : "clearBlackScreen") + "(0)"));
                EXPECT_EQ(GameStores::get(Keys::introShown(row.cutscene)), true);
            }
            EXPECT_EQ(held(), nullptr);
            send(GameEvent::CLOSE_LEVEL_SCREEN_DLC);
            EXPECT_EQ(st().levelScreenDLC, nullptr);
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Shell2Test, ChapterAchievementIconsAreRefreshedOnlyOnAHeldMap) {
    startWithHost();
    send(GameEvent::CHECK_ACH_DLC);
    // Without a held map the request is dropped, and no map is made to answer it.
    EXPECT_FALSE(journal().has("LevelScreenDLC.checkAch(0)"));
    send(GameEvent::SHOW_LEVEL_SCREEN_DLC);
    send(GameEvent::CHECK_ACH_DLC);
    EXPECT_TRUE(journal().has("LevelScreenDLC.checkAch(0)"));
}
