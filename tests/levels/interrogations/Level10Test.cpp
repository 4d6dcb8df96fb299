// Mission 18 in process: the saw's switch and direction buttons, the foot, the logs and the second mark as
// the three stages, the final cut at the last mark and the early death in his lower body.
#include "InterrogationFixture.h"

#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "kit/rigs/brevno.h"
#include "kit/rigs/brevnoBroken.h"
#include "levels/interrogations/Level10.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/tween/Tweener.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>

namespace {

using P = HeroSpeechPanel;
namespace T = talk::saw;

// The helpers set up a situation by hand instead of waiting for the motor. The saw body is placed
// where a test wants it and one frame runs, so the level's flags can be read as soon as a helper
// returns. A log is dropped on the blade wherever the saw stands at that moment, so the order of
// moving, switching and cutting decides what a test shows.
struct Saw : InterrogationTest<Level10, 10, T::kTold> {
    void sawSwitch() { world.tap(c().sawBut.get()); }
    // Puts the saw on its rail so that it stands over the middle of a thing, and lets a frame judge it.
    void sawOver(const rt::DisplayNode& thing, double dx = 0) { sawAtX(GameWorld::centre(&thing).x + dx); }
    // Takes pixels, while the body takes metres at 30 pixels each, so 150 becomes 5. Height and
    // angle are kept to leave the saw on its rail, and the speed is zeroed so that the frame
    // judges this place and not one further along.
    void sawAtX(double x) {
        rt::PhysicsBody& saw = *c().sawBodyMC;
        saw.setTransform({x / 30, saw.position().y}, saw.angle());
        saw.setLinearVelocity({0, 0});
        world.frames(1);
    }
    // Weak: a cut log leaves the tree and is destroyed.
    std::vector<std::weak_ptr<brevno>> logs() {
        std::vector<std::weak_ptr<brevno>> out;
        l->forEachDescendant<brevno>(
            [&](brevno& b) { out.push_back(std::static_pointer_cast<brevno>(b.self())); });
        return out;
    }
    int halves() { return count<brevnoBroken>(); }
    // A log laid on the running saw's blade, as a finger would drag it there.
    void cutLog(const std::weak_ptr<brevno>& weak) {
        const rt::Point at = GameWorld::centre(c().sawBodyMC.get());
        auto log = weak.lock();
        // A failed assertion leaves only this helper; the calling test runs on and has to notice
        // by its own checks that nothing was cut.
        ASSERT_TRUE(log);
        // The log starts 30 pixels, one metre, above the middle of the saw and already moves down,
        // so it meets the blade within a few frames.
        log->setTransform({at.x / 30, (at.y - 30) / 30}, 0);
        log->setLinearVelocity({0, 2});
        // The strong pointer has to go before the frames run. Held here, it would keep a cut log
        // alive and the weak one could not expire.
        log.reset();
        // Ends as soon as the log is destroyed or marked as broken, and gives up after 20 frames
        // without failing. Callers therefore check the log count or the stage themselves.
        for (int i = 0; i < 20; ++i) {
            if (auto still = weak.lock(); !still || still->BREVNO_BROKE) break;
            world.frames(1);
        }
        world.frames(1);
    }
};

} // namespace

TEST_F(Saw, SetsUpWithTwoAnswersAndTheSawOff) {
    ASSERT_TRUE(l);
    EXPECT_TRUE(world.journal.has(GameEvent::SHOW_HUD));
    EXPECT_TRUE(panel().button(1)->visible() && panel().button(2)->visible());
    EXPECT_FALSE(panel().button(3)->visible());
    EXPECT_TRUE(l->allowDragging) << "the logs are dragged by hand";
    EXPECT_FALSE(l->SAW_ON);
    for (rt::Clip* n : {c().hitArea1.get(), c().hitArea2.get(), c().hitArea3.get(), c().sawImg.get(),
                        c().bloodL10MC.get(), c().gutsAnim.get(), c().bodyHalf.get(), c().headHalf.get()})
        EXPECT_FALSE(n->visible()) << n->name();
    EXPECT_FALSE(c().sawAnim->isPlaying());
    EXPECT_FALSE(c().footSawAnim->isPlaying());
    EXPECT_FALSE(c().holeHB->visible());
    EXPECT_TRUE(l->sawLoopS.started() && l->sawMoveLoopS.started() && l->sawInBodyS.started());
    EXPECT_GE(logs().size(), 5u) << "a fifth log can spoil the second mark";
    world.frames(1);
    // The head's x is counted inside animMan, so the two are added to get the place in the level.
    // The hidden half follows the living head this way and is already in position when the cut
    // shows it.
    EXPECT_DOUBLE_EQ(c().headHalf->x(), c().headLev10->x() + c().animMan->x());
}

