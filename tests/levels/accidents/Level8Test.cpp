// Mission 19: the crane, its two joysticks, the magnet, the guard's look and the river.
#include "support/MissionTest.h"

#include "engines/Strova/Particle.h"
#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "levels/accidents/Level8.h"
#include "levels/accidents/craneJoystickKnob.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Clip.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works the crane through its two joysticks and the magnet switch, and checks the weld to the car,
// what the guard notices and how the mission ends. Long runs play with fingers on the knobs, while
// narrower tests set the level's flags or move a body straight to where it is needed. Contacts and
// the guard's look take effect as frames run, so a change is followed by at least one frame before
// its result is read. The helpers hold a knob, wait for a frame of the guard's clip or bring the
// magnet over the car.
struct Mission19 : MissionTest<Level8, 8> {
    Mission19() : MissionTest(WorldOptions{.nullAudio = true}) {}
    void load() { loadAs({.progress = 18}); }
    const Level8::Children& c() const { return l->named(); }
    rt::Point knob(const craneJoystick& j) const { return GameWorld::centre(j.knob()); }
    // Holds a joystick's knob pushed by (dx, dy) with finger `id` while `fn` runs, then lets go there.
    void holding(const craneJoystick& j, double dx, double dy, int id, const std::function<void()>& fn) {
        // Read once before the press, because the knob moves with the finger; both the push and
        // the release are measured from this point.
        const rt::Point home = knob(j);
        world.press(home, id);
        world.move({home.x + dx, home.y + dy}, id);
        fn();
        world.release({home.x + dx, home.y + dy}, id);
        // The knob must be back in the middle before the next hold, which would otherwise take a
        // displaced knob for its home. Tests that check a time must count this 0.6 s as well.
        world.seconds(kKnobHome);
    }
    static constexpr double kKnobHome = 0.6; // the knob's spring back
    // A failed ASSERT leaves this helper but not the calling test, which then runs on from the
    // wrong frame.
    void untilGuardFrame(int frame) { ASSERT_TRUE(world.runTo(c().guardAnim.get(), frame)); }
    int outcomes() const {
        // Both endings are added up, so a win followed by a loss counts as 2 and not as one of
        // each.
        return world.journal.count(GameEvent::GAME_OVER) +
               world.journal.count(GameEvent::LEVEL_COMPLETE_SCREEN);
    }
    // The crane's arm swung right, over the car and clear of it, the boom down on its stop.
    void overTheCar() {
        const rt::Point h = knob(*c().joyHor), v = knob(*c().joyVer);
        // Two finger ids keep both knobs held at once. Unlike holding, this does not wait for the
        // knobs to spring back after the release.
        world.press(h, 1);
        world.move({h.x + 50, h.y}, 1);
        world.press(v, 2);
        world.move({v.x, v.y + 50}, 2);
        // Gives up after 400 frames, about 17 seconds, without failing; the caller's own checks
        // have to show that the arm arrived.
        for (int i = 0; i < 400 && c().scrapHand2->rotation() < -35; ++i)
            world.frames(1);
        world.release({h.x + 50, h.y}, 1);
        world.release({v.x, v.y + 50}, 2);
    }
};

} // namespace

