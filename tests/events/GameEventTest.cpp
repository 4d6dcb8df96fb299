/*
 * Checks the table of event names that GameEvent exposes, and the lookups built on it. The
 * expected value of each constant is worked out again here by lowerCamel, with kExceptions holding
 * the ones that don't follow that rule, so a mistyped table entry can't agree with itself. Later
 * tests pin literal spellings, the event flags, and the mapping between a numbered event and its
 * family and number, including numbers that must stay absent.
 */
#include "events/GameEvent.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace {

// The naming rule, applied independently of the table: words joined, the first lower case, each
// further one capitalised, digits kept, DLC and HUD left in capitals.
std::string lowerCamel(std::string_view constant) {
    // Letters gather in word until an underscore or the end, then flush appends them in their
    // final case. LEVEL_5_PASSED_DLC goes through as level, 5, Passed, DLC and gives
    // level5PassedDLC.
    std::string out, word;
    bool first = true;
    auto flush = [&] {
        if (word == "DLC" || word == "HUD") {
            out += word;
        } else {
            for (size_t i = 0; i < word.size(); ++i) {
                char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
                // The first word stays lower case throughout. A word that starts with a digit is
                // unchanged, as toupper leaves digits alone.
                if (i == 0 && !first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                out += c;
            }
        }
        word.clear();
        first = false;
    };
    for (char c : constant) {
        if (c == '_')
            flush();
        else
            word += c;
    }
    // The last word has no underscore after it, so without this call SHOW_HUD would come out as
    // just show.
    flush();
    return out;
}

// Keyed by constant, with the value the table must hold instead of the derived one: GAME_OVER
// would derive to gameOver but has to be endGame.
const std::map<std::string, std::string> kExceptions = {
    {"START_GAME_DLC", "startNewGameDLC"},
    {"GAME_OVER", "endGame"},
    {"GAME_OVER_CLOSE", "closeGameOverScreen"},
    {"LEVEL_COMPLETE_SCREEN_CLOSE", "closeLevelCompleteScreen"},
    {"DESTROY_SCREEN", "destroyTargetScreen"},
    {"SHOW_DLC_SCREEN_1", "showScreenDLC1"},
    {"SHOW_DLC_SCREEN_2", "showScreenDLC2"},
    {"SHOW_DLC_SCREEN_3", "showScreenDLC3"},
    {"CLOSE_DLC_SCREEN_1", "closeScreenDLC1"},
    {"CLOSE_DLC_SCREEN_2", "closeScreenDLC2"},
    {"CLOSE_DLC_SCREEN_3", "closeScreenDLC3"},
    {"SHOW_RACE_SCREEN2_WIN", "showRace2ScreenWin"},
    {"SHOW_RACE_SCREEN2_LOSE", "showRace2ScreenLose"},
    {"CACHE_APPLOVIN_VIDEO", "cacheApplovinVideoAds"},
    {"SHOW_APPLOVIN_VIDEO", "showApplovinVideoAds"},
    {"CHECK_APPLOVIN_VIDEO", "checkApplovinVideoAds"},
};

} // namespace

TEST(GameEventVocabulary, HasTheListedConstantsWithDistinctValues) {
    const auto& all = GameEvent::vocabulary();
    EXPECT_EQ(all.size(), 170u);
    // Sets drop duplicates, so a set smaller than the table means that two entries share a
    // constant or a value.
    std::set<std::string_view> names, values;
    for (const auto& n : all) {
        names.insert(n.constant);
        values.insert(n.value);
    }
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(values.size(), all.size());
    // The gaps in the families are part of the vocabulary.
    EXPECT_FALSE(names.count("START_LEVEL_29"));
    EXPECT_FALSE(names.count("SHOW_INTRO_7"));
    EXPECT_FALSE(names.count("SHOW_INTRO_1"));
    EXPECT_TRUE(names.count("START_LEVEL_34"));
    EXPECT_TRUE(names.count("SHOW_LEVEL_28"));
    EXPECT_TRUE(names.count("LEVEL_20_PASSED"));
    EXPECT_TRUE(names.count("LEVEL_5_PASSED_DLC"));
    EXPECT_TRUE(names.count("BILLBOARD_COMPLETE"));
}

