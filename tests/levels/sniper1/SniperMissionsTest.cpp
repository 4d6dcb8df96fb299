// Missions 3, 9 and 12 through the shot procedure: outcomes, their timing and their frame windows.
#include "support/GameWorld.h"

#include "events/GameEvent.h"
#include "kit/aim/aimMCAnim.h"

#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "levels/sniper1/Level3.h"
#include "levels/sniper1/Level5.h"
#include "levels/sniper1/Level6.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/Cookie.h"
#include "services/ach.h"

#include <gtest/gtest.h>

namespace {
// Falls back on the head drawing for a figure without a separate hit area. The cast gives both
// branches one pointer type.
rt::Point headOf(const Figure& f) {
    return stagePos(f.headArea ? f.headArea : static_cast<rt::DisplayNode*>(f.head));
}

struct SniperTest : ::testing::Test {
    GameWorld world;
    // The journal is emptied before the load, not after it, so that requests sent during loading
    // are counted, such as the SHOW_HUD of a level without a title wait.
    template <class T> T* load(int n, bool start = false) {
        world.journal.clear();
        return world.load<T>(n, {.start = start});
    }
    int count(const char* type) const { return world.journal.count(type); }
    void seconds(double s) { world.seconds(s); }
    void frames(int n) { world.frames(n); }
};
// An unknown id gives -1, which cannot be mistaken for a counter that stands at zero.
int cnt(const std::string& id) {
    auto it = ach::db.find(id);
    return it == ach::db.end() ? -1 : it->second.cntCur;
}
bool earned(const std::string& id) {
    auto it = ach::db.find(id);
    return it != ach::db.end() && it->second.active;
}
} // namespace

// ---- mission 3: the painters ----

TEST_F(SniperTest, PaintersFirstShotDecides) {
    struct Case {
        const char* what;
        int aim;      // 1 the target's head, 2 the bystander's, 0 a miss
        bool overlap; // the bystander moved onto the target, both areas under the bullet
        bool win;
    };
    // In the last case one bullet lies on both heads. The target takes precedence: the mission is
    // won and no citizen is counted as killed.
    for (const Case c : {Case{"target", 1, false, true}, Case{"bystander", 2, false, false},
                         Case{"miss", 0, false, false}, Case{"both areas", 1, true, true}}) {
        // Read anew for each case, since the counter is not reset by loading a level and the
        // bystander's case raises it for those that follow.
        const int citizens = cnt("killCitiz");
        auto* l = load<Level6>(6);
        ASSERT_TRUE(l);
        EXPECT_EQ(count(GameEvent::SHOW_HUD), 1) << "sent at once, no title wait";
        if (c.overlap) l->bystander().clip->setPosition(l->target().clip->x(), l->target().clip->y());
        const rt::Point at = c.aim == 1   ? headOf(l->target())
                             : c.aim == 2 ? headOf(l->bystander())
                                          : rt::Point{30, 30};
        world.crosshairAt(at);
        world.fire();
        EXPECT_TRUE(l->decided()) << c.what;
        EXPECT_EQ(cnt("killCitiz"), citizens + (c.aim == 2 && !c.overlap ? 1 : 0)) << c.what;
        // Both tools fall in every outcome.
        EXPECT_EQ(l->target().clip->find("jBrush"), nullptr) << c.what;
        EXPECT_EQ(l->bystander().clip->find("jRoll1"), nullptr) << c.what;
        EXPECT_TRUE(l->target().clip->find("brushB")->visible()) << c.what;
        const bool targetDies = c.aim == 1;
        // The head drawing appears only on a man who was killed and the running drawing only on
        // one who flees, so exactly one of them is visible after the shot.
        EXPECT_EQ(l->target().head->visible(), targetDies) << c.what;
        EXPECT_EQ(l->target().runAnim->visible(), !targetDies) << c.what;
        if (targetDies) {
            const auto* blood = l->find("bloodL6MC");
            EXPECT_TRUE(blood->visible());
            EXPECT_DOUBLE_EQ(blood->x(), l->shot().scope()->x()) << "the splash sits on the scope";
            EXPECT_TRUE(l->target().clip->isPlaying()) << "only his drawing stops";
            EXPECT_FALSE(l->bystander().clip->isPlaying()) << "a fleeing painter's clip stops";
        }
        // Looks 0.3 s before the report is due and then 0.2 s after it, which pins the delay from
        // both sides.
        seconds(Level6::kReportDelay - 0.3);
        EXPECT_EQ(count(GameEvent::GAME_OVER) + count(GameEvent::LEVEL_COMPLETE_SCREEN), 0) << c.what;
        seconds(0.5);
        EXPECT_EQ(count(GameEvent::LEVEL_3_PASSED), c.win ? 1 : 0) << c.what;
        EXPECT_EQ(count(GameEvent::GAME_OVER), c.win ? 0 : 1) << c.what;
    }
}

