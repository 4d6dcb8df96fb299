// Mission 15: the decoy and the target rider, in process.
#include "Sniper2Fixture.h"

#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "levels/sniper2/Level11.h"
#include "runtime/physics/PhysicsJoint.h"

namespace {
// Plays the level frame by frame and checks how the fate of two riders decides it: the decoy's
// ride sets the target off, a hit on either head is settled kHitDelay later, and the target
// reaching the end loses. Each test calls start() first, often then untilSlow() to bring the
// target into the slow stretch, and shoot() puts the bullet on a head area and fires. Game time
// then passes through frames() or seconds() before the level's flags, its bodies and the counted
// game events are read. onBike() tells a seated rider from a fallen one by whether the arm joint
// still exists.
struct RidersTest : Sniper2Mission<Level11, 11> {
    // Frames until the target's front wheel is in the slow stretch (at most `limit`).
    bool untilSlow(int limit = 200) {
        // The flag is read before each frame, so a target already in the stretch costs no frame.
        // Running out of frames returns false, which lets the caller's ASSERT_TRUE stop the test
        // there.
        for (int i = 0; i < limit && !l->target().SLOW_TIME; ++i)
            frames(1);
        return l->target().SLOW_TIME;
    }
    void shoot(const rt::DisplayNode* area) {
        world.aimAt(at(area));
        world.fire();
    }
    bool onBike(KawasakiRig& rig) { return rig.child<rt::PhysicsJoint>("jArmMoto") != nullptr; }
};
} // namespace

TEST_F(RidersTest, TheDecoySetsTheTargetOffWhichSlowsTheWorldAndFailsAtTheEnd) {
    start();
    EXPECT_TRUE(l->MOTO1_START) << "a retry rides at once";
    EXPECT_FALSE(l->target().body()->isActive()) << "the target waits, inactive";
    ASSERT_TRUE(untilSlow());
    EXPECT_TRUE(l->target().MOTO2_ACTIVE);
    EXPECT_TRUE(l->target().headBody()->isActive());
    EXPECT_FALSE(l->MOTO2_START) << "in the slow stretch it coasts";
    frames(1);
    EXPECT_EQ(l->timeStep, carKawasakiScrollChild::kSlowStep);
    // The cap keeps a world that stays slow from hanging the test; the check after the loop fails
    // instead.
    for (int i = 0; i < 300 && l->timeStep != carKawasakiScrollChild::kNormalStep; ++i)
        frames(1);
    EXPECT_EQ(l->timeStep, carKawasakiScrollChild::kNormalStep) << "leaving the stretch ends the slow motion";
    for (int i = 0; i < 200 && !l->GAME_OVER; ++i)
        frames(1);
    EXPECT_TRUE(l->GAME_OVER);
    EXPECT_TRUE(world.lost()) << "at once, when the target reaches the end";
    EXPECT_FALSE(l->find("txtL11")->visible()) << "the hint is for a shot decoy";
    // The extra seconds give a second failure report time to show up, so the count of one proves
    // that it is sent once.
    seconds(6);
    EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
}

TEST_F(RidersTest, TheTargetsHeadWinsAndNothingFailsAfterIt) {
    start();
    ASSERT_TRUE(untilSlow());
    frames(5);
    shoot(l->parts().targetHead.get());
    EXPECT_TRUE(l->decided());
    EXPECT_TRUE(onBike(l->target())) << "the kill comes half a second later";
    seconds(Level11::kHitDelay + 0.05);
    EXPECT_TRUE(l->target().MOTO2_KILL);
    EXPECT_FALSE(onBike(l->target()));
    EXPECT_TRUE(l->target().headHole()->visible());
    EXPECT_TRUE(earned("xgames"));
    EXPECT_EQ(l->timeStep, carKawasakiScrollChild::kSlowStep)
        << "the slow motion lasts while the wheel is in it";
    // Counted from the shot, this wait ends 0.25 s before kHitDelay + kWinDelay and the next one
    // 0.15 s after it, so the two checks bracket the moment of the win.
    seconds(Level11::kWinDelay - 0.3);
    EXPECT_EQ(results(), 0) << "whatever reached the end sensor meanwhile";
    seconds(0.4);
    EXPECT_TRUE(world.won());
    seconds(10);
    EXPECT_EQ(results(), 1) << "the complete overlay and nothing after it";
    EXPECT_EQ(count(GameEvent::GAME_OVER), 0);
}

