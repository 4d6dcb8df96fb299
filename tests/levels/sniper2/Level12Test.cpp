// Mission 13: the called bikers and the keypad phone, in process.
#include "Sniper2Fixture.h"

#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/phone/cellphone.h"
#include "levels/sniper2/Level12.h"

namespace {
// Plays the level with its four bikers, where the first shot, hit or miss, is the one that counts:
// kOutcomeDelay later one biker falls or all ride off, and kReportDelay after that the win or loss
// is reported. Tests aim at head(k), fire, and step the clock to just before and just after each
// delay. A second path goes through the phone: openPhone() slides it in, dial() taps the digits
// and the call key, and the right number makes the target answer. The achievement counts outlive a
// single play, so tests compare them with a value read beforehand.
struct BikersTest : Sniper2Mission<Level12, 12> {
    rt::Point head(size_t k) { return at(l->biker(k).headArea); }
    // Opens the phone and waits until it rests in view.
    void openPhone() {
        world.tap(l->parts().phoneBut.get());
        // The slide rests at frame 28 and the phone appears one frame later, hence the extra frame
        // before a digit is tapped. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        ASSERT_TRUE(world.runTo(l->parts().slide.get(), 28));
        frames(1);
    }
    void dial(const std::string& digits) {
        // Key clips are found by name, so the digit 5 taps "but5".
        for (char d : digits)
            world.tap(l->parts().phone->find(std::string("but") + d));
        world.tap(l->parts().phone->find("butCall"));
    }
};
} // namespace

TEST_F(BikersTest, TheFirstShotDecidesASecondLaterAndTheOthersRideOff) {
    // -1 stands for a miss and 0 to 3 for the biker shot, each in a play of its own.
    for (int k = -1; k < 4; ++k) {
        start();
        const int citizens = achCount("killCitiz");
        world.aimAt(k >= 0 ? head(static_cast<size_t>(k)) : rt::Point{240, 40});
        world.fire();
        EXPECT_TRUE(l->decided());
        seconds(Level12::kOutcomeDelay - 0.2);
        EXPECT_FALSE(l->KILL_2);
        // Together with the wait before it this ends 0.05 s after kOutcomeDelay, so KILL_2 must
        // change between the two checks.
        seconds(0.25);
        EXPECT_TRUE(l->KILL_2);
        for (size_t i = 0; i < 4; ++i) {
            const bool dies = static_cast<int>(i) == k;
            EXPECT_EQ(l->biker(i).head->visible() && l->biker(i).head->isActive(), dies) << i << " / " << k;
            EXPECT_EQ(l->bike(i)->visible(), dies) << i << " / " << k;
            EXPECT_EQ(l->bike(i)->isActive(), dies);
            EXPECT_EQ(l->overlay(i)->visible(), dies) << "only the shot biker's bike front stays";
            EXPECT_EQ(l->runAnim(i)->visible(), !dies) << i << " / " << k;
            EXPECT_FALSE(l->biker(i).mainAnim->visible());
            EXPECT_EQ(l->MAN_ACTIVE[i], dies);
        }
        EXPECT_TRUE(l->parts().dust->visible());
        EXPECT_EQ(l->find("bloodL12MC")->visible(), k >= 0);
        // Only a biker other than the target adds to the count: a miss and the target both add 0.
        EXPECT_EQ(achCount("killCitiz"), citizens + (k >= 0 && k != Level12::kTarget ? 1 : 0)) << k;
        seconds(Level12::kReportDelay - 0.3);
        EXPECT_EQ(results(), 0);
        seconds(0.4);
        EXPECT_TRUE(k == Level12::kTarget ? world.won() : world.lost()) << k;
    }
}

TEST_F(BikersTest, ThePanelOpensOverEachOfTheFourBikers) {
    for (size_t k = 0; k < 4; ++k) {
        // A new play for each biker, so a panel left open by the one before cannot satisfy the
        // check.
        start();
        world.crosshairAt(head(k));
        frames(2);
        EXPECT_TRUE(l->shot().panel()->visible()) << "biker " << k;
    }
}

