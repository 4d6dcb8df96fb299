// Mission 4: the car carrier's gate, the car that rolls into the minivan's door, and the shots that fail.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/accidents/Level17.h"
#include "levels/accidents/tutTalkingL17.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"

#include <gtest/gtest.h>

namespace {

// The shot's reaction comes one second after it: a gate hit frees the car and wins at 7 s, while a
// miss sends the man running and fails at 4 s. Frame counts here include the frame spent by the
// shot itself.
struct Mission4 : MissionTest<Level17, 17> {
    void load(bool start = false) { loadAs({.progress = 3, .start = start}); }
    rt::Point gate() const { return GameWorld::centre(l->named().gate.get()); }
    const Level17::Children& c() const { return l->named(); }
    // A shot that lands on `impact`, the scope then moved out of the way.
    void shootAt(rt::Point impact) {
        world.aimAt(impact);
        world.fire();
    }
};

} // namespace

TEST_F(Mission4, GateShotFreesTheCarWhichKillsTheManAndWinsSevenSecondsLater) {
    load();
    world.frames(10);
    shootAt(gate());
    EXPECT_TRUE(l->decided());
    // The tap's own frame counts: 24 frames make the second.
    world.frames(22);
    EXPECT_FALSE(l->gateOpen()) << "the gate opens a second after the shot";
    world.frames(1);
    ASSERT_TRUE(l->gateOpen());
    EXPECT_TRUE(world.journal.has("sound shootMetall"));
    EXPECT_EQ(c().talk->currentLabel(), "tut4");
    EXPECT_TRUE(c().spark->visible());
    EXPECT_TRUE(c().gate->isPlaying());
    // Five seconds give the car time to roll down, hit the door and run over the man, all before
    // the win.
    world.frames(5 * 24);
    EXPECT_TRUE(l->CAR_HIT) << "the freed car reaches the minivan's door";
    EXPECT_TRUE(c().door->visible());
    EXPECT_FALSE(c().doorClip->visible());
    EXPECT_FALSE(l->man().mainAnim->visible());
    for (auto* part : l->man().parts)
        EXPECT_TRUE(part->isActive());
    EXPECT_TRUE(l->headBurst()) << "a wheel runs over his head";
    EXPECT_EQ(world.journal.count("sound carHit"), 1) << "however many car bodies the wheel touched";
    EXPECT_EQ(world.journal.count("sound headExplos"), 1);
    // This comes to 23 frames. With the shot's own frame, 1 + 22 + 1 + 120 + 23 = 167, one less
    // than the 168 of 7 s.
    world.frames(7 * 24 - 2 - 23 - 5 * 24);
    EXPECT_FALSE(world.won()) << "one frame short of 7 s after the shot";
    world.frames(1);
    EXPECT_TRUE(world.won());
    EXPECT_FALSE(c().talk->visible() && l->find("txtL17")->visible());
}

TEST_F(Mission4, TheWinComesWhateverTheCarDoes) {
    load();
    world.frames(10);
    c().wheel1->parent()->setVisible(false);
    // The wheel's parent holds the car's bodies among its other children; made static, they cannot
    // roll, so the door is never hit. The win must then come from the shot's timer alone.
    for (auto& part : c().wheel1->parent()->children())
        if (auto* b = dynamic_cast<rt::PhysicsBody*>(part.get())) b->setType("static");
    shootAt(gate());
    world.frames(7 * 24 - 2);
    EXPECT_FALSE(l->CAR_HIT);
    EXPECT_FALSE(world.won());
    world.frames(1);
    EXPECT_TRUE(world.won());
}

TEST_F(Mission4, TheBulletLandsBelowTheCrosshair) {
    struct Case {
        const char* what;
        bool fromFoot; // measured from the gate's foot, else from its top
        double dy;     // the crosshair this far below that edge
        bool hit;
    };
    for (const Case k :
         {Case{"10 px above the gate", false, -10, true}, Case{"on its top edge", false, 0, true},
          Case{"5 px above its foot", true, -5, false}}) {
        load();
        const rt::Rect b = c().gate->getBounds(nullptr);
        // The crosshair is placed directly, because aimAt would make up for the bullet's drop and
        // hide what is tested. A crosshair 10 px above the gate still hits it, while one 5 px
        // above its foot sends the bullet under it.
        world.crosshairAt({b.x + b.width / 2, (k.fromFoot ? b.y + b.height : b.y) + k.dy});
        world.fire();
        // Just past the second after which the gate opens. Another 6 s reach 7.1 s, late enough
        // for both the win at 7 s and the failure at 4 s.
        world.seconds(1.1);
        EXPECT_EQ(l->gateOpen(), k.hit) << k.what;
        world.seconds(6);
        EXPECT_EQ(world.won(), k.hit) << k.what;
        EXPECT_EQ(world.lost(), !k.hit) << k.what;
    }
}

TEST_F(Mission4, AMissMakesHimRunOffOnceHisDrawingReachesFrame44) {
    // The miss reaction comes a second after the shot: these are his frames then.
    for (int frame : {30, 50}) {
        load();
        // The shot's frame and the 23 run below add 24, so he is on the wanted frame when the miss
        // is handled: from 6 to 30, or from 26 to 50.
        world.runTo(l->man().mainAnim, frame - 24);
        shootAt({60, 60});
        world.frames(22);
        EXPECT_TRUE(c().talk->visible()) << frame;
        world.frames(1);
        if (frame < Level17::kRunFrom) {
            ASSERT_EQ(l->man().mainAnim->currentFrame(), frame);
        }
        EXPECT_FALSE(c().talk->visible()) << frame;
        EXPECT_FALSE(l->gateOpen());
        // At 30 he is short of 44, so the flight is only noted in BOOL_RUN and starts when his
        // clip gets there. At 50 he is past it and flees at once, without the flag ever being
        // needed.
        if (frame < Level17::kRunFrom) {
            EXPECT_TRUE(l->BOOL_RUN) << frame;
            world.runTo(l->man().mainAnim, Level17::kRunFrom - 1);
            EXPECT_TRUE(l->BOOL_RUN) << "he finishes his move first";
            world.frames(1);
            EXPECT_FALSE(l->BOOL_RUN);
        } else {
            EXPECT_FALSE(l->BOOL_RUN) << frame;
        }
        EXPECT_GE(l->man().mainAnim->currentFrame(), Level17::kRunAnim) << frame;
        EXPECT_FALSE(l->find("txtL17")->visible());
        EXPECT_FALSE(world.lost());
    }
}

