// Mission 20: the final rider and the pigeon, in process.
#include "Sniper2Fixture.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/rigs/motoFinalBody.h"
#include "levels/sniper2/Level19.h"

#include <cmath>
#include <functional>

namespace {
// Plays the level in a simulated world: a test starts it, lets frames or seconds go by, puts a
// clip on a chosen frame, aims at a point read from the drawing and fires. It then checks the
// level's flags, its parts and the result it reports. A hit takes effect some time after the shot,
// so tests wait out the level's own delays before they look. The speed measure is fed plain
// numbers, without a level, and its result is checked again later in the push the thrown rider
// gets.
struct RiderTest : Sniper2Mission<Level19, 19> {
    rt::Clip* rider() { return l->parts().rider.get(); }
    rt::Point head() { return at(l->parts().headArea.get()); }
    // The rider and the pigeon on chosen frames, standing still there.
    void riderAt(int frame) { rider()->gotoAndStop(frame); }
    void shootHead() {
        world.aimAt(head());
        world.fire();
    }
};
} // namespace

TEST(RiderSpeed, ThreeOverTheDistanceSinceTheSampleEveryThirdFrame) {
    Level19::SpeedMeasure m;
    // Positions 10 px apart per frame: nothing before the first sample (the fourth frame), 0 on each
    // sampling frame, then 3/10 and 3/20.
    const double xs[] = {0, 10, 20, 30, 40, 50, 60, 70, 80};
    // The sample on frame 4 is x = 30, so frame 5 gives 3 / (40 - 30) = 0.3 and frame 6 gives 3 /
    // (50 - 30) = 0.15. Frame 7 samples 60 and the pattern repeats.
    const double want[] = {0, 0, 0, 0, 0.3, 0.15, 0, 0.3, 0.15};
    for (size_t i = 0; i < std::size(xs); ++i)
        EXPECT_DOUBLE_EQ(m.step(xs[i]), want[i]) << "frame " << i + 1;
    Level19::SpeedMeasure still;
    // Eight steps go beyond the sampling frames 4 and 7, so frames 5, 6 and 8 meet a distance of
    // zero, where a plain division would give infinity.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(still.step(42), 0) << "a rider standing still has no speed, never an infinite one";
    Level19::SpeedMeasure slow, back;
    // The fifth value is the first one measured: 3 / (4 - 3) = 3, and the limit is expected in its
    // place.
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0})
        slow.step(x);
    EXPECT_DOUBLE_EQ(slow.speedM, Level19::kSpeedLimit) << "clamped";
    // The distance is taken between absolute values: the sample is |-70| = 70, the next frame has
    // |-60| = 60, so 3 / (60 - 70) = -0.3.
    for (double x : {-100.0, -90.0, -80.0, -70.0, -60.0})
        back.step(x);
    EXPECT_DOUBLE_EQ(back.speedM, -0.3) << "|x| falling gives a backward speed";
    EXPECT_TRUE(std::isfinite(back.speedM));
}

TEST_F(RiderTest, AHeadShotThrowsTheRiderAtHalfSpeedAndWins) {
    // One frame of three measures no speed; shoot so that the kill falls on another.
    motoFinalBody* rig = nullptr;
    // Each round starts afresh and shoots one frame later than the last. The loop stops at the
    // first round with a measured speed, and all checks below look at that round.
    for (int phase = 0; phase < 3; ++phase) {
        start();
        seconds(Level19::kRiderDelay + 2);
        frames(phase);
        ASSERT_TRUE(rider()->isPlaying());
        shootHead();
        EXPECT_TRUE(l->decided());
        EXPECT_EQ(l->thrown(), nullptr) << "the kill comes half a second after the hit";
        // Going frame by frame stops as soon as the thrown body exists, so its velocity is read
        // then and not after more frames of motion. Twenty frames is the limit if it never comes.
        for (int f = 0; f < 20 && !l->thrown(); ++f)
            frames(1);
        rig = l->thrown();
        ASSERT_NE(rig, nullptr);
        if (l->speed.speedM != 0) break;
    }
    ASSERT_NE(l->speed.speedM, 0);
    const double s = l->parts().drawing->scaleX();
    // Velocity times mass is the push the body received. It has to grow with the drawing's scale
    // as well as with the measured speed.
    EXPECT_NEAR(rig->bodyC()->linearVelocity().x * rig->bodyC()->mass(),
                l->speed.speedM * Level19::kPushScale * s, 1)
        << "pushed by his measured speed";
    EXPECT_TRUE(l->KILL_MAN);
    EXPECT_TRUE(earned("mistake"));
    EXPECT_EQ(l->timeStep, Level19::kSlowStep);
    EXPECT_FALSE(rider()->visible());
    EXPECT_TRUE(l->find("bloodL19MC")->visible());
    // Exactly one child lies between the two: with the house front at index 10 the rig must be at
    // 8.
    EXPECT_EQ(l->getChildIndex(rig) + 1, l->getChildIndex(l->parts().houseFront.get()) - 1)
        << "behind the house front and the child under it";
    EXPECT_DOUBLE_EQ(rig->scaleX(), l->parts().drawing->scaleX());
    EXPECT_GT(rig->bodyC()->linearVelocity().x, 1) << "thrown forward";
    // A second hit decides nothing: no second rider.
    world.reload();
    shootHead();
    seconds(Level19::kHitDelay + 0.1);
    int rigs = 0;
    // Counting bodies in the whole level shows a second throw even if l->thrown() still returned
    // the first.
    l->forEachDescendant<motoFinalBody>([&](motoFinalBody&) { ++rigs; });
    EXPECT_EQ(rigs, 1);
    seconds(Level19::kWinDelay);
    EXPECT_TRUE(world.won());
    EXPECT_EQ(l->timeStep, Level19::kSlowStep) << "until the level is dropped";
}

