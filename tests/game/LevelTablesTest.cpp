/*
 * Pins the two level tables entry by entry: which start-up switches a level number carries, and
 * which class a finished title card starts. Each expected map lists only the numbers with an
 * entry, and the loops run past both ends so that gaps are checked too. The last test ties the
 * tables together.
 */
#include "game/LevelTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using T = LevelTables;

TEST(LevelSwitchTable, EveryLevelMainAsksFor) {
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
        {25, T::Dossiers | T::Progress},
        {26, T::Progress},
        {27, T::TutorialOnNewGame},
        {28, T::Dossiers | T::Progress | T::IntroHandOver},
        {33, T::TitleWhenStart},
        {34, T::TitleWhenStart},
    };
    // A number missing from the map must give None, so an entry added by mistake fails here as
    // surely as a lost one.
    for (int n = 0; n <= 40; ++n) {
        const auto it = expected.find(n);
        EXPECT_EQ(T::switchesFor(n), it == expected.end() ? T::None : it->second) << "level " << n;
    }
}

TEST(LevelTitleTable, ProgressValuesThatStartALevel) {
    const std::map<int, std::string> expected = {
        {0, "Level1"},   {1, "Level2"},   {3, "Level17"},  {4, "Level4"},   {5, "Level13"},
        {7, "Level15"},  {8, "Level5"},   {11, "Level3"},  {14, "Level11"}, {16, "Level14"},
        {19, "Level19"}, {33, "Level33"}, {34, "Level34"},
    };
    for (int p = -1; p <= 40; ++p) {
        const auto it = expected.find(p);
        const char* cls = T::titleClass(p);
        if (it == expected.end()) {
            EXPECT_EQ(cls, nullptr) << "p " << p;
        } else {
            // Must come before the comparison, as building a string from a null pointer is
            // undefined.
            ASSERT_NE(cls, nullptr) << "p " << p;
            // Compares text. Two C strings passed directly would be compared by address.
            EXPECT_EQ(std::string(cls), it->second) << "p " << p;
        }
    }
}

TEST(LevelTitleTable, EveryTitledClassWaitsOnAFreshStart) {
    // The title table and the switch table name the same classes.
    for (int p = 1; p <= 40; ++p) {
        const char* cls = T::titleClass(p);
        if (!cls) continue;
        // Drops the five letters of "Level", so "Level17" gives 17.
        const int level = std::stoi(std::string(cls).substr(5));
        // A title card can only start a level that waits for it, so a class in one table needs the
        // switch in the other.
        EXPECT_TRUE(T::switchesFor(level) & T::TitleWhenStart) << cls;
    }
    EXPECT_EQ(T::className(13), "Level13");
}
