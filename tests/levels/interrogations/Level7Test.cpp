// Mission 14 in process: the tension's thresholds, the three answer cycles and the two phases of each stage,
// the wheels and the pedals, and the three deaths with the one outcome 4 s after the first.
#include "InterrogationFixture.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "kit/gore/headFullBodyLev1.h"
#include "kit/gore/manAllGuts.h"
#include "levels/interrogations/Level7.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = HeroSpeechPanel;
namespace T = talk::truck;

// Each helper hands one tension straight to the level, with no rope behind it. A frame that runs
// afterwards judges the real rope again, and that rope is slack unless the truck has pulled it.
struct Truck : InterrogationTest<Level7, 7, T::kTold> {
    // A pull and a let-go as the frames read them: the level judges each of these tensions.
    void pull() { l->judgeTension(Level7::kArm); }
    // The limit itself counts as a let-go: in the cycle table below 1 releases and 1.01 does not.
    void letGo() { l->judgeTension(Level7::kRelease); }
};

} // namespace

TEST_F(Truck, SetsUpTheRopesTheLoopsAndThePedals) {
    ASSERT_TRUE(l);
    EXPECT_TRUE(world.journal.has(GameEvent::SHOW_HUD));
    EXPECT_TRUE(l->carLoop.started() && l->ropeStretchLoop.started());
    EXPECT_EQ(l->carLoop.target(), 0);
    // Each clip has to be both hidden and stopped, since either one alone makes the condition
    // true.
    for (rt::Clip* b : {c().blood1L1MC.get(), c().blood2GroundL1MC.get()})
        EXPECT_FALSE(b->visible() || b->isPlaying());
    EXPECT_FALSE(c().holeHB->visible());
    EXPECT_EQ(c().gasBut->alpha(), 0);
    EXPECT_FALSE(l->allowDragging);
    // An index two higher leaves exactly one child between the rope world and the truck's body.
    EXPECT_EQ(l->getChildIndex(l->w.get()) + 2, l->getChildIndex(c().carBody.get()));

    const auto& parts = l->w->parts;
    ASSERT_EQ(parts.size(), 9u);
    ASSERT_EQ(l->w->cons.size(), 7u);
    // These are the two ends of each rope. Particles 0 to 4 form the first rope with four links,
    // and 5 to 8 form the second with three, which gives the 9 particles and 7 links checked
    // above.
    for (int i : {0, 4, 5, 8}) {
        EXPECT_TRUE(parts[i]->fixed) << i;
        EXPECT_EQ(parts[i]->rad, 5);
    }
    EXPECT_EQ(parts[1]->X, 265);
    EXPECT_EQ(parts[7]->Y, 215);
    EXPECT_FALSE(parts[6]->fixed);
    // No link joins 4 to 5, so the two ropes stay separate chains.
    const std::pair<int, int> links[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}};
    // The order of the links matters, because link i wears the skin numbered i + 1: link 4, the
    // first of the second rope, wears ropeText5.
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(l->w->cons[i]->p1, parts[links[i].first]);
        EXPECT_EQ(l->w->cons[i]->p2, parts[links[i].second]);
        EXPECT_EQ(l->w->cons[i]->sprite->name(), "ropeText" + std::to_string(i + 1));
    }
    // From the first frame on, the truck rope is 6 m long; the post's end of the second rope stays put.
    const double post = parts[5]->X;
    world.frames(3);
    EXPECT_TRUE(l->CHANGE_ROPE);
    EXPECT_EQ(parts[5]->X, post);
    EXPECT_EQ(parts[0]->X, c().jropeCarBase->x());
    EXPECT_EQ(c().ropeTextBody->x(), c().jropeCarBase->x());
}

TEST_F(Truck, TensionThresholds) {
    // The bar is five times the tension, kept within 0 and 100: 19.99 gives 99.95, 25 would give
    // 125 and stops at 100, and -4 would give -20 and stops at 0. The stretch is heard at 3 but
    // not at 2.99, and the rope still holds at 19.99.
    struct Case {
        const char* what;
        double t;
        bool tears, heard;
        double bar;
    } cases[] = {{"19.99", 19.99, false, true, 99.95}, {"3", 3, false, true, 15},
                 {"2.99", 2.99, false, false, 14.95},  {"10", 10, false, true, 50},
                 {"25", 25, true, true, 100},          {"-4", -4, false, false, 0}};
    for (const auto& c : cases) {
        // Every case needs its own level, because a tear is final and would leave its flag and bar
        // to the next case. This world and level hide the fixture's own.
        GameWorld world;
        auto* l = world.load<Level7>(7);
        l->judgeTension(c.t);
        EXPECT_EQ(l->DELETE_ROPE, c.tears) << c.what;
        EXPECT_EQ(l->ROPE_STRETCH_S, c.heard) << c.what;
        // The case of 25 also expects a target of 1: the volume follows the tension even on the
        // judgement that tears.
        EXPECT_DOUBLE_EQ(l->ropeStretchLoop.target(), c.heard ? 1 : 0) << c.what;
        EXPECT_DOUBLE_EQ(l->children().spineHBarIndicatorMC->x(), c.bar) << c.what;
    }
}