TEST_F(Mission19, BothJoysticksAtOnceCarryTheCarIntoTheRiverUnseen) {
    load();
    overTheCar();
    EXPECT_FALSE(l->BOOL_MAGNET_BODY) << "parked just above the car";
    // The look over at the crane passes with the magnet still; then the magnet on, the car pulled up.
    untilGuardFrame(Level8::kLookTo + 2);
    EXPECT_FALSE(l->BOOL_SHOOT_ANIM);
    world.tap(c().magnetOn.get());
    EXPECT_TRUE(l->BOOL_MAGNET_ON);
    EXPECT_EQ(c().magnetOn->currentFrame(), 2);
    // Switching on does not weld by itself: the car has to be pulled up to the magnet first, and
    // it gets two seconds for that.
    for (int i = 0; i < 48 && !l->BOOL_ROPE_JOINT; ++i)
        world.frames(1);
    ASSERT_TRUE(l->BOOL_ROPE_JOINT);
    // The flag goes up with the contact but the joint is made after the step, so it is looked for
    // one frame later.
    world.frames(1);
    EXPECT_TRUE(l->weld()->hasJoint()) << "welded after the step";
    EXPECT_TRUE(world.journal.has("sound magnetCarContact"));
    holding(*c().joyHor, -50, 0, 3, [&] {
        // Swings left until the angle leaves the range between -175 and 0, at either end, or 400
        // frames have passed. The release at the end of holding comes over the river.
        for (int i = 0; i < 400 && c().scrapHand2->rotation() < 0 && c().scrapHand2->rotation() > -175; ++i)
            world.frames(1);
    });
    world.seconds(1.5);
    EXPECT_FALSE(l->BOOL_SHOOT_ANIM) << "never seen";
    EXPECT_TRUE(world.journal.has("sound splashWater"));
    EXPECT_EQ(c().guardAnim->currentFrame(), c().guardAnim->frameOfLabel("LookDown") + 10)
        << "he looks down at it";
    EXPECT_FALSE(c().seeImg->visible());
    EXPECT_TRUE(world.won());
}

TEST_F(Mission19, TheGuardSeesOnlyInFrames70To83) {
    struct Case {
        int frame;
        bool seen;
    };
    // The frames on both sides of each edge: 69 and 84 are the nearest ones where he must see
    // nothing.
    for (const Case k : {Case{69, false}, Case{70, true}, Case{83, true}, Case{84, false}}) {
        load();
        // Stops one frame early, so that the single frame run after setting the flag is the one
        // under test.
        untilGuardFrame(k.frame - 1);
        l->BOOL_MAGNET_BODY = true; // the magnet on the car, which he can see
        world.frames(1);
        EXPECT_EQ(l->BOOL_SHOOT_ANIM, k.seen) << k.frame;
    }
}

TEST_F(Mission19, WhatTheGuardSees) {
    struct Case {
        const char* what;
        std::function<void(Level8&)> set;
        bool moving, seen;
    };
    // The magnet gives itself away by moving in view, whereas the car, touched or welded, does so
    // even at rest, as long as SEE_CAR holds. That flag is set from the load, so just the
    // out-of-view case has to clear it.
    const Case cases[] = {
        {"the magnet moving in his view", [](Level8& l) { l.SEE_MAGNET = true; }, true, true},
        {"the magnet still in his view", [](Level8& l) { l.SEE_MAGNET = true; }, false, false},
        {"the crane moving, the magnet out of view", [](Level8&) {}, true, false},
        {"the car welded in view", [](Level8& l) { l.BOOL_ROPE_JOINT = true; }, false, true},
        {"the car welded out of view", [](Level8& l) { l.BOOL_ROPE_JOINT = true, l.SEE_CAR = false; }, false,
         false},
        {"the magnet touching the car in view", [](Level8& l) { l.BOOL_MAGNET_BODY = true; }, false, true},
    };
    for (const Case& k : cases) {
        load();
        EXPECT_TRUE(l->SEE_CAR) << "the car counts as seen until it leaves his view";
        // Starts four frames ahead of the look, so the ten frames that follow lead into it. The
        // moving cases run on through the knob's spring back.
        untilGuardFrame(Level8::kLookFrom - 4);
        k.set(*l);
        if (k.moving)
            holding(*c().joyHor, 50, 0, 1, [&] { world.frames(10); });
        else
            world.frames(10);
        EXPECT_EQ(l->BOOL_SHOOT_ANIM, k.seen) << k.what;
    }
}

