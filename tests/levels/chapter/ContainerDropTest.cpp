// Chapter mission 5 on its real physics: the container crushes the car, lands on the road first or
// misses it, the car gets away, the docker is shot; and the one result a play may have.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "kit/cars/SideCarRig.h"
#include "levels/chapter/Level34.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/ach.h"

#include <gtest/gtest.h>

namespace {

// Every test starts on a mission loaded without the title card, so its clock runs from the load. A
// test calls load() again to begin afresh, either for another case or with the card. The helpers
// find the targets on the stage, follow the car as it drives left, and count the results in the
// journal.
struct Drop : MissionTest<Level34, 34> {
    void load(bool start = false) { loadAs({.start = start}); }
    void SetUp() override { load(); }
    const Level34::Children& p() const { return l->parts(); }
    SideCarRig& car() { return *p().car; }
    double carX() { return car().bodyC()->positionPx().x; }
    rt::Point hook() const { return stagePos(p().hookArea.get()); }
    rt::Point manHead() const { return stagePos(p().manHead.get()); }
    // Runs until the car's body has come as far left as x (or the time is up); false if it never did.
    bool runUntilCarAt(double x, int limit = 24 * 20) {
        // The car drives towards smaller x. At 24 frames a second the default limit is 20 s. A car
        // already at or past x runs no frame at all, and one that arrives on the last frame still
        // counts.
        for (int i = 0; i < limit && carX() > x; ++i)
            world.frames(1);
        return carX() <= x;
    }
    // Aims and fires in one go. Tests that depend on where the car is at the shot aim beforehand
    // and then only fire.
    void shootHook() {
        world.aimAt(hook());
        world.fire();
    }
    // Wins and losses are added together, so a loss that follows a win shows up as 2.
    int results() const {
        return world.journal.count(GameEvent::GAME_OVER) +
               world.journal.count(GameEvent::LEVEL_COMPLETE_SCREEN);
    }
};

} // namespace

TEST_F(Drop, TheCarStandsForTenSecondsThenDrivesLeft) {
    const double x0 = carX();
    world.seconds(Level34::kCarWait - 0.2);
    EXPECT_NEAR(carX(), x0, 1) << "parked";
    // This ends one second after the wait is over, when the car must be clearly under way.
    world.seconds(1.2);
    EXPECT_LT(carX(), x0 - 40);
    EXPECT_TRUE(car().ON_ENGINE);
}

TEST_F(Drop, AFreshStartWaitsForTheTitleCardBeforeTheTenSeconds) {
    // Replaces the level from SetUp with one that starts under its title card.
    load(true);
    EXPECT_TRUE(world.journal.has(GameEvent::SHOW_HUD)) << "at set-up, under the card";
    const double x0 = carX();
    // Longer than the whole wait of the car, so a countdown running under the card would have let
    // it go by now.
    world.seconds(12);
    EXPECT_NEAR(carX(), x0, 1);
    world.host().titleFinished(34);
    world.seconds(Level34::kCarWait - 0.2);
    EXPECT_NEAR(carX(), x0, 1);
    world.seconds(1.2);
    EXPECT_LT(carX(), x0 - 40);
}

TEST_F(Drop, NoFingerCarriesTheContainerOrTheCar) {
    for (rt::PhysicsBody* b : {p().container.get(), car().bodyC()}) {
        const rt::Point from = b->positionPx();
        world.press(from);
        // Ten small steps make a real drag, ending 120 pixels to the left and 60 down, where the
        // finger is lifted. A body that followed it would be far outside the 2 pixels allowed.
        for (int i = 1; i <= 10; ++i)
            world.move({from.x - 12 * i, from.y + 6 * i});
        world.release({from.x - 120, from.y + 60});
        EXPECT_NEAR(b->positionPx().x, from.x, 2);
        EXPECT_NEAR(b->positionPx().y, from.y, 2);
    }
    EXPECT_FALSE(l->decided());
}

