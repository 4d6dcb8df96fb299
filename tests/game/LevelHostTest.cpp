/*
 * Checks how the game host swaps levels and what it hands to each one: switches, dossiers,
 * progress, the end of the training and title endings. Most tests start the host, send a start
 * event and inspect the held level, with hooks on the test level reading its state while it is
 * being created. The later tests cover lifetime, where a level is unloaded inside its own click
 * and where delayed calls belong to a level that has gone. Levels, host and stores share state, so
 * the order of the sends matters within a test.
 */
#include "shell/ShellFixture.h"

#include "runtime/display/Graphics.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/tween/Tweener.h"

TEST_F(ShellTest, TitleEndStartsOnlyTheClassTheTableNames) {
    auto& g = startWithHost();
    // Pairs the level that is held with the number p of the card that ended. Card 11 belongs to
    // Level3, so {3, 11} starts it while {12, 11} does nothing. Cards 30 to 32 start no level,
    // even when the level of the same number is held.
    struct Case {
        int level, p;
        bool starts;
    } cases[] = {
        {13, 5, true},   {13, 4, false}, // a card that ends over another level starts nothing
        {4, 5, false},   {4, 4, true},    {17, 3, true},   {1, 0, true},    {27, 0, false},
        {33, 33, true},  {30, 30, false}, {31, 31, false}, {32, 32, false}, {34, 34, true},
        {12, 11, false}, {3, 11, true},   {19, 19, true},  {20, 19, false},
    };
    for (const auto& c : cases) {
        // Sets the number directly and loads it, so a level is held without going through a start
        // event.
        g._level = c.level;
        g.loadNewLevel(true);
        journal().clear();
        g.titleFinished(c.p);
        EXPECT_EQ(journal().has("Level" + std::to_string(c.level) + ".startLevel"), c.starts)
            << "Level" << c.level << " p " << c.p;
    }
    // Returning to the menu leaves no level held, and a card ending after that must start nothing.
    g.inMenu();
    journal().clear();
    g.titleFinished(5); // nothing held
    EXPECT_FALSE(journal().hasPrefix("Level"));
}

TEST_F(ShellTest, LevelWithoutAClassIsLoggedAndNoneIsHeld) {
    // Makes the fixture offer no class for Level29, so the load below has to fail.
    missingLevels = {"Level29"};
    auto& g = startWithHost();
    send(GameEvent::START_LEVEL_2);
    ASSERT_NE(held(), nullptr);
    g._level = 29;
    g.loadNewLevel(true);
    EXPECT_EQ(held(), nullptr);
    // The previous level is taken down even though no new one replaces it, so nothing stale stays
    // on screen.
    EXPECT_EQ(g.physicsGame->numChildren(), 0);
    EXPECT_TRUE(journal().has("destroy Level2 in host"));
    EXPECT_TRUE(journal().hasPrefix("log warn no level class Level29") || journal().hasPrefix("log no level"))
        << "the miss is logged";
    g.titleFinished(1);
    g.inMenu(); // clearing with nothing held changes nothing
    EXPECT_EQ(held(), nullptr);
}

TEST_F(ShellTest, SwitchesAreSetBeforeTheLevelIsBuilt) {
    auto& g = startWithHost();
    // Bet on car 3 and coin side 2.
    g.CAR3_SEL = true;
    g.COIN2_SEL = true;
    bool carSeen = false, coinSeen = false;
    // The hook runs for each level made and installs onCreate, which sees the flags as they are
    // during creation. A switch set later would leave carSeen and coinSeen false.
    onLevel = [&](TestLevel& l) {
        l.onCreate = [&](TestLevel& lv) {
            // The other choices must be false as well, since a level that saw several cars
            // selected could not tell which one was bet on.
            if (lv.cls() == "Level21") carSeen = lv.CAR3_SEL && !lv.CAR1_SEL && !lv.CAR2_SEL && !lv.CAR4_SEL;
            if (lv.cls() == "Level23") coinSeen = lv.COIN2_SEL && !lv.COIN1_SEL;
        };
    };
    send(GameEvent::START_LEVEL_21);
    send(GameEvent::START_LEVEL_23);
    EXPECT_TRUE(carSeen);
    EXPECT_TRUE(coinSeen);

    // The dossiers handed over before set-up, which reads the game host's progress through the host.
    g._personBuy = 3;
    g._levelPassed = 7;
    // Starts at -1, so a hook that never ran cannot pass for the expected progress of 7.
    int progressAtSetUp = -1;
    onLevel = [&](TestLevel& l) { l.onCreate = [&](TestLevel& lv) { progressAtSetUp = lv.levelPassed(); }; };
    journal().clear();
    send(GameEvent::START_LEVEL_25);
    EXPECT_LT(journal().at("Level25.checkPerson(3)"), journal().at("create Level25"));
    EXPECT_EQ(progressAtSetUp, 7);
    journal().clear();
    send(GameEvent::START_LEVEL_26);
    EXPECT_EQ(progressAtSetUp, 7);
    // Level26 reads the progress but is handed no dossiers, unlike Level25 above.
    EXPECT_FALSE(journal().hasPrefix("Level26.checkPerson"));
    g._levelPassed = 8;
    EXPECT_EQ(held()->levelPassed(), 8) << "one progress, no copy";
    // The hook writes to a local through a reference and is not needed for the levels below.
    onLevel = nullptr;

    // The training range is the free test range once the story has progress.
    send(GameEvent::START_LEVEL_27);
    EXPECT_FALSE(held()->SHOW_TITLE);
    // Levels outside the table get the scale only.
    send(GameEvent::START_LEVEL_12);
    EXPECT_FALSE(held()->SHOW_TITLE);
    // Level12 has neither the title switch nor the upward gravity one, so gravity keeps its y of
    // 10.
    EXPECT_EQ(held()->gravity().y, 10);
}