// ---- mission 9: the jumper ----

TEST_F(SniperTest, JumperKilledBeforeTheJumpWinsAndCountsOnce) {
    ASSERT_TRUE(world.host().RECOIL_ONE_EQUIP);
    const int sniper = cnt("sniper");
    auto* l = load<Level5>(5);
    ASSERT_TRUE(l);
    world.aimAt(headOf(l->jumper()));
    world.fire();
    EXPECT_FALSE(l->decided()) << "the kill comes 0.3 s after the shot";
    // The shot only schedules the kill. The win delay further down is counted from the kill, not
    // from the shot.
    seconds(Level5::kKillDelay);
    EXPECT_TRUE(l->decided());
    EXPECT_TRUE(l->jumper().head->visible());
    EXPECT_EQ(l->jumper().clip->find("jMouseHead"), nullptr);
    EXPECT_EQ(cnt("sniper"), sniper + 1);
    EXPECT_TRUE(Cookie(Cookie::kCountForAch).isKeyExist("lev5"));
    seconds(Level5::kWinDelay);
    EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE_SCREEN), 1);
    EXPECT_EQ(count(GameEvent::LEVEL_9_PASSED), 1);
    EXPECT_EQ(count(GameEvent::GAME_OVER), 0);

    // The first level is gone after this load, so l has to be taken again. The second kill runs
    // within the one second below, yet the counter stays at sniper + 1.
    l = load<Level5>(5);
    world.aimAt(headOf(l->jumper()));
    world.fire();
    seconds(1);
    EXPECT_EQ(cnt("sniper"), sniper + 1) << "once per device";
}

// The flags choose the shots below. The target flag means a hit that comes in time, so "bystander
// then target" leaves it false although the jumper is shot as well. No case may win, and none may
// report more than one GAME_OVER.
TEST_F(SniperTest, JumperOutcomesAndTheOneGameOver) {
    struct Case {
        const char* what;
        bool target, bystander; // hit in this order, 1 s apart
        bool jumpEnds;
        bool win;
    };
    for (const Case c : {Case{"miss only", false, false, false, false},
                         Case{"target then bystander", true, true, false, false},
                         Case{"bystander then target", false, true, false, false},
                         Case{"jump ends", false, false, true, false},
                         Case{"bystander and jump end", false, true, true, false},
                         Case{"jump ends, then the target", true, false, true, false}}) {
        auto* l = load<Level5>(5);
        ASSERT_TRUE(l);
        // A full round: the shot, the recoil, the tap that reloads and the frames the reload
        // takes. Without the wait the tap would come during the recoil, and the next shot could
        // find the rifle empty.
        auto fire = [&](rt::Point at) {
            world.aimAt(at);
            world.fire();
            frames(aimMCAnim::kShotEndFrame);
            world.tap(l->shot().reloadBut());
            frames(20);
        };
        if (!c.target && !c.bystander) fire({40, 40});
        // When the jump is to end first, this shot is left for after the landing.
        if (c.target && !c.jumpEnds) fire(headOf(l->jumper()));
        if (c.bystander) fire(headOf(l->bystander()));
        if (c.bystander && !c.target) fire(headOf(l->jumper())); // too late: the win is dropped
        if (c.jumpEnds) {
            // Starts the leap directly instead of waiting for its delay. Two frames beyond the end
            // show that the clip stops on its last frame and does not start over.
            l->manJump();
            frames(Level5::kJumpEndFrame + 2);
            EXPECT_EQ(l->jumper().clip->currentFrame(), Level5::kJumpEndFrame) << c.what;
            // A kill after the landing still runs, but the failure it already scheduled comes first.
            if (c.target) fire(headOf(l->jumper()));
        }
        if (!c.target && !c.bystander && !c.jumpEnds) {
            EXPECT_FALSE(l->decided()) << "a miss costs nothing";
            EXPECT_EQ(l->jumper().clip->currentFrame(), 1) << "he still waits for his jump";
        }
        // Waits longer than a win needs, so a win that was wrongly left pending would show up in
        // the counts below.
        seconds(Level5::kWinDelay + 1);
        // decided() follows the shots, not the jump: when only the jump ends, GAME_OVER is sent
        // while decided() is still false.
        EXPECT_EQ(l->decided(), c.target || c.bystander) << c.what << ": the target's kill ran";
        EXPECT_EQ(count(GameEvent::LEVEL_9_PASSED), 0) << c.what;
        EXPECT_EQ(count(GameEvent::GAME_OVER), c.bystander || c.jumpEnds ? 1 : 0) << c.what;
    }
}

