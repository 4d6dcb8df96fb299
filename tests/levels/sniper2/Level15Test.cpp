// Mission 8: the walker who stops at the bushes, in process.
#include "Sniper2Fixture.h"

#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "levels/sniper2/Level15.h"

namespace {
// Plays the level with one walker who can be killed only once he has stopped at kStopFrame; a shot
// at any other time makes him flee. Tests bring the walk clip to a chosen frame with runTo(),
// fire, and step past kOutcomeDelay, when his fate is settled, then past kWinDelay or kFailDelay,
// when the result is reported. Only the first shot decides. Further tests cover the walk's start
// behind the title, the two tutor lessons triggered by the crosshair, the sniper count kept
// between plays, the stream tied to the falling body, and clearing the level while a result is
// pending.
struct WalkerTest : Sniper2Mission<Level15, 15> {
    rt::Clip* walk() { return l->parts().walk.get(); }
    // Fires with the bullet on his head as he stands at the stop.
    void shootHead() {
        world.aimAt(l->man().headArea);
        world.fire();
    }
};
} // namespace

TEST_F(WalkerTest, AHeadShotKillsOnlyFromTheFirstStandingFrame) {
    struct Case {
        int walkFrame; // the walk's frame when the shot is fired
        bool onHead;
        bool dies;
    };
    // One frame before the stop he survives a hit on the head, and on the stop frame the same hit
    // kills. The third case misses him while he stands, and the last hits him far from the stop.
    for (const Case c : {Case{Level15::kStopFrame - 1, true, false}, Case{Level15::kStopFrame, true, true},
                         Case{Level15::kStopFrame, false, false}, Case{30, true, false}}) {
        start();
        ASSERT_TRUE(world.runTo(walk(), c.walkFrame));
        // The flag must change exactly on kStopFrame, since it separates the first two cases.
        EXPECT_EQ(l->STOP_FOR_PEE, c.walkFrame == Level15::kStopFrame);
        if (c.onHead) {
            shootHead();
        } else {
            // 40 px to the side of his head at the same height, which is a miss even while he
            // stands.
            world.aimAt({at(l->man().headArea).x + 40, at(l->man().headArea).y});
            world.fire();
        }
        EXPECT_TRUE(l->decided()) << c.walkFrame;
        seconds(Level15::kOutcomeDelay - 0.2);
        EXPECT_FALSE(l->man().killed || l->man().fled) << "the outcome waits a second";
        seconds(0.25);
        EXPECT_EQ(l->man().killed, c.dies) << c.walkFrame;
        EXPECT_EQ(l->man().head->visible(), c.dies) << "his ragdoll takes over";
        EXPECT_FALSE(l->man().mainAnim->visible());
        EXPECT_EQ(l->find("bloodL15MC")->visible(), c.dies);
        EXPECT_FALSE(l->parts().areaBox) << "the panel's area leaves with the first outcome";
        if (!c.dies) {
            // Read when the outcome runs: a man shot at a second before his stop runs from the stop.
            const bool walking = c.walkFrame + 24 < Level15::kStopFrame;
            // 24 frames pass in the second between shot and outcome. Shot at on frame 30 he has
            // reached about 54 and is still walking, so runner shows; shot at one frame before the
            // stop he has arrived by then, so runnerRev shows.
            EXPECT_EQ(l->parts().runner->visible(), walking) << c.walkFrame;
            EXPECT_EQ(l->parts().runnerRev->visible(), !walking) << c.walkFrame;
            EXPECT_FALSE(walk()->isPlaying());
            EXPECT_FALSE(l->parts().stream->visible());
            EXPECT_EQ(l->parts().trail->visible(), !walking) << "a flight from the stop leaves the trail";
        }
        const double report = c.dies ? Level15::kWinDelay : Level15::kFailDelay;
        // The outcome came 0.05 s ago, so this ends 0.25 s before the report and the next wait 0.1
        // s after it.
        seconds(report - 0.3);
        EXPECT_EQ(results(), 0) << c.walkFrame;
        seconds(0.35);
        EXPECT_EQ(c.dies ? world.won() : world.lost(), true) << c.walkFrame;
        EXPECT_EQ(l->find("txtL15")->visible(), !c.dies);
    }
}

TEST_F(WalkerTest, TheFirstShotDecidesAndHeStandsForeverOtherwise) {
    start();
    // The walk begins after kWalkDelay, and six more seconds bring him to the stop.
    seconds(Level15::kWalkDelay + 6);
    EXPECT_TRUE(l->STOP_FOR_PEE);
    seconds(60);
    EXPECT_EQ(results(), 0) << "no time limit";
    EXPECT_TRUE(l->man().mainAnim->visible());
    world.aimAt({40, 40});
    world.fire();
    world.reload();
    // He stands still and the bullet is on his head, so this would kill if the earlier miss had
    // not already settled the play.
    shootHead();
    EXPECT_EQ(l->shot().marks(), 2) << "a later shot still leaves its mark";
    seconds(5);
    EXPECT_TRUE(world.lost());
    EXPECT_FALSE(l->man().killed);
}

TEST_F(WalkerTest, TheWalkWaitsForTheTitleAndHudIsAskedTwiceOnAFreshStart) {
    start(true);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    // Longer than the walk delay, so a timer already running behind the card would have moved him
    // by now.
    seconds(Level15::kWalkDelay + 3);
    EXPECT_EQ(walk()->currentFrame(), 1) << "nothing moves behind the title card";
    l->startLevel();
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 2);
    // The delay counts from startLevel(): he still stands 0.2 s before its end and walks 0.2 s
    // after it.
    seconds(Level15::kWalkDelay - 0.2);
    EXPECT_EQ(walk()->currentFrame(), 1);
    seconds(0.4);
    EXPECT_GT(walk()->currentFrame(), 1);

    // Each start() begins a new event count, so 1 is expected here although the play before ended
    // at 2.
    start(false);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1) << "a retry asks once";
    seconds(Level15::kWalkDelay + 0.2);
    EXPECT_GT(walk()->currentFrame(), 1) << "and walks by itself";
}