// A tension of 17 arms the cycle, and a later one of 1 or less releases it and disarms it. Once
// released it stays so, and it can then no longer be disarmed: 17, 1, 17, 1 ends with both flags
// set. A low tension before any pull, as in 1, 17, does nothing.
TEST(TruckCycles, PulledTo17ThenLetGoTo1) {
    struct Case {
        std::vector<double> tensions;
        bool armed, released;
    } cases[] = {{{16.99}, false, false},     {{17}, true, false},    {{17, 1.01}, true, false},
                 {{17, 1}, false, true},      {{1, 17}, true, false}, {{17, 1, 17}, true, true},
                 {{17, 1, 17, 1}, true, true}};
    // The flags start fresh for each case and are carried from one tension to the next, as the
    // level carries them from frame to frame.
    for (const auto& c : cases) {
        bool armed = false, released = false;
        for (double t : c.tensions)
            Level7::cycle(armed, released, t, true);
        EXPECT_EQ(armed, c.armed) << c.tensions.size() << " " << c.tensions.back();
        EXPECT_EQ(released, c.released) << c.tensions.size() << " " << c.tensions.back();
    }
    // 30 is far above the arming limit, so only the last argument can keep the flag down.
    bool armed = false, released = false;
    Level7::cycle(armed, released, 30, false);
    EXPECT_FALSE(armed) << "a cycle that does not count yet";
}

TEST(TruckWheels, SpinsFromThePedals) {
    // A pedal pressed against the present spin starts from zero, so -50 with gas becomes 10 and
    // not -40. Otherwise it adds 10 in its own direction and stops at 200, as 195 does. With both
    // pedals down the brake has the last word: -50 goes to 10 by the gas and then to -10, where
    // the brake alone would go on backwards. With neither, the spin is kept.
    struct Case {
        double s;
        bool up, down;
        double spin;
    } cases[] = {{-50, true, false, 10},  {120, true, false, 130}, {195, true, false, 200},
                 {200, true, false, 200}, {50, false, true, -10},  {-195, false, true, -200},
                 {-50, true, true, -10},  {0, true, true, -10},    {7, false, false, 7},
                 {-3, false, false, -3}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Level7::nextSpin(c.s, c.up, c.down), c.spin) << c.s << c.up << c.down;
}

