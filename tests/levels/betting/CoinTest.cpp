// The coin toss: the drawn face, the toss judged by the coin's angle once it sleeps on the table, the
// restart button for a toss that does not count, and the result that stands once a face shows.
#include "TablePlay.h"

#include "support/GameWorld.h"

#include "game/GameLogic.h"
#include "game/PhysicsGame.h"
#include "levels/betting/Level23.h"
#include "services/Cookie.h"

#include <gtest/gtest.h>

namespace {
// The tests see an outcome only as one of these two journal lines, so counting them tells no
// result from one or from a repeat.
constexpr const char* kWin = "showCasinoScreen2Win";
constexpr const char* kLose = "showCasinoScreen2Lose";

// The flag is set before the load because the level's set-up picks its icon from it. Side 0 takes
// the COIN2_SEL branch and writes false there, so no side is chosen.
Level23& coinGame(GameWorld& w, int side) {
    (side == 1 ? w.game().COIN1_SEL : w.game().COIN2_SEL) = side != 0;
    return *w.load<Level23>(23);
}

// Both outcomes are summed, so 0 means nothing was sent at all and 1 rules out a second report of
// either kind.
int results(const GameWorld& w) {
    return w.journal.count(kWin) + w.journal.count(kLose);
}
} // namespace

TEST(Coin, SetUpShowsTheSideBetOnAndDrawsTheFace) {
    struct Case {
        int side; // 0: the host chose none
        int icon;
    } cases[] = {{1, 2}, {2, 1}, {0, 2}};
    for (const auto& c : cases) {
        GameWorld world;
        auto& l = coinGame(world, c.side);
        EXPECT_EQ(l.c.coinCasIconMC->currentFrame(), c.icon) << c.side;
        EXPECT_FALSE(l.c.coinCasIconMC->isPlaying());
        EXPECT_FALSE(l.c.restBut->visible());
        EXPECT_FALSE(l.c.coinSide1MC->visible());
        EXPECT_FALSE(l.c.coinSide2MC->visible());
        // The draw is random, so the test checks how it relates to the bet, not its value. A draw
        // of 0 wins for side 2 and loses for side 1; with no side chosen, a draw of 1 wins, as for
        // side 1.
        EXPECT_EQ(l.WIN, l.opponentScoreVar == (c.side == 2 ? 0 : 1));
        EXPECT_NE(l.WIN, l.LOSE);
        EXPECT_TRUE(world.journal.has("hideHUD"));
    }
}

TEST(Coin, TheHintShowsOnTheFirstGameOnTheDeviceOnly) {
    GameWorld world;
    auto* l = &coinGame(world, 1);
    EXPECT_TRUE(l->c.tutorCoinMC->visible());
    // The two waits straddle the fade: 2.4 s is just before it begins, and 3.6 s in total is just
    // past its end at 3.5 s.
    world.seconds(2.4);
    EXPECT_DOUBLE_EQ(l->c.tutorCoinMC->alpha(), 1);
    world.seconds(1.2);
    EXPECT_FALSE(l->c.tutorCoinMC->visible()) << "faded over 1 s after 2.5 s, then hidden";
    EXPECT_TRUE(Cookie(Cookie::kCountForAch).isKeyExist("tutorCoin"));
    // The second load runs in the same world, so it finds the tutorCoin key that the first one
    // stored.
    l = world.load<Level23>(23);
    EXPECT_FALSE(l->c.tutorCoinMC->visible());
}

TEST(Coin, TheTossIsJudgedByItsWholeDegree) {
    // The halves themselves are the table tests'; a body's angle is stored in float.
    struct Case {
        // The angle is rounded first and may then be at most 5 degrees from 0 or 180. So 5.4
        // becomes 5 and counts, while 5.55 becomes 6 and does not; -174.6 becomes -175 and counts,
        // while 174.4 becomes 174 and does not.
        double degrees;
        int face; // 1: coinSide1MC, 2: coinSide2MC, 0: the restart button
    } cases[] = {{0, 1},    {5.4, 1},    {-5.45, 1}, {5.55, 0}, {-6, 0}, {177, 2},
                 {-178, 2}, {-174.6, 2}, {174.4, 0}, {90, 0},   {-45, 0}};
    for (const auto& c : cases) {
        GameWorld world;
        auto& l = coinGame(world, 1);
        tableplay::restCoin(l, c.degrees);
        world.frames(1);
        // This holds for a crooked coin too: the toss has been judged, even though it only brings
        // the restart button.
        EXPECT_TRUE(l.CHECK_COIN_SIDE) << c.degrees;
        EXPECT_EQ(l.c.coinSide1MC->visible(), c.face == 1) << c.degrees;
        EXPECT_EQ(l.c.coinSide2MC->visible(), c.face == 2) << c.degrees;
        EXPECT_EQ(l.c.restBut->visible(), c.face == 0) << c.degrees;
        rt::Clip* shown = c.face == 1 ? l.c.coinSide1MC.get() : l.c.coinSide2MC.get();
        if (c.face) {
            // Frames count from 1 and the draw from 0, hence the + 1. Either clip shows the drawn
            // face, so the way the coin lands picks the clip and not the winner.
            EXPECT_EQ(shown->currentFrame(), l.opponentScoreVar + 1) << c.degrees;
        }
        world.seconds(2.1);
        EXPECT_EQ(results(world), c.face ? 1 : 0) << c.degrees;
    }
}

