// Mission 2: the cut branch, the pieces that strike the man and the shots that fail.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "kit/aim/aimMCAnim.h"
#include "kit/sliced/TreeSlicedBodyShape.h"
#include "levels/sniper1/Level2.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"

#include <gtest/gtest.h>

namespace {

struct Mission2 : MissionTest<Level2, 2> {
    void load(bool start = false) { loadAs({.start = start}); }
    int pieces() const {
        int n = 0;
        for (auto& c : l->children())
            if (dynamic_cast<TreeSlicedBodyShape*>(c.get())) ++n;
        return n;
    }
};

} // namespace

TEST_F(Mission2, BranchCutDropsAPieceOnHisHead) {
    load();
    ASSERT_TRUE(l->branchWhole());
    world.crosshairAt({290, 117});
    world.fire();
    EXPECT_FALSE(l->branchWhole());
    EXPECT_EQ(l->treeBranch(), nullptr);
    EXPECT_EQ(pieces(), 2);
    EXPECT_FALSE(l->decided()) << "the cut alone decides nothing";
    world.seconds(1.5);
    EXPECT_TRUE(l->CONTACT_HEAD);
    EXPECT_TRUE(l->decided());
    world.seconds(3);
    EXPECT_TRUE(world.won());
}

TEST_F(Mission2, BranchShotsThatFail) {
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
        load();
        if (c.first.x != 0) {
            world.crosshairAt(c.first);
            world.fire();
            ASSERT_FALSE(l->branchWhole()) << c.what;
            world.reload();
            ASSERT_EQ(l->shot().ammIc()->currentFrame(), 1);
        }
        world.crosshairAt(c.impact);
        world.fire();
        EXPECT_TRUE(l->decided()) << c.what;
        EXPECT_EQ(l->man().head->find("holeH")->visible(), c.bullet) << c.what;
        EXPECT_EQ(l->man().mainAnim->visible(), !c.bullet) << c.what;
        if (!c.bullet) {
            EXPECT_GE(l->man().mainAnim->currentFrame(), Level2::kFleeFrom) << c.what;
        }
        EXPECT_FALSE(l->find("txtL2")->visible()) << "the rule shows with the failure";
        world.seconds(Level2::kReportDelay + 0.2);
        EXPECT_TRUE(world.lost()) << c.what;
        EXPECT_EQ(world.journal.count(GameEvent::LEVEL_2_PASSED), 0) << c.what;
        EXPECT_TRUE(l->find("txtL2")->visible()) << c.what;
    }
}

TEST_F(Mission2, PieceOnTheArmFirstMakesHimRun) {
    load();
    // Cut over his head, the piece hangs on the stump by its slanted end and tips onto his arm.
    world.crosshairAt({250, 119});
    world.fire();
    ASSERT_FALSE(l->branchWhole());
    world.seconds(1.5);
    EXPECT_TRUE(l->CONTACT_ARM);
    EXPECT_TRUE(l->decided());
    EXPECT_GE(l->man().mainAnim->currentFrame(), Level2::kFleeFrom);
    world.seconds(3);
    EXPECT_TRUE(world.lost());
}

TEST_F(Mission2, BranchManWaitsForTitleAndLoopsWhileReading) {
    load(true);
    world.frames(10);
    EXPECT_EQ(l->man().mainAnim->currentFrame(), 1);
    l->startLevel();
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1);
    world.frames(Level2::kIdleEnd + 4);
    EXPECT_GE(l->man().mainAnim->currentFrame(), Level2::kIdleFrom);
    EXPECT_LT(l->man().mainAnim->currentFrame(), Level2::kIdleFrom + 10);

    load(false); // a retry: no title wait, and no HUD request of its own
    world.frames(5);
    EXPECT_GT(l->man().mainAnim->currentFrame(), 3);
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 0);
}
