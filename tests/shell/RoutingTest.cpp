/*
 * Checks how Main answers the events that reach it, judged by the screens it holds, their order in
 * the tree and the journal. startMain gives a Main without a game host and startWithHost one with
 * it; without a host, HUD and level requests have no effect. An event counts by where it is sent
 * from, since it has to travel up the tree to Main. Several tests therefore send from a particular
 * screen or level and not through the plain send.
 */
#include "ShellFixture.h"

#include <map>

TEST_F(ShellTest, OneHandlerPerRoutedTypeAndEveryTypeIsInTheVocabulary) {
    startMain();
    const auto types = main->routedTypes();
    const std::set<std::string> unique(types.begin(), types.end());
    // The set drops duplicates, so equal sizes mean that no type is listed twice.
    EXPECT_EQ(unique.size(), types.size());
    for (const auto& t : types)
        EXPECT_TRUE(GameEvent::isKnown(t)) << t;
    // Main's own 21 and the 101 of its route handlers; 33 level starts, no 29; the HUD's plain reset is
    // no request of Main's.
    EXPECT_EQ(types.size(), 21u + 33u + 101u);
    // Counted by prefix as well, so a lost level start cannot be made up for in the total by an
    // extra handler elsewhere.
    int starts = 0;
    for (const auto& t : types)
        starts += t.rfind("startLevel", 0) == 0;
    EXPECT_EQ(starts, 33);
    EXPECT_FALSE(unique.count("startLevel29"));
    EXPECT_FALSE(unique.count(kResetLevelEvent));
    // A request routed twice keeps its first handler.
    journal().clear();
    int second = 0;
    // The refused handler neither runs nor adds to the list: `second` stays 0 and the total stays
    // at 155.
    main->route(GameEvent::SHOW_HUD, [&second](Main&) { ++second; });
    send(GameEvent::SHOW_HUD);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(journal().has("log warn a second handler for showHUD refused"));
    EXPECT_EQ(main->routedTypes().size(), types.size());
}

// Each request and what Main does with it: the journal lines it adds, in order.
TEST_F(ShellTest, ScreenRequestsAndTheirReactions) {
    // The requests of a case are sent one after another to the same Main. Other journal lines may
    // stand between the expected ones; only their relative order is checked.
    struct Case {
        std::vector<const char*> requests;
        std::vector<std::string> expected; // lines of the journal that must appear, in this order
    };
    const std::vector<Case> cases = {
        {{GameEvent::SHOW_START_SCREEN},
         {"make StartScreen", "StartScreen.clearBlackScreen(0)", "StartScreen.checkButtons(0)",
          "log app gc hint"}},
        {{GameEvent::SHOW_START_SCREEN, GameEvent::HIDE_START_SCREEN},
         {"make StartScreen", "gone StartScreen"}},
        {{GameEvent::LEVEL_COMPLETE_SCREEN}, {"make LevelCompleteScreen", "LevelCompleteScreen.playAnim(0)"}},
        {{GameEvent::LEVEL_COMPLETE_SCREEN, GameEvent::LEVEL_COMPLETE_SCREEN_CLOSE},
         {"make LevelCompleteScreen", "gone LevelCompleteScreen"}},
        {{GameEvent::GAME_OVER}, {"make GameOverScreen", "GameOverScreen.playAnim(0)"}},
        {{GameEvent::GAME_OVER, GameEvent::GAME_OVER_CLOSE}, {"make GameOverScreen", "gone GameOverScreen"}},
        {{GameEvent::SHOW_ACH_SCREEN}, {"make achScreen", "achScreen.updateButtonActions(0)"}},
        {{GameEvent::SHOW_ACH_SCREEN, GameEvent::CLOSE_ACH_SCREEN}, {"make achScreen", "gone achScreen"}},
        {{GameEvent::SHOW_DLC_SCREEN_1}, {"make dlcScreen1", "dlcScreen1.clearBlackScreen(0)"}},
        {{GameEvent::SHOW_DLC_SCREEN_1, GameEvent::CLOSE_DLC_SCREEN_1},
         {"make dlcScreen1", "gone dlcScreen1"}},
        {{GameEvent::SHOW_DLC_SCREEN_2, GameEvent::CLOSE_DLC_SCREEN_2},
         {"make dlcScreen2", "gone dlcScreen2"}},
        {{GameEvent::SHOW_DLC_SCREEN_3, GameEvent::CLOSE_DLC_SCREEN_3},
         {"make dlcScreen3", "gone dlcScreen3"}},
    };
    for (const auto& c : cases) {
        startMain();
        journal().clear();
        for (const char* r : c.requests)
            send(r);
        // Each line has to lie after the one before it, and -1 lets the very first journal
        // position count.
        int last = -1;
        for (const auto& line : c.expected) {
            const int at = journal().at(line);
            EXPECT_GT(at, last) << c.requests.front() << ": " << line;
            last = at;
        }
        // Each request is logged once as handled.
        for (const char* r : c.requests)
            EXPECT_GE(journal().count(std::string("log event ") + r), 1) << r;
        // Every case gets a Main of its own, so a screen left open by one case cannot affect the
        // next.
        main->removeFromParent();
        main.reset();
    }
}

