/*
 * Drives the failed and complete overlays, the free cash panel and the achievement panel by
 * tapping their buttons and comparing the journal with the expected lines. The panels also read
 * and write shared state: the play mode, the money, the flags in Utilities and the medals in
 * ach::db, which the tests set beforehand or check afterwards. Lines written while a screen opens
 * are either checked or dropped with take() before a tap whose lines are compared.
 */
#include "ScreenFixture.h"

#include <functional>

#include "runtime/display/TextLabel.h"
#include "screens/FreeCashScreen.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/achScreen.h"
#include "services/ach.h"

TEST_F(ScreenTest, ResultOverlaysInStoryAndChapter) {
    struct Case {
        const char* what;
        bool story;
        bool complete;
        bool retry;
        Lines want;
    };
    // Retry resets the level without turning the music off. The other buttons turn it off first,
    // and the mode then picks the destination: level 28 in story, the chapter map otherwise. The
    // complete overlay has one button here, so its retry flag is not read.
    const Case cases[] = {
        {"failed, retry",
         true,
         false,
         true,
         {"sound click1", "event resetLevel", "event closeGameOverScreen"}},
        {"failed, retry in the chapter",
         false,
         false,
         true,
         {"sound click1", "event resetLevel", "event closeGameOverScreen"}},
        {"failed, back to the hub",
         true,
         false,
         false,
         {"sound click1", "music off", "event startLevel28", "event closeGameOverScreen"}},
        {"failed, back to the chapter map",
         false,
         false,
         false,
         {"sound click1", "music off", "event showLevelScreenDLC", "event closeGameOverScreen"}},
        {"complete, to the hub",
         true,
         true,
         false,
         {"sound click1", "music off", "event startLevel28", "event closeLevelCompleteScreen"}},
        {"complete, to the chapter map",
         false,
         true,
         false,
         {"sound click1", "music off", "event showLevelScreenDLC", "event closeLevelCompleteScreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->removeChildren();
        playMusic();
        // The overlay opens in story mode in every case, and the case's own mode is set just
        // before the tap. A screen that took the mode at opening would send the chapter cases to
        // the hub.
        GameLogic::mode = GameLogic::PlayMode::Story;
        // A plain pointer is enough: the shared pointer from show goes out of scope below, but the
        // root keeps the screen until the next removeChildren.
        rt::DisplayNode* button = nullptr;
        if (c.complete) {
            auto s = show<LevelCompleteScreen>("LevelCompleteScreen");
            EXPECT_FALSE(s->c.mCompleteAnim->isPlaying());
            s->playAnim();
            EXPECT_EQ(s->c.mCompleteAnim->currentFrame(), 1);
            EXPECT_TRUE(s->c.mCompleteAnim->isPlaying());
            button = s->c.resumeButton;
        } else {
            auto s = show<GameOverScreen>("GameOverScreen");
            EXPECT_FALSE(s->c.mFailedAnim->visible());
            s->playAnim();
            EXPECT_TRUE(s->c.mFailedAnim->visible());
            button = c.retry ? s->c.playAgainButton : s->c.playAgainNoButton;
        }
        frames(30); // the buttons have come in
        // The return is read at the moment of the tap.
        GameLogic::mode = c.story ? GameLogic::PlayMode::Story : GameLogic::PlayMode::Chapter;
        take();
        tap(button);
        EXPECT_EQ(take(), c.want);
    }
}

// One frame after playAnim the retry button has not come in yet, which is why the test above waits
// 30 frames before its tap.
TEST_F(ScreenTest, FailedButtonsAreNotTappableBeforeTheyAppear) {
    auto s = show<GameOverScreen>("GameOverScreen");
    s->playAnim();
    frames(1);
    take();
    tap(s->c.playAgainButton);
    EXPECT_EQ(take(), Lines{});
}

// Each link pays 50, so the money goes from 400 to 450 to 500, in memory and in the store. Frame 1
// is a button that can still be used, frame 2 one that is spent or unavailable. _FREE_CASH_SCREEN
// is true from opening to closing.
TEST_F(ScreenTest, FreeCashPaths) {
    GameLogic::_money = 400;
    Utilities::_APPLOVIN_VIDEO = true;
    auto p = show<FreeCashScreen>("FreeCashScreen");
    EXPECT_EQ(take(), Lines{"event checkApplovinVideoAds"});
    EXPECT_TRUE(Utilities::_FREE_CASH_SCREEN);
    frames(1);
    for (auto* b : {p->c.faceBut.get(), p->c.twitBut.get(), p->c.adsBut.get()})
        EXPECT_EQ(b->currentFrame(), 1);

    tap(p->c.faceBut);
    EXPECT_EQ(take(), (Lines{"sound click1", "url https://example.org/marksman-game"}));
    EXPECT_EQ(GameLogic::_money, 450);
    EXPECT_EQ(GameStores::get(Keys::face), true);
    EXPECT_EQ(GameStores::get(Keys::money), 450) << "the bonus is saved with its mark";
    EXPECT_TRUE(Utilities::_face);
    tap(p->c.faceBut);
    EXPECT_EQ(take(), Lines{}) << "each link pays once";
    tap(p->c.twitBut);
    EXPECT_EQ(take(), (Lines{"sound click1", "url https://example.org/marksman-game/feed"}));
    EXPECT_EQ(GameLogic::_money, 500);
    EXPECT_EQ(GameStores::get(Keys::money), 500);

    tap(p->c.adsBut);
    EXPECT_EQ(take(), (Lines{"sound click1", "event showApplovinVideoAds"}));
    p->updateWatchAdButton();
    EXPECT_EQ(p->c.adsBut->currentFrame(), 2);
    p->updateButtons(); // never turns a button back
    EXPECT_EQ(p->c.adsBut->currentFrame(), 2);

    tap(p->c.closeButton);
    EXPECT_EQ(take(), (Lines{"sound click1", "event cacheApplovinVideoAds", "event closeCashScreen"}));
    EXPECT_FALSE(Utilities::_FREE_CASH_SCREEN);

    // A later panel (or a later run: Main loads the flags from "options") opens with the links taken.
    root->removeChildren();
    // With no video ready the ad button opens on frame 2 as well, beside the two links already
    // taken, so all three taps must leave the money at 500.
    Utilities::_APPLOVIN_VIDEO = false;
    auto again = show<FreeCashScreen>("FreeCashScreen");
    frames(1);
    take();
    EXPECT_EQ(again->c.faceBut->currentFrame(), 2);
    EXPECT_EQ(again->c.twitBut->currentFrame(), 2);
    EXPECT_EQ(again->c.adsBut->currentFrame(), 2);
    for (auto* b : {again->c.faceBut.get(), again->c.twitBut.get(), again->c.adsBut.get()})
        tap(b);
    EXPECT_EQ(take(), Lines{}) << "no video ready: no sound";
    EXPECT_EQ(GameLogic::_money, 500);
}

// The panel once had words of its own for each medal, different from the pop-up's.
TEST_F(ScreenTest, AchievementPanelDescribesEachMedalAsThePopUpDoes) {
    auto p = show<achScreen>("achScreen");
    p->updateButtonActions();
    for (int k = 1; k <= 14; ++k) {
        // One index serves both icons and iconIds, so the two lists must keep the same order for
        // the tapped medal to match the entry looked up in ach::db.
        tap(p->c.icons[static_cast<size_t>(k - 1)]);
        const achItem& item = ach::db.at(achScreen::iconIds()[static_cast<size_t>(k - 1)]);
        auto* title = p->c.achDescr->child<rt::TextLabel>("titleTxt");
        auto* desc = p->c.achDescr->child<rt::TextLabel>("descTxt");
        ASSERT_TRUE(title && desc) << k;
        EXPECT_EQ(title->text(), item.title) << k;
        EXPECT_EQ(desc->text(), item.desc) << k;
    }
}

// Frame 2 is an unearned medal, frame 1 an earned one. The description's frame is the icon index
// plus one, so icon 4 gives 5 and icon 11 gives 12; frame 15, past the fourteen medals, shows
// while none is picked.
TEST_F(ScreenTest, AchievementPanel) {
    auto p = show<achScreen>("achScreen");
    p->updateButtonActions();
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(p->c.icons[i]->currentFrame(), 2) << "a new installation has earned nothing";
    EXPECT_EQ(p->c.achDescr->currentFrame(), 15);
    frames(1);
    tap(p->c.icons[4]);
    EXPECT_EQ(p->c.achDescr->currentFrame(), 5);
    tap(p->c.icons[11]);
    EXPECT_EQ(p->c.achDescr->currentFrame(), 12);
    EXPECT_EQ(take(), Lines{});

    ach::db.at("cinema").active = true;
    ach::db.at("lev1").active = true;
    ach::db.at("cop2").active = true; // a chapter achievement: not on this panel
    // The changed flags are brought to the icons by this call, which also drops the picked medal
    // and puts the description back on frame 15.
    p->updateButtonActions();
    EXPECT_EQ(p->c.achDescr->currentFrame(), 15);
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(p->c.icons[i]->currentFrame(), (i == 0 || i == 10) ? 1 : 2) << achScreen::iconIds()[i];

    tap(p->c.backButton);
    EXPECT_EQ(take(), (Lines{"sound click2", "event closeAchScreen"}));
}

// Each button is tried at 25 frame counts and 3 heights, on a fresh screen each time so that an
// earlier tap cannot influence the next.
TEST_F(ScreenTest, ResultButtonsTakeATapOnEveryFrameTheyAreDrawnAndOnNoOther) {
    // A finger's tap lasts a few frames; it lands anywhere on what is drawn of the button.
    struct Case {
        const char* what;
        std::function<rt::DisplayNode*()> open;
    };
    const Case cases[] = {
        {"continue",
         [&] {
             auto s = show<LevelCompleteScreen>("LevelCompleteScreen");
             s->playAnim();
             return static_cast<rt::DisplayNode*>(s->c.resumeButton);
         }},
        {"retry",
         [&] {
             auto s = show<GameOverScreen>("GameOverScreen");
             s->playAnim();
             return static_cast<rt::DisplayNode*>(s->c.playAgainButton);
         }},
    };
    // One hidden or fully transparent ancestor is enough to hide the button, so the whole parent
    // chain is walked.
    auto drawn = [](const rt::DisplayNode* n) {
        for (; n; n = n->parent())
            if (!n->visible() || n->alpha() <= 0) return false;
        return true;
    };
    for (const auto& c : cases) {
        for (const double down : {-12.0, 0.0, 12.0}) {
            std::string wrong;
            for (int f = 0; f <= 24; ++f) {
                root->removeChildren();
                rt::DisplayNode* b = c.open();
                frames(f);
                take();
                // Taken before the press: the state when the finger goes down decides, even if the
                // button comes in during the two frames it is held.
                const bool shown = drawn(b);
                const rt::Point p = GameWorld::centre(b) + rt::Point{0, down};
                world.press(p);
                frames(2);
                world.release(p);
                // Both mismatches count: drawn but silent, and hidden but answering. A hidden
                // button that answers at frame 7 adds " 7 hidden", so one failure lists all the
                // bad frames for that height.
                if (shown != !take().empty())
                    wrong += " " + std::to_string(f) + (shown ? " drawn" : " hidden");
            }
            EXPECT_EQ(wrong, "") << c.what << ", " << down << " px below its middle";
        }
    }
}
