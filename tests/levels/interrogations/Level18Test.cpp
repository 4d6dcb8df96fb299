// Mission 10 in process: the scene that stays on screen while the map scrolls, the man's health and its two
// stages, the rope's break by death or by distance and the outcome 4 s later, the buttons and the keys.
#include "InterrogationFixture.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "kit/cars/carPlayerTopDopros.h"
#include "kit/kinds/boxStatic.h"
#include "kit/kinds/circleDyn.h"
#include "levels/interrogations/Level18.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/host/AppHost.h"
#include "runtime/physics/ContactReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using P = HeroSpeechPanel;
namespace T = talk::drag;

// The helpers feed the level at two depths. A knock goes straight to the car's contact handler
// with an exact impulse and no frame, so damage can be checked to the hundredth. A key goes
// through the stage's queue and one frame, as real input does, and stays down until it is released
// by a second call.
struct RopeDrag : InterrogationTest<Level18, 18, T::kTold> {
    carPlayerTopDopros& car() { return *l->car1; }

    // A knock of the man against one of the map's obstacles, as the physics reports it.
    void knock(double impulse, bool post = false) {
        rt::ContactReport r;
        r.phase = rt::ContactReport::Phase::PostSolve;
        // The two lookups give pointers of different classes; casting one of them lets the
        // conditional settle on their common base.
        r.otherOwner = post ? static_cast<rt::DisplayNode*>(firstOf<circleDyn>()) : firstOf<boxStatic>();
        r.normalImpulses[0] = impulse;
        car().handlePostContact(r);
    }
    // Gives the first match in the order of the walk, or null when the level has none. The walk
    // itself goes on to the end.
    template <class K> K* firstOf() {
        K* found = nullptr;
        l->forEachDescendant<K>([&](K& k) {
            if (!found) found = &k;
        });
        return found;
    }
    void key(bool down, const char* name, int code) {
        world.stage().queueKey(down, code, name);
        world.frames(1);
    }
};

} // namespace

TEST_F(RopeDrag, SetsUpTheMapTheRopeAndTheScreen) {
    ASSERT_TRUE(l);
    EXPECT_TRUE(world.journal.has(GameEvent::SHOW_HUD));
    EXPECT_EQ(l->getChildIndex(l->groundLayer()), 0);
    EXPECT_EQ(l->groundLayer()->symbolName(), "mapLvl18");
    EXPECT_EQ(l->housesLayer()->symbolName(), "mapHousesLvl18LowRes");
    EXPECT_EQ(l->getChildIndex(l->housesLayer()), l->getChildIndex(l->car1) + 1)
        << "the houses cover the car";
    // One child lies between the rope and the car, hence the step of two.
    EXPECT_EQ(l->getChildIndex(l->w.get()) + 2, l->getChildIndex(l->car1));
    EXPECT_FALSE(c().carImg->visible());
    EXPECT_DOUBLE_EQ(l->carCoordOffsetX, l->car1->x());
    EXPECT_EQ(l->gravity().y, 0);
    EXPECT_TRUE(l->scrolling);
    EXPECT_FALSE(l->allowDragging);
    for (rt::DisplayNode* area : {c().buttons.gasBut.get(), c().buttons.breakBut.get(),
                                  c().buttons.leftBut.get(), c().buttons.rightBut.get()})
        EXPECT_EQ(area->alpha(), 0);
    // Panel, health and buttons live in the level host, on top of the level, in this order.
    rt::DisplayNode& host = world.host();
    // Being siblings of the level and not its children keeps these pieces in place when the level
    // itself is moved to scroll the map.
    const int at = host.getChildIndex(l);
    EXPECT_EQ(host.getChildIndex(&panel()), at + 1);
    EXPECT_EQ(host.getChildIndex(c().healthBarTDMC.get()), at + 2);
    EXPECT_EQ(host.getChildIndex(c().buttons.buttonGroupOneMC.get()), at + 3);
    EXPECT_EQ(host.getChildIndex(c().buttons.buttonGroupTwoMC.get()), at + 4);

    // Nine points make eight links. None of the points is fixed: the level carries the ends along
    // with the joints they belong to, as the last check here shows.
    ASSERT_EQ(l->w->parts.size(), 9u);
    ASSERT_EQ(l->w->cons.size(), 8u);
    const double xs[] = {132, 140, 149, 158, 166, 175, 183, 192, 200};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(l->w->parts[i]->X, xs[i]);
        EXPECT_EQ(l->w->parts[i]->Y, 173);
        EXPECT_EQ(l->w->parts[i]->rad, i == 0 || i == 8 ? 5 : 3);
        EXPECT_FALSE(l->w->parts[i]->fixed);
    }
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(l->w->cons[i]->sprite->name(), "ropeText" + std::to_string(i + 1));
    // A link's length comes from the starting places of its two points, here 166 - 158 = 8. Others
    // in the row are 9 long.
    EXPECT_DOUBLE_EQ(l->w->cons[3]->dis, 8);
    // The ends meet the joints from the first frame on.
    world.frames(2);
    EXPECT_NEAR(l->w->parts[0]->X, l->carCoordOffsetX + car().jointArmRope()->x(), 1e-9);
}