TEST_F(ShellTest, OnlyTheOverlaysAndTheAchievementListAreGuarded) {
    startMain();
    send(GameEvent::GAME_OVER);
    send(GameEvent::GAME_OVER);
    send(GameEvent::LEVEL_COMPLETE_SCREEN);
    send(GameEvent::LEVEL_COMPLETE_SCREEN);
    send(GameEvent::SHOW_ACH_SCREEN);
    send(GameEvent::SHOW_ACH_SCREEN);
    send(GameEvent::SHOW_DLC_SCREEN_3);
    send(GameEvent::SHOW_DLC_SCREEN_3);
    EXPECT_EQ(journal().count("make GameOverScreen"), 1);
    EXPECT_EQ(journal().count("make LevelCompleteScreen"), 1);
    EXPECT_EQ(journal().count("make achScreen"), 1);
    // The dialogs have no such guard, so a second request makes a second dlcScreen3, whereas the
    // three screens above were each made once.
    EXPECT_EQ(journal().count("make dlcScreen3"), 2);
    // Guarded separately: the complete overlay came later and lies above the failed one.
    EXPECT_GT(indexOf(st().levelCompleteScreen.get()), indexOf(st().gameOverScreen.get()));
    // Closing what is not shown does nothing.
    send(GameEvent::HIDE_START_SCREEN);
    send(GameEvent::CLOSE_DLC_SCREEN_1);
    // The journal has not been cleared since the dialogs were made, so this also shows that the
    // first dlcScreen3 was not destroyed when the second came.
    EXPECT_FALSE(journal().hasPrefix("gone"));
}

TEST_F(ShellTest, CloseScreenHidesItsSenderAndLeavesItInTheTree) {
    startMain();
    auto* intro = static_cast<TestScreen*>(st().introScreen.get());
    // CLOSE_SCREEN acts on whichever node sent it, so it has to come from the intro screen itself;
    // Main staying visible below shows that nothing else was hidden.
    intro->send(GameEvent::CLOSE_SCREEN);
    EXPECT_FALSE(intro->visible());
    EXPECT_EQ(intro->parent(), main.get());
    // Hiding does not remove it, so its next request still arrives.
    intro->send(GameEvent::SHOW_START_SCREEN);
    EXPECT_NE(st().startScreen, nullptr);
    EXPECT_TRUE(main->visible());
}

TEST_F(ShellTest, RequestsAfterASenderClosedItselfAreLost) {
    startMain();
    send(GameEvent::SHOW_DLC_SCREEN_2);
    // This reference keeps the dialog alive after Main lets go of it, so that it can still send
    // once it is out of the tree.
    auto dialog = std::static_pointer_cast<TestScreen>(st().dlcScreen2MC);
    dialog->send(GameEvent::CLOSE_DLC_SCREEN_2);
    EXPECT_EQ(st().dlcScreen2MC, nullptr);
    journal().clear();
    dialog->send(GameEvent::SHOW_ACH_SCREEN);
    EXPECT_EQ(st().achScreenMC, nullptr);
    // No event line at all means the request never reached Main, as opposed to arriving and being
    // ignored.
    EXPECT_FALSE(journal().hasPrefix("log event"));
}

TEST_F(ShellTest, HostRequestsWithoutAGameHostAreIgnored) {
    startMain();
    for (const char* r :
         {GameEvent::SHOW_HUD, GameEvent::HIDE_HUD, GameEvent::RESET_LEVEL, GameEvent::START_LEVEL_5,
          GameEvent::START_GAME_AFTER_INTRO, GameEvent::START_DLC_AFTER_INTRO, GameEvent::INTRO_1_FINISHED})
        send(r);
    // None of these requests creates a host as a side effect, not even a level start.
    EXPECT_EQ(st().gameSprite, nullptr);
    // The start menu before any game unloads nothing and still gives the hint.
    send(GameEvent::SHOW_START_SCREEN);
    EXPECT_TRUE(journal().has("log app gc hint"));
}

