// Chapter mission 4: the order in which a shot is judged, the countdown that Bob fires on, the race of a
// late decision against it, the title wait, and the tear-down that cancels a countdown still running.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "levels/chapter/Level33.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture for one loaded Level33. With start left false the countdown is already running when
// load() returns, so a test's time counts from there; with start true it waits for
// titleFinished(33).
struct Countdown : MissionTest<Level33, 33> {
    void load(bool start = false) { loadAs({.start = start}); }
    void SetUp() override { load(); }
    const Level33::Children& p() const { return l->parts(); }
    // Joins the three labels in the order Bob, his mate, Tommy. A man with no label yet adds an
    // empty string, so "//" means that no outcome has played on any of them, and "rifle//" that
    // only Bob has moved.
    std::string men() const {
        return p().man1->currentLabel() + "/" + p().man2->currentLabel() + "/" + p().man3->currentLabel();
    }
    // The offset is added after the conversion to stage coordinates, so dx and dy are stage
    // pixels, with negative dy going up.
    rt::Point at(const rt::Need<rt::DisplayNode>& area, double dx = 0, double dy = 0) const {
        const rt::Point c = stagePos(area.get());
        return {c.x + dx, c.y + dy};
    }
    bool earned(const char* id) const { return ach::db.at(id).active; }
};

} // namespace

