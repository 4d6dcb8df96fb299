/*
 * Checks the weapon flags, their save keys and how they are loaded from a save, with an in-memory
 * save standing behind the read and write callbacks. Loading walks the table: a stored value is
 * taken as it is, a missing tier-one flag becomes true and is written back, and other missing
 * flags become false without a write. The fitted scope flags then decide the scope picture.
 */
#include "game/WeaponFlags.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Keeps each write in order beside the values, so a test can tell a written key from one that was
// there before. The callbacks capture this object, so it must outlive them.
struct FakeSave {
    std::map<std::string, bool> values;
    std::vector<std::string> writes;
    WeaponFlags::Read reader() {
        // An empty optional means the key is absent, which loading must tell apart from a stored
        // false.
        return [this](const std::string& k) -> std::optional<bool> {
            auto it = values.find(k);
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
    }
    WeaponFlags::Write writer() {
        return [this](const std::string& k, bool v) {
            values[k] = v;
            writes.push_back(k);
        };
    }
};

} // namespace

TEST(WeaponFlags, TwentyFourFlagsWithTheirKeys) {
    const auto& t = WeaponFlags::table();
    ASSERT_EQ(t.size(), 24u);
    std::set<std::string> keys;
    int tierOne = 0;
    for (const auto& f : t) {
        keys.insert(f.key);
        tierOne += f.tierOne;
    }
    EXPECT_EQ(keys.size(), 24u);
    // Bought and fitted flags for the first tier of scope, recoil and damage make six.
    EXPECT_EQ(tierOne, 6);
    // The rows run by kind, then tier, bought before fitted. With eight rows to a kind, the fitted
    // first damage tier is 2 * 8 + 1 = 17.
    EXPECT_STREQ(t[3].constant, "SCOPE_TWO_EQUIP");
    EXPECT_STREQ(t[3].key, "_scope2Equip");
    EXPECT_STREQ(t[17].key, "_damage1Equip");
    EXPECT_STREQ(t[22].key, "_damage4Buy");
}

TEST(WeaponFlags, CheckOnAnEmptySaveGivesDefaultsAndWritesTierOne) {
    WeaponFlags w;
    w.SCOPE_THREE = w.SCOPE_THREE_EQUIP = true; // left over from an earlier game
    // Lowered on purpose, so that loading has to raise it again and not merely leave it alone.
    w.SCOPE_ONE = false;
    FakeSave save;
    w.load(save.reader(), save.writer());
    for (const auto& f : WeaponFlags::table())
        EXPECT_EQ(w.*f.field, f.tierOne) << f.constant;
    // A set, as the order of the writes does not matter here.
    const std::set<std::string> written(save.writes.begin(), save.writes.end());
    EXPECT_EQ(written, (std::set<std::string>{"_scope1Buy", "_scope1Equip", "_recoil1Buy", "_recoil1Equip",
                                              "_damage1Buy", "_damage1Equip"}));
    for (const auto& k : written)
        EXPECT_TRUE(save.values[k]);
    EXPECT_EQ(w.scopePicture(), 1);
}

TEST(WeaponFlags, CheckOnAFilledSaveTakesStoredValues) {
    FakeSave save;
    save.values = {{"_scope1Buy", true},   {"_scope1Equip", false},  {"_scope3Buy", true},
                   {"_scope3Equip", true}, {"_recoil1Equip", false}, {"_damage4Buy", true}};
    WeaponFlags w;
    w.load(save.reader(), save.writer());
    EXPECT_TRUE(w.SCOPE_THREE);
    EXPECT_TRUE(w.SCOPE_THREE_EQUIP);
    EXPECT_FALSE(w.SCOPE_ONE_EQUIP); // stored false wins over the default
    EXPECT_FALSE(w.RECOIL_ONE_EQUIP);
    EXPECT_TRUE(w.RECOIL_ONE); // absent tier-one key: true and written
    EXPECT_TRUE(w.DAMAGE_FOUR);
    EXPECT_FALSE(w.DAMAGE_FOUR_EQUIP);
    EXPECT_FALSE(w.SCOPE_TWO);
    // Compares order and count too. Keys already stored, even as false, are not written again.
    EXPECT_EQ(save.writes, (std::vector<std::string>{"_recoil1Buy", "_damage1Buy", "_damage1Equip"}));
    EXPECT_EQ(save.values.count("_scope2Buy"), 0u); // higher tiers are never written
    EXPECT_EQ(w.scopePicture(), 3);
}

TEST(WeaponFlags, LastFittedScopeWinsThePicture) {
    WeaponFlags w;
    w.SCOPE_FOUR_EQUIP = true;
    EXPECT_EQ(w.scopePicture(), 4);
    // Needs no save: this resets the flags in memory, clearing the fourth scope and fitting the
    // first.
    w.resetToDefaults();
    EXPECT_FALSE(w.SCOPE_FOUR_EQUIP);
    EXPECT_TRUE(w.SCOPE_ONE_EQUIP && w.RECOIL_ONE && w.DAMAGE_ONE_EQUIP);
    EXPECT_EQ(w.scopePicture(), 1);
}
