// Mission 17: the plank shot over the mountain road, the first stone and the car's window.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "levels/accidents/Level14.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/Cookie.h"
#include "services/ach.h"

#include <gtest/gtest.h>

namespace {

// The tests below count in frames at 24 a second. The helpers take a shot in three stages:
// shootPlank fires, carOnArrival waits for the stone and places the car, untilDecided waits for
// the reaction. The outcome hangs on which frame the car is on when the stone enters the sensor,
// so a test sets that frame itself.
struct Mission17 : MissionTest<Level14, 14> {
    // As on a retry: the car starts 6 s after the set-up.
    void load(bool start = false) { loadAs({.progress = 16, .start = start}); }
    const Level14::Children& c() const { return l->named(); }
    rt::Clip* car() const { return c().animCar.get(); }
    rt::Point plank() const { return {c().plank->x(), c().plank->y()}; }
    void shootPlank() {
        world.aimAt(plank());
        world.fire();
        world.crosshairAt({40, 40});
    }
    // Runs until the first stone is about to reach the road sensor, then puts the drawn car on `frame`,
    // playing; false if the stone never came.
    bool carOnArrival(int frame) {
        // 120 frames are 5 s, so a stone that never arrives ends the wait with false instead of
        // hanging the test.
        for (int i = 0; i < 120; ++i) {
            const rt::Point at = c().stone1->positionPx();
            // Y grows downwards: the stone counts as arriving once it is lower than 40 px above
            // the sensor and no more than 30 px to its right.
            if (at.y > c().carSens->y() - 40 && at.x < c().carSens->x() + 30) {
                // Both drawn clips go to the same frame; the crash hides them together.
                car()->gotoAndPlay(frame);
                c().animCarFront->gotoAndPlay(frame);
                return true;
            }
            world.frames(1);
        }
        return false;
    }
    // Frames until the stone has been in the road sensor, or the limit.
    void untilDecided(int limit = 48) {
        // A stop or a crash ends the wait early. A car that drives on sets neither, so that case
        // always runs the full limit.
        for (int i = 0; i < limit && !l->CAR_STOP_IS && !c().car->visible(); ++i)
            world.frames(1);
    }
};

} // namespace

TEST_F(Mission17, TheStoneOnTheRoadWhileTheCarPassesSmashesItAndWinsFourSecondsLater) {
    load();
    world.seconds(6);
    // Frame 80 only gets the car on its way; carOnArrival moves it to 130 before the stone can
    // decide anything.
    world.runTo(car(), 80);
    shootPlank();
    // The shot's own frame counts, so 1 + 6 = 7 frames have passed, just under the 7.2 that make
    // 0.3 s; the next frame crosses it.
    world.frames(6);
    EXPECT_FALSE(l->KILL_2) << "the plank breaks 0.3 s after the shot";
    world.frames(1);
    EXPECT_TRUE(l->KILL_2);
    EXPECT_TRUE(world.journal.has("sound shotWoodPlank"));
    ASSERT_TRUE(carOnArrival(130));
    untilDecided();
    ASSERT_TRUE(c().car->visible()) << "the crash: the drawn car gives way to the physical one";
    EXPECT_TRUE(c().car->isActive() && c().wheel1->isActive() && c().door->isActive());
    EXPECT_FALSE(car()->visible() || c().animCarFront->visible());
    EXPECT_TRUE(world.journal.has("sound carDeloreanCrash"));
    EXPECT_TRUE(c().spark->visible() && c().glass->visible());
    EXPECT_TRUE(Cookie(Cookie::kCountForAch).isKeyExist("lev14")) << "counted at the crash";
    EXPECT_EQ(ach::db.at("sniper").cntCur, 1);
    // untilDecided stopped on the crash, so the count starts there: 93 frames without a win, then
    // 96, which is 4 s.
    world.frames(4 * 24 - 3);
    EXPECT_FALSE(world.won());
    world.frames(3);
    EXPECT_TRUE(world.won()) << "4 s after the crash";
    EXPECT_FALSE(c().car->STONE_IMP1) << "the stone struck the car, which was pushed";
}

TEST_F(Mission17, TheCarsFrameWhenTheStoneArrivesDecides) {
    struct Case {
        int frame;
        bool crash, stop;
    };
    // At frame 100 the car is still short of the stone and stops, at 130 it is under it, and at
    // 150 it has already passed.
    for (const Case k : {Case{100, false, true}, Case{130, true, false}, Case{150, false, false}}) {
        load();
        // The car starts at 6 s, so it has been driving for half a second when the plank is shot.
        world.seconds(6.5);
        shootPlank();
        ASSERT_TRUE(carOnArrival(k.frame)) << k.frame;
        untilDecided(24);
        EXPECT_EQ(c().car->visible(), k.crash) << k.frame;
        EXPECT_EQ(l->CAR_STOP_IS, k.stop) << k.frame;
        if (k.stop) {
            EXPECT_FALSE(car()->isPlaying()) << "the car stops short";
            // 57 frames, then 3 more, make the 60 of 2.5 s.
            world.frames(int(2.5 * 24) - 3);
            EXPECT_FALSE(world.lost());
            world.frames(3);
            EXPECT_TRUE(world.lost()) << "2.5 s after the stop";
        } else if (k.crash) {
            world.seconds(4.1);
            EXPECT_TRUE(world.won());
        } else {
            EXPECT_TRUE(car()->isPlaying()) << "the car drives on";
            // Here the 2.5 s run from the getaway frame and not from the stone's arrival, so the
            // clip is first played up to it.
            world.runTo(car(), Level14::kGetAway);
            world.frames(int(2.5 * 24) - 3);
            EXPECT_FALSE(world.lost());
            world.frames(3);
            EXPECT_TRUE(world.lost()) << "2.5 s after the car got away";
        }
    }
}

