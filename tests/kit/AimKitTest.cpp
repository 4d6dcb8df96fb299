#include "KitFixture.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "kit/aim/aimMCAnim.h"

// Frame by frame until the flag comes back: the frame it turned true on, and where the clip ends up.
TEST_F(KitFixture, ScopeRaisesItsFlagsAtTheEndOfShotAndReloadAndComesToRest) {
    auto scope = show<aimMCAnim>("aimMCAnim");
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->currentFrame(), 1);
    EXPECT_FALSE(scope->isPlaying());
    EXPECT_EQ(scope->aimAnim().totalFrames(), 4);

    struct Case {
        const char* label;
        bool aimMCAnim::*flag;
        int endFrame;
    } cases[] = {{"shoot", &aimMCAnim::END_SHOOT, 18}, {"reload", &aimMCAnim::END_RELOAD, 33}};
    for (const auto& c : cases) {
        (*scope).*c.flag = false;
        scope->gotoAndPlay(c.label);
        std::vector<int> trace;
        int raisedOn = 0;
        for (int i = 0; i < 40 && !raisedOn; ++i) {
            const int before = scope->currentFrame();
            frames(1);
            trace.push_back(before);
            if ((*scope).*c.flag) raisedOn = i;
        }
        // It rests on frame 1, stopped, in the same frame tick that passed the last frame.
        EXPECT_EQ(trace.back() + 1, c.endFrame) << c.label;
        EXPECT_EQ(scope->currentFrame(), 1) << c.label;
        EXPECT_FALSE(scope->isPlaying()) << c.label;
        frames(3);
        EXPECT_EQ(scope->currentFrame(), 1) << c.label;
    }
}

TEST_F(KitFixture, ScopeWithAnotherStandTypeRunsOnPastTheShot) {
    auto scope = show<aimMCAnim>("aimMCAnim");
    scope->standType = 0;
    scope->END_SHOOT = false;
    scope->gotoAndPlay("shoot");
    while (scope->currentFrame() != 18)
        frames(1);
    EXPECT_TRUE(scope->END_SHOOT);
    frames(1);
    EXPECT_EQ(scope->currentFrame(), 19);
}

TEST_F(KitFixture, PanelOpensToTheSideChosenAtFrames20And94) {
    struct Case {
        bool mirrorAtStart;
        int flipFrom; // MIRROR flips once the panel is seen at this frame or later (0: never)
        double prelX;
        int restFrame;
    } cases[] = {
        {false, 0, -86, 102},  {true, 0, 86, 110},
        {false, 21, -86, 110}, // after frame 20: prelAnim stays, the open state follows MIRROR
        {false, 95, -86, 102}, // after frame 94: the chosen state stays
        {true, 95, 86, 110},
    };
    for (const auto& c : cases) {
        auto panel = show<aimInfoAnimMC>("aimInfoAnimMC");
        // prelAnim is made afresh at frame 20 of each opening, so its animation restarts.
        ASSERT_TRUE(panel);
        panel->gotoAndStop(1);
        EXPECT_FALSE(panel->aimInfo().visible());
        panel->MIRROR = c.mirrorAtStart;
        panel->gotoAndPlay(1);
        bool flipped = false;
        bool sawContentEarly = false;
        for (int i = 0; i < 130 && panel->isPlaying(); ++i) {
            frames(1);
            if (panel->currentFrame() < 95 && panel->aimInfo().visible()) sawContentEarly = true;
            if (c.flipFrom && !flipped && panel->currentFrame() >= c.flipFrom) {
                panel->MIRROR = !panel->MIRROR;
                flipped = true;
            }
        }
        EXPECT_FALSE(sawContentEarly);
        EXPECT_DOUBLE_EQ(panel->prelAnim().x(), c.prelX);
        EXPECT_EQ(panel->currentFrame(), c.restFrame);
        EXPECT_TRUE(panel->aimInfo().visible());
        EXPECT_TRUE(panel->VIS);
        panel->gotoAndStop(1);
        EXPECT_FALSE(panel->aimInfo().visible());
        EXPECT_TRUE(panel->VIS) << "never cleared";
        panel->removeFromParent();
    }
}

TEST_F(KitFixture, DataEditWritesWholeDistanceAndShortestDurability) {
    auto info = show<aimInfoMC>("aimInfoMC");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->c.distanceTxt->text(), "");
    EXPECT_EQ(info->c.durabilityTxt->text(), "");
    struct Case {
        double distance, durability;
        const char *dist, *dur;
    } cases[] = {{1526, 1, "1526", "1"},     {50, 0.4, "50", "0.4"},          {199.9, 1.5, "199", "1.5"},
                 {-3.7, 0.1, "-3", "0.1"},   {1e12, 2, "1000000000000", "2"}, // longer than the input limit
                 {std::nan(""), 1, "0", "1"}};
    for (const auto& c : cases) {
        info->dataEdit(c.distance, c.durability);
        EXPECT_EQ(info->c.distanceTxt->text(), c.dist) << c.distance;
        EXPECT_EQ(info->c.durabilityTxt->text(), c.dur) << c.durability;
    }
}
