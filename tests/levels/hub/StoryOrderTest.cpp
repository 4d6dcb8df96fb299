// Moving a mission in the story is a change of the story table alone. Here missions 3 and 8 (Level6, with
// the first dossier and a briefing, and Level15, which opens the weapon shop) change places in a copy of
// the table, and the hub, the information shop, the briefings and the map follow the copy.
#include "LevelFixture.h"

#include "game/StoryTable.h"
#include "levels/hub/Level25.h"
#include "levels/hub/Level28.h"
#include "levels/hub/pagePaper.h"
#include "levels/hub/panelInformation.h"
#include "levels/hub/persPhoto_1002.h"
#include "levels/sniper2/Level15.h"
#include "screens/TitleScreen.h"

#include <vector>

namespace {
// Kept for the whole run: levels built on it point into its rows.
const std::vector<StoryRow>& swapped() {
    static const std::vector<StoryRow> rows = [] {
        std::vector<StoryRow> out(StoryTable::rows().begin(), StoryTable::rows().end());
        for (StoryRow& r : out)
            if (r.story == 3 || r.story == 8) r.story = 11 - r.story;
        return out;
    }();
    return rows;
}
} // namespace

class StoryOrderTest : public LevelTest {
  protected:
    void SetUp() override {
        StoryTable::use(swapped());
        Cookie(Cookie::kCountForAch).put("rateAppNo", 1); // no rate prompt over the arrows
    }

    // The hub at a progress, with these dossiers taken: the briefing the second view plays, and the
    // requests of the missions arrow between HIDE_ALL_LEVELS and SHOW_LEVEL_SCREEN.
    std::string briefing;
    Lines hubAt(int progress, int dossiers) {
        auto* hub = load<Level28>(28, progress, dossiers);
        tap(hub->c.arrowBut1MC);
        briefing = hub->c.heroTaskTalkingMC->visible() ? hub->c.heroTaskTalkingMC->currentLabel() : "";
        take();
        tap(hub->c.arrowBut2MC);
        Lines r = requests();
        EXPECT_TRUE(r.size() >= 2 && r.front() == "hideAllLevels" && r.back() == "showLevelScreen");
        return r.size() >= 2 ? Lines(r.begin() + 1, r.end() - 1) : r;
    }
};

TEST_F(StoryOrderTest, TheHubOffersTheMovedMissionsAtTheirNewTurns) {
    // Level15 is next at progress 2: no dossier, no briefing, and the weapon shop it opens.
    EXPECT_EQ(hubAt(2, 0), (Lines{"showLevel26", "showLevel15"}));
    EXPECT_EQ(briefing, "");
    // Level6 at progress 7 brings its briefing and asks for its dossier, the fifth of the road now.
    EXPECT_EQ(hubAt(7, 4), (Lines{"showLevel25", "showLevel26", "showLevelCasino"}));
    EXPECT_EQ(briefing, "level3");
    EXPECT_EQ(hubAt(7, 5), (Lines{"showLevel25", "showLevel26", "showLevelCasino", "showLevel6"}));
    // Between the two turns each mission needs one dossier fewer than in the game's own order.
    EXPECT_EQ(hubAt(4, 2), (Lines{"showLevel25", "showLevel26", "showLevel4"}));
    EXPECT_EQ(hubAt(4, 3), (Lines{"showLevel25", "showLevel26"}));
}

TEST_F(StoryOrderTest, TheShopHoldsEachTargetsDossierAtItsNewTurn) {
    // Progress 3: Level17's target is now the first dossier of the road, still on its own frame.
    auto* shop = load<Level25>(25, 3, 0);
    EXPECT_EQ(shop->c.pageInf->currentFrame(), 2);
    // Progress 7: Level6's target, taken as the fifth.
    shop = load<Level25>(25, 7, 4);
    EXPECT_EQ(shop->c.pageInf->currentFrame(), 1);
    tap(shop->c.pageInf->c.persBut1);
    take();
    tap(shop->c.pagePap->c.buyButton);
    EXPECT_EQ(requests(),
              (Lines{"hideAllLevels", "showLevel6", "showLevel25", "showLevel26", "showLevelCasino"}));
    EXPECT_EQ(game->_personBuy, 5);
    EXPECT_EQ(shop->c.pagePap->c.portrait->currentFrame(), 1);
    // Progress 2 has no dossier any more.
    shop = load<Level25>(25, 2, 1);
    tap(shop->c.pageInf->c.persBut1);
    EXPECT_FALSE(shop->c.pagePap->c.buyButton->visible());
}

TEST_F(StoryOrderTest, TheMapsCardAndItsEndStartTheMovedMission) {
    auto card = rt::ArtLibrary::current().createAs<TitleScreen>("TitleScreen");
    ASSERT_TRUE(card);
    root->addChild(card);
    card->showTitle(2);
    ASSERT_TRUE(card->preload);
    EXPECT_EQ(card->preload->symbolName(), "cacheContainer9MC") << "Level15's preload clip";

    auto* l = load<Level15>(15, 2);
    seconds(4);
    EXPECT_EQ(l->parts().walk->currentFrame(), 1) << "it waits behind its card";
    host->titleFinished(2);
    seconds(4);
    EXPECT_GT(l->parts().walk->currentFrame(), 1);
    l->report(Mission::Outcome::Won);
    EXPECT_TRUE(has(GameEvent::LEVEL_3_PASSED));
    EXPECT_FALSE(has(GameEvent::LEVEL_8_PASSED));
}
