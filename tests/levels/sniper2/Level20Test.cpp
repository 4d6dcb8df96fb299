// Mission 16: the phone mission and the rotary home phone, in process.
#include "Sniper2Fixture.h"

#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimMCAnim.h"
#include "kit/phone/cellphone.h"
#include "levels/sniper2/Level20.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"

#include <cmath>

namespace {
// Takes the player's way through the mission: light and curtain, the mobile, the rotary phone, the
// rifle and the shot. Pointer presses, moves and releases drive the dial, the curtain and the
// buttons, and the tests read back the number shown, the level's flags, the sound journal and the
// results. The helpers build on each other: a drag turns the dial, letting go makes a digit, and
// digits make a number. The steps of the preparation need their order, since each one brings up
// the button for the next. The shooting tests skip all this through the checkpoint.
struct PhoneMissionTest : Sniper2Mission<Level20, 20> {
    homephone* home() { return l->parts().home.get(); }
    std::string display() { return home()->phoneNumber()->text(); }
    rt::Point wheelCentre() { return at(home()->find("spinningWheel")); }
    rt::Point hole(int digit) { return at(home()->find("spinningWheel.butWheel" + std::to_string(digit))); }
    // The sine is subtracted because y grows downwards on the stage. Around (100, 100) with radius
    // 50, 90 degrees gives (100, 50), straight above, which agrees with homephone::pointerAngle.
    static rt::Point around(rt::Point c, double r, double deg) {
        return {c.x + r * std::cos(rt::degToRad(deg)), c.y - r * std::sin(rt::degToRad(deg))};
    }
    // A finger on a hole, turning the dial clockwise until the hole stands at `toDeg`; where it stays.
    rt::Point drag(int digit, double toDeg) {
        const rt::Point c = wheelCentre(), h = hole(digit);
        // The finger keeps the hole's own distance from the centre, so only its angle changes
        // during the drag.
        const double r = std::hypot(h.x - c.x, h.y - c.y), from = homephone::pointerAngle(h - c);
        world.press(h);
        const int steps = 12;
        rt::Point last = h;
        for (int i = 1; i <= steps; ++i) {
            // Twelve even steps: a hole at 135 degrees dragged to 15 moves 10 degrees at a time.
            // Falling angles turn the dial clockwise, so `toDeg` has to be smaller than the hole's
            // starting angle.
            last = around(c, r, from + (toDeg - from) * i / steps);
            world.move(last);
        }
        // Gives the dial a few frames to catch up with the finger before the caller lets go or
        // measures it.
        frames(4);
        return last;
    }
    // The same, then letting go.
    void turn(int digit, double toDeg = 15, bool wait = true) {
        world.release(drag(digit, toDeg));
        // A press during the return is ignored, so anyone who dials again must wait it out. Tests
        // that look at the return itself pass false.
        if (wait) seconds(homephone::kReturnTime + 0.1);
    }
    void dialHome(const std::string& digits) {
        // The characters must be '0' to '9', since each one is turned into the number of a hole.
        for (char d : digits)
            turn(d - '0');
    }
    void tapKey(const std::string& key) { world.tap(l->parts().cell->find(key)); }
    // The preparation up to the home phone in view: light, curtain, the mobile's call, its conversation.
    void toHomePhone() {
        // Needs a freshly started level without the checkpoint, with the light still off and the
        // curtain closed.
        world.tap(l->parts().switchBut.get());
        openCurtain();
        frames(2);
        ASSERT_TRUE(l->parts().phoneBut2->visible());
        world.tap(l->parts().phoneBut2.get());
        ASSERT_TRUE(world.runTo(l->keypadSlide().slide(), 28));
        frames(1);
        // The mobile gets the very number that is right for the home phone, and its call still
        // fails. That failure is what opens the way to the home phone.
        for (char d : std::string(homephone::kNumber))
            tapKey(std::string("but") + d);
        tapKey("butCall");
        seconds(4.2);
        ASSERT_TRUE(l->CELLPHONE_DONT_WORK);
        // A second tap on the same button puts the mobile away. The conversation must then reach
        // the end of the first call before the home phone's button shows.
        world.tap(l->parts().phoneBut2.get());
        ASSERT_TRUE(world.runTo(l->parts().talk.get(), homephoneTalking::kFirstCallEnd, 400));
        frames(1);
        ASSERT_TRUE(l->parts().phoneBut->visible());
        world.tap(l->parts().phoneBut.get());
        ASSERT_TRUE(world.runTo(l->homeSlide().slide(), 23));
        frames(1);
        ASSERT_TRUE(home()->visible());
    }
    void openCurtain() {
        Curtains* c = l->curtain();
        const rt::Point peg = at(c->prishepka2MC().get());
        world.press(peg);
        // Ten moves of 26 px pull the peg 260 px to the left, and the release is at the point of
        // the last move, so letting go adds no jump.
        for (int i = 1; i <= 10; ++i)
            world.move({peg.x - 26 * i, peg.y});
        world.release({peg.x - 260, peg.y});
        // The level reacts to the open curtain in its frames, so callers can check the next button
        // right after this.
        frames(2);
    }
    void toRifle() {
        toHomePhone();
        dialHome(homephone::kNumber);
        world.tap(home()->find("butCall"));
        world.tap(l->parts().phoneBut.get());
        ASSERT_TRUE(l->parts().aimBut->visible());
        world.tap(l->parts().aimBut.get());
    }
};
} // namespace