// Stage 1 is played with the real truck and rope, so that the pull and the let-go are frames
// apart. Stages 2 and 3 get their pull from the helper and their let-go from the slack rope.
TEST_F(Truck, EachStagePlaysItsTwoPhasesOnePullAndOneLetGoApart) {
    toWait(T::kWaitStage1);
    world.frames(2);
    EXPECT_EQ(panel().currentFrame(), T::kWaitStage1) << "no pull yet";
    // A real pull: gas until he is tight, then off; the rope stays tight for a while.
    l->gas(true);
    // The loop gives up after 144 frames, 6 s at 24 frames a second. It ends on the very frame
    // that arms the cycle, and the gas goes off before the tension can climb on towards a tear.
    for (int i = 0; i < 6 * 24 && !l->READY_RESPOND; ++i)
        world.frames(1);
    l->gas(false);
    world.frames(1);
    EXPECT_EQ(panel().currentLabel(), "quest2_intro");
    EXPECT_FALSE(panel().INTERROG_STAGE_1_INTRO);
    for (int i = 0; i < 60 && panel().currentFrame() != T::kPulled1; ++i)
        world.frames(1);
    // This also catches a loop that ran out of its 60 frames without reaching the end of the first
    // phase.
    ASSERT_TRUE(panel().STOP_STEP_1);
    world.frames(1);
    EXPECT_EQ(panel().currentFrame(), T::kPulled1) << "the second phase waits for the let-go";
    // The tension has to be above the limit here, or the panel's waiting would prove nothing about
    // the let-go.
    EXPECT_GT(l->tension(), Level7::kRelease);
    // With the gas off the rope slackens by itself, and the talk leaves this frame once the level
    // has seen the release.
    for (int i = 0; i < 10 * 24 && panel().currentFrame() == T::kPulled1; ++i)
        world.frames(1);
    EXPECT_LE(l->tension(), Level7::kRelease);
    EXPECT_EQ(panel().currentFrame(), T::kQuestion2);
    EXPECT_FALSE(panel().isPlaying()) << "the question waits for the player";
    EXPECT_FALSE(panel().INTERROG_STAGE_1);

    // Stage 2 counts only once its wait has come.
    pull();
    letGo();
    EXPECT_FALSE(l->READY_RESPOND2);
    toWait(T::kWaitStage2);
    pull();
    world.frames(1); // the slack rope of this frame lets go at once
    EXPECT_EQ(panel().currentLabel(), "quest4Intro");
    // The release is recorded while the first phase is still playing. When that phase ends nothing
    // is left to wait for, unlike in stage 1.
    EXPECT_TRUE(l->READY_RESPOND_TRIG2);
    toWait(T::kPulled2);
    EXPECT_EQ(panel().currentLabel(), "quest4Intro2") << "played on the frame the first phase ends";

    toWait(T::kWaitStage3);
    pull();
    world.frames(1);
    EXPECT_EQ(panel().currentLabel(), "quest5Intro");
    toWait(T::kPulled3);
    EXPECT_EQ(panel().currentLabel(), "quest5Intro2");
    // Three stages of two phases each make six, as every phase counts as a stage of its own.
    EXPECT_EQ(l->stagesPassed(), 6u);
    world.runTo(&panel(), T::kTold + 1);
    EXPECT_TRUE(l->told());
}

// The early cycle leaves the level released but no longer armed. The first phase asks for armed
// and the second for released, so one new pull is enough for both, like the 17, 1, 17 row of the
// cycle table.
TEST_F(Truck, APullAndLetGoBeforeTheFirstWaitNeedOnlyANewPull) {
    pull();
    letGo();
    ASSERT_TRUE(l->READY_RESPOND_TRIG);
    toWait(T::kWaitStage1);
    world.frames(1);
    EXPECT_EQ(panel().currentFrame(), T::kWaitStage1) << "released, not armed";
    pull();
    world.frames(1);
    EXPECT_EQ(panel().currentLabel(), "quest2_intro");
    world.runTo(&panel(), T::kPulled1);
    world.frames(1);
    EXPECT_EQ(panel().currentFrame(), T::kQuestion2) << "no new let-go needed";
}

TEST_F(Truck, ATearBeforeHeHasToldFails) {
    // Clearing the journal first makes sure that the sound found below comes from the tear and not
    // from the set-up.
    world.journal.clear();
    l->judgeTension(Level7::kTear);
    EXPECT_TRUE(l->DELETE_ROPE);
    EXPECT_TRUE(l->MAN_DIE);
    EXPECT_TRUE(world.journal.has("sound carBodyExpl"));
    EXPECT_FALSE(l->find("jBody")) << "the torso joint is gone";
    EXPECT_FALSE(l->find("jMouseAnim1"));
    EXPECT_FALSE(c().bPartSpriteMC->visible());
    EXPECT_TRUE(c().blood2L1MC->visible() && c().blood2GroundL1MC->visible());
    EXPECT_FALSE(c().blood1L1MC->visible()) << "the last blood comes 0.1 s later";
    EXPECT_EQ(count<manAllGuts>(), 1);
    EXPECT_EQ(panel().currentLabel(), "comment_fail_dead");
    EXPECT_FALSE(l->ropeStretchLoop.started()) << "the stretch stops with the tear";
    // Three frames at 24 a second are 0.125 s, just past the 0.1 s delay.
    world.frames(3);
    EXPECT_TRUE(c().blood1L1MC->visible());
    // After the tear the tension keeps its last value: nothing tears twice.
    l->judgeTension(30);
    EXPECT_EQ(count<manAllGuts>(), 1);
    world.seconds(Level7::kResultDelay);
    EXPECT_TRUE(world.lost());
}

// The tear is the same as in the test above. Only the told flag, set beforehand, turns its comment
// and its result into a win.
TEST_F(Truck, ADeathAfterHeHasToldWinsAndStopsTheStages) {
    told();
    l->judgeTension(Level7::kTear);
    EXPECT_EQ(panel().currentLabel(), "comment_end");
    world.seconds(Level7::kResultDelay);
    EXPECT_TRUE(world.won());
}