TEST_F(BikersTest, TheBulletLandsLeftOfTheCrosshairAndTheLowerBikerDecidesAnOverlap) {
    start();
    // crosshairAt() places the crosshair itself, while aimAt() places the bullet. With the
    // crosshair at x 200 the bullet lands at 161, so a crosshair centred on the head misses it.
    world.crosshairAt(head(Level12::kTarget));
    const rt::Point impact = l->shot().impactPoint();
    EXPECT_NEAR(impact.x, head(Level12::kTarget).x - 39, 1e-9);
    EXPECT_NEAR(impact.y, head(Level12::kTarget).y + 3, 1e-9);
    frames(2);
    EXPECT_TRUE(l->shot().panel()->visible()) << "the panel follows the crosshair itself";
    world.fire();
    seconds(Level12::kOutcomeDelay + 0.1);
    EXPECT_FALSE(l->biker(Level12::kTarget).killed);

    start();
    Figure& one = l->biker(0);
    l->biker(Level12::kTarget).clip->setPosition(one.clip->x() + 2, one.clip->y());
    // Both head areas must cover the aimed point, or the outcome would say nothing about which
    // biker takes precedence.
    ASSERT_TRUE(l->biker(Level12::kTarget).hit(head(0)));
    world.aimAt(head(0));
    world.fire();
    world.reload();
    world.aimAt(head(Level12::kTarget));
    world.fire();
    // Measured from the second shot, this leaves time for an outcome and a report of its own, so
    // the target's survival shows that the shot was ignored.
    seconds(Level12::kOutcomeDelay + Level12::kReportDelay + 0.2);
    EXPECT_TRUE(one.killed);
    EXPECT_FALSE(l->biker(Level12::kTarget).killed) << "a later shot decides nothing";
    EXPECT_TRUE(world.lost());
}

TEST_F(BikersTest, ThePhoneSlidesOnlyFromRestAndTheButtonShowsTheWayBack) {
    start();
    PhoneSlide& s = l->phoneSlide();
    rt::Clip* but = l->parts().phoneBut.get();
    EXPECT_EQ(but->currentFrame(), 1);
    world.tap(but);
    EXPECT_TRUE(s.open);
    frames(5);
    world.tap(but); // still sliding in: nothing
    EXPECT_TRUE(s.open);
    EXPECT_FALSE(l->parts().phone->visible());
    // The slide rests in view at frame 28 and out of view at frame 55. The button changes its
    // picture one frame after each, so it is read only after frames(1).
    ASSERT_TRUE(world.runTo(s.slide(), 28));
    frames(1);
    EXPECT_TRUE(l->parts().phone->visible());
    EXPECT_EQ(but->currentFrame(), 2);
    world.tap(but);
    EXPECT_FALSE(s.open);
    EXPECT_FALSE(l->parts().phone->visible()) << "hidden at once";
    EXPECT_EQ(l->parts().note->currentFrame(), 30) << "the note goes with it";
    ASSERT_TRUE(world.runTo(s.slide(), 55));
    frames(1);
    EXPECT_EQ(but->currentFrame(), 1);
    world.tap(but);
    EXPECT_TRUE(s.open) << "from its out frame it comes in again";
}