TEST_F(RiderTest, FrameOneElevenFailsThreeSecondsLaterUnlessHeIsShotMeanwhile) {
    // A shot just before the deadline, a shot just after it, and -1 for no shot at all.
    for (const double after : {Level19::kFailDelay - 0.3, Level19::kFailDelay + 0.2, -1.0}) {
        start();
        l->carTwoStart();
        ASSERT_TRUE(world.runTo(rider(), Level19::kLastFrame));
        EXPECT_TRUE(l->MOTO_END);
        if (after >= 0) {
            seconds(after);
            shootHead();
        }
        // Waits out both the failure and the win delay again, so a second, late result would show
        // up in results().
        seconds(Level19::kFailDelay + Level19::kWinDelay + 1);
        const bool win = after >= 0 && after < Level19::kFailDelay;
        EXPECT_TRUE(win ? world.won() : world.lost()) << after;
        EXPECT_EQ(l->find("txtL19")->visible(), !win) << after;
        EXPECT_EQ(results(), 1) << "one result per play: " << after;
    }
}

TEST_F(RiderTest, APigeonShotInItsFlightEarnsTheHuntAndEndsNothing) {
    struct Case {
        int frame;
        bool dies;
    };
    // Both ends of the flight count as flight, so each is tested together with its neighbour just
    // outside.
    for (const Case c : {Case{Level19::kBirdFrom - 1, false}, Case{Level19::kBirdFrom, true},
                         Case{Level19::kBirdTo, true}, Case{Level19::kBirdTo + 1, false}}) {
        // The earned mark is kept in ach::db, outside the level. Without clearing it, the last
        // case would still see the hunt earned by the one before.
        ach::db.find("hunt")->second.active = false;
        start();
        rt::Clip* bird = l->parts().bird.get();
        bird->gotoAndStop(c.frame);
        // Read before the shot, because a pigeon that is hit leaves the level and its place is
        // needed below.
        const rt::Point pigeon = at(bird->find("pigeon"));
        world.aimAt(pigeon);
        world.fire();
        seconds(Level19::kHitDelay + 0.1);
        EXPECT_EQ(earned("hunt"), c.dies) << c.frame;
        EXPECT_EQ(!l->parts().bird, c.dies) << "the shot pigeon leaves the level";
        EXPECT_EQ(l->parts().birdDie->visible(), c.dies);
        EXPECT_FALSE(l->decided());
        if (c.dies) {
            EXPECT_NEAR(at(l->parts().birdDie.get()).x, pigeon.x, 1) << "it falls where it was hit";
            // Gone, it is tested no more: not by shots, not by the panel.
            world.reload();
            world.crosshairAt(pigeon);
            frames(2);
            EXPECT_FALSE(l->shot().panel()->visible());
        }
        // A long wait with no result shows that the hunt neither wins nor loses the mission.
        seconds(5);
        EXPECT_EQ(results(), 0);
    }
}

