/*
 * Plays the cutscenes through the intro player and checks what each one asks of the game at its
 * start and at its end. A cutscene ends by reaching its end frame or by the skip button; both
 * close the player and send the same follow-up requests, but only a natural end leaves a mark and
 * can count toward an achievement. The tests share one player, so a round has to make it visible
 * again after closeScreen has hidden it. Most jump close to the frame of interest and let a single
 * frame pass, since playing whole clips would be slow.
 */
#include "ScreenFixture.h"

#include "screens/IntroScreen.h"

namespace {
// Reads the live achievement table, not the stored marks; at() throws on an unknown id, so a
// misspelt one fails the test.
int count(const char* id) {
    return ach::db.at(id).cntCur;
}
} // namespace

class IntroTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        intro = show<IntroScreen>("IntroScreen");
        frames(1);
    }
    // Plays cutscene `value` up to one frame before its end.
    void playToEnd(int value) {
        // Jumps rather than plays: the next frame that passes reaches the end frame and sets off
        // the natural ending. A caller that wants a skip taps the button from this same position.
        intro->showIntro(value);
        const int end = IntroScreen::cutscene(value)->endFrame;
        ASSERT_TRUE(intro->introClip);
        ASSERT_GE(intro->introClip->totalFrames(), end) << "the clip must reach its end frame";
        intro->introClip->gotoAndPlay(end - 1);
    }
    std::shared_ptr<IntroScreen> intro;
};

TEST_F(IntroTest, CutsceneTable) {
    // The requests of one cutscene, split at the point where it is running: atStart is recorded
    // before the end, follow after it. An empty store means that neither mark nor count is
    // checked.
    struct Case {
        int value;
        const char* store; // where its mark lives, "" for none
        const char* counted;
        Lines atStart, follow;
    };
    const Case cases[] = {
        {0, "", "", {}, {"event closeScreen", "event showStartScreen"}},
        {1,
         "countForAch",
         "cinema",
         {},
         {"event closeScreen", "event startGameAfterIntro", "event showTutorTitleScreen"}},
        {2,
         "countForAch",
         "cinema",
         {},
         {"event closeScreen", "event showTitleScreen", "event startLevel13"}},
        {3,
         "countForAch",
         "cinema",
         {},
         {"event closeScreen", "event showTitleScreen", "event startLevel18"}},
        {4, "countForAch", "cinema", {}, {"event closeScreen", "music map 0.6"}},
        {5, "countForAch", "cinema", {}, {"event closeScreen", "music map 0.6"}},
        {6, "countForAch", "cinema", {"music final 1"}, {"event closeScreen", "event showIntroCredits"}},
        {7,
         "countForDLC",
         "cop1",
         {},
         {"event closeScreen", "event startDLCAfterIntro", "event showLevelScreenDLC"}},
        {8, "countForDLC", "cop1", {"music level34 0.7"}, {"event closeScreen", "music mapDLC 0.7"}},
        {9, "countForDLC", "cop1", {"music finalDLC 0.8"}, {"event closeScreen"}},
        {99, "", "", {}, {"event closeScreen"}},
    };
    // NaturalMarked plays to the end with the mark already stored, as on a second viewing: the
    // mark stays but the count must remain 0. Skip must leave both untouched.
    enum class End { Natural, NaturalMarked, Skip };
    for (const auto& c : cases) {
        for (End how : {End::Natural, End::NaturalMarked, End::Skip}) {
            SCOPED_TRACE(::testing::Message() << "cutscene " << c.value << " end " << static_cast<int>(how));
            // Each of the three endings needs clean marks and a rebuilt achievement table, or the
            // counts of the round before would carry over.
            Cookie("countForAch").clear();
            Cookie("countForDLC").clear();
            ach::init("myAch", nullptr);
            Cookie("countForAch").put("cutscene0", 1); // not a first run: the opening has its skip button
            const std::string mark = "cutscene" + std::to_string(c.value);
            if (how == End::NaturalMarked && *c.store) Cookie(c.store).put(mark, 1);
            intro->setVisible(true);
            take();
            playToEnd(c.value);
            EXPECT_EQ(take(), c.atStart);
            // Cutscene 2 alone runs at 12 frames a second. Both endings must bring back 24, which
            // is checked again once the player has closed.
            EXPECT_EQ(stage->frameRate(), c.value == 2 ? 12 : 24);
            Lines want;
            if (how == End::Skip) {
                EXPECT_TRUE(intro->c.skipButton->visible() || c.value == 0);
                // The opening shows its button on a set frame, which the jump in playToEnd passes
                // over, so here it is shown by hand.
                if (c.value == 0) intro->c.skipButton->setVisible(true);
                tap(intro->c.skipButton);
                want.push_back("sound click1");
            } else {
                frames(1);
                // The three chapter cutscenes ask for the medal check ahead of closeScreen, even
                // if already marked, but not when skipped.
                if (c.value >= 7 && c.value <= 9) want.push_back("event checkAchDLC");
            }
            want.insert(want.end(), c.follow.begin(), c.follow.end());
            EXPECT_EQ(take(), want);
            EXPECT_FALSE(intro->introClip);
            EXPECT_FALSE(intro->visible()) << "Main hid it on closeScreen";
            EXPECT_EQ(stage->frameRate(), 24);
            if (*c.store) {
                EXPECT_EQ(Cookie(c.store).isKeyExist(mark), how != End::Skip);
                EXPECT_EQ(count(c.counted), how == End::Natural ? 1 : 0);
            }
        }
    }
}