TEST_F(BikersTest, TheRightNumberMakesBikerTwoAnswerFourSecondsLaterEvenWithThePhoneAway) {
    start();
    Figure& two = l->biker(Level12::kTarget);
    frames(30);
    EXPECT_LE(two.clip->currentFrame(), Level12::kIdleEnd) << "he waits in his short loop";
    openPhone();
    dial(Level12::kNumber);
    world.tap(l->parts().phoneBut.get()); // put the phone away at once
    // 3.8 s and then 0.4 s more bracket the four seconds between the call and the answer.
    seconds(3.8);
    EXPECT_LE(two.clip->currentFrame(), Level12::kIdleEnd);
    seconds(0.4);
    EXPECT_GT(two.clip->currentFrame(), Level12::kIdleEnd);
    EXPECT_GE(two.mainAnim->currentFrame(), two.mainAnim->frameOfLabel("Ring"));
    // The ring over, his clip comes back to the loop.
    ASSERT_TRUE(world.runTo(two.clip, Level12::kRingEnd - 1, 200));
    // Two frames from kRingEnd - 1 carry the clip through the end of the ring and back into the
    // waiting loop.
    frames(2);
    EXPECT_LE(two.clip->currentFrame(), Level12::kIdleEnd);

    start();
    openPhone();
    dial("5550000000");
    // Well beyond the four seconds after which the right number would have been answered.
    seconds(6);
    EXPECT_LE(l->biker(Level12::kTarget).clip->currentFrame(), Level12::kIdleEnd)
        << "a wrong number rings nobody";
}

TEST_F(BikersTest, BikerTwoDropsHisPhoneOnlyWhenShotOnIt) {
    // Both ends of the range and the frame just outside each, since kPhoneFrom and kPhoneTo
    // themselves count as being on the phone.
    for (const int frame :
         {Level12::kPhoneFrom - 1, Level12::kPhoneFrom, Level12::kPhoneTo, Level12::kPhoneTo + 1}) {
        start();
        Figure& two = l->biker(Level12::kTarget);
        world.aimAt(head(Level12::kTarget));
        world.fire();
        seconds(Level12::kOutcomeDelay - 0.2);
        ASSERT_FALSE(two.killed);
        // Set after the shot but before the outcome, because the drop depends on the frame he
        // shows when the outcome runs. Stopping the clip holds that frame through the remaining
        // 0.2 s.
        two.mainAnim->gotoAndStop(frame);
        seconds(0.25);
        ASSERT_TRUE(two.killed);
        const bool drops = frame >= Level12::kPhoneFrom && frame <= Level12::kPhoneTo;
        EXPECT_EQ(l->parts().phoneFall->visible(), drops) << frame;
    }
}

TEST_F(BikersTest, TheShotBikersFrontFollowsHisBikeAndTheSniperCountComesOnce) {
    world.host().RECOIL_ONE_EQUIP = false;
    const int sniper = achCount("sniper");
    start();
    world.aimAt(head(Level12::kTarget));
    world.fire();
    seconds(Level12::kOutcomeDelay + 1);
    EXPECT_EQ(achCount("sniper"), sniper);
    EXPECT_FALSE(marked("lev12")) << "without the first stock nothing is marked";
    rt::DisplayNode* front = l->overlay(Level12::kTarget);
    const rt::Point bike = at(l->bike(Level12::kTarget));
    // The front is a separate node laid over the bike, so it has to take over the body's place and
    // angle while the bike falls.
    EXPECT_NEAR(at(front).x, bike.x, 1e-6);
    EXPECT_NEAR(at(front).y, bike.y, 1e-6);
    EXPECT_DOUBLE_EQ(front->rotation(), l->bike(Level12::kTarget)->rotation());

    world.host().RECOIL_ONE_EQUIP = true;
    for (int play = 0; play < 2; ++play) {
        start();
        world.aimAt(head(Level12::kTarget));
        world.fire();
        seconds(Level12::kOutcomeDelay + 0.2);
        // The same value in both plays: the first adds one and marks the mission, and the second
        // finds the mark and adds nothing.
        EXPECT_EQ(achCount("sniper"), sniper + 1) << play;
        EXPECT_TRUE(marked("lev12"));
    }
    // Leaving in the five seconds keeps the count but drops the result.
    world.host().clearLvl();
    seconds(Level12::kReportDelay + 1);
    EXPECT_EQ(results(), 0);
}