TEST_F(ShellTest, EveryLevelStartLoadsItsClassWithTheTitleWait) {
    auto& g = startWithHost();
    // The levels come from the event vocabulary and not from a list here, so a level start added
    // to that family is tested without a change to this loop.
    for (const auto& start : GameEvent::members(GameEvent::Family::StartLevel)) {
        const std::string type = GameEvent::of(start.family, start.n);
        const int level = start.n;
        journal().clear();
        send(type.c_str());
        EXPECT_EQ(g._level, level);
        ASSERT_NE(held(), nullptr) << type;
        EXPECT_EQ(held()->cls(), "Level" + std::to_string(level));
        EXPECT_DOUBLE_EQ(held()->scale, 30);
        EXPECT_DOUBLE_EQ(held()->scaleX(), 1) << "the level sits unscaled";
        EXPECT_EQ(st().gameSprite->physicsGame->getChildIndex(held()), 0) << "the level is the bottom child";
    }
    // A start for the level already held rebuilds it from scratch.
    send(GameEvent::START_LEVEL_5);
    // A weak reference is needed here: a shared one would itself keep the old level alive and
    // expired() could not become true.
    std::weak_ptr<GameLevel> first = st().gameSprite->physicsGame->levelArt;
    journal().clear();
    send(GameEvent::START_LEVEL_5);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(held()->cls(), "Level5");
    // The old level is gone before the new one is created, so the two never exist side by side.
    EXPECT_LT(journal().at("destroy Level5 in host"), journal().at("create Level5 title"));
}

TEST_F(ShellTest, RetryRebuildsFirstAndRemovesTheOverlaySecond) {
    startWithHost();
    send(GameEvent::START_LEVEL_13);
    ASSERT_TRUE(held()->SHOW_TITLE);
    EXPECT_EQ(held()->gravity().y, -10);
    // The level reports its failure twice, as the guard on the overlay allows; the retry below
    // still has just one overlay to close.
    held()->send(GameEvent::GAME_OVER);
    held()->send(GameEvent::GAME_OVER);
    auto overlay = std::static_pointer_cast<TestScreen>(st().gameOverScreen);
    journal().clear();
    // The order matters: once GAME_OVER_CLOSE has taken the overlay out of the tree, a RESET_LEVEL
    // sent from it would no longer reach Main.
    overlay->send(GameEvent::RESET_LEVEL);
    overlay->send(GameEvent::GAME_OVER_CLOSE);
    EXPECT_LT(journal().at("create Level13"), journal().at("log screen closed GameOverScreen"));
    EXPECT_FALSE(held()->SHOW_TITLE) << "a retry waits for no title";
    EXPECT_EQ(held()->gravity().y, -10) << "upward gravity on every load";
    EXPECT_EQ(st().gameOverScreen, nullptr);
}

TEST_F(ShellTest, StartMenuFromAMissionUnloadsItAndCoversTheHUD) {
    auto& g = startWithHost();
    send(GameEvent::START_LEVEL_3);
    send(GameEvent::SHOW_START_SCREEN);
    EXPECT_EQ(held(), nullptr);
    EXPECT_TRUE(journal().has("destroy Level3 in host"));
    // The start menu lies above the whole game host, so the HUD is covered and does not need to be
    // hidden.
    EXPECT_GT(indexOf(st().startScreen.get()), indexOf(&g));
    EXPECT_TRUE(g.hud->visible());
}

TEST_F(ShellTest, HudVisibilityFollowsShowAndHide) {
    auto& g = startWithHost();
    EXPECT_TRUE(g.hud->visible());
    send(GameEvent::HIDE_HUD);
    EXPECT_FALSE(g.hud->visible());
    send(GameEvent::SHOW_HUD);
    EXPECT_TRUE(g.hud->visible());
    EXPECT_FALSE(g.hudRace->visible());
    send(GameEvent::SHOW_RACE_HUD);
    // Unlike SHOW_HUD, this request leaves its HUD hidden in the state set up here.
    EXPECT_FALSE(g.hudRace->visible());
}

TEST_F(ShellTest, NewGameAfterItsCutsceneOpensTheTrainingInTutorialMode) {
    auto& g = startWithHost();
    // Progress 0 is the state of a new game; from it the end of the cutscene leads to Level27 with
    // its title, and _level follows as 27.
    g._levelPassed = 0;
    send(GameEvent::START_GAME_AFTER_INTRO);
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(held()->cls(), "Level27");
    EXPECT_TRUE(held()->SHOW_TITLE);
    EXPECT_TRUE(GameLogic::ON_TRAINING);
    EXPECT_EQ(g._level, 27);
    // Entering the training also stores these two purchases as owned.
    EXPECT_EQ(GameStores::get(Keys::weapon("_scope1Buy")), true);
    EXPECT_EQ(GameStores::get(Keys::weapon("_damage1Buy")), true);
    // The children are bottom to top: level host, HUD, race HUD.
    EXPECT_EQ(g.getChildAt(0), g.physicsGame.get());
    EXPECT_EQ(g.getChildAt(1), g.hud.get());
    EXPECT_EQ(g.getChildAt(2), g.hudRace.get());
}