// Written without the fixture, because that loads its level before the test body starts, and the
// description has to be set before the level picks its ground. A description with no model in it
// gets the full ground, and the houses are the light ones in each case.
TEST(RopeDragDevice, OldDevicesGetTheLighterGround) {
    struct Case {
        const char* description;
        const char* ground;
    } cases[] = {{"iPhone OS 3 iPhone2,1", "mapLvl18LowRes"},
                 {"iPhone OS iPad1,1", "mapLvl18LowRes"},
                 {"iPhone OS iPad2,1", "mapLvl18"},
                 {"no model here", "mapLvl18"},
                 {"", "mapLvl18"}};
    for (const auto& c : cases) {
        GameWorld world;
        rt::AppHost::instance().deviceDescription = c.description;
        auto* l = world.load<Level18>(18);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->groundLayer()->symbolName(), c.ground) << c.description;
        EXPECT_EQ(l->housesLayer()->symbolName(), "mapHousesLvl18LowRes");
    }
    // The host is shared by the whole process, so a plain description is put back for the tests
    // that run after this one.
    rt::AppHost::instance().deviceDescription = "Linux desktop PC1,1";
}

// The bar shows his health against the two marks where the talk goes on, each under its words.
TEST_F(RopeDrag, HealthBarMarksStandAtTheTwoStages) {
    rt::DisplayNode& bar = *c().bar;
    ASSERT_DOUBLE_EQ(bar.scaleX(), 1) << "full health fills the bar";
    // Measured at full health, when the bar has its whole width; later the scale would shrink
    // these bounds.
    const rt::Rect full = bar.getBounds(nullptr);
    std::map<std::string, double> words; // text -> the middle of its label, on the stage
    c().healthBarTDMC->forEachDescendant<rt::TextLabel>([&](rt::TextLabel& t) {
        const rt::Rect b = t.getBounds(nullptr);
        words[t.text()] = b.x + b.width / 2;
    });
    for (const auto& [label, health] :
         {std::pair{"he talks", Level18::kStage1Health}, {"tells all", Level18::kStage2Health}}) {
        // Asked first, because reading a missing label from the map would quietly add it with a
        // middle of 0.
        ASSERT_TRUE(words.count(label)) << label;
        // A stage at 45 must have the middle of its words at 45 hundredths of the full width from
        // the bar's left end, to within half a pixel.
        EXPECT_NEAR(words[label], full.x + full.width * health / 100, 0.5) << label;
    }
    EXPECT_TRUE(words.count("don't kill him yet"));
}

TEST_F(RopeDrag, HealthThresholdsLatchTheStagesAndOpenThemWhenTheTalkWaits) {
    l->changeHealthBar(19.7);
    world.frames(1);
    EXPECT_NEAR(l->healthVar, 80.3, 1e-9);
    EXPECT_FALSE(l->INTERROG_STAGE_1);
    EXPECT_DOUBLE_EQ(c().bar->scaleX(), 0.80);
    l->changeHealthBar(0.4);
    world.frames(1);
    EXPECT_TRUE(l->INTERROG_STAGE_1);
    EXPECT_DOUBLE_EQ(c().bar->scaleX(), 0.79) << "whole points only";
    EXPECT_EQ(panel().currentFrame(), 1) << "the talk has not reached its wait";

    toWait(T::kWaitStage1);
    EXPECT_EQ(panel().currentFrame(), T::kQuestion3);
    EXPECT_FALSE(panel().isPlaying()) << "the third question waits for the player";
    EXPECT_TRUE(panel().button(3)->visible());
    EXPECT_FALSE(panel().INTERROG_STAGE_1);

    toWait(T::kWaitStage2);
    EXPECT_EQ(panel().currentFrame(), T::kWaitStage2) << "45 not reached";
    l->changeHealthBar(34.8);
    world.frames(1);
    EXPECT_FALSE(l->INTERROG_STAGE_2);
    l->changeHealthBar(0.2);
    world.frames(1);
    EXPECT_TRUE(l->INTERROG_STAGE_2);
    EXPECT_EQ(panel().currentLabel(), "quest4_Intro");
    EXPECT_FALSE(panel().INTERROG_STAGE_2);
}