// ---- the rotary dial ----

TEST(RotaryDial, PointerAnglesRunCounterClockwiseFromThreeOClock) {
    struct Case {
        rt::Point d;
        double deg;
    };
    // The range is above 0 and up to 360: three o'clock itself is 360, not 0. A point just below
    // it gives a little less than 360, a point just above it a little more than 0, so the angle
    // jumps there.
    for (const Case c : {Case{{10, 0}, 360}, Case{{0, -10}, 90}, Case{{-10, 0}, 180}, Case{{0, 10}, 270},
                         Case{{10, -10}, 45}, Case{{10, 0.001}, 359.99427}})
        EXPECT_NEAR(homephone::pointerAngle(c.d), c.deg, 1e-4) << c.d.x << "," << c.d.y;
}

TEST_F(PhoneMissionTest, DraggingAHoleToTheStopDialsItsDigitAndTheDialRunsBack) {
    start();
    toHomePhone();
    // A baseline, so that only the sounds of this turn count: one by the time the hole is let go
    // and a second when the dial is back at rest.
    const int sounds = world.journal.count("sound phoneDialRealese");
    turn(7, 15, false);
    EXPECT_EQ(home()->grabbed(), 7);
    EXPECT_EQ(display(), "7");
    EXPECT_TRUE(home()->ROTATION_REV);
    // The angle can be read as negative, so it is brought to 0 to 360 first: -170 counts as 190.
    EXPECT_GT(home()->wheelAngle() > 0 ? home()->wheelAngle() : home()->wheelAngle() + 360, 150)
        << "turned clockwise";
    EXPECT_EQ(world.journal.count("sound phoneDialRealese"), sounds + 1);
    // A press while it runs back does nothing.
    const rt::Point h = hole(1);
    world.press(h);
    world.move(around(wheelCentre(), 30, 10));
    world.release(around(wheelCentre(), 30, 10));
    EXPECT_EQ(home()->grabbed(), 7);
    seconds(homephone::kReturnTime + 0.1);
    EXPECT_FALSE(home()->ROTATION_REV);
    // The remainder folds whole turns away, so a dial resting at 0 and one resting at 360 both
    // pass.
    EXPECT_NEAR(std::remainder(home()->wheelAngle(), 360), 0, 1e-6) << "back at rest";
    EXPECT_EQ(world.journal.count("sound phoneDialRealese"), sounds + 2);
    EXPECT_NEAR(home()->find("hPhoneDiskMC")->rotation(), home()->wheelAngle(), 1e-9)
        << "the picture follows";
    // The new digits go behind the 7 that is already there, which also shows that the dial works
    // again after the ignored press.
    dialHome("0123");
    EXPECT_EQ(display(), "70123");
}