TEST_F(Mission19, SeenTheCraneFreezesTheHeroDiesAndTheGameEndsFourSecondsLater) {
    load();
    untilGuardFrame(Level8::kLookFrom);
    l->BOOL_MAGNET_BODY = true;
    world.frames(1);
    ASSERT_TRUE(l->BOOL_SHOOT_ANIM);
    EXPECT_EQ(c().guardAnim->currentLabel(), "Shoot");
    EXPECT_TRUE(c().heroDie->isPlaying());
    holding(*c().joyHor, 50, 0, 1, [&] { world.frames(12); });
    EXPECT_EQ(c().jScrapCar2->motorSpeed(), 0) << "the crane is frozen";
    EXPECT_FALSE(l->BOOL_MOVING2);
    // A car in the river now wins nothing.
    c().car->setTransform({c().sensFall->x() / 30, c().sensFall->y() / 30}, 0);
    // Holding the joystick has already used 12 frames and 0.6 s, about 1.1 s. This check therefore
    // falls some 3.1 s after he saw the crane and the next about 5.1 s after, on either side of
    // the four seconds.
    world.seconds(2);
    EXPECT_FALSE(world.won());
    world.seconds(2);
    EXPECT_TRUE(world.lost());
    EXPECT_FALSE(c().txtL8->visible());
    // Waits on to catch a second ending, such as a late win for the car in the river.
    world.seconds(3);
    EXPECT_EQ(outcomes(), 1);
}

TEST_F(Mission19, HittingTheGuardKillsHimAndFailsThreeSecondsLater) {
    for (const char* by : {"car", "magnet"}) {
        load();
        rt::PhysicsBody* body = std::string(by) == "car" ? c().car.get() : c().magnet.get();
        rt::PhysicsBody* head = l->guardParts().back();
        // Placed right on the head, the body touches it in the next step without having to be
        // steered there.
        body->setTransform(head->worldCenter(), 0);
        world.frames(2);
        ASSERT_TRUE(l->MAN_DEATH) << by;
        EXPECT_TRUE(world.journal.has("sound magnetBodyHit"));
        EXPECT_TRUE(head->visible()) << "his ragdoll shows";
        EXPECT_FALSE(c().guardAnim->visible());
        // Two frames have run since the hit, so this reaches frame 71, one short of three seconds;
        // three more reach frame 74.
        world.frames(3 * 24 - 3);
        EXPECT_FALSE(world.lost()) << by;
        world.frames(3);
        EXPECT_TRUE(world.lost()) << by;
        EXPECT_TRUE(c().txtL8->visible());
        // The count is 1 in the second pass as well, so the journal starts afresh with each load.
        EXPECT_EQ(world.journal.count("sound magnetBodyHit"), 1) << "he dies once";
    }
}

TEST_F(Mission19, APartOfTheGuardInTheRiverFailsASecondLater) {
    load();
    rt::PhysicsBody* part = l->guardParts().front();
    // Woken before the move, so that the step takes it into account even if it was asleep.
    part->setAwake(true);
    part->setTransform({c().sensFall->x() / 30, c().sensFall->y() / 30}, 0);
    world.frames(2);
    EXPECT_TRUE(world.journal.has("sound splashWater"));
    world.seconds(1.1);
    EXPECT_TRUE(world.lost());
}

TEST_F(Mission19, ASecondSplashWinsOnce) {
    load();
    auto dunk = [&] {
        c().car->setTransform({c().sensFall->x() / 30, c().sensFall->y() / 30}, 0);
        c().car->setLinearVelocity({0, 0});
        world.frames(3);
        // Lifted clear of the river for three frames, so that the next call makes a new contact
        // instead of continuing the old one.
        c().car->setTransform({c().sensFall->x() / 30, 4}, 0);
        world.frames(3);
    };
    dunk();
    dunk();
    world.seconds(3);
    EXPECT_TRUE(world.won());
    EXPECT_EQ(outcomes(), 1);
}

