// Mission 5: the phone, the timetable of three cars over the manhole, the blast and its outcomes.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "levels/accidents/Level4.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/ach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Plays the manhole mission frame by frame, at 24 frames a second, and checks when the blast
// comes, which car it throws and how the mission ends. A test either dials on the keypad, so that
// the blast follows from the call, or calls afterShoot itself to set it off at a chosen moment of
// the timetable. Each test loads first, which also zeroes the frame count that runUntil measures
// from. Where the timetable does not give the wanted state, the cars' contact flags are set by
// hand.
struct Mission5 : MissionTest<Level4, 4> {
    // Loaded as on a retry: the timetable starts 0.3 s after the set-up.
    void load(bool start = false) {
        framesRun_ = 0;
        loadAs({.progress = 4, .start = start});
    }
    const Level4::Children& c() const { return l->named(); }
    // Runs until `t` seconds after the timetable's start (the level's 0.3 s start delay included).
    void runUntil(double t) {
        // The target is counted from the load and rounded once, so repeated calls add up no
        // rounding error: t = 6 gives 6.3 * 24 = 151.2, frame 151, and a later t = 16 runs the 240
        // frames up to 391. Frames run through world directly are not counted here, so a runUntil
        // after them ends that much later than its t.
        const int target = static_cast<int>(std::lround((t + Level4::kStartDelay) * 24));
        world.frames(target - framesRun_);
        framesRun_ = target;
    }
    void dial(const std::string& code) {
        // A digit's key is found as "but" plus the digit, and the two signs have names of their
        // own: "*123#" taps butStar, but1, but2, but3, butSharp and then butCall.
        for (char ch : code)
            world.tap(c().phone->find(ch == '*'   ? "butStar"
                                      : ch == '#' ? "butSharp"
                                                  : std::string("but") + ch));
        world.tap(c().phone->find("butCall"));
    }
    void openPhone() {
        world.tap(c().phoneBut.get());
        // The phone shows when its slide has ended, so the whole slide is run before a test dials.
        world.frames(Level4::kSlideIn);
    }
    bool blasted() const { return world.journal.has("sound sewerExplos"); }
    // The counter lives in the achievements' database and not in the level, so a test compares it
    // with a value read just before the blast.
    int kills() const { return ach::db.at("killCitiz").cntCur; }

  private:
    int framesRun_ = 0;
};

} // namespace

TEST_F(Mission5, TheRightCodeBlowsTheRoadTwoSecondsAfterTheCallAndDecidesThreeSecondsLater) {
    load();
    openPhone();
    ASSERT_TRUE(c().phone->visible());
    dial(Level4::kCode);
    // 46 frames without the sound and then one with it: this pins the blast to the 47th frame
    // after dial returns, not merely to some time near two seconds.
    world.frames(2 * 24 - 2);
    EXPECT_FALSE(blasted());
    world.frames(1);
    EXPECT_TRUE(blasted());
    EXPECT_TRUE(c().explosAnim->visible());
    EXPECT_TRUE(c().roadHole->visible() && c().roadFront->visible());
    for (auto* piece : l->debris())
        EXPECT_TRUE(piece->isActive() && piece->visible());
    // The same bracket for the verdict: nothing 71 frames after the blast, the loss on the 72nd.
    world.frames(3 * 24 - 1);
    EXPECT_FALSE(world.lost());
    world.frames(1);
    EXPECT_TRUE(world.lost()) << "no car was over the manhole";
    EXPECT_TRUE(l->find("txtL4")->visible());
}

TEST_F(Mission5, AWrongCodeOnlyResetsTheKeypad) {
    load();
    openPhone();
    // The second pass can dial because the first one ended with ENTER_DIAL set again; the right
    // code below relies on the same.
    for (int attempt = 0; attempt < 2; ++attempt) {
        dial("*123#");
        world.frames(6 * 24 - 2);
        EXPECT_FALSE(c().phone->ENTER_DIAL) << attempt;
        world.frames(1);
        EXPECT_TRUE(c().phone->ENTER_DIAL) << "the keypad takes keys 6 s after the call key";
    }
    EXPECT_FALSE(blasted());
    dial(Level4::kCode);
    world.seconds(2.1);
    EXPECT_TRUE(blasted()) << "attempts are not limited";
}

