#include "game/GameStores.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
struct StoresTest : ::testing::Test {
    std::vector<std::string> warnings;
    void SetUp() override {
        GameStores::resetAll();
        rt::Log::resetOnce();
        rt::Log::setSink([this](const std::string& l) {
            if (l.find(" warn ") != std::string::npos) warnings.push_back(l);
        });
    }
    void TearDown() override {
        rt::Log::setSink(nullptr);
        GameStores::resetAll();
    }
};
} // namespace

TEST_F(StoresTest, DamagedValuesReadAbsentAndOutOfRangeOnesAreHeldWithin) {
    const struct {
        nlohmann::json stored;
        std::optional<int> progress;
    } table[] = {
        {13, 13},
        {20, 20},
        {999, 20},
        {-5, 0},
        {"13", std::nullopt},
        {1e308, 20},
        {12.5, std::nullopt},
        {true, std::nullopt},
        {9.3e18, 20},
    };
    for (const auto& row : table) {
        warnings.clear();
        rt::Log::resetOnce();
        GameStores::putRaw(Store::Save, "_levelPassed", row.stored);
        EXPECT_EQ(GameStores::get(Keys::levelPassed), row.progress) << row.stored.dump();
        const bool usedAsIs = row.progress && nlohmann::json(*row.progress) == row.stored;
        ASSERT_EQ(warnings.size(), usedAsIs ? 0u : 1u) << row.stored.dump();
        if (!usedAsIs) {
            EXPECT_NE(warnings[0].find("savegame"), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("_levelPassed"), std::string::npos) << warnings[0];
        }
        // Read again: the same answer, and the warning stays one line.
        EXPECT_EQ(GameStores::get(Keys::levelPassed), row.progress);
        EXPECT_EQ(warnings.size(), usedAsIs ? 0u : 1u);
        EXPECT_EQ(GameStores::getRaw(Store::Save, "_levelPassed"), row.stored) << "a read never rewrites";
    }
}

TEST_F(StoresTest, WritesHoldTheKeysRange) {
    GameStores::put(Keys::money, -1);
    EXPECT_EQ(GameStores::getRaw(Store::Save, "_money"), 0);
    GameStores::put(Keys::money, int64_t{1} << 40);
    EXPECT_EQ(GameStores::getRaw(Store::Save, "_money"), 2147483647) << "money is a 32-bit whole number";
    GameStores::put(Keys::personBuy, 15);
    EXPECT_EQ(GameStores::get(Keys::personBuy), 14);
    EXPECT_TRUE(warnings.empty()) << "a write is held without a word";
}

// Money is a 32-bit signed whole number: whatever a file holds past it is read as the top, and said.
TEST_F(StoresTest, StoredMoneyIsReadWithinThirtyTwoBits) {
    constexpr int64_t kTop = 2147483647;
    const struct {
        nlohmann::json stored;
        int64_t read;
    } table[] = {
        {0, 0},
        {kTop, kTop},
        {kTop + 1, kTop},
        {int64_t{1} << 32, kTop},
        {int64_t{1} << 40, kTop},
        {uint64_t{1} << 63, kTop},
        {1e308, kTop},
        {-5, 0},
        {-1e308, 0},
    };
    for (const auto& row : table) {
        warnings.clear();
        rt::Log::resetOnce();
        GameStores::putRaw(Store::Save, "_money", row.stored);
        EXPECT_EQ(GameStores::get(Keys::money), row.read) << row.stored.dump();
        const bool asStored = nlohmann::json(row.read) == row.stored;
        ASSERT_EQ(warnings.size(), asStored ? 0u : 1u) << row.stored.dump();
        if (!asStored) {
            EXPECT_NE(warnings[0].find("_money holds a value outside 0..2147483647"), std::string::npos)
                << warnings[0];
        }
    }
    // A key with no bound of its own still says when a value is past what 64 bits hold.
    warnings.clear();
    GameStores::putRaw(Store::Save, "_lastBet1Rac", 1e300);
    EXPECT_EQ(GameStores::get(Keys::lastBet1Rac), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StoresTest, EachKeyLivesInItsOwnStore) {
    GameStores::put(Keys::introShown(4), true);
    GameStores::put(Keys::introShown(8), true);
    GameStores::put(Keys::face, true);
    EXPECT_TRUE(GameStores::has(Store::Save, "intro4_isShown"));
    EXPECT_TRUE(GameStores::has(Store::SaveDLC, "intro8_isShown"));
    EXPECT_TRUE(GameStores::has(Store::Options, "face"));
    EXPECT_FALSE(GameStores::has(Store::Save, "intro8_isShown"));
    GameStores::putRaw(Store::Save, "_scope2Buy", "yes");
    EXPECT_EQ(GameStores::get(Keys::weapon("_scope2Buy")), std::nullopt);
    EXPECT_TRUE(GameStores::has(Keys::weapon("_scope2Buy"))) << "present, if damaged";
}