TEST_F(PhoneMissionTest, AHoleLeftShortOfTheStopDialsNothingButTheDialStillRunsBack) {
    start();
    toHomePhone();
    const int sounds = world.journal.count("sound phoneDialRealese");
    turn(5, 100); // halfway
    EXPECT_EQ(display(), "");
    world.press(hole(3));
    world.release(hole(3));
    EXPECT_TRUE(home()->ROTATION_REV) << "a press and release without turning still runs the return";
    seconds(homephone::kReturnTime + 0.1);
    EXPECT_EQ(display(), "");
    // Two sounds for each return, and two returns ran: the halfway turn and the press without
    // turning.
    EXPECT_EQ(world.journal.count("sound phoneDialRealese"), sounds + 4);
    // Past three o'clock the finger leaves the dial where it was.
    const rt::Point c = wheelCentre(), h = hole(2);
    const double r = std::hypot(h.x - c.x, h.y - c.y);
    world.press(h);
    world.move(around(c, r, 40));
    frames(4);
    // The angle with the finger at 40 degrees is the mark for both checks below.
    const double turned = home()->wheelAngle();
    world.move(around(c, r, -10)); // the angle jumps to 350: the target would be below 0
    frames(4);
    EXPECT_NEAR(home()->wheelAngle(), turned, 1e-9);
    world.move(around(c, r, 60));
    frames(4);
    // From 40 to 60 degrees the finger goes 20 degrees back counter-clockwise, so the dial's angle
    // falls by 20.
    EXPECT_NEAR(home()->wheelAngle(), turned - 20, 1) << "back in range it follows again";
    world.release(around(c, r, 60));
    seconds(homephone::kReturnTime + 0.1);
    EXPECT_EQ(display(), "") << "the stop was over no hole of his";
}

TEST_F(PhoneMissionTest, TheGrabbedHoleDialsWheneverItMeetsTheStopEvenWithItsNeighbourThereToo) {
    start();
    toHomePhone();
    const rt::DisplayNode* stop = home()->find("spinningWheelMark");
    auto meets = [&](int digit) {
        // Compares the boxes of hole and stop, not their round shapes, which is why two
        // neighbouring holes can meet the stop at once.
        return home()->find("spinningWheel.butWheel" + std::to_string(digit))->hitTestObject(*stop);
    };
    // Released a little past the stop (hole 6 meets it too), around it, and short of it; from about
    // 24 degrees on, the box of hole 4 (turned 30 degrees further) meets the stop as well.
    struct Case {
        double deg;
        bool dials;
        int alsoThere; // a neighbour whose box meets the stop too; -1 for none
    };
    std::string expected;
    // Neighbours stand 30 degrees apart. With hole 5 at 3 degrees hole 6 is at 33, still on the
    // stop; with hole 5 at 45 hole 4 is at 15, right on it, and yet nothing may be dialled.
    for (const Case c :
         {Case{3, true, 6}, Case{12, true, -1}, Case{15, true, -1}, Case{18, true, -1}, Case{21, true, -1},
          Case{24, true, 4}, Case{27, true, 4}, Case{30, true, 4}, Case{33, true, 4}, Case{45, false, 4}}) {
        const rt::Point last = drag(5, c.deg);
        // Checked before the release, because letting go sends the dial back and moves the holes
        // off the stop.
        ASSERT_EQ(meets(5), c.dials) << c.deg;
        if (c.alsoThere >= 0) {
            ASSERT_TRUE(meets(c.alsoThere)) << c.deg;
        }
        world.release(last);
        // The display is not cleared between cases, so a digit too many or too few would also show
        // in the cases after it.
        if (c.dials) expected += "5";
        EXPECT_EQ(display(), expected) << "released at " << c.deg;
        seconds(homephone::kReturnTime + 0.1);
    }
    // Nine of the ten cases dial, hence nine fives.
    EXPECT_EQ(display(), "555555555");
    // The stop over the neighbour only, not over the grabbed hole: nothing.
    home()->erasePhone();
    // Hole 4 at 45 degrees puts hole 3 at 15, in the middle of the stop.
    const rt::Point last = drag(4, 45);
    ASSERT_TRUE(meets(3));
    ASSERT_FALSE(meets(4));
    world.release(last);
    EXPECT_EQ(display(), "");
}

