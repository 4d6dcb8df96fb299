/*
 * Checks that each mark in Marks maps to a fixed store and key, and that setting one writes the
 * number 1 there through Cookie's prefix. The rows name stores and keys as literal text, so a
 * change to the mapping shows up as a failure instead of moving both sides together. onDisk
 * forgets the stores in memory before reading, which makes the checks after it depend on what
 * reached the device.
 */
#include "services/Marks.h"
#include "ServicesFixture.h"
#include "services/Cookie.h"

namespace {
class MarksTest : public ServicesTest {
  protected:
    // What the store holds on disk, read afresh.
    nlohmann::json onDisk(const std::string& name) {
        rt::LocalStore::forgetAll();
        return rt::LocalStore::open(name, "/").get(Cookie::kDataKey);
    }
};
} // namespace

// Saved devices hold these keys: each mark must keep its store and its name to the letter.
TEST_F(MarksTest, EveryMarkIsStoredUnderTheKeyOfItsStoreThatSavedGamesHold) {
    const struct {
        MarkKey mark;
        const char* store;
        const char* key;
    } rows[] = {
        {Marks::cutscene(0), "countForAch", "cutscene0"},
        {Marks::cutscene(6), "countForAch", "cutscene6"},
        {Marks::cutscene(7), "countForDLC", "cutscene7"},
        {Marks::cutscene(9), "countForDLC", "cutscene9"},
        {Marks::sniperCount(3), "countForAch", "lev3"},
        {Marks::sniperCount(20), "countForAch", "lev20"},
        {Marks::tutorCoin, "countForAch", "tutorCoin"},
        {Marks::tutorDice, "countForAch", "tutorDice"},
        {Marks::cutsceneDaughter, "countForAch", "cutsceneDaughter"},
        {Marks::parcelRateApp, "countForAch", "parcelRateApp"},
        {Marks::rateAppNo, "countForAch", "rateAppNo"},
        {Marks::rateAppYes, "countForAch", "rateAppYes"},
        {Marks::rateAppDLC, "countForDLC", "rateAppDLC"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // Marks from earlier rows are set by now, so two marks sharing one key would fail here.
        EXPECT_FALSE(Marks::isSet(r.mark));
        Marks::set(r.mark);
        EXPECT_EQ(onDisk(r.store).value(std::string(Cookie::kPrefix) + r.key, nlohmann::json()), 1);
        EXPECT_TRUE(Marks::isSet(r.mark));
    }
}

TEST_F(MarksTest, AMarkAnOlderRunWroteCountsAsSet) {
    // Written through Cookie with a literal key, as saved data would hold it, so set() has no part
    // in the result.
    Cookie("countForDLC").put("cutscene8", 1);
    rt::LocalStore::forgetAll();
    EXPECT_TRUE(Marks::isSet(Marks::cutscene(8)));
    EXPECT_FALSE(Marks::isSet(Marks::cutscene(7)));
}