TEST_F(Mission19, TheMagnetSwitchWeldsOnANewContactAndDropsTheCar) {
    load();
    overTheCar();
    // The car up against the magnet while it is off: touching, but no weld.
    const rt::Vec2 m = c().magnet->worldCenter();
    // Just below the magnet, 1.45 units or 43.5 pixels from centre to centre, which is near enough
    // to touch.
    c().car->setTransform({m.x, m.y + 1.45}, 0);
    world.frames(1);
    ASSERT_TRUE(l->BOOL_MAGNET_BODY);
    l->magnetSwitch();
    EXPECT_FALSE(l->BOOL_ROPE_JOINT) << "switched on while touching: no weld until a new contact";
    // It falls away; the pull brings it back, and that touch welds it.
    for (int i = 0; i < 72 && !l->BOOL_ROPE_JOINT; ++i)
        world.frames(1);
    EXPECT_TRUE(l->BOOL_ROPE_JOINT);
    EXPECT_TRUE(l->weld()->hasJoint());
    l->magnetSwitch();
    EXPECT_FALSE(l->BOOL_ROPE_JOINT);
    // As with welding, the flag changes at once and the joint follows with the next frame.
    world.frames(1);
    EXPECT_FALSE(l->weld()->hasJoint()) << "the car drops";
    EXPECT_EQ(world.journal.count("sound controlPanClick"), 2);
    l->magnetSwitch();
    l->magnetSwitch();
    world.frames(1);
    EXPECT_FALSE(l->weld()->hasJoint()) << "switching off with no weld is harmless";
}

TEST_F(Mission19, TheArmStopsAtItsLimitsAndThenCountsAsIdle) {
    load();
    // The checks sit inside the hold, since a released knob no longer drives the arm.
    holding(*c().joyVer, 0, 50, 1, [&] {
        world.frames(6);
        EXPECT_TRUE(l->BOOL_MOVING);
        EXPECT_GT(c().jScrapCar1->motorSpeed(), 0);
        for (int i = 0; i < 200 && c().scrapHand1->rotation() < Level8::kDownBelow; ++i)
            world.frames(1);
        world.frames(2);
        EXPECT_FALSE(l->BOOL_MOVING) << "past 80 degrees the arm no longer drives down";
        EXPECT_EQ(c().jScrapCar1->motorSpeed(), 0);
    });
    // The limit blocks one direction: a positive speed drives down and is held at 0 there, a
    // negative one still lifts the arm.
    holding(*c().joyVer, 0, -50, 1, [&] {
        world.frames(2);
        EXPECT_LT(c().jScrapCar1->motorSpeed(), 0) << "but it drives up";
    });
}

TEST_F(Mission19, TheHumFollowsTheHorizontalAxis) {
    load();
    ASSERT_TRUE(l->hum());
    holding(*c().joyVer, 0, 50, 1, [&] {
        world.seconds(1);
        EXPECT_LT(l->humVolume(), 0.1) << "the idle horizontal axis fades it out again every frame";
    });
    holding(*c().joyHor, 50, 0, 1, [&] {
        world.seconds(1);
        EXPECT_GT(l->humVolume(), 0.4);
        EXPECT_NEAR(l->hum()->volume(), l->humVolume(), 1e-9) << "each step of the fade reaches the channel";
    });
    // The 0.6 s that holding waits after the release is twice the length of the fade.
    EXPECT_LT(l->humVolume(), 0.05) << "down again over 0.3 s";
    // Taken before the load, because the level that hands it out is gone afterwards.
    auto hum = l->hum();
    world.host().loadLevel(8, false); // unloaded: the hum stops
    EXPECT_FALSE(hum->playing());
}

TEST_F(Mission19, TheChainsHangUnderTheMagnetAndFollowTheAnchors) {
    load();
    const auto& w = l->chains();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parts.size(), 9u);
    EXPECT_EQ(w->cons.size(), 8u);
    // A lower child index is drawn first, so the chains lie behind the magnet.
    EXPECT_LT(l->getChildIndex(w.get()), l->getChildIndex(c().magnet.get()));
    holding(*c().joyHor, 50, 0, 1, [&] { world.frames(48); });
    world.frames(1);
    EXPECT_NEAR(w->parts[0]->X, c().ancJoint->x(), 1e-6);
    EXPECT_NEAR(w->parts[4]->Y, c().extra1->y(), 1e-6);
    // The magnet first in the level: the chains go in at the bottom.
    l->setChildIndex(c().magnet.get(), 0);
    l->buildChains();
    EXPECT_EQ(l->getChildIndex(l->chains().get()), 0);
    EXPECT_EQ(l->getChildIndex(c().magnet.get()), 1);
    world.frames(5);
}