TEST_F(RiderTest, WhatTheShotTestsIsDrawnOnEveryFrameItCanBeShot) {
    // Played frame by frame as the level plays them, with every clip inside running its own loop: a
    // bullet at the middle of the shape finds it on each frame where a hit counts.
    struct Case {
        const char* what;
        // Clip and shape are looked up by function, after start(), so they belong to the level of
        // that round.
        std::function<rt::Clip*()> clip;
        std::function<const rt::DisplayNode*()> shape;
        int from, to;
    };
    const Case cases[] = {
        {"the pigeon", [&] { return l->parts().bird.get(); }, [&] { return l->parts().pigeon.get(); },
         Level19::kBirdFrom, Level19::kBirdTo},
        {"the rider's helmet", [&] { return rider(); }, [&] { return l->parts().headArea.get(); }, 1,
         Level19::kLastFrame},
    };
    for (const Case& c : cases) {
        start();
        rt::Clip* clip = c.clip();
        clip->gotoAndPlay(1);
        std::vector<int> blank;
        // The frame is tested before the loop can end, so the last frame is covered too. Frames
        // before `from` are played through but not tested.
        for (int f = clip->currentFrame();; f = clip->currentFrame()) {
            // Blank frames are gathered instead of failing at the first, so the message can tell
            // how many there are.
            if (f >= c.from && !SniperShot::hits(clip, at(c.shape()))) blank.push_back(f);
            if (f >= c.to) break;
            frames(1);
        }
        EXPECT_TRUE(blank.empty()) << c.what << " is not drawn on " << blank.size() << " frames, the first "
                                   << (blank.empty() ? 0 : blank.front());
    }
}

TEST_F(RiderTest, ABulletOnBothTheRiderAndThePigeonIsTheRiders) {
    start();
    l->carTwoStart();
    ASSERT_TRUE(world.runTo(rider(), 50));
    riderAt(50);
    rt::Clip* bird = l->parts().bird.get();
    bird->gotoAndStop(80);
    // The pigeon flies right in front of his helmet.
    auto* pigeon = bird->find("pigeon");
    const rt::Point h = head(), p = at(pigeon);
    // Moves the pigeon by the gap between the two points: with the helmet at 300 and the pigeon at
    // 250, its x grows by 50.
    pigeon->setPosition(pigeon->x() + h.x - p.x, pigeon->y() + h.y - p.y);
    shootHead();
    seconds(Level19::kHitDelay + 0.1);
    EXPECT_TRUE(l->KILL_MAN);
    EXPECT_FALSE(earned("hunt"));
    EXPECT_TRUE(l->parts().bird) << "the pigeon lives";
}

TEST_F(RiderTest, ARiderStandingStillOnlyFalls) {
    start();
    l->carTwoStart();
    ASSERT_TRUE(world.runTo(rider(), Level19::kLastFrame));
    // Four frames are more than one cycle of three, so the sample has been taken again from the
    // rider at rest and no speed is left from the ride.
    frames(4);
    EXPECT_EQ(l->speed.speedM, 0);
    shootHead();
    seconds(Level19::kHitDelay + 0.05);
    ASSERT_TRUE(l->thrown());
    EXPECT_NEAR(l->thrown()->bodyC()->linearVelocity().x, 0, 0.05);
}

TEST_F(RiderTest, StartsFollowTheTitleCardAndTheHudIsAskedTwiceOnAFreshStart) {
    start(true);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    // Longer than the rider's whole delay, yet nothing moves: the delays count from startLevel(),
    // not from start(true).
    seconds(Level19::kRiderDelayTitled + 1);
    EXPECT_FALSE(l->parts().bird->isPlaying());
    EXPECT_FALSE(rider()->isPlaying());
    l->startLevel();
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 2);
    seconds(Level19::kBirdDelay - 0.2);
    EXPECT_FALSE(l->parts().bird->isPlaying());
    seconds(0.4);
    EXPECT_TRUE(l->parts().bird->isPlaying());
    // The waits add up from startLevel(): 0.2 s before the bird's delay, 0.2 s after it, then 0.3
    // s before the rider's delay and 0.3 s after it.
    seconds(Level19::kRiderDelayTitled - Level19::kBirdDelay - 0.5);
    EXPECT_FALSE(rider()->isPlaying());
    seconds(0.6);
    EXPECT_TRUE(rider()->isPlaying());

    start(false);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    // Without the title card the shorter wait counts from start() itself, checked 0.3 s before its
    // end and 0.2 s after it.
    seconds(Level19::kRiderDelay - 0.3);
    EXPECT_FALSE(rider()->isPlaying());
    EXPECT_GT(l->parts().bird->currentFrame(), 1) << "the pigeon went first";
    seconds(0.5);
    EXPECT_TRUE(rider()->isPlaying());
}