TEST_F(PhoneMissionTest, AnEleventhDigitIsKeptButNeverMatchesUntilErased) {
    start();
    toHomePhone();
    // Sets the number directly to save ten turns of the dial. The digit after it is dialled for
    // real.
    home()->phoneNumber()->setText(std::string(homephone::kNumber));
    turn(4);
    EXPECT_EQ(display(), std::string(homephone::kNumber) + "4");
    world.tap(home()->find("butCall"));
    seconds(homephone::kWrongDelay + 0.1);
    EXPECT_FALSE(l->CALL_HOMEPHONE);
    // The conversation must have jumped to the wrong answer and be less than ten frames into it,
    // as the delay ended only 0.1 s ago.
    EXPECT_GE(l->parts().talk->currentFrame(), l->parts().talk->frameOfLabel("quest2"));
    EXPECT_LT(l->parts().talk->currentFrame(), l->parts().talk->frameOfLabel("quest2") + 10)
        << "the wrong answer";
    // Backspace takes off just the last digit, which leaves the right number, and the same button
    // now gets through.
    world.tap(home()->find("butBackspace"));
    world.tap(home()->find("butCall"));
    EXPECT_TRUE(l->CALL_HOMEPHONE);
    EXPECT_TRUE(world.host().CHECKPOINT_LEV_20) << "stored at the call itself";
    home()->erasePhone();
    world.tap(home()->find("butBackspace"));
    EXPECT_EQ(display(), "") << "backspace on nothing leaves nothing";
}

TEST_F(PhoneMissionTest, EveryWrongCallGetsItsOwnAnswerUnlessThePhoneIsGone) {
    start();
    toHomePhone();
    dialHome("12");
    int answers = 0;
    // The script runs when the conversation arrives at the label, so it counts answers rather than
    // calls.
    l->parts().talk->addFrameScript("quest2", [&] { ++answers; });
    world.tap(home()->find("butCall"));
    seconds(1);
    world.tap(home()->find("butCall"));
    // The calls are 1 s apart. With a delay of 3 s the answers come at 3 s and 4 s, and the checks
    // are at 3.1 s and 4.1 s.
    seconds(homephone::kWrongDelay - 1 + 0.1);
    EXPECT_EQ(answers, 1);
    seconds(1);
    EXPECT_EQ(answers, 2) << "two wrong calls, two answers, each 3 s after its press";
    // A wrong call, then the right one: the wrong answer still comes.
    home()->phoneNumber()->setText("99");
    world.tap(home()->find("butCall"));
    // The wrong call was judged when the button was pressed, so changing the number afterwards
    // does not take its answer back.
    home()->phoneNumber()->setText(std::string(homephone::kNumber));
    world.tap(home()->find("butCall"));
    seconds(homephone::kWrongDelay + 0.1);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(display(), homephone::kNumber) << "a call clears nothing";
}

TEST_F(PhoneMissionTest, ClosingAfterTheRightNumberEndsThePreparationAndDropsOnlyThePhonesPendingSteps) {
    start();
    toHomePhone();
    // Closing before the right number only hides the phone.
    dialHome("55");
    world.tap(l->parts().phoneBut.get());
    EXPECT_FALSE(home()->visible());
    // The button ignores taps while the slide runs, so the phone has to be fully out before it can
    // be called back in.
    ASSERT_TRUE(world.runTo(l->homeSlide().slide(), 45));
    world.tap(l->parts().phoneBut.get());
    ASSERT_TRUE(world.runTo(l->homeSlide().slide(), 23));
    EXPECT_EQ(display(), "55");
    home()->phoneNumber()->setText("99");
    world.tap(home()->find("butCall")); // a wrong answer on its way
    home()->phoneNumber()->setText(std::string(homephone::kNumber));
    world.tap(home()->find("butCall"));
    bool other = false;
    // This call belongs to the root and not to the phone. It shows that closing the phone drops
    // pending steps by owner and does not clear everything.
    rt::Tweener::delayedCall(rt::Owner(world.root()), 1, [&] { other = true; });
    int wrong = 0;
    l->parts().talk->addFrameScript("quest2", [&] { ++wrong; });
    world.tap(l->parts().phoneBut.get());
    EXPECT_TRUE(l->parts().aimBut->visible());
    EXPECT_FALSE(l->parts().phoneBut->visible());
    // Closing after the right number removes both phones, their slides, the note and the arrows
    // from the level, so code that runs later must expect these parts to be empty.
    for (bool gone : {!l->parts().home, !l->parts().cell, !l->parts().homeSlide, !l->parts().cellSlide,
                      !l->parts().note, !l->parts().arrow1, !l->parts().arrow2, !l->parts().arrow3})
        EXPECT_TRUE(gone);
    // Long enough for both the wrong answer and the 1 s call to have come, so a count of zero
    // means the answer was dropped and not just late.
    seconds(homephone::kWrongDelay + 0.2);
    EXPECT_EQ(wrong, 0) << "the wrong number's answer is dropped with the phone";
    EXPECT_TRUE(other) << "what is not the phone's or its level's goes on";
    frames(5); // the removed slides are skipped
}

