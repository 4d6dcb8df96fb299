/*
 * Runs a title card from showTitle through its preload clip to the music and closing events, one
 * frame at a time. take() hands over the lines gathered since it was last called, so a call before
 * the preload discards earlier ones and the later calls check what happened in between. The
 * stage's frame rate is shared state: the card changes it for the preload and has to put it back
 * to 24, whether the clip runs out or the card is removed midway.
 */
#include "ScreenFixture.h"

#include "screens/TitleScreen.h"

TEST_F(ScreenTest, TitleValuesPreloadThenStartTheMission) {
    struct Case {
        int value;
        const char* clip;
        double rate;
        const char* music; // "" for none
    };
    const Case cases[] = {
        {0, "cacheContainer2MC", 48, "music level1 0.7"},
        {1, "cacheContainer3MC", 48, "music level2 0.7"},
        {2, "cacheContainer4MC", 48, "music level3 0.7"},
        {3, "cacheContainer5MC", 48, "music level4 0.7"},
        {4, "cacheContainer6MC", 48, "music level5 0.7"},
        {5, "cacheContainer7MC", 48, ""},
        {6, "cacheContainer8MC", 48, "music level7 0.7"},
        {7, "cacheContainer9MC", 48, "music level3 0.7"},
        {8, "cacheContainer10MC", 48, "music level9 0.7"},
        {9, "cacheContainer11MC", 48, ""},
        {10, "cacheContainer12MC", 48, "music level11 0.7"},
        {11, "cacheContainer13MC", 48, "music level12 0.7"},
        {12, "cacheContainer14MC", 48, "music level13 0.7"},
        {13, "cacheContainer15MC", 48, "music level14 0.7"},
        {14, "cacheContainer16MC", 48, "music level15 0.7"},
        {15, "cacheContainer17MC", 48, "music level16 0.5"},
        {16, "cacheContainer18MC", 48, "music level17 0.7"},
        {17, "cacheContainer19MC", 48, "music level18 0.7"},
        {18, "cacheContainer20MC", 48, "music level19 1"},
        {19, "cacheContainer21MC", 48, "music level20 0.7"},
        {20, "cacheContainer1MC", 24, "music training 0.5"},
        {21, "cacheContainer11MC", 48, "music level4 0.7"},
        {22, "cacheContainer11MC", 48, "music level17 0.7"},
        {23, "cacheContainer11MC", 48, "music level7 0.7"},
        {24, "cacheContainer11MC", 48, "music level34 0.7"},
        {25, "cacheContainer11MC", 48, "music level19 0.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        root->removeChildren();
        // The previous row's card is gone and the rate is back at 24, so a rate left over from one
        // row can't pass for the next row's.
        stage->setFrameRate(24);
        auto t = show<TitleScreen>("TitleScreen");
        t->showTitle(c.value);
        EXPECT_EQ(stage->frameRate(), c.rate);
        EXPECT_EQ(t->c.tText->currentFrame(), c.value + 1);
        EXPECT_EQ(t->c.loadBar->currentFrame(), 1);
        ASSERT_TRUE(t->preload);
        EXPECT_EQ(t->preload->symbolName(), c.clip);
        EXPECT_EQ(t->getChildIndex(t->preload.get()), 0) << "beneath the card";
        const int total = t->preload->totalFrames();
        take();
        int barBefore = 0;
        // The clip starts on frame 1, so total - 2 steps stop one frame short of its end: with 10
        // frames, 8 steps reach frame 9. The bar may stand still between steps but must not go
        // back.
        for (int f = 1; f < total - 1; ++f) {
            frames(1);
            EXPECT_GE(t->c.loadBar->currentFrame(), barBefore);
            barBefore = t->c.loadBar->currentFrame();
        }
        EXPECT_EQ(take(), Lines{}) << "still preloading";
        EXPECT_EQ(stage->frameRate(), c.rate);
        frames(1); // the clip's last frame
        EXPECT_EQ(t->c.loadBar->currentFrame(), 100);
        EXPECT_FALSE(t->preload);
        // Order matters here: music first, then titleFinished, then closeScreen. Values 5 and 9
        // have no music and expect the two events alone.
        Lines want;
        if (*c.music) want.push_back(c.music);
        want.push_back("event titleFinished");
        want.push_back("event closeScreen");
        EXPECT_EQ(take(), want);
        EXPECT_EQ(stage->frameRate(), 24);
        t->setVisible(false); // Main hides it; a hidden card does nothing more
        frames(60);
        EXPECT_EQ(take(), Lines{});
    }
}

TEST_F(ScreenTest, TitleRemovedMidPreloadRestoresTheRateAndStartsNothing) {
    auto t = show<TitleScreen>("TitleScreen");
    t->showTitle(3);
    frames(5);
    EXPECT_EQ(stage->frameRate(), 48);
    root->removeChild(t.get());
    // Checked before another frame runs, so the removal itself must restore the rate and drop the
    // clip.
    EXPECT_EQ(stage->frameRate(), 24);
    EXPECT_FALSE(t->preload);
    frames(200);
    EXPECT_EQ(take(), Lines{});
}
