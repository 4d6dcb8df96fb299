// The shot procedure and mission 1, played through taps on the real scene.
#include "SniperFixture.h"

#include "kit/aim/aimMCAnim.h"
#include "levels/sniper1/Level1.h"
#include "runtime/physics/PhysicsBody.h"

#include <cmath>

namespace {

rt::Point headOf(Level1& l) {
    return SniperShot::stagePos(l.animMan->find("headArea"));
}

void smokerAt(Level1& l, int frame) {
    l.animMan->gotoAndStop(frame);
    l.animMan->child<rt::Clip>("mainAnim")->gotoAndStop(frame);
}

} // namespace

TEST_F(SniperTest, RifleFiresOnceAndReloadsOnlyAfterTheRecoil) {
    auto* l = load<Level1>(1);
    ASSERT_TRUE(l);
    SniperShot& s = l->shot;
    aimAt(s, {20, 20}); // sky: the smoker runs, which does not matter here
    tap(l->find("killBut"));
    EXPECT_EQ(s.ammIc()->currentFrame(), 2);
    EXPECT_TRUE(s.reloadBut()->visible());
    EXPECT_EQ(s.marks(), 1);

    tap(l->find("killBut")); // not loaded: no mark
    EXPECT_EQ(s.marks(), 1);

    ASSERT_FALSE(s.scope()->END_SHOOT);
    tap(s.reloadBut()); // still recoiling: refused, the button stays
    EXPECT_FALSE(s.IS_RELOADING);
    EXPECT_TRUE(s.reloadBut()->visible());

    frames(aimMCAnim::kShotEndFrame);
    ASSERT_TRUE(s.scope()->END_SHOOT);
    tap(s.reloadBut());
    EXPECT_TRUE(s.IS_RELOADING);
    EXPECT_FALSE(s.reloadBut()->visible());
    tap(l->find("killBut")); // during the reload
    EXPECT_EQ(s.marks(), 1);

    frames(20);
    EXPECT_FALSE(s.IS_RELOADING);
    EXPECT_EQ(s.ammIc()->currentFrame(), 1);
    tap(l->find("killBut"));
    EXPECT_EQ(s.marks(), 2);
}

TEST_F(SniperTest, SmokerDiesFromFrame56AndFleesBefore) {
    struct Case {
        int frame;
        bool hitHead;
        bool win;
    };
    for (const Case c :
         {Case{55, true, false}, Case{56, true, true}, Case{90, true, true}, Case{90, false, false}}) {
        events.clear();
        auto* l = load<Level1>(1);
        ASSERT_TRUE(l);
        smokerAt(*l, c.frame);
        aimAt(l->shot, c.hitHead ? headOf(*l) : rt::Point{30, 30});
        tap(l->find("killBut"));
        EXPECT_TRUE(l->shot.RUN);
        EXPECT_EQ(l->BOOL_ANIM, c.win) << c.frame;
        // Reports come after their delays only.
        seconds(Level1::kFailDelay - 0.2);
        EXPECT_EQ(count(GameEvent::GAME_OVER), 0);
        seconds(Level1::kWinDelay);
        EXPECT_EQ(count(GameEvent::GAME_OVER), c.win ? 0 : 1) << c.frame;
        EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE_SCREEN), c.win ? 1 : 0) << c.frame;
        EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), c.win ? 1 : 0) << c.frame;
    }
}

TEST_F(SniperTest, ShotsAfterTheOutcomeChangeNothing) {
    auto* l = load<Level1>(1);
    smokerAt(*l, 30);
    aimAt(l->shot, {30, 30});
    tap(l->find("killBut")); // a miss: he runs
    frames(40);
    tap(l->shot.reloadBut());
    frames(20);
    smokerAt(*l, 80);
    aimAt(l->shot, headOf(*l));
    tap(l->find("killBut"));
    EXPECT_EQ(l->shot.marks(), 2);
    EXPECT_FALSE(l->BOOL_ANIM);
    seconds(4);
    EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
    EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), 0);
}

TEST_F(SniperTest, LeavingWithinTheReportDelayLosesTheReport) {
    auto* l = load<Level1>(1);
    smokerAt(*l, 80);
    aimAt(l->shot, headOf(*l));
    tap(l->find("killBut"));
    ASSERT_TRUE(l->BOOL_ANIM);
    seconds(1);
    host->loadLevel(1, false); // a reset from the HUD
    seconds(4);
    EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE_SCREEN), 0);
    EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), 0);
}

TEST_F(SniperTest, FirstReportOfAPlayWins) {
    auto* l = load<Level1>(1);
    EXPECT_TRUE(l->shot.gameOver());
    EXPECT_FALSE(l->shot.levelComplete(GameEvent::LEVEL_1_PASSED));
    EXPECT_FALSE(l->shot.gameOver());
    EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
    EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), 0);
}

TEST_F(SniperTest, TitleWaitHoldsTheSmokerUntilStart) {
    auto* l = load<Level1>(1, true);
    ASSERT_TRUE(l->SHOW_TITLE);
    frames(10);
    EXPECT_EQ(l->animMan->currentFrame(), 1);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 0);
    l->startLevel();
    frames(10);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    EXPECT_GT(l->animMan->currentFrame(), 5);
}

TEST_F(SniperTest, SmokingLoopsFrom116To58) {
    auto* l = load<Level1>(1);
    frames(Level1::kLoopEnd + 5);
    const int f = l->animMan->child<rt::Clip>("mainAnim")->currentFrame();
    EXPECT_GE(f, Level1::kLoopFrom);
    EXPECT_LT(f, Level1::kLoopFrom + 10);
    EXPECT_EQ(l->animMan->currentFrame(), f);
}

TEST_F(SniperTest, KilledSmokerFallsAsARagdoll) {
    auto* l = load<Level1>(1);
    smokerAt(*l, 80);
    auto* trunk = l->animMan->child<rt::PhysicsBody>("bodyT");
    ASSERT_TRUE(trunk);
    const rt::Point before = SniperShot::stagePos(trunk);
    aimAt(l->shot, headOf(*l));
    tap(l->find("killBut"));
    ASSERT_TRUE(l->BOOL_ANIM);
    seconds(1.5);
    EXPECT_TRUE(trunk->visible());
    EXPECT_TRUE(trunk->isActive());
    const rt::Point after = SniperShot::stagePos(trunk);
    // Pins gone, he slumps onto the balcony floor: the trunk drops or tips over.
    EXPECT_TRUE(after.y - before.y > 8 || std::abs(trunk->angle()) > 0.5)
        << before.y << " -> " << after.y << ", angle " << trunk->angle();
}