// 100 - 60 = 40 lies under both marks. The flags are kept, so each wait opens when the talk gets
// there, with no new damage needed.
TEST_F(RopeDrag, HealthDrivenLowEarlyOpensBothStagesAtOnce) {
    l->changeHealthBar(60);
    world.frames(1);
    EXPECT_TRUE(l->INTERROG_STAGE_1 && l->INTERROG_STAGE_2);
    toWait(T::kWaitStage1);
    EXPECT_EQ(panel().currentFrame(), T::kQuestion3);
    toWait(T::kWaitStage2);
    EXPECT_EQ(panel().currentLabel(), "quest4_Intro");
}

// The rope breaks below zero, not at it: 100 - 100 leaves it whole, and the next 0.01 takes health
// to -0.01. This kind of break plays the comment for a dead man, while the break by distance has
// its own.
TEST_F(RopeDrag, HealthExactlyZeroKeepsTheRopeAndTheNextKnockBreaksIt) {
    l->changeHealthBar(100);
    EXPECT_EQ(l->healthVar, 0);
    EXPECT_EQ(c().bar->scaleX(), 0);
    EXPECT_FALSE(l->ROPE_BREAK);
    world.journal.clear();
    l->changeHealthBar(0.01);
    EXPECT_TRUE(l->ROPE_BREAK);
    EXPECT_EQ(world.journal.count("sound ropeCut"), 1);
    EXPECT_EQ(panel().currentLabel(), "comment_fail_dead");
    world.frames(1);
    EXPECT_EQ(l->w->cons.size(), 7u);
    // Points 4 and 5 are no longer joined, which leaves a piece of five points and a piece of
    // four. The links inside each piece remain.
    for (const auto& link : l->w->cons)
        EXPECT_FALSE(link->p1 == l->w->parts[4] && link->p2 == l->w->parts[5]) << "the middle link is gone";
    EXPECT_FALSE(car().jointArmRopeOnCar()->hasJoint()) << "the man is free";
    world.seconds(Level18::kResultDelay);
    EXPECT_TRUE(world.lost());
}

TEST_F(RopeDrag, TheRopeTearsBeyond250Pixels) {
    world.frames(2);
    auto* arm = car().armTopMan();
    rt::DisplayNode* body = car().bodyC();
    // The limit itself still holds. 250 has to be tried first, since a broken rope cannot be made
    // whole again for a second try.
    for (double d : {250.0, 251.0}) {
        arm->setPosition(body->x() - d, body->y());
        // Called directly with no frame in between, so the distance tested is exactly the one just
        // set.
        car().checkRopeLength();
        EXPECT_EQ(l->ROPE_BREAK, d > 250) << d;
    }
    EXPECT_EQ(panel().currentLabel(), "comment_fail");
    world.seconds(Level18::kResultDelay);
    EXPECT_TRUE(world.lost());
}

// Health falls to 100 - 120 = -20 and the rope breaks after the win flag is up. The first break
// settles the outcome: later ones cut nothing, make no second sound and bring no second result.
// Knocks go on being heard, but health no longer changes.
TEST_F(RopeDrag, ABreakAfterHeHasToldWinsOnceWhateverFollows) {
    told();
    world.journal.clear();
    l->changeHealthBar(120);
    EXPECT_EQ(panel().currentLabel(), "comment_end");
    // Further requests: a knock, the distance test.
    knock(5);
    l->ropeBreak(false);
    EXPECT_EQ(world.journal.count("sound ropeCut"), 1);
    EXPECT_EQ(world.journal.count("sound bodyHitTD"), 1) << "knocks still sound";
    EXPECT_LT(l->healthVar, 0);
    const double health = l->healthVar;
    knock(5);
    EXPECT_EQ(l->healthVar, health) << "but cost nothing";
    world.seconds(Level18::kResultDelay);
    EXPECT_TRUE(world.won());
    // Long enough for a second result to appear, had the further requests started one of their
    // own.
    world.seconds(5);
    EXPECT_EQ(world.journal.count(GameEvent::LEVEL_COMPLETE_SCREEN), 1);
}

// Damage is twice the impulse: 0.19 costs 0.38 and 0.2 costs 0.40, together 0.78. The sound begins
// between the two, so 0.19 is silent and 0.2 is heard. The second knock is against a post, to show
// that both kinds of obstacle hurt.
TEST_F(RopeDrag, KnocksAgainstObstaclesCostTheirDamageAndTheHardOnesAreHeard) {
    world.journal.clear();
    knock(0.19);
    EXPECT_NEAR(l->healthVar, 100 - 0.38, 1e-9);
    EXPECT_FALSE(world.journal.has("sound bodyHitTD"));
    knock(0.2, true);
    EXPECT_NEAR(l->healthVar, 100 - 0.78, 1e-9);
    EXPECT_EQ(world.journal.count("sound bodyHitTD"), 1);
    // The car is no obstacle.
    rt::ContactReport withCar;
    withCar.otherOwner = car().bodyC();
    withCar.normalImpulses[0] = 3;
    car().handlePostContact(withCar);
    EXPECT_NEAR(l->healthVar, 100 - 0.78, 1e-9);
}