TEST_F(Drop, TheContainerOnTheCarWins) {
    // The crosshair is on the hook long before the shot, so that when the car reaches 330 only the
    // trigger is left to pull.
    world.aimAt(hook());
    world.seconds(Level34::kCarWait);
    ASSERT_TRUE(runUntilCarAt(330));
    world.fire();
    EXPECT_TRUE(l->RUN);
    EXPECT_FALSE(l->decided()) << "the hook shot only starts the drop";
    // The shot sets RUN at once, but the hook gives way only after this delay. From then on the
    // container is awake and falls by physics.
    world.seconds(Level34::kOutcomeDelay);
    EXPECT_TRUE(p().container->isAwake());
    EXPECT_EQ(p().hookArea->parent(), nullptr);
    EXPECT_TRUE(p().spark->visible());
    EXPECT_TRUE(world.journal.has("sound shootMetall"));
    // At most 2 s of falling. The loop stops on the very frame of the crush, so the checks below
    // see the wreck as it is first made.
    int f = 0;
    while (!l->CAR_CONT && f++ < 48)
        world.frames(1);
    ASSERT_TRUE(l->CAR_CONT) << "the container came down on the car";
    EXPECT_TRUE(l->decided());
    EXPECT_TRUE(world.journal.has("sound carTestarossaCrash"));
    EXPECT_TRUE(ach::db.at("cop3").active);
    EXPECT_TRUE(p().carWreck->visible());
    EXPECT_FALSE(p().carWhole->visible());
    // With both wheel joints gone and the engine off, nothing drives the wreck on into the escape
    // zone.
    EXPECT_EQ(car().jointCarWheel1(), nullptr);
    EXPECT_EQ(car().jointCarWheel2(), nullptr);
    EXPECT_FALSE(car().ON_ENGINE);
    world.seconds(Level34::kResultDelay - 0.2);
    EXPECT_FALSE(l->reported());
    world.seconds(0.2);
    EXPECT_TRUE(world.won());
    EXPECT_TRUE(l->KILL_SCREEN());
}

TEST_F(Drop, ABounceOrASlideIntoTheZoneAfterTheCrushChangesNothing) {
    world.aimAt(hook());
    world.seconds(Level34::kCarWait);
    ASSERT_TRUE(runUntilCarAt(330));
    int touches = 0;
    // Counts only touches between the container and the car's body; those with the road are left
    // out.
    p().container->beginContact.connect(rt::Owner(*l), [&](const rt::ContactReport& r) {
        if (r.otherBody == car().bodyC()) ++touches;
    });
    world.fire();
    int f = 0;
    while (!l->CAR_CONT && f++ < 60)
        world.frames(1);
    ASSERT_TRUE(l->CAR_CONT);
    const int crushTouches = touches;
    // At once the wreck slides into the escape zone: its report would come before the win.
    rt::PhysicsBody& wreck = *car().bodyC();
    // There are 30 pixels to a metre, so this is x = -200 on the stage, past its left edge. The
    // height is kept.
    wreck.setTransform({-200.0 / 30, wreck.position().y}, 0);
    world.frames(2);
    EXPECT_TRUE(car().STOP_FULL || !wreck.isAwake()) << "the rig saw the zone";
    // The rig's own delay has run out here, so an escape that still counted would have been
    // reported by now, ahead of the win.
    world.seconds(SideCarRig::kGameOverDelay + 0.2);
    EXPECT_FALSE(world.journal.has(GameEvent::GAME_OVER)) << "the escape came after the crush";
    EXPECT_FALSE(l->reported());
    // The container comes down on the wreck once more.
    rt::PhysicsBody& box = *p().container;
    // Three metres above the wreck, as y grows downwards. The box may have come to rest, so it is
    // also woken to make it fall.
    box.setTransform({wreck.position().x, wreck.position().y - 3}, 0);
    box.setLinearVelocity({0, 0});
    box.setAwake(true);
    world.seconds(1);
    EXPECT_GT(touches, crushTouches) << "it struck the wreck again";
    world.seconds(4);
    EXPECT_TRUE(world.won());
    EXPECT_EQ(results(), 1);
    EXPECT_FALSE(world.journal.has(GameEvent::GAME_OVER));
}

