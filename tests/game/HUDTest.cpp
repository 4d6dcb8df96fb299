/*
 * Taps the in-game HUD at stage coordinates and checks what its folding button list does to the
 * running level and the screens. A test starts the game with its host, loads a level through an
 * event, and unfolds the list before tapping an action, since folded actions take no press. The
 * journal is cleared just before the tap under test, so its entries and their order come from that
 * tap alone. The play mode and the training flag are shared statics that decide what the hub
 * button does.
 */
#include "shell/ShellFixture.h"

class HUDTest : public ShellTest {
  protected:
    // Takes stage pixels, so the constants below must match where the HUD's art places its
    // buttons, 42 pixels apart from y 24 to y 150.
    void tap(double x, double y) { world.tapAt({x, y}); }
    // The list's buttons in stage pixels: pause on top, then the three actions when unfolded.
    static constexpr double kX = 24, kPauseY = 24, kResetY = 66, kHubY = 108, kMenuY = 150;

    HUD& hud() { return *st().gameSprite->hud; }
    int listFrame() { return hud().c.pauseButtonListMC->currentFrame(); }
    // Eight frames are enough for the list to reach frame 6, its open rest. The fatal assertion
    // leaves only this helper, so the calling test still runs on after a failure.
    void unfold() {
        tap(kX, kPauseY);
        frames(8);
        ASSERT_EQ(listFrame(), 6);
    }
};

TEST_F(HUDTest, BuildsFromItsArtFoldedAndTakesNoPressItself) {
    startWithHost();
    EXPECT_EQ(listFrame(), 1);
    EXPECT_FALSE(hud().mouseEnabled);
}

TEST_F(HUDTest, PauseFoldsAndUnfoldsWhileTheMissionRunsOn) {
    startWithHost();
    send(GameEvent::START_LEVEL_15);
    // A weak pointer watches the level without keeping it alive, so expiry reveals an unload or a
    // rebuild.
    std::weak_ptr<GameLevel> level = st().gameSprite->physicsGame->levelArt;
    // Folded, the actions take no press.
    tap(kX, kResetY);
    EXPECT_FALSE(level.expired()) << "a folded reset button does nothing";
    journal().clear();
    unfold();
    EXPECT_TRUE(journal().has("log sound click2"));
    tap(kX, kPauseY);
    frames(8);
    EXPECT_EQ(listFrame(), 1);
    EXPECT_FALSE(level.expired());
    // The open list does not pause the level.
    EXPECT_FALSE(level.lock()->paused);
}

TEST_F(HUDTest, ResetRebuildsTheMissionWithoutItsTitleWait) {
    auto& g = startWithHost();
    send(GameEvent::START_LEVEL_4);
    ASSERT_TRUE(held()->SHOW_TITLE);
    send(GameEvent::HIDE_HUD);
    send(GameEvent::SHOW_HUD);
    unfold();
    journal().clear();
    tap(kX, kResetY);
    EXPECT_LT(journal().at("log sound click2"), journal().at("create Level4"));
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(held()->cls(), "Level4");
    // The title flag was true on the first start of Level4 and is false after the reset, although
    // the level is the same.
    EXPECT_FALSE(held()->SHOW_TITLE);
    EXPECT_EQ(g._level, 4);
    EXPECT_TRUE(g.hud->visible()) << "a reset keeps the HUD's visibility";
    EXPECT_FALSE(journal().has("log event resetLevel")) << "the HUD's reset is not a request to Main";
    frames(8);
    EXPECT_EQ(listFrame(), 1) << "the press folded the list";
}

TEST_F(HUDTest, HubInTheStoryLoadsTheHubAndHidesTheHUD) {
    auto& g = startWithHost();
    send(GameEvent::START_LEVEL_3);
    unfold();
    journal().clear();
    tap(kX, kHubY);
    EXPECT_LT(journal().at("log event startLevel28"), journal().at("log event closeScreen"));
    EXPECT_FALSE(journal().has("log event intro1Finished"));
    // Stops here if no level is held, because the next lines dereference it.
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(held()->cls(), "Level28");
    EXPECT_FALSE(held()->INTRO1_FINISHED);
    EXPECT_FALSE(g.hud->visible());
    EXPECT_EQ(g.hud->parent(), &g) << "hidden, not removed";
}

TEST_F(HUDTest, HubDuringTheTrainingReportsItsEndFirst) {
    auto& g = startWithHost();
    g.startNewGame();
    ASSERT_TRUE(GameLogic::ON_TRAINING);
    ASSERT_EQ(held()->cls(), "Level27");
    unfold();
    journal().clear();
    tap(kX, kHubY);
    EXPECT_FALSE(GameLogic::ON_TRAINING);
    EXPECT_LT(journal().at("log event intro1Finished"), journal().at("log event startLevel28"));
    // The old level is destroyed before the hub is created, so the two never overlap.
    EXPECT_LT(journal().at("destroy Level27 in host"), journal().at("create Level28"));
    ASSERT_NE(held(), nullptr);
    EXPECT_TRUE(held()->INTRO1_FINISHED) << "the hub opens as after a completed training";
    EXPECT_FALSE(g.hud->visible());
}

TEST_F(HUDTest, HubInTheChapterAsksForTheChapterMap) {
    auto& g = startWithHost();
    // The mode must be set before the hub tap: in Chapter the same button asks for the chapter map
    // and not for Level28.
    GameLogic::mode = GameLogic::PlayMode::Chapter;
    send(GameEvent::START_LEVEL_31);
    unfold();
    journal().clear();
    tap(kX, kHubY);
    EXPECT_TRUE(journal().has("log event closeScreen"));
    EXPECT_FALSE(journal().has("log event startLevel28"));
    // The chapter map is built and unloads the mission.
    EXPECT_TRUE(journal().has("log event showLevelScreenDLC"));
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(g.hud->visible());
}

TEST_F(HUDTest, MenuOpensTheStartMenuOverTheGameWithTheMenuTrack) {
    // Runs the same steps in both play modes, as the menu button must behave alike in each.
    for (bool story : {true, false}) {
        auto& g = startWithHost();
        GameLogic::mode = story ? GameLogic::PlayMode::Story : GameLogic::PlayMode::Chapter;
        send(GameEvent::START_LEVEL_13);
        unfold();
        journal().clear();
        tap(kX, kMenuY);
        EXPECT_LT(journal().at("log music fadeTo level20 0.7"), journal().at("log event showStartScreen"));
        EXPECT_EQ(held(), nullptr);
        ASSERT_NE(st().startScreen, nullptr);
        // A higher child index is drawn later, which puts the menu above the game.
        EXPECT_GT(indexOf(st().startScreen.get()), indexOf(&g));
        EXPECT_TRUE(g.hud->visible()) << "the HUD stays visible under the menu";
        // Takes this round's main off the stage and releases it, so the next round starts from a
        // fresh one. The reference g is not used after this.
        main->removeFromParent();
        main.reset();
    }
}