TEST_F(SniperTest, JumperLeapsEightSecondsAfterTheStart) {
    auto* l = load<Level5>(5, true);
    seconds(Level5::kJumpDelay + 1);
    EXPECT_EQ(l->jumper().clip->currentFrame(), 1) << "nothing runs before the title ends";
    l->startLevel();
    EXPECT_EQ(count(GameEvent::SHOW_HUD), 1);
    // The delay starts at startLevel(), however long the title stood. The looks come half a second
    // before and half a second after it, so at 7.5 and 8.5 s for a delay of eight.
    seconds(Level5::kJumpDelay - 0.5);
    EXPECT_EQ(l->jumper().clip->currentFrame(), 1);
    seconds(1);
    EXPECT_GT(l->jumper().clip->currentFrame(), 1);
}

TEST_F(SniperTest, JumperPanelOpensOverTheBystanderOnly) {
    auto* l = load<Level5>(5);
    auto* panel = l->shot().panel();
    ASSERT_TRUE(panel);
    world.crosshairAt(headOf(l->jumper()));
    frames(3);
    EXPECT_FALSE(panel->visible());
    world.crosshairAt(headOf(l->bystander()));
    frames(3);
    EXPECT_TRUE(panel->visible());
    world.crosshairAt({40, 40});
    // Closing takes longer than opening: three frames are enough to see the panel appear, but it
    // needs time to go.
    seconds(1.2);
    EXPECT_FALSE(panel->visible());
    // Once he is hit the panel stays shut.
    world.aimAt(headOf(l->bystander()));
    // This is the first shot of the level, so no reload is needed before it.
    world.fire();
    EXPECT_TRUE(l->KILL_2);
    world.crosshairAt(headOf(l->bystander()));
    frames(3);
    EXPECT_FALSE(panel->visible());
}

// ---- mission 12: the kissing couple ----

namespace {
// Puts both figures on the same frame, clip and drawing alike, and stops them, so the scene stands
// still until the outcome runs.
void sceneAt(Level3& l, int frame) {
    for (auto* f : {&l.man(), &l.woman()}) {
        f->clip->gotoAndStop(frame);
        f->mainAnim->gotoAndStop(frame);
    }
}
} // namespace

