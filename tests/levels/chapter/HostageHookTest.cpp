// Chapter missions 1 and 2: which area a shot is judged by, where the heads or the hook and the man
// overlap, the result windows, the hint texts and the panel of the hook mission.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/chapter/Level30.h"
#include "levels/chapter/Level31.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives the point d pixels from the first point on the line to the second; a negative d goes the
// other way. From (0, 0) towards (3, 4) with d = -5 gives (-3, -4). The points must differ, since
// their distance is the divisor.
rt::Point towards(rt::Point from, rt::Point to, double d) {
    const double dx = to.x - from.x, dy = to.y - from.y, n = std::hypot(dx, dy);
    return {from.x + dx / n * d, from.y + dy / n * d};
}

// Tries the five passed events of the DLC family, so a failure can be checked against all of them
// and not just the one for this mission.
bool passedAny(const Journal& j) {
    for (int k = 1; k <= 5; ++k)
        if (j.has(GameEvent::of(GameEvent::Family::LevelPassedDLC, k))) return true;
    return false;
}

} // namespace

// Where the heads overlap the woman's is judged first, so a shot through both kills both and
// loses. Each case builds its own world, so no decision or journal entry carries over.
TEST(ChapterHostage, TheFirstShotDecidesByTheWomansHeadFirst) {
    struct Case {
        const char* what;
        int where; // 0 his head only, 1 hers only, 2 where both heads lie, 3 neither
        const char* label;
        bool won;
        bool sound;
    } cases[] = {{"his head", 0, "killer", true, true},
                 {"her head", 1, "both", false, true},
                 {"both heads", 2, "both", false, true},
                 {"a miss", 3, "miss", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld world;
        auto* l = world.load<Level30>(30);
        ASSERT_TRUE(l);
        const auto& p = l->parts();
        const rt::Point him = stagePos(p.killerHead.get()), her = stagePos(p.hostageHead.get());
        // The negative distances step out of the overlap: 6 px from his head on the side away from
        // hers, and 5 px from hers on the side away from his. The midpoint serves as the point
        // inside both.
        const rt::Point at[] = {towards(him, her, -6),
                                towards(her, him, -5),
                                {(him.x + her.x) / 2, (him.y + her.y) / 2},
                                {60, 60}};
        const rt::Point impact = at[c.where];
        // These two checks hold the chosen points to the real hit shapes. If the art moves, the
        // case stops here instead of failing later with a misleading outcome.
        ASSERT_EQ(SniperShot::hits(p.killerHead.get(), impact), c.where == 0 || c.where == 2);
        ASSERT_EQ(SniperShot::hits(p.hostageHead.get(), impact), c.where == 1 || c.where == 2);
        EXPECT_TRUE(world.journal.has(GameEvent::SHOW_HUD)) << "at set-up";
        world.aimAt(impact);
        // The set-up events are checked before this, and the sound and the passed events looked
        // for later must come from the shot.
        world.journal.clear();
        world.fire();
        EXPECT_TRUE(l->decided());
        // The outcome plays on the shot itself.
        world.frames(1);
        EXPECT_EQ(p.man->currentLabel(), c.label);
        EXPECT_EQ(world.journal.has("sound headExplos"), c.sound);
        EXPECT_TRUE(l->find("bloodL30MC")->visible()) << "a miss bleeds too";
        // Stops short of the result by less than 0.2 s, as the shot and the frame after it have
        // already used two frames, about 0.08 s; the next 0.2 s then carries it over the limit.
        world.seconds(Level30::kResultDelay - 0.2);
        EXPECT_FALSE(l->reported());
        world.seconds(0.2);
        if (c.won) {
            EXPECT_TRUE(world.won());
        } else {
            EXPECT_TRUE(world.lost());
            EXPECT_FALSE(passedAny(world.journal));
        }
        EXPECT_EQ(l->find("txtL30")->visible(), !c.won) << "every failure shows the hint";
    }
}

// The second shot goes to the woman's head, which would lose the mission if it counted. It still
// spends a round, seen as ammIc moving from frame 1 to 2, and leaves a second mark, yet the first
// shot's win is what gets reported.
TEST(ChapterHostage, LaterShotsOnlyFireTheRifle) {
    GameWorld world;
    auto* l = world.load<Level30>(30);
    world.aimAt(stagePos(l->parts().killerHead.get()));
    world.fire();
    world.reload();
    ASSERT_EQ(l->shot().ammIc()->currentFrame(), 1);
    world.aimAt(stagePos(l->parts().hostageHead.get()));
    world.journal.clear();
    world.fire();
    EXPECT_TRUE(world.journal.has("sound shoot"));
    EXPECT_FALSE(world.journal.has("sound headExplos")) << "the second shot decides nothing";
    EXPECT_EQ(l->shot().ammIc()->currentFrame(), 2);
    EXPECT_EQ(l->shot().marks(), 2);
    world.seconds(3);
    EXPECT_TRUE(world.won());
}

namespace {

struct HookMission : MissionTest<Level31, 31> {
    void SetUp() override { loadAs(); }
    const Level31::Children& p() const { return l->parts(); }
    aimInfoAnimMC& panel() { return *l->shot().panel(); }
    // Joins distance and durability with a space, so "100 0.4" and "100 1.1" tell the man's panel
    // from the hook's.
    std::string texts() {
        const auto& info = panel().aimInfo();
        return info.c.distanceTxt->text() + " " + info.c.durabilityTxt->text();
    }
};

} // namespace

// The hook is tried first, so a shot through hook and head saves him. The case also covers the
// bullet's offset, the place of the mark and the half-second wait before the outcome.
TEST_F(HookMission, TheShotTestsTheHookBeforeTheManOffTheCrosshair) {
    struct Case {
        const char* what;
        int where; // 0 the hook only, 1 his head only, 2 both, 3 neither
        const char* label;
        bool won;
        bool hint;
    } cases[] = {{"the hook", 0, "hook", true, false},
                 {"his head", 1, "shoot", false, true},
                 {"hook and head", 2, "hook", true, false},
                 {"a miss", 3, "miss", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadAs();
        const rt::Point hook = stagePos(p().hookArea.get()), head = stagePos(p().manHead.get());
        // The hook's shape reaches down to his hands; his head's top lies inside it.
        const rt::Point at[] = {{hook.x, hook.y - 12}, {head.x, head.y + 4}, {head.x, head.y - 6}, {60, 250}};
        const rt::Point impact = at[c.where];
        ASSERT_EQ(SniperShot::hits(p().hookArea.get(), impact), c.where == 0 || c.where == 2);
        ASSERT_EQ(SniperShot::hits(p().manHead.get(), impact), c.where == 1 || c.where == 2);
        world.aimAt(impact);
        // aimAt() took the impact, so the crosshair ends up 30 px left of it and 3 px above: the
        // bullet lands right of and below where the player aims.
        const rt::Point cross = l->shot().aimPoint();
        EXPECT_NEAR(impact.x - cross.x, 30, 1e-6);
        EXPECT_NEAR(impact.y - cross.y, 3, 1e-6);
        world.fire();
        // The mark sits on the crosshair, not where the bullet went.
        const auto& mark = l->children().back();
        // The mark is a child of the level and its position is local to it, so it is converted to
        // the stage before it is compared with the crosshair.
        const rt::Point markAt = l->localToGlobal({mark->x(), mark->y()});
        EXPECT_NEAR(markAt.x, cross.x, 1e-6);
        EXPECT_NEAR(markAt.y, cross.y, 1e-6);
        // The fire frame was the first of the 12 the outcome waits.
        world.frames(10);
        EXPECT_EQ(p().man->currentFrame(), 1) << "the outcome waits half a second";
        world.frames(1);
        EXPECT_EQ(p().man->currentLabel(), c.label);
        EXPECT_EQ(p().hookArea->parent(), nullptr) << "both areas leave the scene";
        EXPECT_EQ(p().manHead->parent(), nullptr);
        EXPECT_EQ(p().hookStat->visible(), !c.won);
        world.seconds(Level31::kResultDelay - 0.2);
        EXPECT_FALSE(l->reported());
        world.seconds(0.2);
        EXPECT_EQ(c.won ? world.won() : world.lost(), true);
        // Two of the cases lose, but the miss shows no hint, so this cannot be tied to the loss
        // itself as in the hostage mission.
        EXPECT_EQ(p().txt->visible(), c.hint) << "the hint only after he was shot";
    }
}

// What the panel shows is chosen when it opens. Crossing straight to the hook keeps the man's
// texts, side and position; only after it has closed does the hook get its own.
TEST_F(HookMission, ThePanelKeepsTheFirstAreaItOpenedForUntilItCloses) {
    const rt::Point head = stagePos(p().manHead.get()), hook = stagePos(p().hookArea.get());
    world.crosshairAt(head);
    world.frames(1);
    EXPECT_TRUE(panel().visible());
    EXPECT_EQ(texts(), "100 0.4");
    EXPECT_FALSE(panel().MIRROR);
    EXPECT_NEAR(panel().aimInfo().x(), Level31::kManInfoAt.x, 1e-9);
    // Straight on to the hook: still the man's panel.
    world.crosshairAt({hook.x, hook.y - 12});
    world.frames(5);
    EXPECT_EQ(texts(), "100 0.4");
    EXPECT_FALSE(panel().MIRROR);
    // Off both, closed a second later, then opened for the hook.
    world.crosshairAt({60, 250});
    world.seconds(1.1);
    EXPECT_FALSE(panel().visible());
    world.crosshairAt({hook.x, hook.y - 12});
    world.frames(1);
    EXPECT_EQ(texts(), "100 1.1");
    EXPECT_TRUE(panel().MIRROR);
    EXPECT_NEAR(panel().aimInfo().x(), Level31::kHookInfoAt.x, 1e-9);
    EXPECT_NEAR(panel().aimInfo().y(), Level31::kHookInfoAt.y, 1e-9);
}

// The shot is a miss fired from off both areas. The 1.2 s wait covers the half-second outcome as
// well as the time an open panel would need to close, so the panel starts closed before the
// crosshair goes to where his head was.
TEST_F(HookMission, OnceTheOutcomeRunsThePanelNoLongerOpens) {
    world.aimAt({60, 250});
    world.fire();
    world.seconds(1.2);
    ASSERT_FALSE(panel().visible());
    world.crosshairAt(stagePos(p().manHead.get()));
    world.frames(3);
    EXPECT_FALSE(panel().visible());
}