// Here the damage comes from the physics and not from a made-up report. W is never released, so
// the car keeps pulling while the man swings out. The loop stops at the first loss of health or
// after 120 frames, and the rope's points must still be finite numbers after the jolt.
TEST_F(RopeDrag, DrivingTheManIntoThingsHurtsHim) {
    // Full speed ahead, a swerve right at the first crossing: the man swings into the corner of a block.
    key(true, "W", 87);
    world.frames(30);
    key(true, "D", 68);
    world.frames(15);
    key(false, "D", 68);
    for (int i = 0; i < 120 && l->healthVar == 100; ++i)
        world.frames(1);
    EXPECT_LT(l->healthVar, 100);
    EXPECT_GT(car().drive.speed, 6);
    EXPECT_FALSE(l->ROPE_BREAK);
    for (const auto& p : l->w->parts)
        EXPECT_TRUE(std::isfinite(p->X) && std::isfinite(p->Y));
}

TEST_F(RopeDrag, TheScreenStaysStillWhileTheMapScrolls) {
    const rt::Point panelAt = panel().localToGlobal({0, 0});
    const rt::Point barAt = c().healthBarTDMC->localToGlobal({0, 0});
    const double levelX = l->x();
    key(true, "UP", 38);
    world.frames(40);
    // Only the size of the shift is checked, since the level moves against the direction of the
    // drive.
    EXPECT_GT(std::fabs(l->x() - levelX), 100) << "the map scrolls with the car";
    EXPECT_EQ(panel().localToGlobal({0, 0}).x, panelAt.x);
    EXPECT_EQ(c().healthBarTDMC->localToGlobal({0, 0}).y, barAt.y);
    // The car stays at the centre of the view.
    const rt::Point carAt = car().bodyC()->localToGlobal({0, 0});
    EXPECT_NEAR(carAt.x, 240, 20);
}

// Both ways of steering move the car and light the same pictures, but only a finger on the gas
// makes the engine heard. The button flags change at once with the touch; the pictures and the
// silence after a release are checked a frame later.
TEST_F(RopeDrag, ButtonsDriveAndSoundTheEngineTheKeysOnlyDrive) {
    key(true, "W", 87);
    EXPECT_GT(car().drive.speed, 0);
    EXPECT_FALSE(car().engine().audible()) << "the keys drive in silence";
    EXPECT_EQ(c().buttons.gasButImg->currentFrame(), 2);
    key(false, "W", 87);
    EXPECT_EQ(c().buttons.gasButImg->currentFrame(), 1);

    const rt::Point gas = GameWorld::centre(c().buttons.gasBut.get()),
                    brake = GameWorld::centre(c().buttons.breakBut.get());
    world.press(gas, 3);
    EXPECT_TRUE(l->BOOL_BUTT_GAS);
    EXPECT_TRUE(car().engine().audible());
    // Sliding onto the brake lets go of the gas.
    world.move(brake, 3);
    EXPECT_FALSE(l->BOOL_BUTT_GAS);
    EXPECT_TRUE(l->BOOL_BUTT_BREAK);
    world.frames(1);
    EXPECT_EQ(c().buttons.breakButImg->currentFrame(), 2);
    world.release(brake, 3);
    EXPECT_FALSE(l->BOOL_BUTT_BREAK);
    world.frames(1);
    EXPECT_FALSE(car().engine().audible());

    world.press(GameWorld::centre(c().buttons.leftBut.get()), 4);
    world.frames(1);
    EXPECT_LT(car().drive.steeringAngle(), 0);
    EXPECT_EQ(c().buttons.leftButImg->currentFrame(), 2);
    world.release(GameWorld::centre(c().buttons.leftBut.get()), 4);
    world.frames(1);
    EXPECT_EQ(c().buttons.leftButImg->currentFrame(), 1);
}

TEST_F(RopeDrag, LeavingWithinTheFourSecondsLosesTheResultAndTakesTheScreenAlong) {
    told();
    l->ropeBreak(true);
    world.seconds(2);
    // A strong pointer taken before the level goes, so the panel can still be asked for its parent
    // afterwards. After the clearing the test no longer uses the level or its helpers.
    auto panelNode = panel().self();
    world.host().clearLvl();
    EXPECT_FALSE(panelNode->parent()) << "the level takes its screen pieces out of the host";
    // Two seconds before and three now make five, past the delay of four, so a result still
    // pending would have shown by this time.
    world.seconds(3);
    EXPECT_FALSE(world.journal.has(GameEvent::LEVEL_COMPLETE_SCREEN));
}