TEST_F(SniperTest, CoupleFrameWindowsDecideKillOrFlight) {
    struct Case {
        int frame; // the scene's frame when the outcome runs
        int aim;   // 1 the man, 2 the woman, 3 both, 0 a miss
        int dies;  // 0 nobody, 1, 2, 3 both
    };
    // The man can be killed on frames 66 to 204 and the woman on 55 to 213, and each limit is
    // tried on both of its sides. Frame 150 lies in both ranges, so there the bullet through both
    // heads kills both, while a miss kills nobody.
    for (const Case c :
         {Case{65, 1, 0}, Case{66, 1, 1}, Case{204, 1, 1}, Case{205, 1, 0}, Case{54, 2, 0}, Case{55, 2, 2},
          Case{213, 2, 2}, Case{214, 2, 0}, Case{150, 3, 3}, Case{150, 0, 0}}) {
        auto* l = load<Level3>(3);
        ASSERT_TRUE(l);
        sceneAt(*l, c.frame);
        // In the kiss the heads touch; one bullet through their overlap takes both.
        const rt::Point m = headOf(l->man()), w = headOf(l->woman());
        // Four pixels outward from a head's centre keep the bullet off the other head, and the
        // midpoint falls in the overlap. With heads at x 100 and 110 the three aims are 96, 114
        // and 105.
        const rt::Point target = c.aim == 1   ? rt::Point{m.x - 4, m.y}
                                 : c.aim == 2 ? rt::Point{w.x + 4, w.y}
                                 : c.aim == 3 ? rt::Point{(m.x + w.x) / 2, (m.y + w.y) / 2}
                                              : rt::Point{40, 300};
        if (c.aim == 3) {
            ASSERT_TRUE(l->man().hit(target) && l->woman().hit(target));
        }
        world.aimAt(target);
        // Checks the point where the bullet will really strike, so a wrong aim fails here and is
        // not taken for a wrong frame window.
        ASSERT_TRUE(c.aim == 0 || c.aim == 2 || l->man().hit(l->shot().impactPoint())) << c.frame;
        world.fire();
        EXPECT_TRUE(l->decided());
        EXPECT_FALSE(l->killed()) << "the outcome waits a second";
        seconds(Level3::kOutcomeDelay);
        EXPECT_TRUE(l->killed());
        // A double kill is drawn by a figure of its own, manKiss. That is why neither single head
        // is expected to be visible when both die.
        const bool manDies = c.dies == 1, womanDies = c.dies == 2, both = c.dies == 3;
        EXPECT_EQ(l->man().head->visible(), manDies) << c.frame << " aim " << c.aim;
        EXPECT_EQ(l->woman().head->visible(), womanDies) << c.frame << " aim " << c.aim;
        EXPECT_EQ(l->manKiss.head->visible(), both) << c.frame;
        EXPECT_EQ(l->man().runAnim->visible(), !manDies && !both) << c.frame << " aim " << c.aim;
        EXPECT_EQ(l->woman().runAnim->visible(), !womanDies && !both) << c.frame << " aim " << c.aim;
        if (womanDies) {
            EXPECT_TRUE(earned("misog"));
        }
        // Only the death of both wins. Killing one of them ends in GAME_OVER like a miss, and the
        // text that goes with a failure appears.
        seconds(Level3::kReportDelay + 0.2);
        EXPECT_EQ(count(GameEvent::LEVEL_12_PASSED), both ? 1 : 0) << c.frame;
        EXPECT_EQ(count(GameEvent::GAME_OVER), both ? 0 : 1) << c.frame;
        EXPECT_EQ(l->find("txtL3")->visible(), !both) << c.frame;
    }
}

TEST_F(SniperTest, CoupleFrameIsReadWhenTheOutcomeRuns) {
    auto* l = load<Level3>(3);
    // Frame 190 lies inside the man's range of 66 to 204, so judging at the moment of the shot
    // would kill him. The aim is taken while the scene stands still, and only then do the two play
    // on.
    sceneAt(*l, 190);
    world.aimAt(rt::Point{headOf(l->man()).x - 4, headOf(l->man()).y});
    l->man().play();
    l->woman().play();
    world.fire();
    seconds(Level3::kOutcomeDelay);
    // Makes sure the scene has really left the range by now. Otherwise the checks below would say
    // nothing about when the frame is read.
    EXPECT_GT(l->man().clip->currentFrame(), Level3::kManKillTo);
    EXPECT_FALSE(l->man().head->visible()) << "judged near frame 214: both run";
    EXPECT_TRUE(l->man().runAnim->visible());
}

// The crosshair stays on the woman throughout, so the step from frame 50 to 51 is the only thing
// that can open the panel.
TEST_F(SniperTest, CouplePanelWaitsForFrame50) {
    auto* l = load<Level3>(3);
    auto* panel = l->shot().panel();
    ASSERT_TRUE(panel);
    sceneAt(*l, 50);
    world.crosshairAt(headOf(l->woman()));
    frames(2);
    EXPECT_FALSE(panel->visible());
    sceneAt(*l, 51);
    frames(2);
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(panel->MIRROR);
    EXPECT_TRUE(l->shot().aimed(1));
}
