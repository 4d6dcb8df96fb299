/*
 * Checks which events bring up cutscenes and title cards, how often, and what follows them. Events
 * go to the shell, and the journal shows which screen method ran and in what order. Cutscenes 4 to
 * 6 depend on marks kept in the save, so their test also restarts the game and begins a new one;
 * title cards depend on the play mode and its progress, which are set before the card is asked
 * for.
 */
#include "Shell2Fixture.h"

TEST_F(Shell2Test, CutscenesTwoThreeAndCreditsPlayEveryTime) {
    startMain();
    const std::pair<const char*, int> table[] = {
        {GameEvent::SHOW_INTRO_2, 2}, {GameEvent::SHOW_INTRO_3, 3}, {GameEvent::SHOW_INTRO_CREDITS, 99}};
    for (auto [type, n] : table)
        for (int time = 0; time < 2; ++time) {
            // Hidden first, so that being visible afterwards proves this very event showed it, the
            // second time as well as the first.
            st().introScreen->setVisible(false);
            journal().clear();
            send(type);
            EXPECT_TRUE(st().introScreen->visible()) << type;
            EXPECT_TRUE(journal().has("IntroScreen.showIntro(" + std::to_string(n) + ")")) << type;
            EXPECT_FALSE(journal().hasPrefix("log music")) << "the music is not changed";
        }
}

TEST_F(Shell2Test, CutscenesFourToSixPlayOncePerStorySave) {
    startWithHost();
    const std::pair<const char*, int> table[] = {
        {GameEvent::SHOW_INTRO_4, 4}, {GameEvent::SHOW_INTRO_5, 5}, {GameEvent::SHOW_INTRO_6, 6}};
    for (auto [type, n] : table) {
        const std::string shown = "IntroScreen.showIntro(" + std::to_string(n) + ")";
        journal().clear();
        send(type);
        EXPECT_TRUE(journal().has(shown));
        // The music call has to come before the cutscene starts, and the journal positions show
        // that order.
        EXPECT_LT(journal().at("log music played false"), journal().at(shown));
        // No frame has run since the event, so the mark cannot be waiting for the cutscene's end;
        // one broken off early still counts as shown.
        EXPECT_EQ(GameStores::get(Keys::introShown(n)), true) << "written when it starts";
        journal().clear();
        send(type);
        EXPECT_FALSE(journal().has(shown)) << "the hub built again: nothing";
    }
    // A restart reads the marks back.
    main->removeFromParent();
    startMain();
    journal().clear();
    send(GameEvent::SHOW_INTRO_4);
    EXPECT_FALSE(journal().has("IntroScreen.showIntro(4)"));
    // A new game plays them again.
    send(GameEvent::START_GAME);
    journal().clear();
    send(GameEvent::SHOW_INTRO_4);
    EXPECT_TRUE(journal().has("IntroScreen.showIntro(4)"));
}

TEST_F(Shell2Test, TitleCardsTakeTheirNumberFromTheMode) {
    auto& g = startWithHost();
    // The two progress values differ, so a card reading the wrong one shows: story gives 7,
    // chapter progress 2 gives 23, and the training card is 20 in both modes.
    g._levelPassed = 7;
    g._levelPassedDLC = 2;
    const struct {
        bool story;
        const char* type;
        int number;
    } table[] = {{true, GameEvent::SHOW_TITLE_SCREEN, 7},
                 {false, GameEvent::SHOW_TITLE_SCREEN, 23},
                 {true, GameEvent::SHOW_TUTOR_TITLE_SCREEN, 20},
                 {false, GameEvent::SHOW_TUTOR_TITLE_SCREEN, 20}};
    for (const auto& row : table) {
        GameLogic::mode = row.story ? GameLogic::PlayMode::Story : GameLogic::PlayMode::Chapter;
        journal().clear();
        send(row.type);
        ASSERT_NE(st().titleScreen, nullptr);
        EXPECT_TRUE(journal().has("TitleScreen.showTitle(" + std::to_string(row.number) + ")")) << row.number;
        // The card sits directly beneath the cutscene screen in the child order, so a cutscene
        // covers it.
        EXPECT_EQ(indexOf(st().titleScreen.get()), indexOf(st().introScreen.get()) - 1);
    }
}

TEST_F(Shell2Test, TheEndOfATitleCardStartsTheWaitingLevelOnceAndLetsTheCardGo) {
    const struct {
        bool story;
        int progress;
        const char* start;
        const char* level;
        bool starts;
    } table[] = {
        {true, 5, GameEvent::START_LEVEL_13, "Level13", true},
        {false, 3, GameEvent::START_LEVEL_33, "Level33", true}, // whatever the story progress
        {true, 0, GameEvent::START_LEVEL_27, "Level27", false}, // the training card starts nothing
    };
    for (const auto& row : table) {
        // Each row needs a fresh shell, so the fixture is set up and torn down by hand inside the
        // loop.
        SetUp();
        auto& g = startWithHost();
        GameLogic::mode = row.story ? GameLogic::PlayMode::Story : GameLogic::PlayMode::Chapter;
        (row.story ? g._levelPassed : g._levelPassedDLC) = row.progress;
        // Changes nothing in a story row; in the chapter row it sets story progress to 12, to show
        // that Level33 starts regardless of it.
        g._levelPassed = row.story ? row.progress : 12;
        send(row.story && row.progress == 0 ? GameEvent::SHOW_TUTOR_TITLE_SCREEN
                                            : GameEvent::SHOW_TITLE_SCREEN);
        // The level is requested while the card is up, so it waits for the card to end.
        send(row.start);
        // A shared copy keeps the card alive after the shell lets go of it, so its visibility and
        // parent can still be read.
        const auto card = st().titleScreen;
        journal().clear();
        sendFrom(card, GameEvent::TITLE_FINISHED);
        // A second closing event for the same card must not start the level again, hence the count
        // of exactly 1.
        sendFrom(card, GameEvent::CLOSE_SCREEN);
        EXPECT_EQ(journal().count(std::string(row.level) + ".startLevel"), row.starts ? 1 : 0) << row.level;
        EXPECT_FALSE(card->visible());
        std::weak_ptr<rt::DisplayNode> gone = card;
        frames(1);
        EXPECT_EQ(st().titleScreen, nullptr) << "an ended card is released";
        EXPECT_EQ(card->parent(), nullptr);
        TearDown();
    }
    // The test framework calls TearDown once more after the body, so the fixture has to be set up
    // again for it.
    SetUp();
}

TEST_F(Shell2Test, CloseTitleRemovesTheLastCardIfAny) {
    startWithHost();
    // Closing with no card up has to pass without effect.
    send(GameEvent::CLOSE_TITLE_SCREEN); // none yet
    send(GameEvent::SHOW_TITLE_SCREEN);
    send(GameEvent::CLOSE_TITLE_SCREEN);
    // Gone at once, with no frame run, unlike a card that ends by itself, which is checked one
    // frame later.
    EXPECT_EQ(st().titleScreen, nullptr);
    EXPECT_TRUE(journal().has("gone TitleScreen"));
}