TEST(GameEventVocabulary, ValuesAreLowerCamelCaseExceptTheListedOnes) {
    int exceptionsSeen = 0;
    for (const auto& n : GameEvent::vocabulary()) {
        const std::string name(n.constant);
        const auto ex = kExceptions.find(name);
        if (ex != kExceptions.end()) {
            ++exceptionsSeen;
            EXPECT_EQ(n.value, ex->second) << name;
        } else {
            EXPECT_EQ(n.value, lowerCamel(name)) << name;
        }
    }
    // The loop only looks up constants that are in the vocabulary, so an entry here whose constant
    // was removed or renamed would go unnoticed without this count.
    EXPECT_EQ(exceptionsSeen, static_cast<int>(kExceptions.size()));
}

TEST(GameEventVocabulary, SpotValuesThatOtherPartsSpellOut) {
    EXPECT_STREQ(GameEvent::START_LEVEL_1, "startLevel1");
    EXPECT_STREQ(GameEvent::CONTINUE_GAME_DLC, "continueGameDLC");
    EXPECT_STREQ(GameEvent::SHOW_HUD, "showHUD");
    EXPECT_STREQ(GameEvent::SHOW_CASINO_SCREEN2_WIN, "showCasinoScreen2Win");
    EXPECT_STREQ(GameEvent::INTRO_1_FINISHED, "intro1Finished");
    EXPECT_STREQ(GameEvent::LEVEL_3_PASSED_DLC, "level3PassedDLC");
    EXPECT_STREQ(GameEvent::CHECK_ACH_DLC, "checkAchDLC");
    EXPECT_STREQ(kResetLevelEvent, "ResetLevel");
    // ResetLevel starts with a capital and stands outside the vocabulary, so isKnown must refuse
    // it. The lookup goes by value, not by constant name, as endGame on the next line shows.
    EXPECT_FALSE(GameEvent::isKnown(kResetLevelEvent));
    EXPECT_TRUE(GameEvent::isKnown("endGame"));
}

TEST(GameEvent, BubblesByDefaultAndIsNeverCancelable) {
    GameEvent plain(GameEvent::SHOW_HUD);
    EXPECT_EQ(plain.type(), "showHUD");
    EXPECT_TRUE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());
    GameEvent explicitTrue(GameEvent::GAME_OVER, true);
    EXPECT_TRUE(explicitTrue.bubbles());
    EXPECT_FALSE(explicitTrue.cancelable());
}

// Each row is checked in both directions: of turns family and number into the event type, and
// member turns the type back into the same pair.
TEST(GameEventFamilies, MembersCarryTheirNumberBothWays) {
    using F = GameEvent::Family;
    const struct {
        F family;
        int n;
        const char* type;
    } table[] = {
        {F::StartLevel, 1, "startLevel1"},         {F::StartLevel, 34, "startLevel34"},
        {F::ShowLevel, 28, "showLevel28"},         {F::LevelPassed, 12, "level12Passed"},
        {F::LevelPassedDLC, 5, "level5PassedDLC"}, {F::ShowIntro, 9, "showIntro9"},
    };
    for (const auto& row : table) {
        ASSERT_NE(GameEvent::of(row.family, row.n), nullptr) << row.type;
        EXPECT_STREQ(GameEvent::of(row.family, row.n), row.type);
        const auto m = GameEvent::member(row.type);
        // Must be an ASSERT, since the next line dereferences the result and an empty one has
        // nothing to read.
        ASSERT_TRUE(m) << row.type;
        // The extra parentheses keep the comma inside the braces from being taken as a macro
        // argument separator.
        EXPECT_EQ(*m, (GameEvent::Member{row.family, row.n})) << row.type;
    }
    EXPECT_EQ(GameEvent::of(F::StartLevel, 29), nullptr) << "no request starts level 29";
    EXPECT_EQ(GameEvent::of(F::LevelPassed, 21), nullptr);
    EXPECT_EQ(GameEvent::of(F::ShowIntro, 7), nullptr);
    // These begin like family members but carry no number where one belongs, so matching the
    // prefix alone is not enough.
    for (const char* other : {"showLevelScreen", "showLevelRace", "levelCompleteScreen", "showIntroCredits"})
        EXPECT_FALSE(GameEvent::member(other)) << other;
    // Numbers 1 to 34 without 29 make 33, so the size has to agree with the gap checked above.
    EXPECT_EQ(GameEvent::members(F::StartLevel).size(), 33u);
    EXPECT_EQ(GameEvent::members(F::LevelPassed).size(), 20u);
    EXPECT_EQ(GameEvent::members(F::ShowLevel).size(), 28u);
}