TEST_F(WalkerTest, TutorLessonsFollowTheAimOnceEach) {
    start();
    ASSERT_TRUE(world.runTo(walk(), Level15::kStopFrame));
    rt::Clip* tutor = l->parts().tutor.get();
    const rt::Point head = at(l->parts().infoArea.get());
    // The crosshair on his head: the panel opens, and once it is open the first lesson plays.
    world.crosshairAt(head);
    frames(3);
    EXPECT_TRUE(l->shot().panel()->visible());
    // The flag stays true until its lesson has been started, and that is what limits the lesson to
    // one showing.
    EXPECT_TRUE(l->INTERROG_STAGE_3);
    ASSERT_TRUE(world.runTo(l->shot().panel(), 102, 200));
    frames(1);
    EXPECT_FALSE(l->INTERROG_STAGE_3);
    // The lesson began on the frame that brought the panel to 102, and the frame after it moved
    // the tutor one past the label.
    EXPECT_EQ(tutor->currentFrame(), tutor->frameOfLabel("tut3") + 1);
    // 30 px above his head the drop is allowed for: the second lesson, once.
    world.crosshairAt({head.x, head.y - Level15::kTutorDrop});
    frames(1);
    EXPECT_FALSE(l->INTERROG_STAGE_2);
    const int tut4 = tutor->frameOfLabel("tut4");
    EXPECT_EQ(tutor->currentFrame(), tut4);
    world.crosshairAt({head.x, head.y - Level15::kTutorDrop + 60});
    // Two frames away and one back make three, so a lesson that simply plays on stands at tut4 +
    // 3, while a restarted one would be at tut4 again.
    frames(2);
    world.crosshairAt({head.x, head.y - Level15::kTutorDrop});
    frames(1);
    EXPECT_EQ(tutor->currentFrame(), tut4 + 3) << "it does not start again";
}

TEST_F(WalkerTest, BothLessonsOnOneFramePlayTheSecond) {
    start();
    ASSERT_TRUE(world.runTo(walk(), Level15::kStopFrame));
    // Setting VIS by hand makes the panel count as open without playing its opening, so both
    // lessons come due on the same frame.
    l->shot().panel()->VIS = true;
    world.crosshairAt(
        {at(l->parts().infoArea.get()).x, at(l->parts().infoArea.get()).y - Level15::kTutorDrop});
    frames(1);
    EXPECT_FALSE(l->INTERROG_STAGE_3);
    EXPECT_FALSE(l->INTERROG_STAGE_2);
    // Both flags are used up, yet the tutor stands at the second lesson, so the first one will not
    // be shown later in this play.
    EXPECT_EQ(l->parts().tutor->currentFrame(), l->parts().tutor->frameOfLabel("tut4"));
}

TEST_F(WalkerTest, SniperCountTakesThisMissionOnceAndOnlyWithTheFirstStock) {
    const int sniper = achCount("sniper");
    world.host().RECOIL_ONE_EQUIP = false;
    start();
    ASSERT_TRUE(world.runTo(walk(), Level15::kStopFrame));
    shootHead();
    // The count is taken with the outcome, one second after the shot, so there is no need to wait
    // for the win report.
    seconds(1.2);
    EXPECT_EQ(achCount("sniper"), sniper);
    EXPECT_FALSE(marked("lev15"));
    world.host().RECOIL_ONE_EQUIP = true;
    for (int play = 0; play < 2; ++play) {
        start();
        ASSERT_TRUE(world.runTo(walk(), Level15::kStopFrame));
        shootHead();
        seconds(1.2);
        // The second play finds the mission already marked and must leave the count as it was.
        EXPECT_EQ(achCount("sniper"), sniper + 1) << "play " << play;
        EXPECT_TRUE(marked("lev15"));
    }
}

TEST_F(WalkerTest, TheStreamFollowsTheFallingBody) {
    start();
    ASSERT_TRUE(world.runTo(walk(), Level15::kStopFrame));
    rt::Clip* stream = l->parts().stream.get();
    EXPECT_TRUE(stream->visible());
    const rt::Point before{stream->x(), stream->y()};
    shootHead();
    seconds(2.5);
    EXPECT_TRUE(stream->visible()) << "the stream plays on after the kill";
    // Adding both distances makes the check independent of the direction in which the body falls.
    EXPECT_GT(std::abs(stream->y() - before.y) + std::abs(stream->x() - before.x), 3);
    // The sum of the two angles can leave the normal range, so it is normalized before it is
    // compared with the stream's rotation.
    EXPECT_DOUBLE_EQ(stream->rotation(),
                     rt::normalizeDegrees(l->parts().hips->rotation() + Level15::kStreamTurn));
}

TEST_F(WalkerTest, UnloadingDuringTheDelaysDropsTheResult) {
    start();
    ASSERT_TRUE(world.runTo(walk(), Level15::kStopFrame));
    shootHead();
    // Past the outcome but before the report, so the kill has happened and its result is still
    // pending when the level is cleared.
    seconds(1.5);
    world.host().clearLvl();
    seconds(4);
    EXPECT_EQ(results(), 0);
}