TEST_F(RidersTest, ShootingTheDecoyStopsTheTargetAndFailsWithTheHint) {
    // The early shot falls before the target has started, the late one while he is in the slow
    // stretch; both must lose.
    for (const bool early : {true, false}) {
        start();
        if (early) {
            frames(2);
        } else {
            ASSERT_TRUE(untilSlow());
        }
        shoot(l->parts().decoyHead.get());
        seconds(Level11::kHitDelay + 0.05);
        EXPECT_TRUE(l->MOTO1_KILL);
        EXPECT_FALSE(onBike(l->decoy()));
        seconds(4);
        EXPECT_TRUE(world.lost()) << early;
        EXPECT_TRUE(l->find("txtL11")->visible());
        if (early) {
            EXPECT_FALSE(l->target().MOTO2_ACTIVE)
                << "the target never drives, though the riderless bike rolls on";
            // The decoy rides toward smaller x, so a value below 300 proves that his bike did
            // cross the sensor and still did not start the target.
            EXPECT_LT(at(l->decoy().body()).x, 300) << "past the start sensor";
        }
    }
}

TEST_F(RidersTest, MissesCostNothingAndThroughBothHeadsTheDecoyCounts) {
    start();
    for (int i = 0; i < 3; ++i) {
        // A point clear of both heads. A miss leaves decided() false here, so the play stays open
        // for a later hit.
        world.aimAt({240, 40});
        world.fire();
        world.reload();
    }
    EXPECT_FALSE(l->decided());
    ASSERT_TRUE(untilSlow());
    // The riders pass each other: one bullet on both heads (the shot is taken before the areas move on).
    world.aimAt(at(l->parts().decoyHead.get()));
    l->parts().targetHead->setPosition(l->parts().decoyHead->x() + 2, l->parts().decoyHead->y());
    // Without this check the test could pass simply because the bullet missed the target's head.
    ASSERT_TRUE(SniperShot::hits(l->parts().targetHead.get(), l->shot().impactPoint()));
    world.fire();
    seconds(Level11::kHitDelay + 0.1);
    EXPECT_TRUE(l->MOTO1_KILL);
    EXPECT_FALSE(l->target().MOTO2_KILL);
}

TEST_F(RidersTest, TheEndSensorsFailureReachesTheGameAfterTheStepAndDecidesThePlay) {
    start();
    // Starts as true so that a listener that is never called fails the check below as well.
    bool inStep = true;
    world.root().addEventListener(GameEvent::GAME_OVER, [&](rt::TreeEvent&) { inStep = l->inStep(); });
    for (int i = 0; i < 400 && !l->GAME_OVER; ++i)
        frames(1);
    ASSERT_TRUE(world.lost());
    EXPECT_FALSE(inStep);
    // A head shot after the failure decides nothing.
    shoot(l->parts().targetHead.get());
    // Long enough for the hit and the win to have followed one another, had the late shot counted.
    seconds(Level11::kHitDelay + Level11::kWinDelay + 0.5);
    EXPECT_FALSE(l->target().MOTO2_KILL);
    EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE_SCREEN), 0);
    EXPECT_EQ(count(GameEvent::LEVEL_15_PASSED), 0);
}

TEST_F(RidersTest, TheDecoyWaitsForTheTitleAndTheHudIsAskedTwiceOnAFreshStart) {
    // start(true) is a fresh start that holds the ride until startLevel(); the plain start() used
    // elsewhere is a retry, which rides at once.
    start(true);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    const double x = at(l->decoy().body()).x;
    seconds(2);
    EXPECT_NEAR(at(l->decoy().body()).x, x, 3) << "no ride behind the card";
    l->startLevel();
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 2);
    seconds(1);
    EXPECT_LT(at(l->decoy().body()).x, x - 20);
}

TEST_F(RidersTest, ThePanelWatchesTheDecoyAndRidesBesideHisHead) {
    start();
    frames(10);
    aimInfoAnimMC* panel = l->shot().panel();
    world.crosshairAt(at(l->parts().targetHead.get()));
    frames(2);
    EXPECT_FALSE(panel->visible()) << "the target's head opens nothing";
    world.crosshairAt(at(l->parts().decoyHead.get()));
    frames(1);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->MIRROR);
    // The head moves with the rider, so the panel is compared with the head's present place, not
    // with the one it had when aimed at.
    EXPECT_NEAR(panel->x(), l->parts().decoyHead->x() - Level11::kPanelLeft, 1e-9);
    world.crosshairAt({240, 40});
    // 1.8 s and then 0.4 s more bracket the two seconds for which the panel stays open.
    seconds(1.8);
    EXPECT_TRUE(panel->visible());
    seconds(0.4);
    EXPECT_FALSE(panel->visible()) << "it closes two seconds after the aim leaves";
}
