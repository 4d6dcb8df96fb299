// The shot procedure and mission 1, played through taps on the real scene.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/sniper1/Level1.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each load() gives a play whose journal counts start at zero: the frame cases below lose and then
// expect no GAME_OVER in the next round.
struct Mission1 : MissionTest<Level1, 1> {
    void load(bool start = false) { loadAs({.start = start}); }
    rt::Point head() { return stagePos(l->smoker().headArea); }
    // The smoker has two timelines, the clip and the drawing inside it, so both go to the same
    // frame. Both are stopped there and hold it until the shot.
    void smokerAt(int frame) {
        l->smoker().clip->gotoAndStop(frame);
        l->smoker().mainAnim->gotoAndStop(frame);
    }
    int count(const char* type) const { return world.journal.count(type); }
};

} // namespace

// Follows one round through the rifle: loaded, fired, recoiling, reloading, loaded again. The
// ammunition icon stands on frame 1 when loaded and 2 when spent, and marks() counts only the
// shots that really left.
TEST_F(Mission1, RifleFiresOnceAndReloadsOnlyAfterTheRecoil) {
    load();
    SniperShot& s = l->shot();
    EXPECT_FALSE(s.reloadBut()->visible());
    EXPECT_TRUE(s.reloadBut()->coming()) << "made ready for the shot that shows it";
    world.crosshairAt({20, 20}); // sky: the smoker runs, which does not matter here
    world.fire();
    EXPECT_EQ(s.ammIc()->currentFrame(), 2);
    EXPECT_TRUE(s.reloadBut()->visible());
    EXPECT_EQ(s.marks(), 1);

    world.fire(); // not loaded: no mark
    EXPECT_EQ(s.marks(), 1);

    // An ASSERT, because the refused tap below proves nothing unless the recoil is still running.
    ASSERT_FALSE(s.scope()->END_SHOOT);
    world.tap(s.reloadBut()); // still recoiling: refused, the button stays
    EXPECT_FALSE(s.IS_RELOADING);
    EXPECT_TRUE(s.reloadBut()->visible());

    world.frames(aimMCAnim::kShotEndFrame);
    ASSERT_TRUE(s.scope()->END_SHOOT);
    world.tap(s.reloadBut());
    EXPECT_TRUE(s.IS_RELOADING);
    EXPECT_FALSE(s.reloadBut()->visible());
    world.fire(); // during the reload
    EXPECT_EQ(s.marks(), 1);

    // Twenty frames are enough for the reload to end, after which the icon is back on frame 1 and
    // the next shot leaves a second mark.
    world.frames(20);
    EXPECT_FALSE(s.IS_RELOADING);
    EXPECT_EQ(s.ammIc()->currentFrame(), 1);
    world.fire();
    EXPECT_EQ(s.marks(), 2);
}

TEST_F(Mission1, TheScopeLetsGoOfAReleaseAnywhere) {
    load();
    auto* scope = l->shot().scope();
    const double x0 = scope->x();
    const rt::Point grab = GameWorld::centre(scope);
    world.press(grab);
    world.move({grab.x + 40, grab.y});
    EXPECT_DOUBLE_EQ(scope->x(), x0 + 40) << "the scope goes with the finger";
    // Released beside the scope, not over it: the drag still ends.
    world.release({5, 5});
    // If the release had been missed, this move would carry the scope to x0 - 60. It has to stay
    // at x0 + 40.
    world.move({grab.x - 60, grab.y});
    EXPECT_DOUBLE_EQ(scope->x(), x0 + 40) << "a pointer that is not pressed drags nothing";
}

TEST_F(Mission1, SmokerDiesFromFrame56AndFleesBefore) {
    struct Case {
        int frame;
        bool hitHead;
        bool win;
    };
    // Frames 55 and 56 stand on both sides of the limit with the same hit on the head, so only the
    // frame can change the result. The pair at 90 holds the frame and changes the aim.
    for (const Case c :
         {Case{55, true, false}, Case{56, true, true}, Case{90, true, true}, Case{90, false, false}}) {
        load();
        smokerAt(c.frame);
        world.crosshairAt(c.hitHead ? head() : rt::Point{30, 30});
        world.fire();
        EXPECT_TRUE(l->decided());
        EXPECT_EQ(l->smoker().killed, c.win) << c.frame;
        // Reports come after their delays only.
        world.seconds(Level1::kFailDelay - 0.2);
        EXPECT_EQ(count(GameEvent::GAME_OVER), 0);
        // The two waits add up to kFailDelay + kWinDelay - 0.2 seconds, enough for the report of a
        // loss or of a win to have come.
        world.seconds(Level1::kWinDelay);
        EXPECT_EQ(world.won(), c.win) << c.frame;
        EXPECT_EQ(world.lost(), !c.win) << c.frame;
    }
}

