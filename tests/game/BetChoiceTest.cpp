/*
 * Exercises the state behind a betting screen: two separate bets moved in fixed steps within a
 * range, and one pick that can be toggled off. Bets are saved through GameStores and read back as
 * the next starting point, with damaged or odd stored values brought to a valid bet.
 */
#include "game/BetChoice.h"

#include "game/GameStores.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The stores are shared by the whole process, so they are reset on both sides of each test.
// Expectations such as an absent bet reading as 100 depend on that.
struct BetChoiceTest : ::testing::Test {
    void SetUp() override {
        GameStores::resetAll();
        rt::Log::setQuietStderr(true);
    }
    void TearDown() override {
        GameStores::resetAll();
        rt::Log::setQuietStderr(false);
    }
};
} // namespace

TEST_F(BetChoiceTest, ArrowsStepWithinEachKindsRange) {
    const struct {
        BetChoice::Kind kind;
        uint32_t min, max, step;
    } kinds[] = {{BetChoice::Kind::Race, 100, 300, 50}, {BetChoice::Kind::Casino, 10, 100, 10}};
    for (const auto& k : kinds) {
        BetChoice c(k.kind);
        EXPECT_EQ(c.betOne, k.min);
        EXPECT_EQ(c.betTwo, k.min);
        EXPECT_TRUE(c.atLowest(c.betOne));
        EXPECT_FALSE(c.lower(c.betOne)) << "nothing below the lowest";
        int ups = 0;
        // raise returns false once the bet is at the top, which ends the loop. Race takes (300 -
        // 100) / 50 = 4 steps, casino (100 - 10) / 10 = 9.
        while (c.raise(c.betOne))
            ++ups;
        EXPECT_EQ(ups, static_cast<int>((k.max - k.min) / k.step));
        EXPECT_EQ(c.betOne, k.max);
        EXPECT_TRUE(c.atHighest(c.betOne));
        EXPECT_EQ(c.betTwo, k.min) << "each game has its own bet";
        EXPECT_TRUE(c.lower(c.betOne));
        EXPECT_EQ(c.betOne, k.max - k.step);
        EXPECT_FALSE(c.atHighest(c.betOne) || c.atLowest(c.betOne));
    }
}

TEST_F(BetChoiceTest, TogglesChooseOneOrNone) {
    BetChoice race(BetChoice::Kind::Race);
    EXPECT_EQ(race.pick, 1) << "car 1 when built";
    race.press(3);
    EXPECT_TRUE(race.picked(3) && !race.picked(1));
    race.press(3);
    EXPECT_FALSE(race.hasPick()) << "the chosen toggle pressed again leaves none";
    race.press(4);
    EXPECT_EQ(race.pick, 4);
    // Picks count from 1, and a number past pickCount is ignored, leaving the earlier choice in
    // place.
    race.press(5);
    EXPECT_EQ(race.pick, 4) << "no fifth car";

    BetChoice casino(BetChoice::Kind::Casino);
    EXPECT_EQ(casino.pickCount(), 2);
    casino.press(2);
    EXPECT_EQ(casino.pick, 2);
    casino.press(3);
    EXPECT_EQ(casino.pick, 2) << "a coin has two sides";
}

TEST_F(BetChoiceTest, ScreensStartFromTheLastBetsOfTheirKindAndStoreThemBack) {
    BetChoice race = BetChoice::fromLastBets(BetChoice::Kind::Race);
    EXPECT_EQ(race.betOne, 100u) << "absent: the lowest";
    race.betOne = 250;
    race.betTwo = 150;
    race.storeAsLast();
    EXPECT_EQ(GameStores::get(Keys::lastBet1Rac), 250);
    EXPECT_EQ(GameStores::get(Keys::lastBet2Rac), 150);
    EXPECT_FALSE(GameStores::has(Keys::lastBet1Cas)) << "the casino's bets are its own";
    const BetChoice again = BetChoice::fromLastBets(BetChoice::Kind::Race);
    EXPECT_EQ(again.betOne, 250u);
    EXPECT_EQ(again.betTwo, 150u);
    EXPECT_EQ(again.pick, 1);
}

TEST_F(BetChoiceTest, StoredLastBetsAreHeldToTheirRangeAndStep) {
    // Values between steps go down to the nearest one: 275 is 3.5 steps above 100, so 3 whole
    // steps give 250. Values outside the range go to its nearer end, and ones that aren't usable
    // numbers read as the lowest bet.
    const struct {
        nlohmann::json stored; // null: absent
        uint32_t race;
    } table[] = {{nullptr, 100}, {"lots", 100}, {true, 100},  {250, 250}, {275, 250},
                 {1e9, 300},     {-5, 100},     {120.7, 100}, {300, 300}, {std::nan(""), 100}};
    for (const auto& row : table) {
        // The NaN row is still a number to the JSON type, so it is stored and not treated as
        // absent, although dump prints it as null.
        if (!row.stored.is_null())
            GameStores::putRaw(Store::Save, "_lastBet1Rac", row.stored);
        else
            GameStores::clear(Store::Save);
        EXPECT_EQ(BetChoice::lastBet(Keys::lastBet1Rac, BetChoice::kRace), row.race) << row.stored.dump();
    }
    // The same rounding with the casino's range: 47 is 3 whole steps of 10 above 10, hence 40.
    GameStores::put(Keys::lastBet2Cas, 47);
    EXPECT_EQ(BetChoice::lastBet(Keys::lastBet2Cas, BetChoice::kCasino), 40u);
}