// ---- the preparation ----

TEST_F(PhoneMissionTest, LightAndCurtainInEitherOrderShowTheMobilesButton) {
    for (const bool lightFirst : {true, false}) {
        start();
        EXPECT_FALSE(l->parts().arrow2->visible());
        // Still hidden, but already announced as coming before anything shows it.
        EXPECT_TRUE(l->parts().roomDark->coming()) << "made ready for the switch that shows it";
        EXPECT_TRUE(l->parts().arrow2->coming());
        if (lightFirst) {
            world.tap(l->parts().switchBut.get());
            EXPECT_TRUE(l->parts().arrow2->visible()) << "now the curtain";
            EXPECT_FALSE(l->parts().arrow1->visible());
            EXPECT_TRUE(l->parts().roomDark->visible());
            openCurtain();
            EXPECT_TRUE(l->parts().phoneBut2->visible());
            EXPECT_FALSE(l->parts().arrow2->visible());
        } else {
            openCurtain();
            EXPECT_TRUE(l->curtain()->CURTAINS_OPEN);
            EXPECT_FALSE(l->parts().phoneBut2->visible()) << "the light first";
            world.tap(l->parts().switchBut.get());
            // With the light last, the button appears on the next frame. In the other order
            // openCurtain() has already run the frames needed.
            frames(1);
            EXPECT_TRUE(l->parts().phoneBut2->visible());
            EXPECT_FALSE(l->parts().arrow2->visible()) << "it does not stay";
        }
        EXPECT_TRUE(world.journal.has("sound curtainsOpening"));
        const int clicks = world.journal.count("sound switchOff");
        // A second tap must not even click, so the count of clicks stays as it was.
        world.tap(l->parts().switchBut.get());
        EXPECT_EQ(world.journal.count("sound switchOff"), clicks) << "the switch works once";
    }
}

TEST_F(PhoneMissionTest, PhoneButtonsDoNothingWhileTheirSlidesRunAndTheHomePhoneSendsTheMobileAway) {
    start();
    world.tap(l->parts().switchBut.get());
    openCurtain();
    world.tap(l->parts().phoneBut2.get());
    frames(5);
    world.tap(l->parts().phoneBut2.get()); // still sliding in
    // Had the second tap counted, it would have closed the slide again.
    EXPECT_TRUE(l->keypadSlide().open);
    ASSERT_TRUE(world.runTo(l->keypadSlide().slide(), 28));
    frames(1);
    EXPECT_TRUE(l->parts().cell->visible());
    EXPECT_EQ(l->parts().phoneBut2->currentFrame(), 2);
    // The home phone while the mobile is open, before the mobile ever slid out: it comes 1.5 s later.
    l->parts().phoneBut->setVisible(true);
    world.tap(l->parts().phoneBut.get());
    EXPECT_FALSE(l->keypadSlide().open);
    EXPECT_FALSE(l->parts().cell->visible());
    EXPECT_FALSE(l->parts().phoneBut2->visible());
    world.tap(l->parts().phoneBut.get()); // on its way: nothing
    // Checked 0.2 s before the delay ends and 0.1 s after it. The extra tap above must neither
    // shorten the wait nor cancel it.
    seconds(Level20::kHomeDelay - 0.2);
    EXPECT_FALSE(l->homeSlide().open);
    seconds(0.3);
    EXPECT_TRUE(l->homeSlide().open);
    ASSERT_TRUE(world.runTo(l->homeSlide().slide(), 23));
    frames(1);
    EXPECT_TRUE(home()->visible());
    EXPECT_EQ(l->parts().phoneBut->currentFrame(), 2);
    seconds(5);
    EXPECT_FALSE(l->parts().phoneBut2->visible()) << "gone for good";

    // Once the mobile has slid out, the home phone comes at once.
    start();
    // Set by hand to stand for a mobile that has already slid out, so no delay is needed.
    l->CELLPHONE_OUT = true;
    l->parts().phoneBut->setVisible(true);
    world.tap(l->parts().phoneBut.get());
    EXPECT_TRUE(l->homeSlide().open);
}

