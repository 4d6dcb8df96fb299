/*
 * Plays visits to the weapon shop, Level26, by taps and pointer drags, and checks what they leave
 * on the screen, in the level host's flags and in GameStores. Each test starts from a new game's
 * rifle; enter() then builds a shop at a chosen progress, and the drag helpers work on that latest
 * shop. Items go by one running index, where 0, 4 and 8 are the scope, recoil and damage parts
 * fitted at the start, while drawers and slots go by group, 0 to 2. take() empties the log of
 * sounds and requests, so it is also called just to clear it before the action under check.
 */
#include "LevelFixture.h"

#include "levels/hub/Level26.h"
#include "levels/hub/Scope.h"
#include "runtime/display/TextLabel.h"

class WeaponShopTest : public LevelTest {
  protected:
    Level26* shop = nullptr;

    void SetUp() override {
        LevelTest::SetUp();
        // As a new game leaves the store and the level host.
        for (const char* k : {"_scope1Buy", "_recoil1Buy", "_damage1Buy"})
            GameStores::put(Keys::weapon(k), true);
        host->resetToDefaults();
    }

    // A second call in one test replaces shop, so item() and the drag helpers then act on the new
    // visit. The take() drops whatever entering logged.
    Level26* enter(int progress = 5) {
        shop = load<Level26>(26, progress);
        frames(1);
        take();
        return shop;
    }
    Scope* item(int i) { return shop->item(i); }
    // The second lets the drawer finish sliding; centre() must read an item's place at rest before
    // a drag starts from it.
    void openDrawer(int g) {
        tap(shop->drawerButton[g]);
        seconds(1);
    }
    // Press on the item, drag it by the pointer to `to`, release there.
    void dragTo(int i, rt::Point to) {
        const rt::Point from = centre(item(i));
        press(from);
        // Four equal steps, the last one on the target itself: from x 100 to x 300 the pointer
        // passes 150, 200, 250 and 300, so the release adds no movement.
        for (int k = 1; k <= 4; ++k)
            moveTo({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4});
        release(to);
    }
    void dropOnSlot(int i, int group) { dragTo(i, centre(shop->slot[group])); }
    // A fitted item is a child of the shop itself, an unfitted one a child of its group's drawer.
    bool onShop(int i) { return item(i)->parent() == shop; }
    // A key that was never written counts as false.
    bool stored(const std::string& key) { return GameStores::get(Keys::weapon(key)).value_or(false); }
};

TEST_F(WeaponShopTest, NewGameRifleIsFittedAndHomeGoesToTheMap) {
    enter();
    for (int i : {0, 4, 8}) {
        EXPECT_TRUE(item(i)->EQUIP) << i;
        EXPECT_TRUE(item(i)->BOUGHT) << i;
        EXPECT_TRUE(onShop(i)) << i;
        // On the rifle an item is drawn at its own scaleFactor; back in the drawer its scale is 1.
        EXPECT_DOUBLE_EQ(item(i)->scaleX(), item(i)->scaleFactor);
        EXPECT_EQ(shop->scopeArray[i].icon->currentFrame(), 2);
    }
    EXPECT_EQ(shop->scopeArray[1].icon->currentFrame(), 1);
    EXPECT_EQ(shop->c.horBuy->text(), "100");
    EXPECT_EQ(shop->c.damBuy->text(), "500");
    EXPECT_EQ(shop->c.costTxt->text(), "0");
    EXPECT_TRUE(stored("_scope1Equip")) << "the store mirrors the flags from the first visit";
    tap(shop->c.homeButton);
    EXPECT_EQ(take(), (Lines{"sound click1", "showLevelScreen"}));
    EXPECT_EQ(musicEnv::curMusName, "map");
}

