// Continue at the story points whose hub asks for a once-only cutscene, with the game's own screens,
// hub and art: the player sees the cutscene, it is marked once, a skip leads on, and it never returns.
#include "Shell2Fixture.h"
#include "runtime/physics/PhysicsWorld.h"
#include "screens/IntroScreen.h"

namespace {
class RealGame : public Shell2Test {
  protected:
    void SetUp() override {
        Shell2Test::SetUp();
        useRealScreensAndLevels();
    }

    IntroScreen& intro() const { return dynamic_cast<IntroScreen&>(*st().introScreen); }
    std::string heldLevel() const {
        const auto& g = st().gameSprite;
        return g ? g->physicsGame->heldClass() : "";
    }
    // A returning player's start: the opening cutscene skipped, then Continue as the menu sends it.
    void continueFromTheMenu() {
        startMain();
        intro().skip();
        ASSERT_NE(st().startScreen, nullptr);
        send(GameEvent::CONTINUE_GAME);
        send(GameEvent::HIDE_START_SCREEN);
        ASSERT_EQ(heldLevel(), "Level28");
    }
};
} // namespace

TEST_F(RealGame, ContinueAtACutscenePointShowsItMarksItOnceAndASkipLeadsOn) {
    const struct {
        int progress;
        int cutscene;
        const char* afterSkip; // what the skip leads to
    } table[] = {{13, 4, "log screens music map 0.6"},
                 {16, 5, "log screens music map 0.6"},
                 {20, 6, "log event showIntroCredits"}};
    for (const auto& row : table) {
        SetUp();
        GameStores::put(Keys::levelPassed, row.progress);
        GameStores::flush(Store::Save);
        const std::string request = "log event showIntro" + std::to_string(row.cutscene);
        const BoolKey mark = Keys::introShown(row.cutscene);

        continueFromTheMenu();
        EXPECT_EQ(journal().count(request), 1) << row.progress;
        EXPECT_TRUE(intro().visible()) << "the cutscene is in sight at " << row.progress;
        EXPECT_EQ(intro().level, row.cutscene);
        ASSERT_NE(intro().introClip, nullptr);
        frames(3);
        EXPECT_EQ(intro().introClip->currentFrame(), 4) << "it plays";
        EXPECT_EQ(GameStores::get(mark), true);
        EXPECT_TRUE(*st().introShown(row.cutscene));

        journal().clear();
        world.tap(intro().c.skipButton);
        EXPECT_EQ(intro().introClip == nullptr, row.cutscene != 6) << "credits follow cutscene 6";
        EXPECT_TRUE(journal().has(row.afterSkip)) << row.progress;
        if (row.cutscene == 6) intro().skip();
        EXPECT_FALSE(intro().visible());
        EXPECT_EQ(heldLevel(), "Level28") << "the hub is under it";

        // The hub again in this run, then a later run's Continue: asked again, never shown again.
        send(GameEvent::START_LEVEL_28);
        EXPECT_EQ(journal().count(request), 1);
        EXPECT_FALSE(intro().visible());
        main->removeFromParent();
        journal().clear();
        continueFromTheMenu();
        EXPECT_EQ(journal().count(request), 1);
        EXPECT_FALSE(intro().visible()) << row.progress;
        EXPECT_EQ(intro().introClip, nullptr);
        EXPECT_EQ(GameStores::get(mark), true);
        TearDown();
    }
    SetUp();
}