// Each case reloads the level, because a decision is final and its outcome takes the heads out of
// the scene. The table's labels show who was judged hit, even where two areas overlap.
TEST_F(Countdown, EachShotIsJudgedByTheFirstAreaItLiesIn) {
    struct Case {
        const char* what;
        int area; // 0..2 the heads, 3 the rifle, 4 none
        double dx, dy;
        Level33::Hit hit;
        const char* men;
        bool won, caption, cop2;
    } cases[] = {
        {"Bob's head", 0, 0, -4, Level33::Hit::Man1, "shoot/panic/panic", false, true, false},
        // the rifle's stock, where it lies across Bob's cheek
        {"Bob's head on his rifle", 3, -21, -1, Level33::Hit::Man1, "shoot/panic/panic", false, true, false},
        {"his mate's head", 1, 0, 0, Level33::Hit::Man2, "rifle/shoot/panic", false, false, false},
        {"Tommy's head", 2, 0, 0, Level33::Hit::Man3, "rifle/panic/shoot", false, false, true},
        {"the rifle", 3, 16, 0, Level33::Hit::Rifle, "rifle//", true, false, false},
        {"a miss", 4, 0, 0, Level33::Hit::Miss, "bobShoot/panic/shoot", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        // The achievement is kept outside the level and survives load(), so its state before the
        // shot is noted. Once Tommy's case has earned it, the later cases start with hadCop2 true
        // and the check below expects no new award from them.
        const bool hadCop2 = earned("cop2");
        const rt::Need<rt::DisplayNode>* areas[] = {&p().head1, &p().head2, &p().head3, &p().rifle};
        // Area 4 has no entry in the array, so the test on c.area must come before the lookup; a
        // miss uses a fixed point off all four areas.
        const rt::Point impact = c.area < 4 ? at(*areas[c.area], c.dx, c.dy) : rt::Point{40, 60};
        ASSERT_EQ(l->hitAt(impact), c.hit);
        // The point must lie in both areas, or the case would prove nothing about order: only then
        // does Man1 show that Bob's head is tried before his rifle.
        if (c.area == 3 && c.hit == Level33::Hit::Man1) {
            ASSERT_TRUE(SniperShot::hits(p().head1.get(), impact) &&
                        SniperShot::hits(p().rifle.get(), impact));
        }
        world.aimAt(impact);
        world.fire();
        EXPECT_TRUE(l->decided());
        EXPECT_EQ(men(), "//") << "the outcome waits a second";
        world.seconds(Level33::kOutcomeDelay);
        EXPECT_EQ(men(), c.men);
        EXPECT_EQ(p().spark->visible(), c.hit == Level33::Hit::Rifle);
        // Blood follows the man judged hit, not the area aimed at: the shot at area 3 that counts
        // as Bob bleeds, the one that counts as the rifle does not, and neither does a miss.
        EXPECT_EQ(l->find("bloodL33MC")->visible(), c.area < 3 || c.hit == Level33::Hit::Man1);
        for (auto* a : {&p().head1, &p().head2, &p().head3})
            EXPECT_EQ((*a)->parent(), nullptr) << "the heads leave the scene";
        EXPECT_EQ(earned("cop2") && !hadCop2, c.cop2);
        world.seconds(Level33::kResultDelay);
        EXPECT_EQ(c.won ? world.won() : world.lost(), true);
        EXPECT_EQ(p().txt->visible(), c.caption) << "the caption only when Bob was the man hit";
        // The countdown still runs out meanwhile, and changes nothing.
        world.seconds(Level33::kCountdown);
        EXPECT_EQ(men(), c.men);
        // The sum covers both endings, so it catches a second report of either kind, such as a
        // loss from the countdown after a win by the shot.
        EXPECT_EQ(world.journal.count(GameEvent::GAME_OVER) +
                      world.journal.count(GameEvent::LEVEL_COMPLETE_SCREEN),
                  1);
    }
}

// The check is made 0.1 s before the end and again at the end. Unlike a shot, the countdown
// decides and plays its outcome at once: the labels are there with no kOutcomeDelay in between.
TEST_F(Countdown, WhenItRunsOutBobShootsTommy) {
    world.seconds(Level33::kCountdown - 0.1);
    EXPECT_FALSE(l->decided());
    // The clock advances 24 frames a second, so twelve full seconds end at frame 288 and a higher
    // frame belongs to the thirteenth.
    EXPECT_GT(p().clock->currentFrame(), 12 * 24) << "the clock shows its last second";
    world.seconds(0.1);
    EXPECT_TRUE(l->decided());
    EXPECT_EQ(men(), "bobShoot/panic/shoot");
    // After it, the rifle no longer wins.
    world.aimAt(at(p().rifle, 16));
    // The same shot wins in the first test. Here the decision is already taken, so it must bring
    // neither the spark nor a win.
    world.fire();
    world.seconds(Level33::kOutcomeDelay + Level33::kResultDelay);
    EXPECT_TRUE(world.lost());
    EXPECT_FALSE(p().txt->visible());
    EXPECT_FALSE(p().spark->visible());
}

// The shot must take the decision at once, not when its outcome plays. The outcome is due a second
// later, after the countdown's end, so a late latch would let Bob's shot in first.
TEST_F(Countdown, ADecisionAt12_9SecondsBeatsTheCountdown) {
    world.aimAt(at(p().rifle, 16));
    // Fired on the frame that ends 12.9 s into the countdown (the fire is the 310th frame).
    world.frames(309);
    world.fire();
    ASSERT_TRUE(l->decided());
    // The shot ends at 310 / 24 = 12.92 s, so 0.3 s more passes the countdown's end but stays well
    // inside the one-second outcome delay. Both checks below depend on landing between the two.
    world.seconds(0.3);
    EXPECT_FALSE(l->countdownRunning()) << "it has fired, and done nothing";
    EXPECT_EQ(men(), "//") << "the shot's outcome is still to come";
    world.seconds(Level33::kOutcomeDelay);
    EXPECT_EQ(men(), "rifle//");
    world.seconds(Level33::kResultDelay);
    EXPECT_TRUE(world.won());
}

TEST_F(Countdown, AFreshStartWaitsForTheTitleButShowsTheHudAtOnce) {
    load(true);
    EXPECT_TRUE(world.journal.has(GameEvent::SHOW_HUD));
    EXPECT_FALSE(l->countdownRunning());
    // Waiting longer than a whole countdown shows that it has not started, rather than that it is
    // merely still running. After titleFinished() the full length counts anew.
    world.seconds(Level33::kCountdown + 1);
    EXPECT_FALSE(l->decided()) << "no countdown before the title card ends";
    world.host().titleFinished(33);
    EXPECT_TRUE(l->countdownRunning());
    world.seconds(Level33::kCountdown);
    EXPECT_EQ(men(), "bobShoot/panic/shoot");
    world.seconds(Level33::kResultDelay);
    EXPECT_TRUE(world.lost());
}

TEST_F(Countdown, TearDownCancelsACountdownThatHasNotFired) {
    world.seconds(5);
    ASSERT_TRUE(l->countdownRunning());
    // Held, so that only the level's own tear-down can stop the call, not its destruction.
    const auto held = world.host().levelArt;
    held->removeFromParent();
    EXPECT_FALSE(l->countdownRunning());
    // Five seconds had already run, so a call that was still pending would come due within this
    // wait. The held pointer also keeps l valid for the checks that follow.
    world.seconds(Level33::kCountdown);
    EXPECT_FALSE(l->decided());
    EXPECT_EQ(men(), "//");
}

// The cases hold references into the loaded level's parts, so this loop must not reload; it moves
// the crosshair between heads instead.
TEST_F(Countdown, ThePanelWatchesTheHeadsOnlyWithItsOneData) {
    struct Case {
        const rt::Need<rt::DisplayNode>& head;
        bool mirror;
    } cases[] = {{p().head1, true}, {p().head2, false}, {p().head3, false}};
    for (const auto& c : cases) {
        world.crosshairAt(at(c.head));
        world.frames(1);
        auto& panel = *l->shot().panel();
        EXPECT_TRUE(panel.visible());
        EXPECT_EQ(panel.MIRROR, c.mirror);
        const rt::Point placed = stagePos(&panel), head = at(c.head);
        EXPECT_NEAR(placed.x, head.x, 1e-6);
        EXPECT_NEAR(placed.y, head.y, 1e-6);
        // The panel stays open for about a second after the crosshair leaves. It has to close
        // before the next head, or the next check could be reading the panel opened for the last
        // one.
        world.crosshairAt({40, 60});
        world.seconds(1.1);
        EXPECT_FALSE(panel.visible());
    }
    world.crosshairAt(at(p().rifle, 16));
    world.frames(1);
    EXPECT_FALSE(l->shot().panel()->visible()) << "the rifle is not watched";
}

// The cases follow the order of the shortcut buttons, with the rifle second, which is not the
// order of the shot table above. A click plays its ending at once, so the labels are read with no
// time run, and decided() stays false.
TEST_F(Countdown, ShortcutButtonsPlayTheirEndingsWithoutTheLatch) {
    const struct {
        const char* men;
        bool won;
    } cases[] = {{"shoot/panic/panic", false},
                 {"rifle//", true},
                 {"rifle/shoot/panic", false},
                 {"rifle/panic/shoot", false},
                 {"bobShoot/panic/shoot", false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        load();
        rt::TreeEvent click(rt::ev::Click);
        p().shortcuts[static_cast<size_t>(i)]->dispatchEvent(click);
        EXPECT_FALSE(l->decided());
        EXPECT_EQ(men(), cases[i].men);
        world.seconds(Level33::kResultDelay);
        EXPECT_EQ(cases[i].won ? world.won() : world.lost(), true);
    }
}