TEST_F(Mission17, APlankShotBeforeTheCarStartsKeepsItParkedAndFails) {
    load();
    // Ten frames are far short of the 6 s start, so the stone lands while the car is still on
    // frame 1.
    world.frames(10);
    shootPlank();
    // The wait covers the plank's break and the stone's whole fall, hence 3 s instead of the
    // shorter limits used after carOnArrival.
    untilDecided(72);
    EXPECT_TRUE(l->CAR_STOP_IS);
    // 10 s run well past the moment the car would have started, which shows that the stop cancels
    // the start.
    world.seconds(10);
    EXPECT_EQ(car()->currentFrame(), 1) << "it never starts";
    EXPECT_TRUE(world.lost());
}

TEST_F(Mission17, WithoutAShotTheCarGetsAwayAndTheMissionFails) {
    load();
    world.seconds(6);
    ASSERT_TRUE(world.runTo(car(), Level14::kGetAway));
    EXPECT_TRUE(l->CAR_END);
    world.seconds(2.6);
    EXPECT_TRUE(world.lost());
}

TEST_F(Mission17, AShotBesideThePlankDecidesNothing) {
    load();
    world.aimAt({60, 200});
    world.fire();
    // A second is longer than the 0.3 s a hit plank needs to break, so a late reaction would show.
    world.seconds(1);
    EXPECT_FALSE(l->decided());
    EXPECT_FALSE(l->KILL_2);
    world.reload();
    shootPlank();
    world.seconds(0.4);
    EXPECT_TRUE(l->KILL_2) << "the plank can still be shot";
}

TEST_F(Mission17, TheStoneBackInTheSensorRepeatsTheReactionButNotTheOutcome) {
    for (int frame : {130, 100}) {
        load();
        world.seconds(6.5);
        shootPlank();
        ASSERT_TRUE(carOnArrival(frame));
        untilDecided(24);
        world.seconds(0.5);
        // Back above the sensor, falling into it again.
        c().stone1->setTransform({c().carSens->x() / 30, (c().carSens->y() - 40) / 30}, 0);
        // Without its old speed the stone drops into the sensor by gravity alone.
        c().stone1->setLinearVelocity({0, 0});
        world.seconds(1);
        if (frame == 130) {
            EXPECT_EQ(world.journal.count("sound carDeloreanCrash"), 2) << "the crash reaction runs again";
        }
        // A second outcome timer started by the re-entry would run out within these 5 s, as the
        // longest delay is 4 s.
        world.seconds(5);
        EXPECT_EQ(world.journal.count(GameEvent::LEVEL_COMPLETE_SCREEN) +
                      world.journal.count(GameEvent::GAME_OVER),
                  1)
            << frame << ": one outcome only";
        EXPECT_EQ(world.won(), frame == 130);
    }
}

TEST_F(Mission17, SniperCountsOnlyWithTheFirstStockFitted) {
    load();
    // The same crash counts in the first test, where the flag is left alone; only the flag differs
    // here. The crash itself must still happen, or the two checks at the end would prove nothing.
    world.host().RECOIL_ONE_EQUIP = false;
    world.seconds(6.5);
    shootPlank();
    ASSERT_TRUE(carOnArrival(130));
    untilDecided(24);
    ASSERT_TRUE(c().car->visible());
    EXPECT_FALSE(Cookie(Cookie::kCountForAch).isKeyExist("lev14"));
    EXPECT_EQ(ach::db.at("sniper").cntCur, 0);
}

TEST_F(Mission17, AFreshStartWaitsForTheTitleARetryStartsTheCarAfterSixSeconds) {
    load(true);
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 0);
    // Longer than the 6 s delay, so a countdown begun at set-up would have moved the car by now.
    world.seconds(8);
    EXPECT_EQ(car()->currentFrame(), 1);
    l->startLevel();
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1);
    // The countdown starts at startLevel: still parked after 142 frames, playing by 144, which is
    // 6 s.
    world.frames(6 * 24 - 2);
    EXPECT_FALSE(car()->isPlaying());
    world.frames(2);
    EXPECT_TRUE(car()->isPlaying());

    load(false);
    world.frames(6 * 24 - 2);
    EXPECT_FALSE(car()->isPlaying());
    world.frames(2);
    EXPECT_TRUE(car()->isPlaying());
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 0) << "a retry sends none";
}