TEST_F(Mission5, ThePhoneButtonWaitsForEachSlideToEnd) {
    load();
    world.tap(c().phoneBut.get());
    EXPECT_TRUE(l->PHONE);
    EXPECT_EQ(world.journal.count("sound phoneClick"), 1);
    world.frames(5);
    world.tap(c().phoneBut.get()); // while it slides in
    EXPECT_TRUE(l->PHONE);
    EXPECT_EQ(world.journal.count("sound phoneClick"), 1);
    EXPECT_FALSE(c().phone->visible());
    EXPECT_EQ(c().phoneBut->currentFrame(), 1) << "the icon changes when the slide has ended";
    // Five frames of the slide have already run, so this waits longer than the slide lasts. The
    // clip still standing at kSlideIn shows that it stops there by itself.
    world.frames(Level4::kSlideIn);
    EXPECT_EQ(c().slide->currentFrame(), Level4::kSlideIn);
    EXPECT_TRUE(c().phone->visible());
    EXPECT_EQ(c().phoneBut->currentFrame(), 2);
    EXPECT_EQ(c().paperSlide->currentFrame(), Level4::kSlideIn) << "the note slides in beside it";
    world.tap(c().phoneBut.get());
    EXPECT_FALSE(c().phone->visible()) << "gone on the tap that starts the slide-out";
    EXPECT_EQ(c().phoneBut->currentFrame(), 2);
    // The slide-out is the rest of the same clip, from the stop at kSlideIn to kSlideOut, hence
    // the difference.
    world.frames(Level4::kSlideOut - Level4::kSlideIn);
    EXPECT_EQ(c().slide->currentFrame(), Level4::kSlideOut);
    EXPECT_EQ(c().phoneBut->currentFrame(), 1);
    world.tap(c().phoneBut.get());
    EXPECT_TRUE(l->PHONE) << "up again from the end of the slide-out";
}

TEST_F(Mission5, TheBlastThrowsTheFirstCarOverTheManhole) {
    // Blast times counted from the timetable's start, and who is over the manhole then.
    struct Case {
        double t;
        const char* car; // "" for none
        bool won;
    };
    for (const Case k : {Case{3.0, "carDodgeSC", false}, Case{8.0, "", false},
                         Case{13.9, "carBuickSC", false}, Case{19.2, "carAudiSC", true}}) {
        load();
        runUntil(k.t);
        const int before = kills();
        SideCarRig* inZone = l->carInZone();
        // Checked before the blast, so that a shifted timetable fails here with the time and not
        // later as a wrong outcome.
        ASSERT_EQ(inZone ? inZone->name() : std::string(), k.car) << k.t;
        // Called directly, the blast falls on this very frame; by phone it would come about two
        // seconds after the call.
        l->afterShoot();
        if (inZone) {
            EXPECT_FALSE(inZone->EXPLOS_CONTACT_TRIG) << k.t;
            EXPECT_FALSE(inZone->ON_ENGINE || inZone->START) << "it stops driving";
            EXPECT_TRUE(inZone->bodyC()->find("explosImg")->visible()) << k.t;
        }
        // With nobody over the manhole (8.0 s) the mission is lost too, but no kill is counted;
        // the Audi's throw wins and counts none either.
        EXPECT_EQ(kills(), before + (inZone && !k.won ? 1 : 0)) << "a wrong car counts killCitiz";
        world.seconds(3);
        EXPECT_EQ(world.won(), k.won) << k.t;
        EXPECT_EQ(world.lost(), !k.won) << k.t;
    }
}

TEST_F(Mission5, OfTwoCarsInTheZoneTheFirstInOrderIsThrown) {
    for (const char* second : {"carBuickSC", "carAudiSC"}) {
        load();
        runUntil(19.2); // the Audi over the manhole
        // The loop's name picks the pair: "carBuickSC" puts the Buick in the zone with the Audi,
        // "carAudiSC" the Dodge with the Audi. In both the Audi comes second.
        SideCarRig* first = std::string(second) == "carBuickSC" ? c().buick.get() : c().dodge.get();
        if (first == c().buick.get()) {
            c().audi->EXPLOS_CONTACT = true;
            c().buick->EXPLOS_CONTACT = true;
        } else {
            c().dodge->EXPLOS_CONTACT = true;
        }
        l->afterShoot();
        EXPECT_FALSE(first->EXPLOS_CONTACT_TRIG);
        EXPECT_TRUE(c().audi->EXPLOS_CONTACT_TRIG) << "the Audi is stopped, not thrown";
        EXPECT_TRUE(c().audi->STOP_DISAST);
        world.seconds(3.1);
        // At 19.2 s the Audi alone would have won, so the verdict goes by the car thrown and not
        // by the Audi being in the zone.
        EXPECT_TRUE(world.lost());
    }
}