TEST_F(ShellTest, TrainingEndIsHandedToTheNextHubOnly) {
    auto& g = startWithHost();
    // The event only raises a flag on the physics game. It waits there until a hub is loaded,
    // which takes it over and clears it.
    send(GameEvent::INTRO_1_FINISHED);
    EXPECT_TRUE(g.physicsGame->INTRO1_FINISHED);
    send(GameEvent::START_LEVEL_5); // not a hub: the flag waits
    EXPECT_FALSE(held()->INTRO1_FINISHED);
    send(GameEvent::START_LEVEL_28);
    EXPECT_TRUE(held()->INTRO1_FINISHED);
    EXPECT_FALSE(g.physicsGame->INTRO1_FINISHED);
    // A second hub finds the flag already used up, so the end of the training is reported once.
    send(GameEvent::START_LEVEL_28);
    EXPECT_FALSE(held()->INTRO1_FINISHED);
    // An argument of 2 must not raise the flag that belongs to the first intro.
    g.introFinished(2);
    EXPECT_FALSE(g.physicsGame->INTRO1_FINISHED);
}

TEST_F(ShellTest, ContinueWithoutStoredMoneyGivesAndStores400) {
    GameStores::put(Keys::levelPassed, 4);
    GameStores::put(Keys::weapon("_scope3Buy"), true);
    GameStores::put(Keys::weapon("_scope3Equip"), true);
    // This amount exists in memory only. With no stored money, continuing replaces 15 by 400 and
    // stores it, so the two agree afterwards.
    GameLogic::_money = 15;
    startMain();
    auto& g = main->ensureGameHost();
    // Set by hand before continuing, to show that a continue keeps the checkpoint while the new
    // game further down clears it.
    g.physicsGame->CHECKPOINT_LEV_20 = true;
    g.continueGame();
    EXPECT_EQ(GameLogic::_money, 400);
    EXPECT_EQ(GameStores::get(Keys::money), 400);
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(held()->cls(), "Level28");
    EXPECT_EQ(held()->levelPassed(), 4);
    EXPECT_EQ(g.physicsGame->scopePicture(), 3);
    EXPECT_TRUE(g.physicsGame->CHECKPOINT_LEV_20) << "kept across a continue";
    EXPECT_FALSE(GameLogic::ON_TRAINING);

    // A new game in the same run: scope 3 and the checkpoint are gone.
    g._levelPassed = 0;
    // With progress back at 0, Level27 opens as the training and shows its title, unlike a later
    // visit with progress made.
    g.startNewGame();
    EXPECT_FALSE(g.physicsGame->SCOPE_THREE || g.physicsGame->SCOPE_THREE_EQUIP);
    EXPECT_EQ(g.physicsGame->scopePicture(), 1);
    EXPECT_FALSE(g.physicsGame->CHECKPOINT_LEV_20);
    EXPECT_EQ(held()->cls(), "Level27");
    EXPECT_TRUE(held()->SHOW_TITLE);
}

TEST_F(ShellTest, ContinuingTheChapterLoadsNoLevel) {
    startMain();
    auto& g = main->ensureGameHost();
    // Nothing is stored yet, so progress reads as 0. The second call picks up the stored 3, which
    // shows that each call reads the store again.
    g.continueGameDLC();
    EXPECT_EQ(g._levelPassedDLC, 0);
    EXPECT_EQ(held(), nullptr);
    GameStores::put(Keys::levelPassedDLC, 3);
    g.continueGameDLC();
    EXPECT_EQ(g._levelPassedDLC, 3);
}

