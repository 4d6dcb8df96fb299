// Chapter mission 3: the 90 px offset, the hit, and the miss that brings the rival's return fire at his
// frame 58 with blood over the scene and on the scope's glass.
#include "support/MissionTest.h"

#include "events/GameEvent.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/chapter/Level32.h"
#include "runtime/display/Clip.h"

#include <gtest/gtest.h>

namespace {

// Fixture for Level32. The helpers go through l on each call, so they follow a reload inside a
// test, while a reference kept from before loadAs() would point into the old level.
struct Duel : MissionTest<Level32, 32> {
    void SetUp() override { loadAs(); }
    rt::Clip& man() { return *l->parts().man; }
    rt::Point head() { return stagePos(l->parts().head.get()); }
    // Looks only at direct children. Blood on the scene and blood on the glass have different
    // parents, so each is counted by passing its own parent.
    int count(const rt::DisplayNode& in, const char* symbol) {
        int n = 0;
        for (const auto& c : in.children())
            if (c->symbolName() == symbol) ++n;
        return n;
    }
    rt::Clip& crosshair() { return l->shot().scope()->aimAnim(); }
};

} // namespace

// The crosshair is placed directly, so the sideways offset shows in the results. At 90 px right
// the bullet comes down on the head's own x, at 89 it lands 1 px left of it and still hits, at 80
// it lands 10 px left and misses.
TEST_F(Duel, TheBulletLandsNinetyPixelsLeftOfTheCrosshair) {
    struct Case {
        const char* what;
        rt::Point cross; // the crosshair, from his head
        bool hit;
    } cases[] = {{"centred on his head", {0, 0}, false},
                 {"90 right of and 45.3 above it", {90, -45.3}, true},
                 {"89 px across is 1 px short, still on him", {89, -45.3}, true},
                 {"80 px across falls 10 px short", {80, -45.3}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadAs();
        EXPECT_EQ(man().currentFrame(), 1);
        const rt::Point h = head();
        world.crosshairAt({h.x + c.cross.x, h.y + c.cross.y});
        world.frames(1);
        // Only the centred case has the crosshair on the head, and that shot misses, while both
        // hits are fired with the panel closed. The panel therefore cannot be reading the bullet's
        // landing point.
        EXPECT_TRUE(l->shot().panel()->visible() == (c.cross.x == 0))
            << "the panel reads the crosshair itself";
        world.fire();
        EXPECT_TRUE(l->decided());
        world.seconds(Level32::kOutcomeDelay);
        EXPECT_EQ(man().currentLabel(), c.hit ? "shoot" : "") << "1 s after the shot";
        EXPECT_EQ(man().isPlaying(), true);
        EXPECT_EQ(l->parts().head->parent(), nullptr);
        world.seconds(Level32::kResultDelay);
        EXPECT_EQ(c.hit ? world.won() : world.lost(), true);
        // By now his clip has run past frame 58 if he was woken, so the flag tells a miss from a
        // hit.
        EXPECT_EQ(l->TRIG_ANIM, !c.hit);
    }
}

TEST_F(Duel, AMissWakesHimAndHisBulletHitsTheHeroAtFrame58) {
    world.crosshairAt({60, 60});
    world.fire();
    // The fire frame counts: the outcome comes 24 frames on, his frame 58 another 57 after it.
    world.frames(23);
    EXPECT_EQ(man().currentFrame(), 1);
    // From frame 1, 56 steps bring him to frame 57, the last one before he fires; the single step
    // further down is then the one that must trigger everything.
    world.frames(Level32::kReturnFireFrame - 2);
    EXPECT_EQ(man().currentFrame(), Level32::kReturnFireFrame - 1);
    EXPECT_FALSE(l->TRIG_ANIM);
    // Cleared just before the deciding frame, so that the sound found below can only come from it.
    world.journal.clear();
    world.frames(1);
    ASSERT_EQ(man().currentFrame(), Level32::kReturnFireFrame);
    EXPECT_TRUE(l->TRIG_ANIM);
    EXPECT_TRUE(world.journal.has("sound headExplos"));
    EXPECT_EQ(count(*l, "bloodAnimHero"), 1);
    EXPECT_EQ(l->children().back()->symbolName(), "bloodAnimHero") << "over the scene and the scope";
    EXPECT_EQ(count(crosshair(), "bloodAnimHeroGlass"), 1);
    EXPECT_FALSE(l->reported()) << "the failure comes 3 s after the outcome";
    // 57 frames, or 2.375 s, of the three-second result delay have gone by since the outcome,
    // which leaves 0.625 s, or 15 frames.
    world.seconds(Level32::kResultDelay - 57.0 / 24);
    EXPECT_TRUE(world.lost());
    EXPECT_FALSE(world.journal.has(GameEvent::LEVEL_3_PASSED_DLC));
}

// No shot is fired: the clip is moved by hand to 58, back to 57 and to 58 again. The hit thus
// depends on the frame alone, and reaching it twice must not add a second set of blood.
TEST_F(Duel, TheHeroIsHitOnceWhateverBringsTheClipToFrame58) {
    man().gotoAndStop(Level32::kReturnFireFrame);
    world.frames(1);
    man().gotoAndStop(Level32::kReturnFireFrame - 1);
    world.frames(1);
    man().gotoAndStop(Level32::kReturnFireFrame);
    world.frames(2);
    EXPECT_EQ(count(*l, "bloodAnimHero"), 1);
    EXPECT_EQ(count(crosshair(), "bloodAnimHeroGlass"), 1);
    // The glass blood moves with the scope.
    auto* glass = crosshair().children().back().get();
    const rt::Point before = glass->localToGlobal({0, 0});
    auto* scope = l->shot().scope();
    scope->setPosition(scope->x() + 40, scope->y() - 20);
    const rt::Point after = glass->localToGlobal({0, 0});
    EXPECT_NEAR(after.x - before.x, 40, 1e-6);
    EXPECT_NEAR(after.y - before.y, -20, 1e-6);
}

TEST_F(Duel, OnlyTheFirstShotDecides) {
    // aimAt() allows for the bullet's offset and puts the impact on the head, where crosshairAt()
    // would put the crosshair there and miss.
    world.aimAt(head());
    world.fire();
    world.reload();
    world.crosshairAt({60, 60});
    world.journal.clear();
    // On its own this shot would be a miss. It still sounds and leaves a mark, but if it also
    // decided, the level would be lost and TRIG_ANIM set.
    world.fire();
    EXPECT_TRUE(world.journal.has("sound shoot"));
    EXPECT_EQ(l->shot().marks(), 2);
    world.seconds(Level32::kOutcomeDelay + Level32::kResultDelay);
    EXPECT_TRUE(world.won());
    EXPECT_FALSE(l->TRIG_ANIM);
}
