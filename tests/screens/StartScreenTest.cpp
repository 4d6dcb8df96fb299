/*
 * Checks the start menu and its new game warning: what each button and the Enter key send at once,
 * and what follows about a second later behind the black fade. The outcome depends on saves in
 * GameStores, rating marks in cookies and one achievement, so these are set before the screen is
 * shown. Requests go to the journal and nothing acts on them, so a test that needs a second screen
 * over the menu adds it itself.
 */
#include "ScreenFixture.h"

#include "screens/NewGameWarningScreen.h"
#include "screens/StartScreen.h"

#include <functional>

namespace {
// The frames are read right after the tap. In the table, start is 1 at rest and 2 when pressed;
// continue is 1 with a save, 2 without one and 3 when pressed. fade tells whether the black screen
// is up, which goes with the delayed starts.
struct MenuCase {
    const char* what;
    bool storySave;
    std::function<rt::DisplayNode*(StartScreen&)> control;
    Lines atOnce;
    Lines afterDelay;
    int startFrame, continueFrame;
    bool fade;
};
} // namespace

TEST_F(ScreenTest, StartMenuTable) {
    const MenuCase cases[] = {
        {"new game, no save",
         false,
         [](StartScreen& s) -> rt::DisplayNode* { return s.c.startButton; },
         {"sound click1", "music off"},
         {"event startGame", "event hideStartScreen"},
         2,
         2,
         true},
        {"new game over a save",
         true,
         [](StartScreen& s) -> rt::DisplayNode* { return s.c.startButton; },
         {"sound click1", "event showWarningScreen"},
         {},
         1,
         1,
         false},
        {"continue a save",
         true,
         [](StartScreen& s) -> rt::DisplayNode* { return s.c.continueButton; },
         {"sound click1", "music off"},
         {"event continueGame", "event hideStartScreen"},
         1,
         3,
         true},
        {"continue without a save",
         false,
         [](StartScreen& s) -> rt::DisplayNode* { return s.c.continueButton; },
         {},
         {},
         1,
         2,
         false},
        {"credits",
         false,
         [](StartScreen& s) -> rt::DisplayNode* { return s.c.creditsButton; },
         {"sound click1", "event showIntroCredits"},
         {},
         1,
         2,
         false},
        {"social page",
         true,
         [](StartScreen& s) -> rt::DisplayNode* { return s.c.faceButton; },
         {"sound click1", "url https://example.org/marksman-game"},
         {},
         1,
         1,
         false},
        {"other games",
         true,
         [](StartScreen& s) -> rt::DisplayNode* { return s.c.publisherButton; },
         {"sound click1", "url https://example.org/games"},
         {},
         1,
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameStores::resetAll();
        playMusic();
        // The save must be stored before the screen opens and checkButtons runs, because the
        // continue button's frame depends on it.
        if (c.storySave) GameStores::put(Keys::levelPassed, 3);
        root->removeChildren();
        auto s = show<StartScreen>("StartScreen");
        ASSERT_TRUE(s);
        s->clearBlackScreen();
        s->checkButtons();
        frames(1);
        take();
        tap(c.control(*s));
        EXPECT_EQ(take(), c.atOnce);
        EXPECT_EQ(s->c.startButton->currentFrame(), c.startFrame);
        EXPECT_EQ(s->c.continueButton->currentFrame(), c.continueFrame);
        EXPECT_EQ(s->blackScreen != nullptr, c.fade);
        frames(22); // just short of a second
        EXPECT_EQ(take(), Lines{});
        // The 22 frames are about 0.92 s at 24 frames a second; another 0.1 s passes the
        // one-second mark, where the delayed lines are due.
        seconds(0.1);
        EXPECT_EQ(take(), c.afterDelay);
    }
}

TEST_F(ScreenTest, StartMenuChapterRule) {
    struct Case {
        bool mistake, rateDLC, rateYes, chapterSave;
        Lines atOnce, afterDelay;
    };
    // Without the "mistake" achievement the answer is DLC3, even with both rating marks set. With
    // it, a chapter save leads to DLC1 if either mark is set and to DLC2 if neither is; without a
    // chapter save a new chapter game starts after the fade.
    const Case cases[] = {
        {false, true, true, true, {"sound click1", "event showScreenDLC3"}, {}},
        {true, false, false, true, {"sound click1", "event showScreenDLC2"}, {}},
        {true, true, false, true, {"sound click1", "event showScreenDLC1"}, {}},
        {true, false, true, true, {"sound click1", "event showScreenDLC1"}, {}},
        {true,
         true,
         false,
         false,
         {"sound click1", "sound click1", "music off"},
         {"event startNewGameDLC", "event hideStartScreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mistake << c.rateDLC << c.rateYes << c.chapterSave);
        GameStores::resetAll();
        // Marks left from the case before would change the answer: the first case sets both, and
        // the second expects DLC2 because neither is set.
        Cookie("countForDLC").clear();
        Cookie("countForAch").clear();
        ach::db.at("mistake").active = c.mistake;
        if (c.rateDLC) Cookie("countForDLC").put("rateAppDLC", 1);
        if (c.rateYes) Cookie("countForAch").put("rateAppYes", 1);
        if (c.chapterSave) GameStores::put(Keys::levelPassedDLC, 2);
        playMusic();
        root->removeChildren();
        auto s = show<StartScreen>("StartScreen");
        frames(1);
        take();
        tap(s->c.dlcButton);
        EXPECT_EQ(take(), c.atOnce);
        seconds(1);
        EXPECT_EQ(take(), c.afterDelay);
    }
}

TEST_F(ScreenTest, EnterStartsOnceAndNotUnderAnotherScreen) {
    auto s = show<StartScreen>("StartScreen");
    frames(1);
    // Something shown above the menu covers it: the key does nothing.
    auto cover = std::make_shared<rt::DisplayNode>();
    root->addChild(cover);
    key("ENTER", 13);
    EXPECT_EQ(take(), Lines{});
    cover->setVisible(false); // the cutscene screen, hidden
    key("ENTER", 13);
    key("ENTER", 13); // during the fade: no second start
    // This outlasts the one-second delay, so the journal holds the whole start, and a second one
    // would show up as repeated lines.
    seconds(1.2);
    EXPECT_EQ(take(), (Lines{"sound click1", "music off", "event startGame", "event hideStartScreen"}));
}

TEST_F(ScreenTest, EnterOverASaveOpensOneWarning) {
    GameStores::put(Keys::levelPassed, 1);
    auto s = show<StartScreen>("StartScreen");
    frames(1);
    key("ENTER", 13);
    EXPECT_EQ(take(), (Lines{"sound click1", "event showWarningScreen"}));
    // Once up, the warning is a visible screen above the menu, so Enter must not ask for another
    // one.
    show<NewGameWarningScreen>("NewGameWarningScreen"); // what Main puts over the menu
    frames(1);
    key("ENTER", 13);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(ScreenTest, TheFadeCoversTheMenuAndTheDelayedStartDiesWithIt) {
    auto s = show<StartScreen>("StartScreen");
    frames(1);
    tap(s->c.startButton);
    tap(s->c.creditsButton); // under the fade
    EXPECT_EQ(take(), (Lines{"sound click1", "music off"}));
    // The test and the root both hold the menu. Once both let go it must be destroyed, which shows
    // that the pending start does not keep it alive; the 2 s wait then runs well past the delay.
    std::weak_ptr<StartScreen> gone = s;
    root->removeChild(s.get());
    s.reset();
    EXPECT_TRUE(gone.expired());
    seconds(2);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(ScreenTest, WarningYesErasesAtOnceAndNoGoesBack) {
    GameStores::put(Keys::levelPassed, 4);
    GameStores::put(Keys::money, 900);
    auto w = show<NewGameWarningScreen>("NewGameWarningScreen");
    frames(1);
    // This button is the "no": it asks to close and leaves the save alone. The screen stays in
    // place after that request, so the other button can be tapped next.
    tap(w->c.playAgainButton);
    EXPECT_EQ(take(), (Lines{"sound click1", "event closeWarningScreen"}));
    EXPECT_TRUE(GameStores::has(Store::Save, "_levelPassed"));

    tap(w->c.resumeButton);
    EXPECT_FALSE(GameStores::has(Store::Save, "_levelPassed")) << "erased before the fade";
    EXPECT_FALSE(GameStores::has(Store::Save, "_money"));
    EXPECT_TRUE(w->blackScreen);
    EXPECT_EQ(take(), (Lines{"sound click1", "music off"}));
    // The erasing is already done by now; the wait brings only the requests, with the new game
    // asked for before the warning is closed.
    seconds(1);
    EXPECT_EQ(take(), (Lines{"event startGame", "event hideStartScreen", "event closeWarningScreen"}));
    w->clearBlackScreen();
    EXPECT_FALSE(w->blackScreen);
}
