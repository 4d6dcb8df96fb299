/*
 * Checks how saved progress is wiped, read and written as games are begun, continued and won. A
 * new game clears the keys of its own mode and leaves those of the other; continuing reads them
 * back and goes to the hub level or the chapter map. A passed event writes its level number at
 * once. Tests that compare empty with filled stores repeat SetUp and TearDown in a loop, with
 * fillStores giving the filled state.
 */
#include "Shell2Fixture.h"
#include "runtime/host/HostOptions.h"
#include "services/Cookie.h"

namespace {
// The values differ from what an empty store yields, such as money 55 against 400, so a value that
// was read can be told from a default. Story, chapter and option keys are all filled to show which
// of them a reset touches.
void fillStores() {
    GameStores::put(Keys::levelPassed, 13);
    GameStores::put(Keys::money, 55);
    GameStores::put(Keys::personBuy, 4);
    GameStores::put(Keys::introShown(4), true);
    GameStores::put(Keys::lastBet1Rac, 250);
    GameStores::put(Keys::levelPassedDLC, 2);
    GameStores::put(Keys::face, true);
}
} // namespace

TEST_F(Shell2Test, NewGameOnEmptyAndFilledStoresResetsOnlyTheStory) {
    for (bool filled : {false, true}) {
        SetUp();
        if (filled) fillStores();
        // Written in both rounds: this achievement counter lies outside the story and has to
        // survive a new game.
        Cookie("countForAch").put("lev3", 1);
        startMain();
        // Money left over from earlier play; 7 is neither the default 400 nor the stored 55, so
        // finding 400 later proves a reset.
        GameLogic::_money = 7;
        journal().clear();
        send(GameEvent::START_GAME);
        ASSERT_NE(st().gameSprite, nullptr);
        // The host goes directly below the intro screen, so the cutscene covers the game.
        EXPECT_EQ(indexOf(st().gameSprite.get()), indexOf(st().introScreen.get()) - 1);
        EXPECT_TRUE(GameLogic::inStory());
        EXPECT_TRUE(st().introScreen->visible());
        EXPECT_TRUE(journal().has("IntroScreen.showIntro(1)"));
        EXPECT_EQ(GameLogic::_money, 400);
        EXPECT_FALSE(GameStores::has(Store::Save, "_money")) << "a new game's money is not written";
        EXPECT_FALSE(GameStores::has(Store::Save, "_levelPassed"));
        EXPECT_FALSE(GameStores::has(Store::Save, "intro4_isShown"));
        EXPECT_FALSE(st().INTRO_4_IS_SHOWN);
        EXPECT_EQ(st().gameSprite->_levelPassed, 0);
        EXPECT_EQ(st().gameSprite->_personBuy, 0);
        // The -1 stands for an absent key: chapter progress stays 2 where it was filled and is not
        // created where it was not.
        EXPECT_EQ(GameStores::get(Keys::levelPassedDLC).value_or(-1), filled ? 2 : -1);
        EXPECT_EQ(GameStores::get(Keys::face).value_or(false), filled);
        EXPECT_TRUE(Cookie("countForAch").isKeyExist("lev3"));
        // The same host serves a second new game.
        const auto* host = st().gameSprite.get();
        send(GameEvent::START_GAME);
        EXPECT_EQ(st().gameSprite.get(), host);
        TearDown();
    }
    // The loop has torn down its last round, so the framework's own TearDown needs a fresh
    // fixture.
    SetUp();
}

TEST_F(Shell2Test, ContinueOnEmptyAndFilledStoresGoesToTheHub) {
    for (bool filled : {false, true}) {
        SetUp();
        if (filled) fillStores();
        startMain();
        // Shown first, so that the check below can see CONTINUE_GAME hide it.
        st().introScreen->setVisible(true);
        send(GameEvent::CONTINUE_GAME);
        ASSERT_NE(held(), nullptr);
        EXPECT_EQ(held()->cls(), "Level28");
        EXPECT_FALSE(st().introScreen->visible());
        EXPECT_EQ(GameLogic::_money, filled ? 55 : 400);
        EXPECT_EQ(GameStores::get(Keys::money), filled ? 55 : 400) << "absent money is written";
        EXPECT_EQ(st().gameSprite->_levelPassed, filled ? 13 : 0);
        EXPECT_TRUE(GameLogic::inStory());
        TearDown();
    }
    SetUp();
}