TEST_F(Mission4, AMissFailsThreeSecondsAfterHisFlightWithTheHint) {
    load();
    shootAt({60, 60});
    // 1 + 94 = 95 frames; the 96th completes 4 s, one for the reaction and three until the
    // failure.
    world.frames(4 * 24 - 2);
    EXPECT_FALSE(world.lost());
    world.frames(1);
    EXPECT_TRUE(world.lost());
    EXPECT_TRUE(l->find("txtL17")->visible());
    EXPECT_FALSE(l->CAR_HIT);
    EXPECT_EQ(world.journal.count(GameEvent::LEVEL_4_PASSED), 0);
}

TEST_F(Mission4, OnlyTheFirstShotDecides) {
    load();
    shootAt({60, 60});
    world.reload();
    shootAt(gate());
    EXPECT_EQ(l->shot().marks(), 2);
    EXPECT_EQ(l->shot().ammIc()->currentFrame(), 2);
    // The accepted gate shot would win at 7 s, so 8 s rule that out as well as showing the
    // failure.
    world.seconds(8);
    EXPECT_FALSE(l->gateOpen()) << "the second shot hit the gate, and decided nothing";
    EXPECT_TRUE(world.lost());
}

TEST_F(Mission4, TheTutorTellsTheThirdPassageOnceThePanelHasOpened) {
    load();
    EXPECT_FALSE(c().headArea1->visible()) << "the watched area is never drawn";
    // The tutor is first brought to the end of an earlier passage, so that only the panel can move
    // him on.
    ASSERT_TRUE(world.runTo(c().talk.get(), tutTalkingL17::kStops[0]));
    world.crosshairAt(gate());
    // Aiming at the gate only requests the third passage; the request stays set until the panel is
    // fully open, and is then cleared as the passage starts.
    EXPECT_TRUE(c().talk->INTERROG_STAGE_3);
    // The limit is well above the 102 or so frames the panel takes to open, and keeps a panel that
    // stays shut from hanging the test.
    for (int i = 0; i < 200 && !l->shot().panel()->VIS; ++i)
        world.frames(1);
    ASSERT_TRUE(l->shot().panel()->VIS);
    EXPECT_FALSE(c().talk->INTERROG_STAGE_3);
    EXPECT_EQ(c().talk->currentLabel(), "tut3");
    world.frames(60);
    EXPECT_EQ(c().talk->currentFrame(), tutTalkingL17::kStops[1]) << "and stops at its end";
    world.crosshairAt({60, 60});
    // The scope leaves long enough for the panel to close, and the 5 s on the gate are enough to
    // open it again, so a passage that could repeat would do so.
    world.seconds(2);
    world.crosshairAt(gate());
    world.seconds(5);
    EXPECT_EQ(c().talk->currentFrame(), tutTalkingL17::kStops[1]) << "once";
}

TEST_F(Mission4, ThePassageWaitsForThePanelEvenAfterTheGateShot) {
    load();
    world.crosshairAt(gate());
    world.frames(72);
    world.fire(); // the panel, 73 frames open, needs 29 more
    // 27 frames after the shot, counting its own, the gate's reaction has already put the tutor on
    // tut4, but the panel is at 99 of its 102 frames, so the request is still waiting.
    world.frames(26);
    EXPECT_EQ(c().talk->currentLabel(), "tut4");
    EXPECT_TRUE(c().talk->INTERROG_STAGE_3);
    // These frames take the panel past its opening, and tut3 then replaces the tut4 passage under
    // way.
    world.frames(10);
    EXPECT_TRUE(l->shot().panel()->VIS);
    EXPECT_FALSE(c().talk->INTERROG_STAGE_3) << "the panel opened while the car rolled";
    EXPECT_EQ(c().talk->currentLabel(), "tut3");
}

TEST_F(Mission4, TheManTheDoorAndTheTutorWaitForTheTitle) {
    load(true);
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1) << "at set-up, title or not";
    world.frames(10);
    for (const rt::Clip* clip :
         std::vector<const rt::Clip*>{l->man().mainAnim, c().doorClip.get(), c().talk.get()})
        EXPECT_EQ(clip->currentFrame(), 1);
    // Ten frames have left all three clips on frame 1, so any movement from here on is due to this
    // call.
    l->startLevel();
    world.frames(5);
    EXPECT_GT(l->man().mainAnim->currentFrame(), 3);
    EXPECT_GT(c().talk->currentFrame(), 3);
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1);

    // The loading loop stays below kRunAnim, where his flight begins, so being under it after 10 s
    // means nothing has set him running.
    world.seconds(10);
    EXPECT_LT(l->man().mainAnim->currentFrame(), Level17::kRunAnim)
        << "he loads crates until something happens";

    load(false);
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1);
    world.frames(5);
    EXPECT_GT(l->man().mainAnim->currentFrame(), 3) << "a retry starts them on the first frame";
    EXPECT_GT(c().doorClip->currentFrame(), 3);
    EXPECT_GT(c().talk->currentFrame(), 3);
}
