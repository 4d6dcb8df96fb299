// The chapter's three entry dialogs and its map: what each button says to the game and when, the rate
// mark on disk before the browser opens, the mission buttons, the medals and their descriptions.
#include "ScreenFixture.h"

#include "screens/LevelScreenDLC.h"
#include "screens/dlcScreen1.h"
#include "screens/dlcScreen2.h"
#include "screens/dlcScreen3.h"
#include "support/Spawn.h"

#include <functional>

TEST_F(ScreenTest, ChapterDialogOneStartsOrContinuesAfterItsFade) {
    const struct {
        const char* what;
        // A function, not a node, because each case shows a new dialog and its button exists only
        // then.
        std::function<rt::DisplayNode*(dlcScreen1&)> button;
        const char* request;
    } cases[] = {{"new chapter", [](dlcScreen1& d) -> rt::DisplayNode* { return d.c.newButton; },
                  "event startNewGameDLC"},
                 {"continue", [](dlcScreen1& d) -> rt::DisplayNode* { return d.c.resumeButton; },
                  "event continueGameDLC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        playMusic();
        auto d = show<dlcScreen1>("dlcScreen1");
        d->clearBlackScreen();
        tap(c.button(*d));
        EXPECT_EQ(take(), (Lines{"sound click2", "music off"}));
        ASSERT_TRUE(d->blackScreen);
        // The last child is drawn over its siblings, so this index means the fade lies on top of
        // everything else in the dialog.
        EXPECT_EQ(d->getChildIndex(d->blackScreen.get()), d->numChildren() - 1)
            << "the fade covers the dialog";
        // Only the first press counts, whichever button.
        tap(d->c.newButton);
        tap(d->c.resumeButton);
        // Stops 0.2 s before the delay is over, with nothing sent yet. The remaining 0.2 s must
        // bring all three requests together, and the 2 s after that show that the extra presses
        // queued no second start.
        seconds(dlcScreen1::kStartDelay - 0.2);
        EXPECT_EQ(take(), Lines{});
        seconds(0.2);
        EXPECT_EQ(take(), (Lines{c.request, "event hideStartScreen", "event closeScreenDLC1"}));
        seconds(2);
        EXPECT_EQ(take(), Lines{});
        d->clearBlackScreen();
        EXPECT_FALSE(d->blackScreen);
        d->removeFromParent();
    }
}

TEST_F(ScreenTest, ChapterDialogTwoMarksTheRatingOnDiskBeforeTheStorePageOpens) {
    auto d = show<dlcScreen2>("dlcScreen2");
    const auto marks = rt::LocalStore::fileFor(dataDir, Cookie::kCountForDLC, "/");
    std::string onDiskWhenOpened;
    // Stands in for the browser and reads the marks file at the very moment the page would open.
    // Checking the file after the tap would not show which of the two came first.
    rt::AppHost::instance().urlOpener = [&](const std::string& url) {
        onDiskWhenOpened = hosttest::readFile(marks);
        lines.push_back("url " + url);
        return false; // the browser could not be opened: the mark stands all the same
    };
    tap(d->c.resumeButton);
    EXPECT_EQ(take(),
              (Lines{"sound click2", "url https://example.org/marksman-game/rate", "event closeScreenDLC2"}));
    // On disk the key carries the prefix "key_", while isKeyExist takes the name without it.
    EXPECT_NE(onDiskWhenOpened.find("key_rateAppDLC"), std::string::npos) << onDiskWhenOpened;
    EXPECT_TRUE(Cookie(Cookie::kCountForDLC).isKeyExist("rateAppDLC"));

    auto later = show<dlcScreen2>("dlcScreen2");
    // Removes the mark left by the first dialog; otherwise the last check could not tell what the
    // second button did.
    Cookie(Cookie::kCountForDLC).clear();
    tap(later->c.playAgainButton);
    EXPECT_EQ(take(), (Lines{"sound click2", "event closeScreenDLC2"}));
    EXPECT_FALSE(Cookie(Cookie::kCountForDLC).isKeyExist("rateAppDLC")) << "not now marks nothing";
}

TEST_F(ScreenTest, ChapterDialogThreeOnlyCloses) {
    auto d = show<dlcScreen3>("dlcScreen3");
    tap(d->c.resumeButton);
    EXPECT_EQ(take(), (Lines{"sound click2", "event closeScreenDLC3"}));
}

namespace {
// Opens a new map for each test and leaves it as shown. The tests call hideAllLevels themselves
// before offering a mission, the way the game prepares the map.
struct ChapterMap : ScreenTest {
    std::shared_ptr<LevelScreenDLC> map;
    void SetUp() override {
        ScreenTest::SetUp();
        map = show<LevelScreenDLC>("LevelScreenDLC");
        ASSERT_TRUE(map);
    }
    int shownButtons() const {
        int n = 0;
        for (const auto& b : map->c.levelButtons)
            n += b->visible() ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(ChapterMap, OffersOnlyTheMissionMainAsksFor) {
    // The medal is earned after SetUp has already shown the map, and hideAllLevels is the only
    // call before the frames are read, so that call must refresh the medals as well as hide the
    // buttons. Frame 1 is an unearned medal, frame 2 an earned one.
    ach::db.at("cop2").active = true;
    map->hideAllLevels();
    EXPECT_EQ(shownButtons(), 0);
    EXPECT_FALSE(map->c.homeButton->visible());
    EXPECT_EQ(map->c.achCop[0]->currentFrame(), 1);
    EXPECT_EQ(map->c.achCop[1]->currentFrame(), 2) << "an earned medal shows at once";
    EXPECT_EQ(map->c.achCop[2]->currentFrame(), 1);
    // Buttons are indexed by mission number less 30: 32 is index 2, and 33 is index 3 in the next
    // test. These two numbers would give -1 and 5, and must show no button.
    for (int n : {29, 35})
        map->showLevel(n);
    EXPECT_EQ(shownButtons(), 0);
    map->showLevel(32);
    EXPECT_EQ(shownButtons(), 1);
    EXPECT_TRUE(map->c.levelButtons[2]->visible());
    map->showTalk(3);
    EXPECT_EQ(map->c.hTalkingMC->currentFrame(), 3);
    EXPECT_FALSE(map->c.hTalkingMC->isPlaying());
    map->showHomeButton();
    EXPECT_TRUE(map->c.homeButton->visible());
    // Earned while the map is open (at a cutscene's end): checkAch refreshes the medals.
    ach::db.at("cop1").active = true;
    map->checkAch();
    EXPECT_EQ(map->c.achCop[0]->currentFrame(), 2);
}

TEST_F(ChapterMap, AMissionButtonFadesAndStartsItsMission) {
    map->hideAllLevels();
    map->showLevel(33);
    tap(map->c.levelButtons[3]);
    EXPECT_EQ(take(), (Lines{"sound click1", "music off"}));
    ASSERT_TRUE(map->blackScreen);
    tap(map->c.levelButtons[3]); // the second press is the second of the 10 frames it waits
    // With the two taps this makes nine frames, still silent; the next one is the tenth and sends
    // the requests once. Had the second press restarted the wait, they would come later.
    frames(7);
    EXPECT_EQ(take(), Lines{});
    frames(1);
    EXPECT_EQ(take(), (Lines{"event showTitleScreen", "event hideStartScreen", "event startLevel33",
                             "event closeLevelScreenDLC"}));
    map->clearBlackScreen();
    EXPECT_FALSE(map->blackScreen);
}

TEST_F(ChapterMap, TheHomeButtonGoesStraightToTheMenu) {
    map->hideAllLevels();
    map->showHomeButton();
    tap(map->c.homeButton);
    EXPECT_EQ(take(), (Lines{"sound click2", "music level20 0.7", "event showStartScreen",
                             "event closeLevelScreenDLC"}));
    EXPECT_FALSE(map->blackScreen) << "no fade, no delay";
}

TEST_F(ChapterMap, EachMedalOpensItsDescriptionEarnedOrNot) {
    map->hideAllLevels();
    // Frame 1 of the description panel is its closed state, so medal k opens frame k + 1, up to
    // frame 4 for the third. While a description is open all three icons are hidden, and the back
    // button must restore them before the next medal can be tapped.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        tap(map->c.achCop[k - 1]);
        EXPECT_EQ(map->c.achCopPan->currentFrame(), k + 1);
        EXPECT_TRUE(map->c.achCopBack->visible());
        for (const auto& icon : map->c.achCop)
            EXPECT_FALSE(icon->visible());
        tap(map->c.achCopBack);
        EXPECT_EQ(map->c.achCopPan->currentFrame(), 1);
        EXPECT_FALSE(map->c.achCopBack->visible());
        for (const auto& icon : map->c.achCop)
            EXPECT_TRUE(icon->visible());
    }
    EXPECT_EQ(take(), Lines{}) << "the medals ask the game for nothing";
}