TEST_F(ShellTest, ShopDossiersReachTheGameHost) {
    auto& g = startWithHost();
    g.physicsGame->_personBuy = 9;
    // Copies the dossier number up to the host, from where it is handed to levels such as Level25.
    g.physicsGame->checkPersonBuy();
    EXPECT_EQ(g._personBuy, 9);
    send(GameEvent::START_LEVEL_2);
    // Pausing and resuming act on the held level through the host.
    g.pauseGame();
    EXPECT_TRUE(held()->paused);
    g.resumeGame();
    EXPECT_FALSE(held()->paused);
}

// A level whose button asks for another level, and so unloads itself, inside its own click.
TEST_F(ShellTest, LevelUnloadedFromItsOwnClickHandler) {
    startWithHost();
    bool lateRequestArrived = false;
    main->addEventListener(GameEvent::SHOW_CASH_SCREEN, [&](rt::TreeEvent&) { lateRequestArrived = true; });
    onLevel = [&](TestLevel& l) {
        // The hook also runs for Level28, which must not get the button.
        if (l.cls() != "Level2") return;
        l.onCreate = [&](TestLevel& lv) {
            auto button = std::make_shared<rt::Clip>();
            button->setName("goHome");
            button->graphics().beginFill(0xff0000);
            button->graphics().drawRect(0, 0, 40, 40);
            button->setPosition(100, 100); // levels sit unscaled at the stage origin
            lv.addChild(button);
            // A raw pointer, because a shared one kept in the button's own listener would tie
            // level and button into a cycle, and the old level would never expire.
            TestLevel* self = &lv;
            button->addEventListener(rt::ev::Click, [self](rt::TreeEvent& e) {
                // The request is handled at once, so the level is already out of the tree when the
                // next statement runs.
                self->send(GameEvent::START_LEVEL_28);
                // Both are still alive here although the level has left the tree.
                journal().add("after " + self->cls() + (e.currentTarget() ? " target" : ""));
                // Sent from a level without a parent, so it cannot climb to the listener on main.
                self->send(GameEvent::SHOW_CASH_SCREEN);
            });
        };
    };
    send(GameEvent::START_LEVEL_2);
    std::weak_ptr<rt::DisplayNode> old = st().gameSprite->physicsGame->levelArt;
    // Both points lie inside the button, which covers 100 to 140 on each axis, so down and up make
    // one click. The inputs are queued and delivered by the next frame.
    stage->queuePointer(rt::PointerInput::Phase::Down, {110, 110});
    stage->queuePointer(rt::PointerInput::Phase::Up, {110, 110});
    stage->runFrame();
    EXPECT_TRUE(journal().has("after Level2 target"));
    EXPECT_TRUE(journal().has("destroy Level2 in host"));
    ASSERT_NE(held(), nullptr);
    EXPECT_EQ(held()->cls(), "Level28");
    EXPECT_FALSE(lateRequestArrived) << "a request from the unloaded level reaches nobody";
    EXPECT_TRUE(old.expired()) << "the old level is gone once the dispatch is over";
}

// Delayed calls owned inside an unloaded level are cancelled with it, even while something still holds
// the node that owns them.
TEST_F(ShellTest, UnloadCancelsTheLevelsDelayedCalls) {
    rt::TweenEngine engine;
    // Attached to the stage so that running frames moves its time on, and made current so that
    // delayedCall finds it.
    engine.attach(*stage);
    rt::TweenEngine::setCurrent(&engine);
    startWithHost();
    std::shared_ptr<rt::Clip> kept;
    onLevel = [&](TestLevel& l) {
        l.onCreate = [&](TestLevel& lv) {
            kept = std::make_shared<rt::Clip>();
            lv.addChild(kept);
            // The owner is the child clip, not the level, so the unload must also reach owners
            // deeper in the tree. The class name is copied, so the call touches no level when it
            // fires.
            rt::Tweener::delayedCall(rt::Owner(*kept), 0.1,
                                     [cls = lv.cls()] { journal().add("fired " + cls); });
        };
    };
    send(GameEvent::START_LEVEL_8);
    for (int i = 0; i < 5; ++i)
        stage->runFrame();
    EXPECT_TRUE(journal().has("fired Level8")) << "a held level's call runs";

    send(GameEvent::START_LEVEL_9);
    // A second reference is needed because building Level28 assigns its own child to kept and
    // would drop this one.
    const auto holder = kept; // keeps Level9's child alive past the unload
    send(GameEvent::START_LEVEL_28);
    // Releases only the test's hold on Level28's child. The tree still owns it, so its call must
    // fire below.
    kept.reset();
    for (int i = 0; i < 5; ++i)
        stage->runFrame();
    EXPECT_FALSE(journal().has("fired Level9"));
    EXPECT_TRUE(journal().has("fired Level28"));
    // The engine is a local of this test and must not stay current after it is destroyed.
    rt::TweenEngine::setCurrent(nullptr);
}
