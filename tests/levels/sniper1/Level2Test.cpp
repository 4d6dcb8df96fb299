// Mission 2: the cut branch, the pieces that strike the man and the shots that fail.
#include "SniperFixture.h"

#include "kit/sliced/TreeSlicedBodyShape.h"
#include "levels/sniper1/Level2.h"
#include "runtime/physics/PhysicsBody.h"

namespace {
int pieces(Level2& l) {
    int n = 0;
    for (auto& c : l.children())
        if (dynamic_cast<TreeSlicedBodyShape*>(c.get())) ++n;
    return n;
}
} // namespace

TEST_F(SniperTest, BranchCutDropsAPieceOnHisHead) {
    auto* l = load<Level2>(2);
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->branchWhole());
    aimAt(l->shot, {290, 117});
    tap(l->find("killBut"));
    EXPECT_FALSE(l->branchWhole());
    EXPECT_EQ(l->treeBranch(), nullptr);
    EXPECT_EQ(pieces(*l), 2);
    EXPECT_FALSE(l->shot.RUN) << "the cut alone decides nothing";
    seconds(1.5);
    EXPECT_TRUE(l->CONTACT_HEAD);
    EXPECT_TRUE(l->shot.RUN);
    seconds(3);
    EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE_SCREEN), 1);
    EXPECT_EQ(count(GameEvent::LEVEL_2_PASSED), 1);
    EXPECT_EQ(count(GameEvent::GAME_OVER), 0);
}

TEST_F(SniperTest, BranchShotsThatFail) {
    struct Case {
        const char* what;
        rt::Point first;  // a shot before the decisive one; {0, 0}: none
        rt::Point impact; // the decisive shot
        bool bullet;      // he dies by the bullet, else he runs
    };
    for (const Case c : {Case{"head", {0, 0}, {250, 187}, true}, Case{"miss", {0, 0}, {40, 40}, false},
                         // The tip cut off falls clear of him.
                         Case{"head after the cut", {160, 118}, {250, 187}, true},
                         Case{"where the branch was", {160, 118}, {150, 118}, false}}) {
        events.clear();
        auto* l = load<Level2>(2);
        ASSERT_TRUE(l);
        if (c.first.x != 0) {
            aimAt(l->shot, c.first);
            tap(l->find("killBut"));
            ASSERT_FALSE(l->branchWhole()) << c.what;
            frames(aimMCAnim::kShotEndFrame);
            tap(l->shot.reloadBut());
            frames(20);
            ASSERT_EQ(l->shot.ammIc()->currentFrame(), 1);
        }
        aimAt(l->shot, c.impact);
        tap(l->find("killBut"));
        EXPECT_TRUE(l->shot.RUN) << c.what;
        EXPECT_EQ(l->man.head->find("holeH")->visible(), c.bullet) << c.what;
        EXPECT_EQ(l->man.mainAnim->visible(), !c.bullet) << c.what;
        if (!c.bullet) {
            EXPECT_GE(l->man.mainAnim->currentFrame(), Level2::kFleeFrom) << c.what;
        }
        seconds(Level2::kReportDelay + 0.2);
        EXPECT_EQ(count(GameEvent::GAME_OVER), 1) << c.what;
        EXPECT_EQ(count(GameEvent::LEVEL_2_PASSED), 0) << c.what;
        EXPECT_TRUE(l->find("txtL2")->visible()) << c.what;
    }
}

TEST_F(SniperTest, PieceOnTheArmFirstMakesHimRun) {
    auto* l = load<Level2>(2);
    // Cut over his head, the piece hangs on the stump by its slanted end and tips onto his arm.
    aimAt(l->shot, {250, 119});
    tap(l->find("killBut"));
    ASSERT_FALSE(l->branchWhole());
    seconds(1.5);
    EXPECT_TRUE(l->CONTACT_ARM);
    EXPECT_TRUE(l->shot.RUN);
    EXPECT_GE(l->man.mainAnim->currentFrame(), Level2::kFleeFrom);
    seconds(3);
    EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
    EXPECT_EQ(count(GameEvent::LEVEL_2_PASSED), 0);
}

TEST_F(SniperTest, BranchManWaitsForTitleAndLoopsWhileReading) {
    auto* l = load<Level2>(2, true);
    frames(10);
    EXPECT_EQ(l->man.mainAnim->currentFrame(), 1);
    l->startLevel();
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    frames(Level2::kIdleEnd + 4);
    EXPECT_GE(l->man.mainAnim->currentFrame(), Level2::kIdleFrom);
    EXPECT_LT(l->man.mainAnim->currentFrame(), Level2::kIdleFrom + 10);

    events.clear();
    auto* retry = load<Level2>(2, false);
    frames(5);
    EXPECT_GT(retry->man.mainAnim->currentFrame(), 3);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 0);
}