// The level is loaded with start = true, yet without a story row it shows no title. The kill still
// wins, but LEVEL_1_PASSED is not sent.
TEST_F(Mission1, OutsideTheStoryItIsTestedTheSameWay) {
    // A trial mission has no row yet: here Level1 with its row left out of a copy of the table.
    static const std::vector<StoryRow> rows = [] {
        std::vector<StoryRow> out;
        for (const StoryRow& r : StoryTable::rows())
            if (r.level != 1) out.push_back(r);
        return out;
    }();
    // The rows are a function static, so they stay alive after this test's body has ended,
    // whatever the table keeps of them.
    StoryTable::use(rows);
    load(true);
    EXPECT_FALSE(l->SHOW_TITLE) << "no card to wait for";
    smokerAt(60);
    world.crosshairAt(head());
    world.fire();
    world.seconds(Level1::kWinDelay);
    EXPECT_TRUE(world.won());
    EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), 0) << "no progress to record";
}

// The second shot would kill in a fresh play, being on the head at frame 80, past the limit of 56.
// The rifle still fires it, hence two marks, but the miss at frame 30 has already settled the
// mission.
TEST_F(Mission1, ShotsAfterTheOutcomeChangeNothing) {
    load();
    smokerAt(30);
    world.crosshairAt({30, 30});
    world.fire(); // a miss: he runs
    world.reload();
    smokerAt(80);
    world.crosshairAt(head());
    world.fire();
    EXPECT_EQ(l->shot().marks(), 2);
    EXPECT_FALSE(l->smoker().killed);
    world.seconds(4);
    EXPECT_TRUE(world.lost());
    EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), 0);
}

TEST_F(Mission1, LeavingWithinTheReportDelayLosesTheReport) {
    load();
    smokerAt(80);
    world.crosshairAt(head());
    world.fire();
    ASSERT_TRUE(l->smoker().killed);
    world.seconds(1);
    // The level is loaded again while the win is still waiting to be reported, and that report
    // must go with the old level. From here on l is not used, as it was taken from the first load.
    world.host().loadLevel(1, false); // a reset from the HUD
    world.seconds(4);
    EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE_SCREEN), 0);
    EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), 0);
}

// Calls report() directly, with no shot and no delay. Its return value tells whether the report
// was accepted, and the two refused ones send nothing.
TEST_F(Mission1, FirstReportOfAPlayWins) {
    load();
    EXPECT_TRUE(l->report(Mission::Outcome::Lost));
    EXPECT_FALSE(l->report(Mission::Outcome::Won));
    EXPECT_FALSE(l->report(Mission::Outcome::Lost));
    EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
    EXPECT_EQ(count(GameEvent::LEVEL_1_PASSED), 0);
}

TEST_F(Mission1, TitleWaitHoldsTheSmokerUntilStart) {
    load(true);
    ASSERT_TRUE(l->SHOW_TITLE);
    world.frames(10);
    EXPECT_EQ(l->smoker().clip->currentFrame(), 1);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 0);
    // Ten frames before this call leave him on frame 1, and ten after it carry him past frame 5,
    // so the title alone held him.
    l->startLevel();
    world.frames(10);
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    EXPECT_GT(l->smoker().clip->currentFrame(), 5);
}

// Runs five frames past the end of the loop and accepts the first ten frames of the loop, so the
// test does not hang on the exact frame of the jump back. The clip must jump together with the
// drawing.
TEST_F(Mission1, SmokingLoopsFrom116To58) {
    load();
    world.frames(Level1::kLoopEnd + 5);
    const int f = l->smoker().mainAnim->currentFrame();
    EXPECT_GE(f, Level1::kLoopFrom);
    EXPECT_LT(f, Level1::kLoopFrom + 10);
    EXPECT_EQ(l->smoker().clip->currentFrame(), f);
}

TEST_F(Mission1, KilledSmokerFallsAsARagdoll) {
    load();
    smokerAt(80);
    // The trunk is looked up and measured before the shot, to have a resting position to compare
    // the fall with.
    auto* trunk = l->smoker().clip->child<rt::PhysicsBody>("rag.bodyT");
    ASSERT_TRUE(trunk);
    const rt::Point before = stagePos(trunk);
    world.crosshairAt(head());
    world.fire();
    ASSERT_TRUE(l->smoker().killed);
    world.seconds(1.5);
    EXPECT_TRUE(trunk->visible());
    EXPECT_TRUE(trunk->isActive());
    const rt::Point after = stagePos(trunk);
    // Pins gone, he slumps onto the balcony floor: the trunk drops or tips over.
    EXPECT_TRUE(after.y - before.y > 8 || std::abs(trunk->angle()) > 0.5)
        << before.y << " -> " << after.y << ", angle " << trunk->angle();
}