TEST_F(Mission5, EveryPieceTakesTheSameImpulseWhateverItsDistance) {
    load();
    runUntil(19.2);
    rt::PhysicsBody* audi = c().audi->bodyC();
    // An impulse is a change of momentum, velocity times mass. The car is already moving, so its
    // momentum from before the blast is subtracted; the pieces' momentum is taken whole. No frame
    // runs in between, so nothing else has changed the speeds.
    const rt::Vec2 carBefore = audi->linearVelocity() * audi->mass();
    l->afterShoot();
    for (auto* piece : l->debris()) {
        const rt::Vec2 p = piece->linearVelocity() * piece->mass();
        EXPECT_NEAR(std::hypot(p.x, p.y), Level4::kDebrisImpulse, 1e-3) << piece->name();
    }
    const rt::Vec2 dp = audi->linearVelocity() * audi->mass() - carBefore;
    EXPECT_NEAR(std::hypot(dp.x, dp.y), Level4::kCarImpulse, 1e-2);
}

TEST_F(Mission5, ABlastOnAPiecesCentreLeavesThatPieceWithoutAPush) {
    load();
    l->afterShoot();
    rt::PhysicsBody* piece = c().pieces[2].get();
    piece->setLinearVelocity({0, 0});
    const rt::Vec2 at = piece->worldCenter();
    // explode takes pixels while worldCenter is in physics units, 30 pixels to one. From the
    // piece's own centre the push has no direction, and scaling a vector of length zero would give
    // NaN.
    l->explode({at.x * 30, at.y * 30});
    EXPECT_EQ(piece->linearVelocity(), rt::Vec2(0, 0));
    // A second of physics lets a bad number spread to the position or angle, where the check on
    // every piece would find it.
    world.seconds(1);
    for (auto* p : l->debris())
        EXPECT_TRUE(p->position().isFinite() && std::isfinite(p->angle())) << p->name();
}

TEST_F(Mission5, AnEarlyBlastKeepsTheBuickAndTheAudiButNotTheDodgeFromPullingAway) {
    load();
    runUntil(6);
    l->afterShoot(); // nobody in the zone; the Dodge waits at the lights
    const double buick = c().buick->bodyC()->positionPx().x, audi = c().audi->bodyC()->positionPx().x;
    const double dodge = c().dodge->bodyC()->positionPx().x;
    runUntil(16);
    EXPECT_NEAR(c().buick->bodyC()->positionPx().x, buick, 5);
    EXPECT_NEAR(c().audi->bodyC()->positionPx().x, audi, 5);
    // The cars drive towards smaller x, so driving on means a position more than 100 pixels lower.
    EXPECT_LT(c().dodge->bodyC()->positionPx().x, dodge - 100) << "the Dodge still drives on at 10.2 s";
}

TEST_F(Mission5, TheAudiReachingTheEndOfTheStreetUnharmedFailsAtOnceAndOnce) {
    load();
    runUntil(19.9);
    // Stops on the frame of arrival, so that the loss can be checked on that same frame. The limit
    // of 48 frames ends the search if the Audi never arrives.
    for (int i = 0; i < 48 && !c().audi->GAME_OVER_CONTACT; ++i)
        world.frames(1);
    ASSERT_TRUE(c().audi->GAME_OVER_CONTACT);
    EXPECT_TRUE(world.lost()) << "on the frame it arrives";
    EXPECT_FALSE(c().audi->GAME_OVER_CONTACT_TRIG);
    world.seconds(3);
    EXPECT_EQ(world.journal.count(GameEvent::GAME_OVER), 1);

    load();
    c().audi->EXPLOS_CONTACT_TRIG = false; // as if blown up
    runUntil(22);
    EXPECT_TRUE(c().audi->GAME_OVER_CONTACT);
    EXPECT_FALSE(world.lost()) << "a blown Audi at the end of the street changes nothing";
}

TEST_F(Mission5, AFreshStartWaitsForTheTitleAndARetryStartsAfterAThirdOfASecond) {
    load(true);
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1);
    const double x = c().dodge->bodyC()->positionPx().x;
    world.seconds(2);
    EXPECT_NEAR(c().dodge->bodyC()->positionPx().x, x, 1) << "the cars stand behind the title card";
    l->startLevel();
    world.seconds(1.5);
    EXPECT_LT(c().dodge->bodyC()->positionPx().x, x - 20);

    load(false);
    EXPECT_EQ(world.journal.count(GameEvent::SHOW_HUD), 1);
    // 0.3 s is 7.2 frames, so the cars must still be standing after 6 frames and be under way
    // after 8.
    world.frames(6);
    EXPECT_FALSE(c().dodge->START || c().dodge->ON_ENGINE);
    world.frames(2);
    EXPECT_TRUE(c().dodge->START || c().dodge->ON_ENGINE) << "0.3 s after the set-up";
}