// The loops were started at setup and keep running; the switch only moves the target of the saw's
// loop between 0 and 1. The guard turns into a sensor while the saw runs, which lets the saw
// through. The two fallback values are chosen so that a sensor property left unset fails either
// check.
TEST_F(Saw, TheSwitchStartsAndStopsTheSaw) {
    world.journal.clear();
    sawSwitch();
    EXPECT_TRUE(l->SAW_ON);
    EXPECT_EQ(c().sawBut->currentFrame(), 2);
    EXPECT_TRUE(c().sawAnim->isPlaying());
    EXPECT_TRUE(c().sensPass->props().sensor.value_or(false));
    EXPECT_DOUBLE_EQ(l->sawLoopS.target(), 1);
    EXPECT_TRUE(world.journal.has("sound controlPanClick"));
    sawSwitch();
    EXPECT_FALSE(l->SAW_ON);
    EXPECT_EQ(c().sawBut->currentFrame(), 1);
    EXPECT_FALSE(c().sawAnim->isPlaying());
    EXPECT_FALSE(c().sensPass->props().sensor.value_or(true));
    EXPECT_DOUBLE_EQ(l->sawLoopS.target(), 0);
}

// The latest press sets the motor, so pressing left turns the speed from plus to minus kSawSpeed
// although right is still held. A release sets it to zero without looking at the other button, and
// a finger that slides off counts as a release for the button's picture and the moving sound.
TEST_F(Saw, DirectionButtonsDriveTheMotorAndEitherReleaseStopsIt) {
    const rt::Point left = GameWorld::centre(c().leftBut.get()),
                    right = GameWorld::centre(c().rightBut.get());
    world.press(right, 1);
    EXPECT_NEAR(c().jSaw->motorSpeed(), Level10::kSawSpeed, 1e-6);
    EXPECT_EQ(c().rightBut->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(l->sawMoveLoopS.target(), 1);
    world.press(left, 2);
    EXPECT_NEAR(c().jSaw->motorSpeed(), -Level10::kSawSpeed, 1e-6);
    world.release(right, 1);
    EXPECT_DOUBLE_EQ(c().jSaw->motorSpeed(), 0) << "releasing one stops the saw, the other still held";
    EXPECT_EQ(c().leftBut->currentFrame(), 2);
    world.move({left.x, left.y - 80}, 2); // the finger slides off
    EXPECT_EQ(c().leftBut->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(l->sawMoveLoopS.target(), 0);
}

TEST_F(Saw, TheStoppedSawCannotPassItsGuardTheRunningOneDrivesToHisFoot) {
    const double start = c().sawBodyMC->x();
    world.press(GameWorld::centre(c().rightBut.get()), 1);
    // The button stays pressed to the end of the test. In these 100 frames the motor pushes the
    // saw up against the solid guard, and after the switch the same push carries it on to the
    // foot.
    world.frames(100);
    EXPECT_LT(c().sawBodyMC->x(), c().sensPass->x()) << "held by the guard";
    EXPECT_GT(c().sawBodyMC->x(), start);
    EXPECT_FALSE(l->sawAt(*c().hitArea1));
    sawSwitch();
    // The limit of 200 frames only keeps a saw that never arrives from hanging the test; the check
    // below then fails.
    for (int i = 0; i < 200 && !l->MAN_AREA_1; ++i)
        world.frames(1);
    EXPECT_TRUE(l->MAN_AREA_1 && l->INTERROG_STAGE_1);
    EXPECT_TRUE(c().footSawAnim->isPlaying());
}

TEST_F(Saw, StageOneCountsOnlyWhileTheRunningSawStaysAtTheFoot) {
    sawSwitch();
    sawOver(*c().hitArea1);
    EXPECT_TRUE(l->INTERROG_STAGE_1);
    // Switched off there: the stage and the foot stop.
    sawSwitch();
    // This stage is not latched. It is judged again as frames pass and falls with the saw switched
    // off, unlike the log stage, which stays up once the second log is cut.
    world.frames(1);
    EXPECT_FALSE(l->INTERROG_STAGE_1 || l->MAN_AREA_1);
    EXPECT_EQ(c().footSawAnim->currentFrame(), 1);
    // On again, at the foot: on the next frame.
    sawSwitch();
    EXPECT_TRUE(l->INTERROG_STAGE_1);
    // Held there before the talk waits: the lead-in plays on the first frame of the wait.
    panel().gotoAndPlay(T::kQuestion2);
    world.frames(1);
    toWait(T::kWaitStage1);
    EXPECT_EQ(panel().currentLabel(), "quest3_Intro");
    // The panel has a flag of the same name as the level's. It is down again once the talk has
    // moved on, while the level's own may still be up.
    EXPECT_FALSE(panel().INTERROG_STAGE_1);

    // Taken away before the wait: nothing.
    GameWorld other;
    auto* l2 = other.load<Level10>(10);
    // The switch is worked by a direct call here, with no tap on the button.
    l2->sawButton();
    auto& saw = *l2->children().sawBodyMC;
    saw.setTransform({GameWorld::centre(l2->children().hitArea1.get()).x / 30, saw.position().y}, 0);
    other.frames(1);
    saw.setTransform({100.0 / 30, saw.position().y}, 0);
    other.frames(1);
    l2->panel().gotoAndPlay(T::kWaitStage1 - 1);
    // The first frame brings the talk to its wait and the second gives it the chance to leave.
    // Staying there shows that an earlier visit to the foot is not remembered.
    other.frames(2);
    EXPECT_EQ(l2->panel().currentFrame(), T::kWaitStage1);
}

TEST_F(Saw, LogsBreakOnTheRunningSawOnce) {
    auto all = logs();
    ASSERT_GE(all.size(), 4u);
    // Against the stopped saw a log stays whole; switched on while it still touches, it breaks.
    const std::weak_ptr<brevno> log = all[0];
    const rt::Point at = GameWorld::centre(c().sawBodyMC.get());
    log.lock()->setTransform({at.x / 30, (at.y - 28) / 30}, 0);
    world.frames(10);
    ASSERT_FALSE(log.expired());
    EXPECT_FALSE(log.lock()->BREVNO_BROKE);
    EXPECT_EQ(l->brevnoNum, 0u);
    world.journal.clear();
    sawSwitch();
    world.frames(2);
    EXPECT_EQ(l->brevnoNum, 1u);
    EXPECT_EQ(world.journal.count("sound sawCutFast"), 1);
    EXPECT_EQ(halves(), 1);
    EXPECT_TRUE(log.expired() || !log.lock()->parent()) << "the log is gone, its halves in its place";
    EXPECT_FALSE(l->INTERROG_STAGE_2);
    cutLog(all[1]);
    EXPECT_EQ(l->brevnoNum, 2u);
    EXPECT_TRUE(l->INTERROG_STAGE_2);
    // The halves lie under the front art.
    brevnoBroken* first = nullptr;
    // The walk cannot be stopped early, so the first half is kept and later ones are passed over.
    // A lower child index is drawn further back.
    l->forEachDescendant<brevnoBroken>([&](brevnoBroken& b) {
        if (!first) first = &b;
    });
    EXPECT_LT(l->getChildIndex(first), l->getChildIndex(c().frontLev10MC.get()));
}

TEST_F(Saw, TheSecondMarkNeedsExactlyFourLogs) {
    auto all = logs();
    sawSwitch();
    for (int i = 0; i < 3; ++i)
        cutLog(all[i]);
    // The second mark asks for the number of logs and not for a running saw, so it is tried with
    // the saw off. Later the saw is moved away to 120 before it is switched on for the fourth log,
    // which keeps the blade still while it stands at the mark.
    sawSwitch();
    sawOver(*c().hitArea2, -6);
    EXPECT_FALSE(l->INTERROG_STAGE_3) << "three";
    sawAtX(120);
    sawSwitch();
    cutLog(all[3]);
    sawSwitch();
    sawOver(*c().hitArea2, -6);
    EXPECT_TRUE(l->INTERROG_STAGE_3) << "four";

    GameWorld other;
    auto* l2 = other.load<Level10>(10);
    // Setting the count replaces five real cuts. The 0.2 metres below are the same shift as the 6
    // pixels used above, since 6 / 30 = 0.2.
    l2->brevnoNum = 5;
    auto& saw = *l2->children().sawBodyMC;
    saw.setTransform({GameWorld::centre(l2->children().hitArea2.get()).x / 30 - 0.2, saw.position().y}, 0);
    other.frames(1);
    EXPECT_FALSE(l2->INTERROG_STAGE_3) << "a fifth log spoils it for good";
}

TEST_F(Saw, TheLastMarkHalvesHimEvenWithTheSawOff) {
    world.journal.clear();
    sawOver(*c().hitArea3);
    EXPECT_TRUE(l->MAN_DIE && l->MAN_CUT_HEAD);
    EXPECT_TRUE(world.journal.has("sound bodyHalfFall"));
    EXPECT_TRUE(c().bodyHalf->visible() && c().headHalf->visible() && c().gutsAnim->visible());
    EXPECT_TRUE(c().gutsAnim->isPlaying());
    EXPECT_EQ(c().footT1->props().maskBits, 1);
    EXPECT_EQ(c().bodyT->props().maskBits, 4);
    EXPECT_EQ(c().headLev10->props().maskBits, 1);
    EXPECT_EQ(panel().currentLabel(), "comment_fail_dead");
    const double headX = c().headHalf->x();
    world.frames(10);
    EXPECT_EQ(c().headHalf->x(), headX) << "the half head stays where it was";
    // With a delay of 3 s at 24 frames a second the result is due around frame 72. One frame ran
    // in sawOver, ten followed, and these are 72 - 12 = 60, which makes 71. The two after them
    // pass the mark.
    world.frames(static_cast<int>(Level10::kResultDelay * 24) - 12);
    EXPECT_FALSE(world.journal.has(GameEvent::GAME_OVER)) << "not before 3 s";
    world.frames(2);
    EXPECT_TRUE(world.lost());
    // The saw leaves the mark and comes back, and four more seconds pass, long enough for a second
    // result to show up if the cut could start again.
    sawAtX(150);
    sawOver(*c().hitArea3);
    world.seconds(4);
    EXPECT_EQ(world.journal.count(GameEvent::GAME_OVER), 1) << "the cut happens once";
}

TEST_F(Saw, TheCutAfterHeHasToldWins) {
    told();
    sawSwitch();
    sawOver(*c().hitArea3);
    EXPECT_EQ(panel().currentLabel(), "comment_end");
    world.seconds(Level10::kResultDelay);
    EXPECT_TRUE(world.won());
}

TEST_F(Saw, TheRunningSawInHisLowerBodyKillsHimEarly) {
    sawSwitch();
    world.journal.clear();
    sawOver(*c().bodyB, -28); // at his hips, short of the last mark
    // Makes sure of the premise: had the saw touched the last mark as well, the final cut would
    // have run and the early death would not be tested alone.
    ASSERT_FALSE(l->sawAt(*c().hitArea3));
    EXPECT_TRUE(l->MAN_DIE_BEF);
    EXPECT_TRUE(l->BLOOD_PLAY);
    EXPECT_FALSE(panel().visible());
    EXPECT_FALSE(panel().isPlaying());
    // The joints that held his body are gone from the level, so looking them up by name finds
    // nothing.
    EXPECT_FALSE(l->find("jMouseAnim1") || l->find("jMouseAnim2") || l->find("jMouseBodyB"));
    EXPECT_TRUE(world.journal.has("sound sawCutFast"));
    EXPECT_EQ(c().footSawAnim->currentLabel(), "dead");
    EXPECT_TRUE(c().bloodL10MC->visible());
    EXPECT_DOUBLE_EQ(c().bloodL10MC->x(), c().sawBodyMC->x() + Level10::kBloodAhead);
    EXPECT_DOUBLE_EQ(l->sawInBodyS.target(), 1);
    // The early death hides and stops the talk but asks for no result. The level stays open until
    // the saw reaches the last mark, and that cut decides between winning and losing.
    EXPECT_TRUE(world.journal.requests().empty()) << "no outcome yet";
    world.seconds(1.2);
    EXPECT_NEAR(c().butPanelRed->x(), Level10::kPanelAway, 1);
    // The saw stays on; the switch only clicks.
    world.journal.clear();
    sawSwitch();
    EXPECT_TRUE(l->SAW_ON);
    EXPECT_TRUE(world.journal.has("sound controlPanClick"));
    // Out of his body, the blood stops; the final cut still decides.
    sawAtX(120);
    EXPECT_FALSE(l->BLOOD_PLAY || c().bloodL10MC->visible());
    EXPECT_DOUBLE_EQ(l->sawInBodyS.target(), 0);
    sawOver(*c().hitArea3);
    world.seconds(Level10::kResultDelay);
    EXPECT_TRUE(world.lost());
}

// What counts at the cut is whether the win flag was raised, not whether he was still alive when
// the saw got there.
TEST_F(Saw, AnEarlyDeathAfterTheWinFlagStillWinsAtTheCut) {
    told();
    sawSwitch();
    sawOver(*c().bodyB, -28);
    ASSERT_TRUE(l->MAN_DIE_BEF);
    sawOver(*c().hitArea3);
    world.seconds(Level10::kResultDelay);
    EXPECT_TRUE(world.won());
}

TEST_F(Saw, TheStoppedSawInHisBodyChangesNothing) {
    sawOver(*c().bodyB, -28);
    EXPECT_FALSE(l->MAN_DIE_BEF || l->BLOOD_PLAY);
    EXPECT_FALSE(c().bloodL10MC->visible());
    EXPECT_DOUBLE_EQ(l->sawInBodyS.target(), 0);
}

// Each stage is met before its wait, so the wait is left on the frame it is entered. For the first
// one the running saw has to remain at the foot until then, which is why nothing moves it in
// between.
TEST_F(Saw, StagesTwoAndThreeMoveTheTalkOn) {
    panel().gotoAndPlay(T::kQuestion2);
    world.frames(1);
    sawSwitch();
    sawOver(*c().hitArea1);
    toWait(T::kWaitStage1);
    EXPECT_EQ(panel().currentLabel(), "quest3_Intro");
    // Starting from 1 makes this single break the second, and the second log raises the stage.
    l->brevnoNum = 1;
    l->brokeFunction(*logs()[0].lock(), {0, 0}, 0, 0, 200, 0);
    ASSERT_TRUE(l->INTERROG_STAGE_2);
    toWait(T::kWaitStage2);
    EXPECT_EQ(panel().currentLabel(), "quest4_Intro");
    l->brevnoNum = 4;
    // Switched off before it is moved on to the second mark, because a running saw in his lower
    // body would kill him and take the talk away.
    sawSwitch();
    sawOver(*c().hitArea2, -6);
    ASSERT_TRUE(l->INTERROG_STAGE_3);
    toWait(T::kWaitStage3);
    EXPECT_EQ(panel().currentLabel(), "quest5_Intro");
    EXPECT_EQ(l->stagesPassed(), 3u);
}