TEST_F(PhoneMissionTest, ACheckpointRestartBeginsAtTheHomePhoneWithTheNumberOnIt) {
    // Must be set before start(), which chooses where the mission begins.
    world.host().CHECKPOINT_LEV_20 = true;
    start();
    EXPECT_TRUE(l->parts().roomDark->visible());
    EXPECT_FALSE(l->parts().arrow1->visible());
    EXPECT_TRUE(l->parts().phoneBut->visible());
    EXPECT_EQ(display(), homephone::kNumber);
    EXPECT_EQ(l->parts().talk->currentFrame(), l->parts().talk->frameOfLabel("blankFrame"));
    frames(2);
    EXPECT_TRUE(l->curtain()->CURTAINS_OPEN) << "the curtain opens by itself";
    EXPECT_TRUE(world.journal.has("sound curtainsOpening"));
    EXPECT_FALSE(l->parts().phoneBut2->visible());
    world.tap(l->parts().phoneBut.get());
    EXPECT_TRUE(l->homeSlide().open) << "at once";
    ASSERT_TRUE(world.runTo(l->homeSlide().slide(), 23));
    frames(1);
    // Cleared so that the check after the call proves the call itself stores the checkpoint again.
    world.host().CHECKPOINT_LEV_20 = false;
    world.tap(home()->find("butCall"));
    EXPECT_TRUE(world.host().CHECKPOINT_LEV_20);
    EXPECT_EQ(l->parts().talk->currentFrame(), l->parts().talk->frameOfLabel("quest1") + 1);
    seconds(20);
    EXPECT_FALSE(l->parts().phoneBut2->visible()) << "the mobile never shows";
}

// ---- the shot ----

namespace {
// Adds a quick way to the rifle: the checkpoint skips the phones, and the walk is held on one
// frame, so a test decides exactly where the target is when the shot falls.
struct ShootingTest : PhoneMissionTest {
    // The rifle taken at a checkpoint restart, the walk standing on `frame`.
    void armed(int frame) {
        world.host().CHECKPOINT_LEV_20 = true;
        start();
        l->takeRifle();
        l->walk()->gotoAndStop(frame);
    }
    rt::Point head(Figure& f) { return at(f.headArea); }
    // A bullet on man 2's head (man 3's when `two` is false), and his kill half a second later.
    Figure& killBystander(bool two) {
        // The count carries over from one play to the next, so the kill is measured as a
        // difference from here.
        const int citizens = achCount("killCitiz");
        Figure& man = two ? l->man2() : l->man3();
        world.aimAt(head(man));
        world.fire();
        // A hit decides at once, but glass, body and count change only at the outcome, so the wait
        // ends just after it.
        seconds(Level20::kOutcomeDelay + 0.05);
        EXPECT_EQ(achCount("killCitiz"), citizens + 1);
        EXPECT_TRUE((two ? l->parts().glass2 : l->parts().glass1)->visible());
        EXPECT_FALSE(man.mainAnim->visible());
        return man;
    }
};
} // namespace

