#include "game/GameStores.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>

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
    // Money is a 64-bit whole number: a sum past 32 bits is kept to the unit.
    constexpr int64_t kRich = (int64_t{1} << 40) + 1;
    GameStores::put(Keys::money, kRich);
    EXPECT_EQ(GameStores::getRaw(Store::Save, "_money"), kRich);
    EXPECT_EQ(GameStores::get(Keys::money), kRich);
    GameStores::putRaw(Store::Save, "_money", nlohmann::json(uint64_t{1} << 63));
    EXPECT_EQ(GameStores::get(Keys::money), std::numeric_limits<int64_t>::max())
        << "held within, not wrapped";
    GameStores::put(Keys::personBuy, 15);
    EXPECT_EQ(GameStores::get(Keys::personBuy), 14);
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