TEST_F(Truck, TheHeadBurstsOnceAndOnlyTheFirstDeathDecides) {
    // The wheel on the body is the first death, so it starts the one result. The burst and the
    // tear that follow still show their effects but must not start another.
    l->handleBodyCollide();
    EXPECT_TRUE(l->MAN_DIE);
    EXPECT_FALSE(l->find("jMouseAnim1"));
    world.journal.clear();
    // Two head contacts in one step: one burst, no second outcome.
    l->handleHeadCollide();
    l->handleHeadCollide();
    EXPECT_EQ(world.journal.count("sound headExplos"), 1);
    EXPECT_TRUE(l->HEAD_EXPLOS);
    EXPECT_FALSE(l->find("headLev7"));
    EXPECT_EQ(count<headFullBodyLev1>(), 1);
    // And the man can still be torn after a wheel killed him, with no outcome of its own.
    l->judgeTension(Level7::kTear);
    EXPECT_EQ(count<manAllGuts>(), 1);
    // The extra second gives a second outcome, had one been started, time to show up in the count.
    world.seconds(Level7::kResultDelay + 1);
    EXPECT_EQ(world.journal.count(GameEvent::GAME_OVER), 1);
}

TEST_F(Truck, BackingOverHisHeadBurstsItAndFails) {
    l->brake(true);
    // The limit is 240 frames, 10 s. If the truck never reaches the head, the loop ends quietly
    // and the next check fails.
    for (int i = 0; i < 240 && !l->HEAD_EXPLOS; ++i)
        world.frames(1);
    EXPECT_TRUE(l->HEAD_EXPLOS);
    EXPECT_TRUE(l->MAN_DIE);
    world.seconds(Level7::kResultDelay);
    EXPECT_TRUE(world.lost());
}

TEST_F(Truck, HoldingTheGasPullsHimTightEnoughToAnswer) {
    const double x = c().carBody->x();
    l->gas(true);
    for (int i = 0; i < 6 * 24 && !l->READY_RESPOND; ++i)
        world.frames(1);
    EXPECT_TRUE(l->READY_RESPOND);
    // The pull has to arm the cycle and still stay below the tear, so the player has a span of
    // tension in which to let go.
    EXPECT_FALSE(l->DELETE_ROPE);
    EXPECT_GT(c().carBody->x(), x);
    // Let go in time: he is still in one piece and the cycle releases.
    l->gas(false);
    // Slackening may take up to 10 s here, longer than the 6 s allowed for the pull.
    for (int i = 0; i < 10 * 24 && !l->READY_RESPOND_TRIG; ++i)
        world.frames(1);
    EXPECT_TRUE(l->READY_RESPOND_TRIG);
    EXPECT_FALSE(l->DELETE_ROPE);
}

TEST_F(Truck, PedalsAndTheirSounds) {
    world.journal.clear();
    const rt::Point gas = GameWorld::centre(c().gasBut.get()), brake = GameWorld::centre(c().breakBut.get());
    world.press(gas, 2);
    EXPECT_TRUE(l->UP);
    EXPECT_EQ(c().gasButImg->currentFrame(), 2);
    EXPECT_EQ(l->carLoop.target(), 1);
    EXPECT_TRUE(world.journal.has("sound carGas"));
    // The finger slides from one pedal to the other without lifting. The gas has to end as the
    // finger leaves it, or both pedals would be down at once.
    world.move(brake, 2);
    EXPECT_FALSE(l->UP);
    EXPECT_TRUE(l->DOWN);
    EXPECT_EQ(c().gasButImg->currentFrame(), 1);
    EXPECT_EQ(l->carLoop.target(), 0);
    EXPECT_TRUE(world.journal.has("sound carGasReverse"));
    world.release(brake, 2);
    EXPECT_FALSE(l->DOWN);
    EXPECT_EQ(c().breakButImg->currentFrame(), 1);
    EXPECT_EQ(l->carLoop.target(), 0) << "the brake leaves the engine alone";
    // No pedal: both wheels take the second wheel's spin.
    world.frames(1);
    EXPECT_DOUBLE_EQ(c().carWheel1->angularVelocity(), c().carWheel2->angularVelocity());
}

TEST_F(Truck, LeavingWithinTheFourSecondsLosesTheResult) {
    told();
    l->handleBodyCollide();
    // The level is cleared 1 s after the death, and the 4 s that follow carry the clock past the
    // moment the win was due.
    world.seconds(1);
    world.host().clearLvl();
    world.seconds(4);
    EXPECT_FALSE(world.journal.has(GameEvent::LEVEL_COMPLETE_SCREEN));
}