TEST_F(ShootingTest, TheTargetsHeadWinsAndShowsHisFallFromFrame13) {
    struct Case {
        int frame;
        bool shows, phone;
    };
    // The cases stand on both sides of each border: his fall shows from frame 13 on, and the
    // falling phone belongs to frames 73 to 163. On frame 12 the shot still wins, but the walk
    // stays in view and no body appears.
    for (const Case c : {Case{12, false, false}, Case{13, true, false}, Case{72, true, false},
                         Case{73, true, true}, Case{163, true, true}, Case{164, true, false}}) {
        armed(c.frame);
        world.aimAt(head(l->target()));
        world.fire();
        EXPECT_TRUE(l->decided());
        // Stops on the frame the window breaks, so the body is compared with the head's place
        // before it has had time to fall far.
        for (int f = 0; f < 20 && !world.journal.has("sound shootWindow"); ++f)
            frames(1);
        EXPECT_TRUE(world.journal.has("sound shootWindow"));
        if (c.shows) {
            EXPECT_NEAR(at(l->target().head).x, head(l->target()).x, 3) << "his body falls where he stood";
        }
        EXPECT_EQ(l->parts().glass3->visible(), c.shows) << c.frame;
        EXPECT_EQ(l->target().head->visible(), c.shows) << c.frame;
        EXPECT_EQ(l->walk()->visible(), !c.shows) << c.frame;
        EXPECT_EQ(l->parts().phoneFall->visible(), c.phone) << c.frame;
        // The report is timed from the outcome and not from the shot: nothing 0.3 s before its
        // delay ends, the win 0.1 s after it.
        seconds(Level20::kReportDelay - 0.3);
        EXPECT_EQ(results(), 0);
        seconds(0.4);
        EXPECT_TRUE(world.won()) << c.frame;
    }
}

TEST_F(ShootingTest, ABystandersHeadFailsAtAnyTime) {
    for (const bool two : {true, false}) {
        armed(1);
        const Figure& man = killBystander(two);
        EXPECT_TRUE(man.head->visible());
        // The fallen body is a physics figure, so dragging has to be off by the time it appears.
        EXPECT_FALSE(l->allowDragging) << "his fallen body is not the player's to drag about";
        seconds(Level20::kReportDelay + 0.1);
        EXPECT_TRUE(world.lost());
    }
}

TEST_F(ShootingTest, AMissMakesHimFleeOnlyBehindTheWindow) {
    // The first and last frame of the window, each with the neighbour just outside it.
    for (const int frame :
         {Level20::kFleeFrom - 1, Level20::kFleeFrom, Level20::kFleeTo, Level20::kFleeTo + 1}) {
        armed(frame);
        // A point away from the heads, so this bullet is a plain miss.
        world.aimAt({20, 300});
        world.fire();
        EXPECT_FALSE(l->decided()) << "a miss decides at its outcome, if at all";
        seconds(Level20::kOutcomeDelay + 0.05);
        const bool flees = frame >= Level20::kFleeFrom && frame <= Level20::kFleeTo;
        EXPECT_EQ(l->decided(), flees) << frame;
        // The walk was stopped on its frame, so it gets as far as kFlightFrame only if the miss
        // sends it there.
        EXPECT_EQ(l->walk()->currentFrame() >= Level20::kFlightFrame, flees) << frame;
        EXPECT_EQ(l->parts().phoneFall->visible(), flees);
        seconds(Level20::kReportDelay + 0.1);
        EXPECT_EQ(world.lost(), flees) << frame;
    }
}

TEST_F(ShootingTest, TheEndOfHisWalkFailsOnceYetAShotDecidesUntilItsGameOver) {
    // A flight runs on to the end of the walk: the time-out's failure follows the flight's, one overlay.
    armed(100);
    world.aimAt({20, 300});
    world.fire();
    l->walk()->play();
    seconds(8);
    EXPECT_TRUE(l->LOSE_TRIG);
    // Both failures happen, the flight's and the time-out's, but the game over may be announced
    // only once.
    EXPECT_EQ(count(GameEvent::GAME_OVER), 1);

    // Walked to the end unshot: a bystander's head in the three seconds after is still a kill.
    for (const bool two : {true, false}) {
        // Starts one frame short of the time-out, so two played frames are sure to pass it.
        armed(Level20::kTimeOut - 1);
        l->walk()->play();
        frames(2);
        ASSERT_TRUE(l->LOSE_TRIG);
        EXPECT_FALSE(l->decided()) << "the time-out sets no latch";
        // One second into the time before the game over, while a shot can still decide.
        seconds(1);
        killBystander(two);
        seconds(Level20::kReportDelay + 1);
        EXPECT_TRUE(world.lost());
        EXPECT_EQ(results(), 1);
    }

    // Once the time-out's game over is out, a shot decides nothing.
    armed(Level20::kTimeOut - 1);
    l->walk()->play();
    // This time the game over is already out when the shot comes, so the head hit below must
    // change neither the count nor the glass.
    seconds(Level20::kReportDelay + 0.2);
    ASSERT_TRUE(world.lost());
    const int citizens = achCount("killCitiz");
    world.aimAt(head(l->man2()));
    world.fire();
    seconds(Level20::kReportDelay + 1);
    EXPECT_EQ(achCount("killCitiz"), citizens);
    EXPECT_FALSE(l->parts().glass2->visible());
    EXPECT_EQ(results(), 1);

    // Killed before he came in, the win stands and the end of his walk changes nothing.
    armed(5);
    world.aimAt(head(l->target()));
    world.fire();
    l->walk()->play();
    seconds(10);
    EXPECT_TRUE(world.won());
    EXPECT_EQ(results(), 1);
}