// With the scope slot empty both exits refuse, each with its own picture on the warning strip:
// frame 1 for home, frame 4 for the test range. Frame 2 is the one for a part that is fitted but
// not bought.
TEST_F(WeaponShopTest, FittedScopeDraggedAwayGoesBackAndHomeAndTestRefuse) {
    enter();
    dragTo(0, {240, 190});
    EXPECT_FALSE(item(0)->EQUIP);
    EXPECT_EQ(item(0)->parent(), shop->drawer[0]);
    EXPECT_DOUBLE_EQ(item(0)->x(), item(0)->initX);
    EXPECT_DOUBLE_EQ(item(0)->scaleX(), 1);
    EXPECT_EQ(shop->c.horBuy->text(), "0");
    // Taking a part off clears the host's flag and its stored copy at once, without waiting for
    // Buy or for leaving the shop.
    EXPECT_FALSE(host->SCOPE_ONE_EQUIP);
    EXPECT_FALSE(stored("_scope1Equip"));
    take();
    tap(shop->c.homeButton);
    EXPECT_EQ(take(), Lines{"sound buyErr"});
    EXPECT_EQ(shop->c.weaponWarning->currentFrame(), 1);
    seconds(1);
    EXPECT_DOUBLE_EQ(shop->c.weaponWarning->y(), Level26::kWarningShownY);
    // Five seconds after the refused tap the strip has come and gone.
    seconds(4);
    EXPECT_DOUBLE_EQ(shop->c.weaponWarning->y(), Level26::kWarningHiddenY);
    tap(shop->c.testButton);
    EXPECT_EQ(take(), Lines{"sound buyErr"});
    EXPECT_EQ(shop->c.weaponWarning->currentFrame(), 4);
}

TEST_F(WeaponShopTest, ADropCountsOnlyOnItsOwnGroupsSlot) {
    enter();
    openDrawer(0);
    dropOnSlot(1, 2); // scope two on the damage slot
    EXPECT_FALSE(item(1)->EQUIP);
    EXPECT_EQ(item(1)->parent(), shop->drawer[0]);
    EXPECT_TRUE(item(0)->EQUIP) << "the fitted scope stays";
    EXPECT_TRUE(item(8)->EQUIP);
}

// Fitting and owning are separate states: the range accepts an unpaid scope, but home demands that
// it be bought.
TEST_F(WeaponShopTest, ScopeThreeFittedWithoutBuyIsTestedButNotTakenHome) {
    enter();
    openDrawer(0);
    take();
    dropOnSlot(2, 0);
    EXPECT_EQ(take(), (Lines{"sound weapGrab", "sound weapOn"}));
    EXPECT_TRUE(item(2)->EQUIP);
    EXPECT_TRUE(onShop(2));
    // One scope at a time: the newcomer sends the fitted one back to its drawer and clears its
    // host flag.
    EXPECT_FALSE(item(0)->EQUIP);
    EXPECT_EQ(item(0)->parent(), shop->drawer[0]);
    EXPECT_EQ(shop->c.horBuy->text(), "1000");
    EXPECT_TRUE(host->SCOPE_THREE_EQUIP);
    EXPECT_FALSE(host->SCOPE_ONE_EQUIP);
    EXPECT_TRUE(stored("_scope3Equip"));
    EXPECT_EQ(host->scopePicture(), 3);
    tap(shop->c.testButton);
    EXPECT_EQ(take(), (Lines{"sound click1", "startLevel27"}));

    // Back from the range: still fitted and not owned.
    enter();
    EXPECT_TRUE(item(2)->EQUIP);
    EXPECT_FALSE(item(2)->BOUGHT);
    EXPECT_TRUE(onShop(2));
    tap(shop->c.homeButton);
    EXPECT_EQ(take(), Lines{"sound buyErr"});
    EXPECT_EQ(shop->c.weaponWarning->currentFrame(), 2);
    // Buy acts on what is fitted, with no item chosen first; afterwards home lets the player go.
    tap(shop->c.buyButton);
    EXPECT_EQ(take(), Lines{"sound weapBuy"}) << "no tutorial requests outside progress 3";
    EXPECT_TRUE(item(2)->BOUGHT);
    EXPECT_TRUE(host->SCOPE_THREE);
    EXPECT_TRUE(stored("_scope3Buy"));
    EXPECT_EQ(shop->scopeArray[2].icon->currentFrame(), 2);
    tap(shop->c.homeButton);
    // requests() leaves out the sounds, which is why the click heard on a home tap is not listed
    // here.
    EXPECT_EQ(requests(), Lines{"showLevelScreen"});
}

TEST_F(WeaponShopTest, BuyWithNothingNewAndRecoilPressesChangeNothing) {
    // Set before entering, so that the 77 found in the store after Buy shows that nothing was
    // charged.
    GameLogic::_money = 77;
    enter();
    tap(shop->c.buyButton);
    EXPECT_EQ(take(), Lines{"sound weapBuy"});
    EXPECT_EQ(GameStores::get(Keys::money), 77);
    EXPECT_FALSE(stored("_scope2Buy"));
    const rt::Point at = centre(item(4));
    dragTo(4, {at.x + 150, at.y + 120});
    EXPECT_TRUE(item(4)->EQUIP);
    EXPECT_TRUE(onShop(4));
    EXPECT_FALSE(item(4)->isDragging());
    EXPECT_EQ(take(), Lines{}) << "a recoil stock is never taken and makes no sound";
}