TEST(Coin, ACountedTossReportsItsDrawnOutcomeTwoSecondsLater) {
    for (bool win : {true, false}) {
        GameWorld world;
        auto& l = coinGame(world, 2);
        // Both flags replace the random draw, and they are set together because the level keeps
        // them opposite.
        l.WIN = win;
        l.LOSE = !win;
        tableplay::restCoin(l, 0);
        world.frames(1);
        world.seconds(1.8);
        EXPECT_EQ(results(world), 0);
        world.seconds(0.2);
        EXPECT_EQ(world.journal.count(win ? kWin : kLose), 1);
        // Woken and asleep again, it is never judged a second time.
        l.c.coinCasino->setAwake(true);
        world.frames(2);
        // At 90 degrees a second judgement would bring up the restart button, so the button
        // staying hidden shows that there was none.
        tableplay::restCoin(l, 90);
        world.seconds(3);
        EXPECT_EQ(results(world), 1);
        EXPECT_FALSE(l.c.restBut->visible());
    }
}

TEST(Coin, AStrikeThatNeverReachesTheTableOffersARestart) {
    GameWorld world;
    auto& l = coinGame(world, 1);
    // The last argument keeps the coin off the table while the rest of the toss looks finished.
    tableplay::restCoin(l, 0, false);
    world.frames(1);
    EXPECT_TRUE(l.c.restBut->visible()) << "struck, asleep, never on the table";
    // The toss stays unjudged here, which is what lets the same coin be judged further down.
    EXPECT_FALSE(l.CHECK_COIN_SIDE);
    // Clearing first lets the exact comparison below see just what the tap wrote. In this world
    // the reset is only noted, so the same level can be used afterwards.
    world.journal.clear();
    world.tap(l.c.restBut);
    EXPECT_EQ(world.journal.lines, (std::vector<std::string>{"sound click1", "resetLevel"}));

    // Nudged onto the table after all, it is judged, and the restart goes: the face stands.
    tableplay::restCoin(l, 2);
    world.frames(1);
    EXPECT_TRUE(l.c.coinSide1MC->visible());
    EXPECT_FALSE(l.c.restBut->visible()) << "a shown face takes the restart away";
    world.frames(5);
    EXPECT_FALSE(l.c.restBut->visible());
    world.seconds(2.1);
    EXPECT_EQ(results(world), 1);
}

TEST(Coin, NothingIsJudgedBeforeTheFingerStrikes) {
    GameWorld world;
    auto& l = coinGame(world, 1);
    world.seconds(3);
    EXPECT_FALSE(l.FINGER_COIN) << "the coin rests clear of the thumb";
    EXPECT_FALSE(l.c.coinCasino->isAwake());
    EXPECT_FALSE(l.c.restBut->visible());
    tableplay::restCoin(l, 0);
    // restCoin leaves the coin as if struck, so the flag is taken back. The coin then lies flat,
    // asleep and on the table, and the missing strike alone holds the judgement back.
    l.FINGER_COIN = false;
    world.seconds(3);
    EXPECT_FALSE(l.CHECK_COIN_SIDE);
    EXPECT_EQ(results(world), 0);
}

TEST(Coin, ARestartBeforeTheResultTakesTheOldResultAway) {
    GameWorld world;
    auto& l = coinGame(world, 1);
    tableplay::restCoin(l, 0);
    world.frames(1);
    // A weak pointer does not keep the level alive, so its expiry proves that nothing else still
    // holds the old one. The reference l must not be used after the reset.
    const std::weak_ptr<rt::DisplayNode> old = l.shared_from_this();
    world.game()._level = 23;
    world.game().resetLevel(); // as the shell does on the restart request
    auto* fresh = dynamic_cast<Level23*>(world.level());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(old.expired()) << "a fresh level in its place";
    EXPECT_TRUE(fresh->COIN1_SEL) << "the same side again";
    // The old toss was already judged and its result was due after 2 s. Waiting 3 s shows that it
    // went away with its level.
    world.seconds(3);
    EXPECT_EQ(results(world), 0);
}

TEST(Coin, TheThumbFlicksTheCoinOntoTheTable) {
    GameWorld world;
    auto& l = coinGame(world, 1);
    world.frames(5);
    const rt::Point thumb{105, 160};
    world.press(thumb);
    world.move({thumb.x + 5, thumb.y - 80});
    world.release({thumb.x + 5, thumb.y - 80});
    // The coin flies under real physics here, so the loop stops at the judgement and the limit of
    // 200 frames keeps a coin that never settles from hanging the test.
    for (int f = 0; f < 200 && !l.judged(); ++f)
        world.frames(1);
    EXPECT_TRUE(l.FINGER_COIN);
    EXPECT_TRUE(l.TABLE_COIN);
    ASSERT_TRUE(l.CHECK_COIN_SIDE);
    // How the coin lands is not fixed in advance, so either face or the restart button will do.
    EXPECT_TRUE(l.c.coinSide1MC->visible() || l.c.coinSide2MC->visible() || l.c.restBut->visible());
}