TEST_F(ShootingTest, TheWalkStartsSixSecondsAfterTheRifleAndTheCountComesOnce) {
    world.host().CHECKPOINT_LEV_20 = true;
    start();
    EXPECT_FALSE(l->shot().scope()->visible());
    // Taps on a hidden button are ignored. AIM_IN stays true until the rifle is taken and turns
    // false with it.
    world.tap(l->parts().aimBut.get()); // not shown yet: nothing
    EXPECT_TRUE(l->AIM_IN);
    l->parts().aimBut->setVisible(true);
    world.tap(l->parts().aimBut.get());
    EXPECT_FALSE(l->AIM_IN);
    EXPECT_TRUE(l->shot().scope()->visible());
    EXPECT_TRUE(l->parts().wind->visible());
    // The walk must still stand 0.2 s before its delay ends and run 0.1 s after it. The dark room
    // goes away at the same moment.
    seconds(Level20::kWalkDelay - 0.2);
    EXPECT_FALSE(l->walk()->isPlaying());
    EXPECT_TRUE(l->parts().hRoomDark->visible());
    seconds(0.3);
    EXPECT_TRUE(l->walk()->isPlaying());
    EXPECT_FALSE(l->parts().hRoomDark->visible());

    const int sniper = achCount("sniper");
    for (int play = 0; play < 2; ++play) {
        armed(100);
        world.aimAt(head(l->target()));
        world.fire();
        seconds(1);
        // The second play wins the same level again and must not raise the count, which therefore
        // stays one above its start.
        EXPECT_EQ(achCount("sniper"), sniper + 1);
        EXPECT_TRUE(marked("lev20"));
    }
}

TEST_F(ShootingTest, ThePanelOpensOverAHeadOnlyWhereTheClothDoesNotHideIt) {
    // Without the checkpoint the mission begins with the curtain closed, which the first half of
    // this test needs.
    world.host().CHECKPOINT_LEV_20 = false;
    start();
    aimInfoAnimMC* panel = l->shot().panel();
    // The curtain still closed: a head behind it opens nothing, yet a bullet through it kills.
    world.crosshairAt(at(l->man2().head));
    frames(2);
    // Makes sure the cloth really covers this point, so the panel stays shut because of the
    // curtain and not because the crosshair is off.
    ASSERT_TRUE(l->curtain()->hitTestPoint(at(l->man2().head).x, at(l->man2().head).y, true));
    EXPECT_FALSE(panel->visible());
    openCurtain();
    world.crosshairAt(at(l->man2().head));
    frames(2);
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(panel->MIRROR);
    // The target's head body is watched only while his walk is on frames 2 to 189.
    world.crosshairAt({20, 300});
    // The panel needs a moment to go away. Without this wait it could still be open from the last
    // head and spoil the next check.
    seconds(1.2);
    ASSERT_FALSE(panel->visible());
    // 2 and 189 are the first and last watched frames, 1 and 190 their neighbours outside, so a
    // border moved by one frame fails here.
    for (const int frame : {1, 2, 189, 190}) {
        l->walk()->gotoAndStop(frame);
        world.crosshairAt(at(l->target().head));
        frames(2);
        EXPECT_EQ(panel->visible(), frame >= Level20::kInfoFrom && frame <= Level20::kInfoTo) << frame;
        world.crosshairAt({20, 300});
        seconds(1.2);
    }
}