TEST_F(IntroTest, OpeningSkipButtonOnlyAfterTheFirstRun) {
    // The rounds depend on their order: the first showIntro(0) stores the mark that makes the
    // second round a later run. That mark is there before the button's frame comes, yet the button
    // stays hidden in the first round, so the player must settle the question before it writes the
    // mark.
    for (bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun);
        intro->setVisible(true);
        intro->showIntro(0);
        EXPECT_FALSE(intro->c.skipButton->visible());
        EXPECT_TRUE(Cookie("countForAch").isKeyExist("cutscene0"));
        frames(IntroScreen::kSkipShownFrame - 2);
        EXPECT_FALSE(intro->c.skipButton->visible());
        frames(1);
        EXPECT_EQ(intro->introClip->currentFrame(), IntroScreen::kSkipShownFrame);
        EXPECT_EQ(intro->c.skipButton->visible(), !firstRun);
        // Plays on to frame 934, the end of the opening, where the clip is dropped.
        frames(934 - IntroScreen::kSkipShownFrame);
        EXPECT_FALSE(intro->introClip);
        EXPECT_EQ(take(), (Lines{"event closeScreen", "event showStartScreen"}));
    }
}

TEST_F(IntroTest, HiddenPlayerChecksNothing) {
    intro->setVisible(true);
    playToEnd(3);
    // Hidden one frame before its end, the player must let the frames pass without ending the
    // cutscene, so the clip is kept and nothing is sent.
    intro->setVisible(false);
    frames(3);
    EXPECT_EQ(take(), Lines{});
    EXPECT_TRUE(intro->introClip);
}

TEST_F(IntroTest, FrameScriptsDriveTheInnerFigures) {
    intro->setVisible(true);
    auto at = [&](int frame) {
        // Starts one frame early so that the wanted frame is entered by playing.
        intro->introClip->gotoAndPlay(frame - 1);
        frames(1);
        EXPECT_EQ(intro->introClip->currentFrame(), frame);
    };
    auto inner = [&](const char* path) {
        auto* c = intro->introClip->child<rt::Clip>(path);
        EXPECT_TRUE(c) << path;
        return c;
    };

    intro->showIntro(1);
    at(493);
    EXPECT_FALSE(inner("backScene3")->isPlaying());
    at(494);
    EXPECT_TRUE(inner("backScene3")->isPlaying());

    intro->showIntro(2);
    EXPECT_FALSE(inner("allContent.manMC")->isPlaying());
    at(387);
    EXPECT_TRUE(inner("allContent.manMC")->isPlaying());
    // Goes back from 387 on purpose: the figure is running by then, so finding it still shows that
    // frame 351 stops it.
    at(351);
    EXPECT_FALSE(inner("allContent.manMC")->isPlaying());

    intro->showIntro(3);
    at(1216);
    EXPECT_TRUE(inner("ropeScene5MC")->isPlaying());
    at(1217);
    EXPECT_FALSE(inner("ropeScene5MC")->isPlaying());

    intro->showIntro(4);
    EXPECT_FALSE(inner("man")->isPlaying());
    at(121);
    EXPECT_TRUE(inner("man")->isPlaying());

    intro->showIntro(5);
    EXPECT_FALSE(inner("killer")->isPlaying());
    at(205);
    EXPECT_TRUE(inner("killer")->isPlaying());

    intro->showIntro(8);
    EXPECT_FALSE(inner("allContent")->isPlaying());
    at(235);
    EXPECT_TRUE(inner("allContent")->isPlaying());
    EXPECT_EQ(inner("allContent")->currentFrame(), 3);
}

TEST_F(ScreenTest, SkipButtonMovesByTheWideScreenOffset) {
    auto plain = show<IntroScreen>("IntroScreen");
    // The first screen was built before the offset was set and serves as the measure for the
    // second, so the test needs no fixed x for the button.
    Utilities::_buttOffsetX = 16;
    auto wide = show<IntroScreen>("IntroScreen");
    EXPECT_DOUBLE_EQ(wide->c.skipButton->x(), plain->c.skipButton->x() + 16);
}
