// The dice: the opponent's score drawn and shown, the throw from the cup, the faces read once every die
// sleeps, the sum against the score, the restart for a draw or a die that does not lie square, and the
// time-out of a throw that never settles.
#include "TablePlay.h"

#include "support/GameWorld.h"

#include "game/GameLogic.h"
#include "levels/betting/Level24.h"
#include "services/Cookie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
// A draw or a void throw writes neither of these lines, so the tests recognise those by a count of
// 0 and the restart button.
constexpr const char* kWin = "showCasinoScreenWin";
constexpr const char* kLose = "showCasinoScreenLose";

int results(const GameWorld& w) {
    return w.journal.count(kWin) + w.journal.count(kLose);
}
} // namespace

TEST(Dice, SetUpDrawsAndShowsTheOpponentsScoreAndTurnsTheDice) {
    GameWorld world;
    auto& l = *world.load<Level24>(24);
    EXPECT_EQ(l.c.opponentScore->text(), std::to_string(l.opponentScoreVar));
    EXPECT_NE(l.opponentScoreVar, 4);
    EXPECT_FALSE(l.c.restBut->visible());
    EXPECT_TRUE(l.c.shootBut->visible());
    EXPECT_FALSE(l.c.armCasino->isPlaying());
    EXPECT_TRUE(world.journal.has("hideHUD"));
    for (int n = 1; n <= 3; ++n) {
        const double deg = tableplay::die(l, n).angle() * 180 / std::numbers::pi;
        // The angle is stored in radians, so turning it back into degrees leaves a small error
        // that the tolerance absorbs.
        EXPECT_NEAR(deg, std::round(deg), 1e-3) << "a whole number of degrees";
    }
    EXPECT_TRUE(l.c.tutorDiceMC->visible());
    EXPECT_TRUE(Cookie(Cookie::kCountForAch).isKeyExist("tutorDice"));
    // Loading again replaces the level, so from here on only again is read and l is left alone.
    auto& again = *world.load<Level24>(24);
    EXPECT_FALSE(again.c.tutorDiceMC->visible()) << "the hint shows on the first dice game only";
}

TEST(Dice, SixteenAgainstFifteenSixteenAndEighteen) {
    struct Case {
        int opponent;
        const char* result; // null: the restart button, nothing sent
    } cases[] = {{15, kWin}, {16, nullptr}, {18, kLose}};
    for (const auto& c : cases) {
        GameWorld world;
        auto& l = *world.load<Level24>(24);
        // The score is overwritten after the load, which would otherwise leave a random one in
        // place.
        l.opponentScoreVar = c.opponent;
        tableplay::restDice(l, {0, 0, 0}); // 4 + 6 + 6
        world.frames(1);
        // A draw is judged like any other throw: the sum is written, but the restart button takes
        // the place of a result.
        EXPECT_TRUE(l.CHECK_COIN_SIDE);
        EXPECT_EQ(l.scoreAll, 16);
        EXPECT_EQ(l.c.playerCasinoScore->text(), "16");
        EXPECT_EQ(l.c.restBut->visible(), c.result == nullptr) << c.opponent;
        world.seconds(1.8);
        EXPECT_EQ(results(world), 0) << "the result waits 2 s";
        world.seconds(0.3);
        EXPECT_EQ(results(world), c.result ? 1 : 0) << c.opponent;
        if (c.result) {
            EXPECT_EQ(world.journal.count(c.result), 1) << c.opponent;
        }
    }
}

TEST(Dice, FacesAreReadFromTheAnglesTheDiceLieAt) {
    struct Case {
        // The same angle means different faces on different dice: 0 is a 4 on the first die and a
        // 6 on the other two. The second row reads 180 as 3, 90 as 4 and -179 as 1. A die may be 5
        // whole degrees off square, so 94.6 rounds to 95 and still reads as 6, while 95.6 rounds
        // to 96 and voids the throw.
        std::array<double, 3> degrees;
        int sum; // 0: a die does not count
    } cases[] = {{{-90, -90, -90}, 1 + 3 + 3},
                 {{180, 90, -179}, 3 + 4 + 1},
                 {{94.6, 0, 0}, 6 + 6 + 6},
                 {{95.6, 0, 0}, 0},
                 {{0, 40, 0}, 0},
                 {{-176, 176, 3}, 3 + 1 + 6}};
    for (const auto& c : cases) {
        GameWorld world;
        auto& l = *world.load<Level24>(24);
        // The lowest sum that counts in the table is 7, so against 3 each counted throw wins and
        // none ends in a draw.
        l.opponentScoreVar = 3;
        tableplay::restDice(l, c.degrees);
        world.frames(1);
        // One crooked die is enough to void the whole throw, however squarely the other two lie.
        EXPECT_EQ(l.DICE_INCORRECT, c.sum == 0) << c.degrees[0] << " " << c.degrees[1];
        EXPECT_EQ(l.c.restBut->visible(), c.sum == 0);
        if (c.sum) {
            EXPECT_EQ(l.scoreAll, c.sum) << c.degrees[0] << " " << c.degrees[1];
        } else {
            EXPECT_EQ(l.c.playerCasinoScore->text(), "-") << "a throw that does not count writes no sum";
        }
        world.seconds(2.1);
        EXPECT_EQ(results(world), c.sum > 3 ? 1 : 0);
    }
}

