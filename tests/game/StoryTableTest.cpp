/*
 * Checks the single table that joins level numbers, story and chapter positions, start-up switches
 * and title cards. Rows are looked up by level, by position, by finished title and by card number,
 * and the tests compare these routes with each other. Lookups outside the valid ranges must give
 * null, which callers have to test before using a row.
 */
#include "game/StoryTable.h"

#include "events/GameEvent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using T = StoryTable;

TEST(StoryTable, SwitchesOfEveryLevelMainAsksFor) {
    const std::map<int, unsigned> expected = {
        {1, T::TitleWhenStart},
        {2, T::TitleWhenStart},
        {3, T::TitleWhenStart},
        {4, T::TitleWhenStart},
        {5, T::TitleWhenStart},
        {11, T::TitleWhenStart},
        {13, T::TitleWhenStart | T::UpwardGravity},
        {14, T::TitleWhenStart},
        {15, T::TitleWhenStart},
        {17, T::TitleWhenStart},
        {19, T::TitleWhenStart},
        {21, T::CarChoice},
        {23, T::CoinChoice},
        {25, T::Dossiers},
        {27, T::TutorialOnNewGame},
        {28, T::Dossiers | T::IntroHandOver},
        {33, T::TitleWhenStart},
        {34, T::TitleWhenStart},
    };
    // Walks past the highest level, so numbers without a row or without switches must both give
    // None.
    for (int n = 0; n <= 40; ++n) {
        const auto it = expected.find(n);
        EXPECT_EQ(T::switchesFor(n), it == expected.end() ? T::None : it->second) << "level " << n;
    }
}

TEST(StoryTable, StoryAndChapterPositionsAreEachHeldOnce) {
    // The map's order: story position k is mission k, chapter position c is Level 29 + c.
    const int story[21] = {0, 1, 2, 6, 17, 4, 13, 9, 15, 5, 18, 16, 3, 12, 7, 11, 20, 14, 10, 8, 19};
    std::set<int> levels;
    // Positions start at 1, and the 0 at the front of the array only fills the unused index.
    // Position 4, for example, is Level17.
    for (int k = 1; k <= 20; ++k) {
        const StoryRow* r = T::atStory(k);
        ASSERT_TRUE(r) << k;
        EXPECT_EQ(r->level, story[k]) << k;
        // The passed event follows the position and not the level number.
        EXPECT_STREQ(T::passedEvent(*r), GameEvent::of(GameEvent::Family::LevelPassed, k));
        levels.insert(r->level);
    }
    // Twenty distinct levels for twenty positions means that none is listed twice.
    EXPECT_EQ(levels.size(), 20u);
    for (int c = 1; c <= 5; ++c) {
        const StoryRow* r = T::atChapter(c);
        ASSERT_TRUE(r) << c;
        // Position 1 is Level30 and position 5 is Level34.
        EXPECT_EQ(r->level, 29 + c);
        EXPECT_STREQ(T::passedEvent(*r), GameEvent::of(GameEvent::Family::LevelPassedDLC, c));
    }
    // Level3 sits at story position 12, so finishing it reports the twelfth mission as passed.
    EXPECT_STREQ(T::passedEvent(*T::row(3)), GameEvent::LEVEL_12_PASSED);
    // The hub is no mission, so it has no passed event.
    EXPECT_EQ(T::passedEvent(*T::row(28)), nullptr);
    EXPECT_EQ(T::atStory(0), nullptr);
    EXPECT_EQ(T::atStory(21), nullptr);
    EXPECT_EQ(T::row(35), nullptr);
    EXPECT_EQ(T::className(13), "Level13");
}

TEST(StoryTable, TitleEndsStartTheLevelsThatWaitForThem) {
    // For the story, progress p leads to position p + 1: progress 3 gives position 4, which is
    // Level17. Progress 2 would lead to Level6, which does not wait for a title and so is absent.
    // The chapter entries 33 and 34 use the level number itself.
    const std::map<int, int> expected = {
        {0, 1},  {1, 2},   {3, 17},  {4, 4},   {5, 13},  {7, 15},  {8, 5},
        {11, 3}, {14, 11}, {16, 14}, {19, 19}, {33, 33}, {34, 34},
    };
    for (int p = -1; p <= 40; ++p) {
        const auto it = expected.find(p);
        const StoryRow* r = T::startedByTitle(p);
        if (it == expected.end()) {
            EXPECT_EQ(r, nullptr) << "p " << p;
        } else {
            ASSERT_NE(r, nullptr) << "p " << p;
            EXPECT_EQ(r->level, it->second) << "p " << p;
            // Without this switch the level would not be waiting when its title ends.
            EXPECT_TRUE(r->switches & T::TitleWhenStart) << "p " << p;
        }
    }
}

TEST(StoryTable, CardNumbersRoundTrip) {
    // Cards 0..19 are the story missions by progress, 20 the training, 21..25 the chapter missions.
    for (int v = 0; v <= 25; ++v) {
        const StoryRow* r = T::card(v);
        // Checks the row before its card, so a missing row fails the test and is not dereferenced.
        ASSERT_TRUE(r && r->card.preloadClip) << v;
        EXPECT_EQ(T::cardNumber(*r), v);
    }
    EXPECT_EQ(T::card(20)->level, T::kTrainingLevel);
    EXPECT_FALSE(T::card(20)->card.fastPreload);
    EXPECT_EQ(T::card(-1), nullptr);
    EXPECT_EQ(T::card(26), nullptr);
    // A row without a card answers -1, which is itself no valid card number.
    EXPECT_EQ(T::cardNumber(*T::row(28)), -1);
}