TEST_F(Shell2Test, NewChapterLeavesTheStoryAndAContinuedChapterOpensItsMap) {
    fillStores();
    // Set beforehand to show that a new chapter forgets its cutscene as well as its progress.
    GameStores::put(Keys::introShown(8), true);
    startMain();
    send(GameEvent::START_GAME_DLC);
    EXPECT_EQ(GameLogic::mode, GameLogic::PlayMode::Chapter);
    EXPECT_TRUE(journal().has("IntroScreen.showIntro(7)"));
    EXPECT_FALSE(GameStores::has(Store::SaveDLC, "_levelPassedDLC"));
    EXPECT_FALSE(GameStores::has(Store::SaveDLC, "intro8_isShown"));
    EXPECT_EQ(GameStores::get(Keys::levelPassed), 13);

    // START_GAME_DLC has just removed both keys, so they are put back to stand for an earlier run.
    // Progress 3 would play cutscene 8 if it were not marked as shown.
    GameStores::put(Keys::levelPassedDLC, 3);
    GameStores::put(Keys::introShown(8), true);
    st().introScreen->setVisible(true);
    journal().clear();
    send(GameEvent::CONTINUE_GAME_DLC);
    EXPECT_EQ(st().gameSprite->_levelPassedDLC, 3);
    EXPECT_FALSE(st().introScreen->visible()) << "cutscene 8 was seen in an earlier run";
    EXPECT_FALSE(journal().has("IntroScreen.showIntro(8)"));
    EXPECT_TRUE(journal().has("LevelScreenDLC.showLevel33(0)"));
    EXPECT_TRUE(journal().has("log music fadeTo mapDLC 0.7"));
}

TEST_F(Shell2Test, PassedEventsWriteTheirOwnNumber) {
    auto& g = startWithHost();
    const struct {
        const char* type;
        IntKey key;
        int k;
    } table[] = {
        {GameEvent::LEVEL_1_PASSED, Keys::levelPassed, 1},
        {GameEvent::LEVEL_13_PASSED, Keys::levelPassed, 13},
        {GameEvent::LEVEL_13_PASSED, Keys::levelPassed, 13}, // twice: the same number
        {GameEvent::LEVEL_5_PASSED, Keys::levelPassed, 5},   // never a maximum
        {GameEvent::LEVEL_20_PASSED, Keys::levelPassed, 20},
        {GameEvent::LEVEL_2_PASSED_DLC, Keys::levelPassedDLC, 2},
        {GameEvent::LEVEL_5_PASSED_DLC, Keys::levelPassedDLC, 5},
    };
    // Clearing the journal per row ties each flush to its own event, so no win waits for a later
    // one to be saved.
    for (const auto& row : table) {
        journal().clear();
        send(row.type);
        EXPECT_EQ(GameStores::get(row.key), row.k) << row.type;
        EXPECT_TRUE(journal().has(std::string("log store flushed ") + GameStores::name(row.key.store)))
            << row.type;
    }
    // The host's own fields follow the last event of each kind, 20 for the story and 5 for the
    // chapter.
    EXPECT_EQ(g._levelPassed, 20);
    EXPECT_EQ(g._levelPassedDLC, 5);
}

// `--level N` plays a fresh game beside the save: its wins raise the saved progress, never lower it.
TEST_F(Shell2Test, ARunStartedOnALevelNeverLowersTheSavedProgress) {
    startWithHost();
    rt::HostOptions started;
    started.level = 3;
    // The options are shared by the whole process, so the empty ones are put back at the end;
    // otherwise later tests would also run as if started on level 3.
    rt::HostOptions::setCurrent(started);
    const struct {
        const char* type;
        IntKey key;
        int saved, after;
    } table[] = {
        {GameEvent::LEVEL_1_PASSED, Keys::levelPassed, 12, 12},
        {GameEvent::LEVEL_13_PASSED, Keys::levelPassed, 12, 13},
        {GameEvent::LEVEL_1_PASSED, Keys::levelPassed, 0, 1},
        {GameEvent::LEVEL_2_PASSED_DLC, Keys::levelPassedDLC, 4, 4},
        {GameEvent::LEVEL_5_PASSED_DLC, Keys::levelPassedDLC, 4, 5},
    };
    // The larger number wins: level 1 over a saved 12 leaves 12, level 13 over 12 gives 13.
    for (const auto& row : table) {
        GameStores::put(row.key, row.saved);
        send(row.type);
        rt::LocalStore::forgetAll(); // as the next start reads it
        EXPECT_EQ(GameStores::get(row.key), row.after) << row.type << " over " << row.saved;
    }
    rt::HostOptions::setCurrent({});
}

TEST_F(Shell2Test, TheWarningComesAndGoes) {
    startMain();
    send(GameEvent::SHOW_WARNING_SCREEN);
    ASSERT_NE(st().warningScreen, nullptr);
    EXPECT_TRUE(journal().has("NewGameWarningScreen.clearBlackScreen(0)"));
    // As with the game host, the warning is placed directly below the intro screen and not on top
    // of everything.
    EXPECT_EQ(indexOf(st().warningScreen.get()), indexOf(st().introScreen.get()) - 1);
    send(GameEvent::CLOSE_WARNING_SCREEN);
    EXPECT_EQ(st().warningScreen, nullptr);
    EXPECT_TRUE(journal().has("gone NewGameWarningScreen"));
    send(GameEvent::CLOSE_WARNING_SCREEN); // none shown: harmless
}