TEST_F(Drop, TheContainerOnTheRoadFirstLosesWhenTheCarRunsIntoIt) {
    // Half of the car's wait: it is still parked, and the container comes down on an empty road.
    world.seconds(5);
    shootHook();
    world.seconds(2);
    EXPECT_TRUE(l->GROUND_CONT);
    EXPECT_EQ(world.journal.count("sound billboardFall"), 1);
    EXPECT_FALSE(l->decided()) << "the road alone decides nothing";
    int f = 0;
    // The car has yet to sit out the rest of its wait, and the 8 s allowed cover that and the
    // drive up to the container.
    while (!l->decided() && f++ < 24 * 8)
        world.frames(1);
    ASSERT_TRUE(l->decided()) << "the car ran into the container";
    EXPECT_FALSE(l->CAR_CONT);
    EXPECT_FALSE(p().carWreck->visible());
    world.seconds(Level34::kResultDelay - 0.2);
    EXPECT_FALSE(l->reported());
    world.seconds(0.2);
    EXPECT_TRUE(world.lost());
    EXPECT_FALSE(world.journal.has(GameEvent::LEVEL_5_PASSED_DLC));
    EXPECT_FALSE(ach::db.at("cop3").active);
}

TEST_F(Drop, TheCarGetsAwayTwoSecondsAfterItReachesTheZone) {
    struct Case {
        const char* what;
        // At 150 the car has already passed under the hook, while the winning shot is fired at
        // 330.
        double shootAt; // the car's x when the hook is shot; 0: never
    } cases[] = {{"the hook never shot", 0}, {"the container behind the car", 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        world.aimAt(hook());
        world.seconds(Level34::kCarWait);
        if (c.shootAt > 0) {
            ASSERT_TRUE(runUntilCarAt(c.shootAt));
            world.fire();
        }
        int f = 0;
        while (!car().STOP_FULL && f++ < 24 * 8)
            world.frames(1);
        ASSERT_TRUE(car().STOP_FULL) << "it reached the zone";
        EXPECT_EQ(l->GROUND_CONT, c.shootAt > 0);
        // The mission itself has settled nothing in either case; the loss comes from the car's
        // escape alone.
        EXPECT_FALSE(l->decided());
        world.seconds(2 - 0.2);
        EXPECT_FALSE(l->reported());
        world.seconds(0.2);
        EXPECT_TRUE(world.lost());
        EXPECT_EQ(world.journal.count(GameEvent::GAME_OVER), 1);
        world.seconds(4);
        EXPECT_EQ(results(), 1);
    }
}

TEST_F(Drop, ShootingTheDockerLoses) {
    world.aimAt(manHead());
    world.fire();
    EXPECT_TRUE(l->RUN);
    world.seconds(Level34::kOutcomeDelay);
    EXPECT_EQ(p().man->currentLabel(), "shoot");
    EXPECT_TRUE(l->find("bloodL34MC")->visible());
    EXPECT_FALSE(l->MAN_ACTIVE2);
    EXPECT_FALSE(p().container->isAwake()) << "the container stays where it hangs";
    // A later hook shot decides nothing; the car then gets away, and still one result.
    world.reload();
    world.aimAt(hook());
    world.fire();
    world.seconds(Level34::kResultDelay);
    EXPECT_TRUE(world.lost());
    // Enough for the car to leave and reach the zone. Its escape must not add a second loss.
    world.seconds(Level34::kCarWait + 5);
    EXPECT_EQ(results(), 1);
    EXPECT_FALSE(world.journal.has(GameEvent::LEVEL_5_PASSED_DLC));
}

TEST_F(Drop, AMissCostsNothing) {
    // A point on neither the hook nor the docker, so the shot leaves RUN unset and the mission
    // open.
    world.aimAt({440, 120});
    world.fire();
    EXPECT_FALSE(l->RUN);
    world.reload();
    // The reload took its time: the car has not gone yet.
    const double x0 = carX();
    ASSERT_TRUE(runUntilCarAt(330));
    // x0 was read after the reload. Between 380 and 400 the car is still at its parking place, so
    // there is time for a second shot.
    ASSERT_LT(x0, 400);
    ASSERT_GT(x0, 380);
    shootHook();
    // The three parts are the delay until the hook gives way, the fall, and the wait before the
    // result.
    world.seconds(Level34::kOutcomeDelay + 1.5 + Level34::kResultDelay);
    EXPECT_TRUE(world.won());
}

TEST_F(Drop, TheMarkSitsOnTheCrosshairFifteenPixelsFromTheImpact) {
    world.aimAt(hook());
    const rt::Point cross = l->shot().aimPoint();
    // The impact is 15 pixels to the left of the crosshair and 15 below it, so aimAt has put the
    // crosshair to the right of the hook and above it.
    EXPECT_NEAR(hook().x - cross.x, -15, 1e-6);
    EXPECT_NEAR(hook().y - cross.y, 15, 1e-6);
    world.fire();
    // The mark was added last, so it is the level's last child. Its position is in the level's own
    // coordinates and has to be converted before it is compared with the stage.
    const auto& mark = l->children().back();
    EXPECT_EQ(mark->symbolName(), "Aim");
    const rt::Point at = l->localToGlobal({mark->x(), mark->y()});
    EXPECT_NEAR(at.x, cross.x, 1e-6);
    EXPECT_NEAR(at.y, cross.y, 1e-6);
}

TEST_F(Drop, ThePanelReadsTheHookAndTheDocker) {
    auto texts = [this] {
        const auto& info = l->shot().panel()->aimInfo();
        return info.c.distanceTxt->text() + " " + info.c.durabilityTxt->text();
    };
    EXPECT_EQ(texts(), "500 0.4");
    world.crosshairAt(hook());
    world.frames(1);
    EXPECT_EQ(texts(), "500 1.5");
    EXPECT_FALSE(l->shot().panel()->MIRROR);
    // The crosshair rests on an empty spot between the two targets, so the docker's reading does
    // not follow straight on from the hook's.
    world.crosshairAt({440, 120});
    world.seconds(1.1);
    world.crosshairAt(manHead());
    world.frames(1);
    EXPECT_EQ(texts(), "500 0.4");
    EXPECT_TRUE(l->shot().panel()->MIRROR);
}

TEST_F(Drop, OnlyTheContainerComingDownOnTheCarCrushesIt) {
    // The hook shot on a frame after the load; the car leaves on frame 240.
    struct Case {
        // Counted from just before the load. One frame decides the outcome: at 226 the car's nose
        // meets the side of the container, at 227 the container lands on the bonnet.
        int shotAt;
        const char* what;
        bool crushed;
    } cases[] = {
        {223, "on the road just ahead: the nose meets its side in the step it lands, reported first", false},
        {226, "the nose runs into its side just before it lands", false},
        {227, "on the bonnet", true},
        {250, "on the roof", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t loaded = world.stage().frameCount();
        load();
        world.aimAt(hook());
        // Frames that pass during the load and the aiming count towards shotAt, so only the rest
        // are run here.
        while (world.stage().frameCount() - loaded < static_cast<uint64_t>(c.shotAt))
            world.frames(1);
        world.fire();
        bool sideFirst = false, touched = false;
        p().container->beginContact.connect(rt::Owner(*l), [&](const rt::ContactReport& r) {
            // Only the first touch with the car matters; later bounces would blur which side was
            // hit.
            if (r.otherBody != car().bodyC() || touched) return;
            touched = true;
            // A normal with more than 0.9 of its length along x is nearly level, so the car met
            // the side of the container, not its underside. GROUND_CONT must still be unset,
            // meaning that no landing had been noted before this touch.
            sideFirst = !l->GROUND_CONT && std::abs(r.normal.x) > 0.9;
        });
        world.seconds(Level34::kOutcomeDelay + 2);
        ASSERT_TRUE(touched);
        // Checks the physics before the rule: if the timing of the fall ever shifts, this fails
        // and shows that the frame numbers no longer produce the cases described.
        EXPECT_EQ(sideFirst, !c.crushed) << "the case is what it says";
        EXPECT_EQ(l->CAR_CONT, c.crushed);
        EXPECT_EQ(p().carWreck->visible(), c.crushed);
        world.seconds(Level34::kResultDelay);
        EXPECT_EQ(world.won(), c.crushed);
        EXPECT_EQ(world.lost(), !c.crushed);
        EXPECT_EQ(ach::db.at("cop3").active, c.crushed);
        EXPECT_EQ(results(), 1);
    }
}
