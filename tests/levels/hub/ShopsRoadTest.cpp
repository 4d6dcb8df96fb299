// After mission 2: the first dossier taken, then at the weapon shop's tutorial scope 3 fitted and bought,
// tested on the range, whose crosshair shows picture 3; the hub then offers the information shop.
#include "LevelFixture.h"

#include "kit/aim/aimMCAnim.h"
#include "levels/hub/Level25.h"
#include "levels/hub/Level26.h"
#include "levels/hub/Level27.h"
#include "levels/hub/Level28.h"
#include "levels/hub/Scope.h"
#include "levels/hub/pagePaper.h"
#include "levels/hub/panelInformation.h"

TEST_F(LevelTest, DossierThenScopeThreeThenTheRange) {
    for (const char* k : {"_scope1Buy", "_recoil1Buy", "_damage1Buy"})
        GameStores::put(Keys::weapon(k), true);
    host->resetToDefaults();

    auto* info = load<Level25>(25, 2, 0);
    tap(info->c.pageInf->c.persBut1);
    tap(info->c.pagePap->c.buyButton);
    EXPECT_EQ(game->_personBuy, 1);

    // Mission 6 won: progress 3, where the hub sends the player to the weapon shop first.
    auto* hub = load<Level28>(28, 3, game->_personBuy);
    tap(hub->c.arrowBut1MC);
    take();
    tap(hub->c.arrowBut2MC);
    EXPECT_EQ(requests(), (Lines{"hideAllLevels", "showLevel26", "showLevelScreen"}));

    auto* shop = load<Level26>(26, 3, game->_personBuy);
    tap(shop->drawerButton[Level26::Scopes]);
    seconds(1);
    const rt::Point from = centre(shop->item(2));
    const rt::Point to = centre(shop->slot[Level26::Scopes]);
    press(from);
    moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    moveTo(to);
    release(to);
    ASSERT_TRUE(shop->item(2)->EQUIP);
    tap(shop->c.buyButton);
    EXPECT_TRUE(host->SCOPE_THREE && host->SCOPE_THREE_EQUIP);
    EXPECT_EQ(GameStores::get(Keys::weapon("_scope3Equip")), true);
    take();
    tap(shop->c.testButton);
    EXPECT_EQ(requests(), Lines{"startLevel27"});

    auto* range = load<Level27>(27, 3, game->_personBuy);
    EXPECT_FALSE(range->SHOW_TITLE);
    EXPECT_EQ(range->c.aimL27->aimAnim().currentFrame(), 3);

    // The hub itself asks for scope two alone: with scope three bought instead, it still offers only
    // the weapon shop (the shop's Buy reset that visit's map to the information shop).
    hub = load<Level28>(28, 3, game->_personBuy);
    tap(hub->c.arrowBut1MC);
    take();
    tap(hub->c.arrowBut2MC);
    EXPECT_EQ(requests(), (Lines{"hideAllLevels", "showLevel26", "showLevelScreen"}));
}