TEST(Dice, TheJudgementWaitsForEveryDieToSleepAndComesOnce) {
    GameWorld world;
    auto& l = *world.load<Level24>(24);
    l.opponentScoreVar = 3;
    tableplay::restDice(l, {0, 0, 0});
    tableplay::die(l, 2).setAwake(true);
    // Waking the die is not enough, since the physics would put a motionless body back to sleep;
    // forbidding sleep keeps it awake for all 20 frames.
    tableplay::die(l, 2).setSleepingAllowed(false);
    world.frames(20);
    EXPECT_FALSE(l.CHECK_COIN_SIDE) << "a die still awake holds the judgement back";
    // Sleep has to be allowed again before restDice, or the die could not come to rest and the
    // throw would stay unjudged.
    tableplay::die(l, 2).setSleepingAllowed(true);
    tableplay::restDice(l, {0, 0, 0});
    world.frames(1);
    EXPECT_TRUE(l.CHECK_COIN_SIDE);
    // At 40 degrees no die lies square, so a second reading would bring up the restart button,
    // which is checked below.
    tableplay::restDice(l, {40, 40, 40});
    world.seconds(3);
    EXPECT_EQ(results(world), 1) << "dice woken and asleep again are not read again";
    EXPECT_FALSE(l.c.restBut->visible());
}

TEST(Dice, TheThrowOpensTheCupAndTheDiceFallOntoTheTable) {
    GameWorld world;
    auto& l = *world.load<Level24>(24);
    world.frames(3);
    // The journal is emptied after the set-up so that the tap's click is the only line left to
    // compare.
    world.journal.clear();
    world.tap(l.c.shootBut);
    EXPECT_EQ(world.journal.lines, std::vector<std::string>{"sound click1"});
    EXPECT_FALSE(l.c.shootBut->visible());
    EXPECT_TRUE(l.c.armCasino->isPlaying());
    EXPECT_EQ(l.c.glBody->find("topGlass"), nullptr) << "the lid has left the cup";
    // The dice really fall here, so the number of frames is open; the limit ends the test if they
    // never come to rest.
    for (int f = 0; f < 400 && !l.CHECK_COIN_SIDE; ++f)
        world.frames(1);
    EXPECT_TRUE(l.TABLE_DICE);
    ASSERT_TRUE(l.CHECK_COIN_SIDE);
    EXPECT_TRUE(results(world) == 0 || !l.c.restBut->visible());
}

TEST(Dice, AThrowThatNeverSettlesOffersTheRestartAfterItsTimeOut) {
    GameWorld world;
    auto& l = *world.load<Level24>(24);
    world.tap(l.c.shootBut);
    // Dice that may not sleep can never be judged, which leaves the time-out as the only way for
    // this throw to end.
    for (int n = 1; n <= 3; ++n)
        tableplay::die(l, n).setSleepingAllowed(false);
    // The two waits end half a second before and half a second after the time-out, so the button
    // is pinned to that moment.
    world.seconds(Level24::kThrowTimeout - 0.5);
    EXPECT_FALSE(l.c.restBut->visible());
    world.seconds(1);
    EXPECT_TRUE(l.c.restBut->visible());
    // The time-out offers a new throw without judging this one, so no sum is compared and no
    // result follows.
    EXPECT_FALSE(l.CHECK_COIN_SIDE);
    EXPECT_EQ(results(world), 0);
    world.journal.clear();
    world.tap(l.c.restBut);
    EXPECT_EQ(world.journal.lines, (std::vector<std::string>{"sound click1", "resetLevel"}));
}

TEST(Dice, WithoutAThrowNothingIsJudged) {
    GameWorld world;
    auto& l = *world.load<Level24>(24);
    // Waiting 2 s beyond the time-out shows that its clock starts with the throw and not with the
    // level; otherwise the restart button would be up by now.
    world.seconds(Level24::kThrowTimeout + 2);
    EXPECT_FALSE(l.TABLE_DICE) << "the dice wait in the cup";
    EXPECT_FALSE(l.CHECK_COIN_SIDE);
    EXPECT_FALSE(l.c.restBut->visible());
}