TEST_F(WeaponShopTest, AReleaseAnywhereOnTheStageEndsTheDrag) {
    enter();
    // The warning strip lies above every item: a release over it does not reach the scope itself.
    const rt::Point over = centre(shop->c.weaponWarning);
    dragTo(0, over);
    EXPECT_EQ(shop->dragged(), -1);
    EXPECT_FALSE(item(0)->isDragging());
    EXPECT_EQ(item(0)->parent(), shop->drawer[0]);
    // Read after the release, when the scope is already back in its drawer; the later pointer move
    // must not shift it.
    const double x = item(0)->x();
    moveTo({100, 100});
    EXPECT_DOUBLE_EQ(item(0)->x(), x) << "no longer follows the pointer";
}

TEST_F(WeaponShopTest, BackClosesOnlyTheFirstOpenDrawer) {
    enter();
    tap(shop->drawerButton[0]);
    // Called directly rather than by a tap, as the button is moving. Both drawers end up open, and
    // a HIDE flag is true while its drawer is closed.
    shop->openDrawer(Level26::Recoil); // a second drawer button while the panel is still sliding away
    seconds(1);
    EXPECT_FALSE(shop->HIDE_HORIZON);
    EXPECT_FALSE(shop->HIDE_RECOIL);
    EXPECT_DOUBLE_EQ(shop->drawer[1]->y(), Level26::kDrawerOpenY);
    tap(shop->c.backButton);
    seconds(1);
    EXPECT_TRUE(shop->HIDE_HORIZON);
    // One press closes the scope drawer alone, yet it also hides the back button and brings the
    // buttons panel to rest, although the recoil drawer is still open. Asking for that open drawer
    // again brings the back button up.
    EXPECT_FALSE(shop->HIDE_RECOIL);
    EXPECT_FALSE(shop->c.backButton->visible());
    EXPECT_DOUBLE_EQ(shop->drawer[0]->y(), Level26::kDrawerClosedY);
    EXPECT_DOUBLE_EQ(shop->c.buttonsPanel->y(), Level26::kButtonsRestY);
    shop->openDrawer(Level26::Recoil);
    EXPECT_TRUE(shop->c.backButton->visible());
    EXPECT_DOUBLE_EQ(shop->drawer[1]->y(), Level26::kDrawerOpenY);
}

TEST_F(WeaponShopTest, TutorialAtProgressThree) {
    struct Case {
        int scope;       // the scope fitted in the tutorial
        bool reachStep3; // dropping scope two is step 3
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        // Without this the second case would begin with the scope that the first one bought and
        // fitted.
        GameStores::resetAll();
        for (const char* k : {"_scope1Buy", "_recoil1Buy", "_damage1Buy"})
            GameStores::put(Keys::weapon(k), true);
        host->resetToDefaults();
        enter(3); // the tutorial's turn
        auto* talk = shop->c.weapTalkingMC.get();
        ASSERT_TRUE(talk->visible());
        EXPECT_EQ(talk->currentFrame(), 1);
        openDrawer(0);
        EXPECT_EQ(talk->currentLabel(), "tutStep2");
        // Only a scope in its drawer can be taken now.
        shop->pressItem(0);
        shop->pressItem(8);
        EXPECT_EQ(shop->dragged(), -1);
        dropOnSlot(c.scope, 0);
        EXPECT_TRUE(item(c.scope)->EQUIP);
        // Scope two, item 1, moves the talk on to step 3; scope three leaves it at step 2. Buy
        // leads to step 4 from either.
        EXPECT_EQ(talk->currentLabel(), c.reachStep3 ? "tutStep3" : "tutStep2");
        take();
        tap(shop->c.buyButton);
        EXPECT_EQ(take(), (Lines{"sound weapBuy", "hideAllLevels", "showLevel25"}));
        EXPECT_EQ(talk->currentLabel(), "tutStep4");
        EXPECT_TRUE(item(c.scope)->BOUGHT);
    }
}
