#include "LevelFixture.h"

#include "levels/hub/daughterTalking.h"

// The family's mechanism, on the hub's member, outside any hub.
class QuestionPanelTest : public LevelTest {
  protected:
    std::shared_ptr<daughterTalking> talk;
    void SetUp() override {
        LevelTest::SetUp();
        talk = rt::ArtLibrary::current().createAs<daughterTalking>("daughterTalking");
        ASSERT_TRUE(talk);
        root->addChild(talk);
        talk->hideButtons();
    }
    bool shown(int k) { return talk->button(k)->visible(); }
};

TEST_F(QuestionPanelTest, WithoutAHostItPlaysOnFromFrameOne) {
    EXPECT_TRUE(talk->isPlaying()) << "the hub stops it; the member does not";
    runTo(talk.get(), daughterTalking::kWaitForCall);
    EXPECT_FALSE(talk->isPlaying());
    EXPECT_TRUE(talk->INTERROG_STEP_1);
    EXPECT_FALSE(talk->INTERROG_STEP_2);
    EXPECT_TRUE(talk->INTERROG_STAGE_1 && talk->INTERROG_STAGE_2);
}

TEST_F(QuestionPanelTest, AnswerPlaysTheBranchOfTheQuestionStoodOn) {
    struct Case {
        int button;
        const char* label;
    };
    for (const Case& c : {Case{1, "answer1_1"}, Case{2, "answer1_2"}}) {
        talk->gotoAndStop("quest1");
        EXPECT_TRUE(shown(1) && shown(2) && !shown(3));
        talk->answer(c.button);
        EXPECT_EQ(talk->currentFrameLabel(), c.label);
        EXPECT_TRUE(talk->isPlaying());
        EXPECT_FALSE(shown(1) || shown(2) || shown(3));
    }
    // Button 3 has no branch here: the click hides the buttons and the talk stays.
    talk->gotoAndStop("quest1");
    talk->answer(3);
    EXPECT_EQ(talk->currentFrame(), daughterTalking::kQuestion1);
    EXPECT_FALSE(shown(1) || shown(2));
}

TEST_F(QuestionPanelTest, AClickOffAQuestionOnlyHidesTheButtons) {
    // A frame inside a section whose label lies earlier does not count.
    talk->gotoAndStop(daughterTalking::kQuestion1 + 40);
    talk->showButtons();
    talk->answer(1);
    EXPECT_EQ(talk->currentFrame(), daughterTalking::kQuestion1 + 40);
    EXPECT_FALSE(talk->isPlaying());
    EXPECT_FALSE(shown(1) || shown(2) || shown(3));
}

TEST_F(QuestionPanelTest, ShowingFewerButtonsNeverHidesOthers) {
    talk->showTwoButtons();
    talk->showOneButtons();
    EXPECT_TRUE(shown(1) && shown(2));
    EXPECT_FALSE(shown(3));
    talk->showButtons();
    EXPECT_TRUE(shown(3));
}

TEST_F(QuestionPanelTest, TheEndCallsNoHostThatIsGone) {
    // No host set: reaching the end runs no call and nothing breaks.
    talk->gotoAndPlay(daughterTalking::kEnd - 1);
    frames(2);
    EXPECT_EQ(talk->currentFrame(), daughterTalking::kEnd);
    EXPECT_FALSE(talk->isPlaying());
}
