/*
 * Checks the table that ties dossiers to progress, and the shop, level 25, that hands them out.
 * The table is tested alone first; the shop tests then load the level with a pair of progress and
 * dossiers taken, which decides whether it shows an offer, a taken dossier or neither. A take runs
 * from the person button to Buy, then into the requests, the counts and the save. The load's own
 * requests are dropped on entry, so a test sees just what its taps cause.
 */
#include "LevelFixture.h"

#include "levels/hub/DossierTable.h"
#include "levels/hub/Level25.h"
#include "levels/hub/pagePaper.h"
#include "levels/hub/panelInformation.h"
#include "levels/hub/persPhoto_1002.h"
#include "runtime/display/TextLabel.h"

TEST(DossierTable, EachDossierHasOneProgressAndOneMission) {
    struct Row {
        int progress;
        Lines take; // the requests of a take there
    };
    // Row order is part of the check: the nth row must hold dossier n, so a new row belongs where
    // its number falls.
    const std::vector<Row> rows = {
        {2, {"hideAllLevels", "showLevel6", "showLevel25"}},
        {3, {"hideAllLevels", "showLevel17", "showLevel25"}},
        {4, {"hideAllLevels", "showLevel4", "showLevel25"}},
        {5, {"hideAllLevels", "showLevel13", "showLevel25"}},
        {6, {"hideAllLevels", "showLevel9", "showLevel25", "showLevelCasino"}},
        {8, {"hideAllLevels", "showLevel5", "showLevel25", "showLevel26", "showLevelCasino"}},
        {9, {"hideAllLevels", "showLevel18", "showLevel25", "showLevel26", "showLevelCasino"}},
        {11, {"hideAllLevels", "showLevel3", "showLevel25", "showLevel26", "showLevelCasino"}},
        {12,
         {"hideAllLevels", "showLevel12", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
        {13,
         {"hideAllLevels", "showLevel7", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
        {15,
         {"hideAllLevels", "showLevel20", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
        {16,
         {"hideAllLevels", "showLevel14", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
        {17,
         {"hideAllLevels", "showLevel10", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
        {19,
         {"hideAllLevels", "showLevel19", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
    };
    // A dossier is on offer only when exactly the ones before it are taken. Progress 8 is the
    // sixth row, so dossier 6 is offered with 5 taken, but not with 6 (already taken) or 4 (one
    // was missed).
    int n = 0;
    for (const auto& r : rows) {
        ++n;
        const auto d = DossierTable::atProgress(r.progress);
        // An ASSERT, because the result is dereferenced on the next line.
        ASSERT_TRUE(d) << r.progress;
        EXPECT_EQ(d->number, n);
        EXPECT_EQ(DossierTable::takeRequests(r.progress), r.take) << r.progress;
        EXPECT_TRUE(DossierTable::onOffer(r.progress, n - 1));
        EXPECT_FALSE(DossierTable::onOffer(r.progress, n));
        EXPECT_FALSE(DossierTable::onOffer(r.progress, n - 2));
    }
    // These seven and the fourteen rows above cover every progress from 0 to 20.
    for (int p : {0, 1, 7, 10, 14, 18, 20}) {
        EXPECT_FALSE(DossierTable::atProgress(p)) << p;
        EXPECT_TRUE(DossierTable::takeRequests(p).empty());
        EXPECT_FALSE(DossierTable::onOffer(p, 0));
    }
}

class InfoShopTest : public LevelTest {
  protected:
    Level25* shop = nullptr;
    Level25* enter(int progress, int dossiers) {
        shop = load<Level25>(25, progress, dossiers);
        take();
        return shop;
    }
};

TEST_F(InfoShopTest, FirstDossierIsTakenForFreeAndOpensMissionSix) {
    // An arbitrary sum that must come through unchanged, as the price is "free".
    GameLogic::_money = 321;
    enter(2, 0);
    EXPECT_EQ(shop->c.moneyTxt->text(), "321");
    EXPECT_EQ(shop->c.pageInf->currentFrame(), 1);
    EXPECT_FALSE(shop->c.pagePap->visible());
    tap(shop->c.pageInf->c.persBut1);
    EXPECT_TRUE(shop->c.pagePap->visible());
    EXPECT_EQ(shop->c.pagePap->c.buyButtonTxt->text(), "free");
    EXPECT_TRUE(shop->c.pagePap->c.buyButton->visible());
    take();
    tap(shop->c.pagePap->c.buyButton);
    EXPECT_EQ(take(), (Lines{"sound click1", "hideAllLevels", "showLevel6", "showLevel25"}));
    // The count is kept by the shop, the host, the game and the save. A take has to raise all
    // four, or they would disagree after the next load.
    EXPECT_EQ(shop->_personBuy, 1);
    EXPECT_EQ(host->_personBuy, 1);
    EXPECT_EQ(game->_personBuy, 1);
    EXPECT_EQ(GameStores::get(Keys::personBuy), 1);
    EXPECT_EQ(GameStores::get(Keys::money), 321) << "written even though it was absent";
    EXPECT_EQ(GameLogic::_money, 321);
    auto* portrait = shop->c.pagePap->c.portrait.get();
    EXPECT_TRUE(portrait->visible());
    EXPECT_EQ(portrait->currentFrame(), 1);
    EXPECT_TRUE(portrait->description().isPlaying());
    EXPECT_FALSE(shop->c.pagePap->c.buyButton->visible());
    EXPECT_FALSE(shop->c.pagePap->c.portraitNon->visible());
}

// The panel frame is the dossier's number, and the taken view needs the count to equal it. At
// progress 5 that is dossier 4: with 4 taken the portrait shows, with 3 it is on offer, and with 2
// the player is behind, so the panel falls back to frame 1.
TEST_F(InfoShopTest, ViewByDossiersAndProgress) {
    struct Case {
        int progress, dossiers;
        int panelFrame;
        bool taken;
    };
    for (const Case& c : std::vector<Case>{{5, 3, 4, false},
                                           {5, 4, 4, true},
                                           {19, 14, 14, true},
                                           {19, 13, 14, false},
                                           {5, 2, 1, false},
                                           {7, 5, 1, false}}) {
        enter(c.progress, c.dossiers);
        EXPECT_EQ(shop->c.pageInf->currentFrame(), c.panelFrame) << c.progress << "/" << c.dossiers;
        EXPECT_EQ(shop->c.pagePap->visible(), c.taken);
        EXPECT_EQ(shop->c.pagePap->c.portrait->visible(), c.taken);
        if (c.taken) {
            EXPECT_EQ(shop->c.pagePap->c.portrait->currentFrame(), c.panelFrame);
            EXPECT_TRUE(shop->c.pagePap->c.portrait->description().isPlaying());
            EXPECT_FALSE(shop->c.pagePap->c.buyButton->visible());
        }
    }
    // In the taken view the person button only clicks.
    enter(5, 4);
    tap(shop->c.pageInf->c.persBut1);
    EXPECT_EQ(take(), Lines{"sound click1"});
    EXPECT_FALSE(shop->c.pagePap->c.buyButton->visible());
}

TEST_F(InfoShopTest, BuyWithNoDossierOnOfferIsRefusedAndHidden) {
    // At a progress with no dossier the panel stands on frame 1 and the count is 0 or in step: a Buy here
    // would count a dossier that was never offered.
    for (auto [progress, dossiers] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {7, 5}, {5, 2}}) {
        enter(progress, dossiers);
        tap(shop->c.pageInf->c.persBut1);
        EXPECT_FALSE(shop->c.pagePap->c.buyButton->visible()) << progress;
        EXPECT_FALSE(shop->c.pagePap->c.buyButtonTxt->visible());
        take();
        // Calls the handler directly because the button is hidden; the handler has to refuse by
        // itself and not rely on that.
        shop->onBuy();
        EXPECT_EQ(requests(), Lines{});
        EXPECT_EQ(shop->_personBuy, dossiers);
        EXPECT_EQ(host->_personBuy, dossiers);
        // Not even an unchanged count may be written, so the key must be absent from the save.
        EXPECT_FALSE(GameStores::has(Store::Save, "_personBuy"));
    }
    // A second Buy right after a take is refused too.
    enter(19, 13);
    tap(shop->c.pageInf->c.persBut1);
    tap(shop->c.pagePap->c.buyButton);
    // The first Buy made the count 14, which no longer fits the offer at 19, so the second changes
    // nothing.
    shop->onBuy();
    EXPECT_EQ(shop->_personBuy, 14);
}

TEST_F(InfoShopTest, HomeLeavesWithoutMapRequests) {
    // Dossier 3 is on offer here, so the short list of requests shows that leaving an offer
    // untouched tells the map nothing.
    enter(4, 2);
    tap(shop->c.homeBut);
    EXPECT_EQ(take(), (Lines{"sound click1", "showLevelScreen"}));
    EXPECT_EQ(musicEnv::curMusName, "map");
    EXPECT_DOUBLE_EQ(musicEnv::vol, 0.6);
}
